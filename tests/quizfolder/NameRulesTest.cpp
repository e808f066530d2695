/*
 * Runs tables of names through the naming rules and compares each answer with a piece of the
 * expected German message, or with no message where the name is fine. NameFault judges a fruit's
 * own name and OtherNamesFault a list of further names, both through the shared helper
 * ExpectFaults. EntrySharingPictures is checked directly, since it answers with an index instead
 * of a message.
 */
#include "quizfolder/NameRules.h"

#include <gtest/gtest.h>

using namespace quizfolder;

namespace {

struct NameCase {
    std::string name;
    const char* fault; // a part of the message; nullptr: accepted
};

// Takes the rule as a function from one string, so rules with other parameters fit in through a
// lambda. A wrong answer is reported with its name and the loop goes on, so one run shows all the
// failing rows.
void ExpectFaults(const std::vector<NameCase>& cases,
                  const std::function<std::optional<std::string>(const std::string&)>& check) {
    for (const NameCase& c : cases) {
        const std::optional<std::string> fault = check(c.name);
        if (!c.fault)
            EXPECT_FALSE(fault) << c.name << ": " << fault.value_or("");
        else if (!fault)
            ADD_FAILURE() << c.name << " was accepted";
        else
            EXPECT_NE(fault->find(c.fault), std::string::npos) << c.name << ": " << *fault;
    }
}

} // namespace

// The names the quiz can ask and find pictures for; umlauts count as one
// character each, as the quiz counts its 15 columns.
TEST(NameRules, AFruitsNameIsOneLineOfAtMostFifteenCharactersThatNamesItsOwnFiles) {
    // The text given as second argument reappears at the end of the message for a name that is too
    // long, here 16 characters against 15. The colon is the character right after 9 in ASCII and
    // the slash the one right before 0; the slash is refused too, but under its own rule.
    ExpectFaults(
        {
            {"Kiwi", nullptr},
            {"Süßkirsche", nullptr},
            {"Äpfelöüäßäöüäßö", nullptr}, // 15 characters, 26 bytes
            {"Kaktusfeigenbaum", "hat 16 Zeichen; das Quiz liest nur die ersten 15. Kürzer."},
            {"", "Der Name ist leer."},
            {" Kiwi", "beginnt oder endet mit einem Leerzeichen"},
            {"Kiwi\t", "Steuerzeichen"},
            {"Ki\xFFwi", "Zeichen, die das Quiz nicht lesen kann"},
            {"Kiwi/Gelb", "Schrägstrich"},
            {"..\\Kiwi", "Schrägstrich"},
            // Both ends of the digits, and the characters just beside them.
            {"Kiwi0", "endet auf eine Ziffer"},
            {"Kiwi2", "endet auf eine Ziffer"},
            {"Kiwi9", "endet auf eine Ziffer"},
            {"Kiwi:", nullptr},
            {"2Kiwi", nullptr},
            // "*Nuss,Kern", a link to it, would read as two other names.
            {"Nuss,Kern", "enthält ein Komma"},
        },
        [](const std::string& name) { return NameFault(name, "Kürzer."); });
}

TEST(NameRules, OtherNamesAreReadByTheQuizAndMarkNoLookAlike) {
    // Splits at each bar and keeps empty pieces: "Apfelsine|" becomes "Apfelsine" and "", which is
    // how the table gets an empty name into the list.
    const auto joined = [](const std::string& names) {
        std::vector<std::string> list;
        for (std::size_t start = 0;;) {
            const std::size_t bar = names.find('|', start);
            // For the last piece bar is npos; the huge count is then cut to what is left of the
            // string.
            list.push_back(names.substr(start, bar - start));
            if (bar == std::string::npos)
                return list;
            start = bar + 1;
        }
    };
    // The limit of 15 does not hold here: "Chinesische Stachelbeere" has 24 characters and passes.
    // The lower limit is tried from both sides, with "Ab" and "A".
    ExpectFaults(
        {
            {"Chinesische Stachelbeere", nullptr},
            {"Apfelsine|Orange", nullptr},
            {"Ab", nullptr},
            {"A", "mindestens zwei Zeichen"},
            {"*Kiwi", "darf nicht mit „*“ beginnen"},
            {"a,b", "enthält ein Komma"},
            {"Apfelsine|", "ist leer"},
            {"Orange |Apfelsine", "beginnt oder endet mit einem Leerzeichen"},
        },
        [&](const std::string& names) { return OtherNamesFault(joined(names), "Ein Name"); });
}

TEST(NameRules, TwoNamesDifferingOnlyInCaseShareTheirPictureFiles) {
    CatalogueListing listing;
    listing.entries = 3;
    listing.fruits[0].Name = "Kiwi";
    listing.fruits[1].Name = "Äpfel";
    listing.fruits[2].Name = "Birne";
    EXPECT_EQ(EntrySharingPictures(listing, "KIWI"), 0);
    // Case is ignored for umlauts as well, so a comparison of ASCII letters alone would not do.
    EXPECT_EQ(EntrySharingPictures(listing, "äPFEL"), 1);
    // The third argument leaves entry 0 out of the search, so an entry does not collide with its
    // own name.
    EXPECT_EQ(EntrySharingPictures(listing, "Kiwi", 0), -1);
    EXPECT_EQ(EntrySharingPictures(listing, "Banane"), -1);
}
