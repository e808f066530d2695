#include "quiz/Utf8Text.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(Utf8Text, CountsSequencesAndStrayBytesAsCharacters) {
    EXPECT_EQ(utf8::CharacterCount("Äpfel"), 5u);
    EXPECT_EQ(utf8::CharacterCount("\xF0\x9F\x8D\x8E"), 1u); // one 4-byte sequence
    EXPECT_EQ(utf8::CharacterCount("a\xFF"
                                   "b"),
              3u); // invalid byte
    EXPECT_EQ(utf8::CharacterCount("\xC3"
                                   "a"),
              2u);                                   // lead without continuation
    EXPECT_EQ(utf8::CharacterCount("\xE2\x82"), 2u); // cut-off sequence at the end
    // Every lead byte 0xF0..0xF7 takes three continuation bytes, also past
    // U+10FFFF; 0xF8 leads nothing.
    EXPECT_EQ(utf8::CharacterCount("\xF4\x8F\xBF\xBF"), 1u);
    EXPECT_EQ(utf8::CharacterCount("\xF5\x80\x80\x80"), 1u);
    EXPECT_EQ(utf8::CharacterCount("\xF7\xBF\xBF\xBF"), 1u);
    EXPECT_EQ(utf8::CharacterCount("\xF8\x80\x80\x80"), 4u);
    EXPECT_EQ(utf8::Characters("a\xF6\x80\x80\x80"
                               "b",
                               2, 1),
              "\xF6\x80\x80\x80");
    EXPECT_EQ(utf8::Characters("Süßkirsche", 2, 3), "üßk");
    EXPECT_EQ(utf8::Characters("abc", 3, 5), "c");
    EXPECT_EQ(utf8::Characters("abc", 4, 1), "");
    EXPECT_EQ(utf8::CharactersFrom("ÄÖÜabc", 4), "abc");
}

TEST(Utf8Text, TrimsEveryBlankCharacterAndStopsAtOthers) {
    const std::string blanks = "\x01\t \x7F\xC2\x80\xC2\x9F\xC2\xA0\xE2\x80\x8E\xE2\x80\x8F"
                               "\xE2\x80\x87\xE2\x80\xA6\xEF\xBB\xBF\r\n"s;
    EXPECT_EQ(utf8::Trim(blanks + "Apfel  3 1" + blanks), "Apfel  3 1");
    EXPECT_EQ(utf8::Trim(blanks), "");
    EXPECT_EQ(utf8::Trim("\0 x\0"s), "x");
    // A stray byte is no blank and stops the trimming, as does U+2028.
    EXPECT_EQ(utf8::Trim(" \xC2 x "), "\xC2 x");
    EXPECT_EQ(utf8::Trim("\xE2\x80\xA8x"), "\xE2\x80\xA8x");
}

TEST(Utf8Text, TrimsFromTheEndByTheSameCharactersAsFromTheStart) {
    struct Case {
        std::string text, trimmed;
    };
    const Case cases[] = {
        // A stray continuation byte after a blank sequence is a character of its own.
        {"x\xC2\xA0\x80 ", "x\xC2\xA0\x80"},
        // A lead byte without its continuation bytes before a blank.
        {"x\xE2\xC2\xA0", "x\xE2"},
        {"x\xE2\x80\xC2\xA0", "x\xE2\x80"},
        // Blank-looking tails that are not whole sequences stay.
        {"x\xA0", "x\xA0"},
        {"x\xEF\xBB", "x\xEF\xBB"},
        {"x\xEF\xBB\xBF\xBF", "x\xEF\xBB\xBF\xBF"},
        // A four-byte sequence and runs of continuation bytes longer than a sequence.
        {"\xF0\x9F\x8D\x8E\xE2\x80\x8F", "\xF0\x9F\x8D\x8E"},
        {"\x80\x80\x80\x80\x80 ", "\x80\x80\x80\x80\x80"},
        {"\x80\xC2\xA0", "\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const std::string_view trimmed = utf8::Trim(c.text);
        EXPECT_EQ(trimmed, c.trimmed);
        EXPECT_EQ(trimmed.data(), c.text.data()); // a view into the text
    }
    const std::string blanks = " \t\xC2\xA0";
    EXPECT_EQ(utf8::Trim(blanks).data(), blanks.data() + blanks.size());
}

TEST(Utf8Text, MapsCaseWithoutLanguageRules) {
    EXPECT_EQ(utf8::UpperCase("süßkirsche"), "SÜSSKIRSCHE");
    EXPECT_EQ(utf8::UpperCase("äöü éçñ"), "ÄÖÜ ÉÇÑ");
    EXPECT_EQ(utf8::LowerCase("SÜSSKIRSCHE Kürbis ß ÄÖÜ"), "süsskirsche kürbis ß äöü");
    EXPECT_EQ(utf8::LowerCase("İ"), "i̇"); // no Turkish rule
    // Invalid bytes pass through untouched.
    EXPECT_EQ(utf8::UpperCase("a\xFF"
                              "b\xC3"),
              "A\xFF"
              "B\xC3");
    EXPECT_EQ(utf8::LowerCase("\xC0\xC1X"), "\xC0\xC1x");
}
