// Every message of the tool that quotes a name, a line or a file name taken
// from the quiz folder shows control characters as escapes: a catalogue or a
// picture name from elsewhere must not reach the terminal as an escape
// sequence. One row per message: the folder is broken so that exactly that
// message quotes the hostile text, and the row names a piece of the message
// with the text escaped, so that a row whose message went missing fails too.
#include "CatalogueFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// An escape sequence that turns the terminal's text red; rows add a bell, a
// line end in a file name, a lone byte 0x9B (a control sequence introducer
// to a Latin-1 terminal) and U+009B, the same as a UTF-8 character.
const std::string Esc = "\x1B[31m";
// The doubled backslash makes this the visible text: the byte 0x1B becomes the four characters
// \x1B, and "[31m" stays because it is printable. Five bytes thus become eight characters.
const std::string EscShown = "\\x1B[31m";

// One row of the table: `prepare` changes a fresh quiz folder, the tool runs in it with `args`,
// and `shows` is then looked for in the output.
struct EscapeCase {
    // It also ends up in the GoogleTest name of the case, so it must be unique and made of
    // letters, digits and underscores.
    const char* name;
    // Has to write its own changes to disk, since the test runs the tool straight after it.
    std::function<void(CatalogueFixture&)> prepare;
    std::vector<std::string> args;
    std::string shows; // a piece of the output: the hostile text escaped
};

// GoogleTest finds this by the type's namespace, so it must stay beside EscapeCase. Without it a
// failing row would be printed as the raw bytes of the object.
void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

// The output is UTF-8 (a stray byte such as 0x9B is a control sequence
// introducer to a Latin-1 terminal) and holds no control character but the
// line ends: none of C0, DEL, and none of C1 (U+0080..U+009F), which some
// terminals obey as well.
::testing::AssertionResult NoRawControl(const std::string& text) {
    // Steps by whole characters, not bytes. The opening quote „ is E2 80 9E in UTF-8, and a test
    // of single bytes would take its last two for C1 controls.
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the character. 0 marks a byte that cannot start one: a
        // continuation byte such as a lone 0x9B, the overlong leads C0 and C1, and F5 upwards.
        const std::size_t length = byte < 0x80                    ? 1
                                   : byte >= 0xC2 && byte <= 0xDF ? 2
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                  : 0;
        // A character cut off by the end of the text is invalid. This comes before the loop below,
        // so that no byte past the end is read.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // U+0080 to U+009F are written as C2 80 to C2 9F, so U+009B (C2 9B) counts as a control
        // and U+00A0 (C2 A0) does not. `valid` comes first, because it guarantees that the second
        // byte is there.
        const bool control = (length == 1 && ((byte < 0x20 && byte != '\n') || byte == 0x7F)) ||
                             (valid && length == 2 && byte == 0xC2 &&
                              static_cast<unsigned char>(text[i + 1]) <= 0x9F);
        if (!valid || control)
            return ::testing::AssertionFailure()
                   << "raw byte " << static_cast<int>(byte) << " at " << i << " in:\n"
                   << text;
        // The length is at least 1 here, as a length of 0 has already returned a failure, so the
        // loop moves on.
        i += length;
    }
    return ::testing::AssertionSuccess();
}

class EscapedText : public testing::TestWithParam<EscapeCase> {};

// A fruit whose name carries the escape sequence, in the first line.
const std::string Hostile = "Obst" + Esc;     // 9 characters
const std::string HostileFile = "obst" + Esc; // its pictures' file name, lower case

// Replaces the first line and writes the whole catalogue, so rows that change other lines as well
// do that before the call. It makes no picture: a row that does not want a missing picture
// reported writes the file itself.
void NameFirstFruit(CatalogueFixture& quiz, const std::string& name, int pictures = 1) {
    quiz.lines[0] = EntryLine(name, pictures, 1);
    quiz.WriteCatalogue();
}

} // namespace

TEST_P(EscapedText, ReachesTheTerminalOnlyAsEscapes) {
    const EscapeCase& c = GetParam();
    CatalogueFixture quiz;
    c.prepare(quiz);
    const ToolRun run = RunKatalog(c.args, quiz.Dir());
    // Both streams are searched together, as a row does not say which one carries its message. The
    // exit code is left out because the table mixes commands that succeed with ones that fail.
    const std::string printed = run.out + run.err;
    EXPECT_TRUE(NoRawControl(printed));
    EXPECT_NE(printed.find(c.shows), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EscapedText,
    testing::Values(
        // The check's messages on catalogue lines.
        EscapeCase{"rejected_column",
                   [](auto& q) {
                       // The name fills columns 1 to 15, so the control character lands in column
                       // 16, where the number of pictures belongs.
                       q.lines[2] = "Sorteac        \x1B 1";
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "hier steht ein unsichtbares Steuerzeichen (hier als „\\x1B“ geschrieben)"},
        EscapeCase{"rejected_column_stray_byte",
                   [](auto& q) {
                       // The literal is split because a hex escape takes in every hex digit that
                       // follows: "\x9B1" would be read as a single character.
                       q.lines[2] = "Sorteac        \x9B"
                                    "1 1";
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "(hier als „\\x9B“ geschrieben)"},
        EscapeCase{"name_longer_than_its_columns",
                   [](auto& q) {
                       // The 15 name columns are 5 for "Sorte", 5 for the escape sequence and 5
                       // for "abcde". The sequence counts with its real bytes, not with the longer
                       // text shown for it.
                       q.lines[2] = "Sorte" + Esc + "abcdefghij 1";
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "das Quiz liest nur „Sorte" + EscShown + "abcde“"},
        EscapeCase{"unread_column",
                   [](auto& q) {
                       // 15 columns of name, then "1 1" in columns 16 to 18, which puts the stray
                       // byte in column 19.
                       q.lines[2] = "Sorteac        1 1\x9B";
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "Das Quiz liest Spalte 19 nicht: ein Zeichen, das kein gültiges UTF-8 ist (hier "
                   "als „\\x9B“ geschrieben)"},
        EscapeCase{"blank_before_the_comma",
                   [](auto& q) {
                       // The blank before the comma belongs to the first name, so the quoted text
                       // must end in a blank after the escaped sequence.
                       q.lines[2] = EntryLine("Sorteac", 1, 1, "Neu" + Esc + " ,Alt");
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "fragt dann nach „Neu" + EscShown + " “"},
        EscapeCase{"blank_after_the_comma",
                   [](auto& q) {
                       // Here the blank belongs to the second name and shows up at its start.
                       q.lines[2] = EntryLine("Sorteac", 1, 1, "Neu, Alt" + Esc);
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "fragt dann nach „ Alt" + EscShown + "“"},
        EscapeCase{"no_name_before_the_comma",
                   [](auto& q) {
                       // Nothing stands before the comma, so the message can only quote the second
                       // name.
                       q.lines[2] = EntryLine("Sorteac", 1, 1, ",Alt" + Esc);
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "nach „Alt" + EscShown + "“ fragt das Quiz dann nie"},
        EscapeCase{"more_than_two_names",
                   [](auto& q) {
                       // Only the first comma separates names, so the second name is quoted
                       // together with ",Drei".
                       q.lines[2] = EntryLine("Sorteac", 1, 1, "Neu,Alt" + Esc + ",Drei");
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "„Alt" + EscShown + ",Drei“ als einem Namen"},
        EscapeCase{"blank_after_the_star",
                   [](auto& q) {
                       // A bell stands where the blank after the star would be, so the row covers
                       // two control characters in one quoted name.
                       q.lines[2] = EntryLine("Sorteac", 1, 1, "*\x07Sorteaa" + Esc);
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "eine Frucht „\\x07Sorteaa" + EscShown + "“ mit dem Leerzeichen"},
        EscapeCase{"link_to_no_fruit",
                   [](auto& q) {
                       // The message quotes the text twice, once as a name and once as the link
                       // with its star. The expected piece spans both, so neither can be left raw.
                       q.lines[2] = EntryLine("Sorteac", 1, 1, "*Keine" + Esc);
                       q.WriteCatalogue();
                   },
                   {"pruefen"},
                   "„Keine" + EscShown + "“ ist keine Frucht des Katalogs: der Verweis „*Keine" +
                       EscShown + "“ wirkt nicht."},
        EscapeCase{"link_in_other_capitals",
                   [](auto& q) {
                       // The link is in capitals and the fruit is not. The suggestion quotes the
                       // fruit's own spelling, so this text comes from the first line and not from
                       // the link.
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       q.lines[2] = EntryLine("Sorteac", 1, 1, "*OBST" + Esc);
                       NameFirstFruit(q, Hostile);
                   },
                   {"pruefen"},
                   "Gemeint ist wohl „Obst" + EscShown + "“"},
        EscapeCase{"name_used_twice",
                   [](auto& q) {
                       // Both spellings lead to the same lower-case picture file, which is why
                       // they count as one name. The expected piece holds both of them.
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       q.lines[2] = EntryLine("OBST" + Esc, 1, 1);
                       NameFirstFruit(q, Hostile);
                   },
                   {"pruefen"},
                   "„OBST" + EscShown + "“ steht schon in Zeile 1 (als „Obst" + EscShown +
                       "“: für die Bilder zählen Groß- und Kleinschreibung nicht)"},
        EscapeCase{"name_used_twice_command",
                   [](auto& q) {
                       // The same spelling twice gives a command to copy instead. In the shell's
                       // $'...' quoting \x1B stands for the byte itself, so the shown command
                       // still names the real fruit.
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       q.lines[2] = EntryLine(Hostile, 1, 1);
                       NameFirstFruit(q, Hostile);
                   },
                   {"pruefen"},
                   "lumivora-katalog ersetzen $'Obst" + EscShown + "' NEU FOTO"},
        EscapeCase{"too_few_other_pictures",
                   [](auto& q) {
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       // 7 of the 14 other fruits of group 1 look like it.
                       for (int i = 1; i <= 7; ++i)
                           q.lines[static_cast<std::size_t>(i)] =
                               EntryLine(CatalogueFixture::Name(i), 1, 1, "*" + Hostile);
                       // Called last because it writes the file, with the seven links set above in
                       // it.
                       NameFirstFruit(q, Hostile);
                   },
                   {"pruefen"},
                   "den Verweis „*Obst" + EscShown + "“ löschen"},
        // The check's messages on pictures.
        EscapeCase{"missing_picture",
                   [](auto& q) { NameFirstFruit(q, Hostile); },
                   {"pruefen"},
                   "„data/obst" + EscShown + ".jpg“ fehlt"},
        EscapeCase{"missing_picture_c1_control",
                   [](auto& q) {
                       // Split so that the digits of "31m" are not read as part of the hex escape.
                       // C2 9B is valid UTF-8 and is shown byte by byte.
                       NameFirstFruit(q, "Obst\xC2\x9B"
                                         "31m");
                   },
                   {"pruefen"},
                   "„data/obst\\xC2\\x9B31m.jpg“ fehlt"},
        EscapeCase{"missing_picture_command",
                   [](auto& q) { NameFirstFruit(q, Hostile); },
                   {"pruefen"},
                   "hinzufuegen FOTO $'Obst" + EscShown + "' --bild 1"},
        EscapeCase{"picture_count_too_high",
                   [](auto& q) {
                       // The line claims 3 pictures and one file exists, so 2 are missing. The
                       // first picture has no number in its name, so the gap starts at "2.jpg".
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       NameFirstFruit(q, Hostile, 3);
                   },
                   {"pruefen"},
                   "es fehlen 2 Bilder ab „data/obst" + EscShown + "2.jpg“"},
        EscapeCase{"picture_no_jpeg",
                   [](auto& q) {
                       // The file exists, so the check gets past the missing picture and finds
                       // plain text instead of a JPEG.
                       q.Write("data/" + HostileFile + ".jpg", "kein Bild");
                       NameFirstFruit(q, Hostile);
                   },
                   {"pruefen"},
                   "„data/obst" + EscShown + ".jpg“ ist kein JPEG-Bild"},
        EscapeCase{"unused_file_of_no_fruit",
                   [](auto& q) { q.Write("data/fremd" + Esc + "\n\r.jpg", "x"); },
                   {"pruefen"},
                   "„data/fremd" + EscShown + "\\x0A\\x0D.jpg“ gehört zu keiner Frucht"},
        EscapeCase{"unused_file_of_a_fruit",
                   [](auto& q) {
                       // With the .jpg in place the fruit has its one picture, and the .png beside
                       // it is the file that is left over.
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       q.Write("data/" + HostileFile + ".png", "x");
                       NameFirstFruit(q, Hostile);
                   },
                   {"pruefen"},
                   "es sucht die Bilder von „Obst" + EscShown + "“ als „data/obst" + EscShown +
                       ".jpg“"},
        // The check without a catalogue: the files it was probably meant to be.
        EscapeCase{"look_alike_catalogue",
                   [](auto& q) {
                       // The name resembles obst.txt but has a capital, the sequence and a line
                       // end in it. The real catalogue is then removed, so that the check has to
                       // look for files like it.
                       q.Write("data/Obst" + Esc + "\n.txt", "x");
                       std::filesystem::remove(q.Dir() + "/data/obst.txt");
                   },
                   {"pruefen"},
                   "Im Ordner data liegt aber „Obst" + EscShown + "\\x0A.txt“"},
        // The writing commands' messages on fruits of the catalogue.
        // (A name given on the command line may hold no C0 control.)
        EscapeCase{"add_to_a_fruit_of_another_group",
                   [](auto& q) {
                       // The command types "Ob" and "st" while the catalogue has capitals. The
                       // message must quote the catalogue's spelling, so the text comes from the
                       // file and not from the argument.
                       q.Write("foto.jpg", CatalogueFixture::SmallPicture());
                       q.Write("data/ob\xC2\x9Bst.jpg", CatalogueFixture::SmallPicture());
                       NameFirstFruit(q, "OB\xC2\x9BST");
                   },
                   {"hinzufuegen", "foto.jpg", "Ob\xC2\x9Bst", "2"},
                   "„OB\\xC2\\x9BST“ gehört zu Gruppe 1, nicht zu 2"},
        EscapeCase{"replace_a_fruit_others_link_to",
                   [](auto& q) {
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       // This line makes another fruit link to the one being replaced, which is
                       // what the message is about.
                       q.lines[2] = EntryLine(CatalogueFixture::Name(2), 1, 1, "*" + Hostile);
                       NameFirstFruit(q, Hostile);
                       q.Write("foto.jpg", CatalogueFixture::SmallPicture());
                   },
                   {"ersetzen", Hostile, "Holunder", "foto.jpg"},
                   "verweist mit *Obst" + EscShown + " auf die ersetzte Frucht"},
        EscapeCase{"replace_a_fruit_named_elsewhere",
                   [](auto& q) {
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       // The old name stands here as a further name of another fruit, in capitals.
                       // The message quotes the spelling of this line, not the one given in the
                       // arguments.
                       q.lines[2] = EntryLine(CatalogueFixture::Name(2), 1, 1, "OBST" + Esc + ",x");
                       NameFirstFruit(q, Hostile);
                       q.Write("foto.jpg", CatalogueFixture::SmallPicture());
                   },
                   {"ersetzen", Hostile, "Holunder", "foto.jpg"},
                   "hat „OBST" + EscShown + "“ als weiteren Namen"},
        EscapeCase{"replace_names_the_old_fruit",
                   [](auto& q) {
                       // A plain replacement without links from other lines, so the piece comes
                       // from the tool's report on the replacement itself.
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       NameFirstFruit(q, Hostile);
                       q.Write("foto.jpg", CatalogueFixture::SmallPicture());
                   },
                   {"ersetzen", Hostile, "Holunder", "foto.jpg"},
                   "(statt „Obst" + EscShown + "“)"},
        EscapeCase{"replace_names_the_set_aside_pictures",
                   [](auto& q) {
                       // The same folder and command as in the row above, but for another piece of
                       // the output: the file name, which is in lower case, unlike the fruit's.
                       q.Write("data/" + HostileFile + ".jpg", CatalogueFixture::SmallPicture());
                       NameFirstFruit(q, Hostile);
                       q.Write("foto.jpg", CatalogueFixture::SmallPicture());
                   },
                   {"ersetzen", Hostile, "Holunder", "foto.jpg"},
                   "aufgehoben in: ersetzt/obst" + EscShown + ".jpg"},
        EscapeCase{"add_prints_the_changed_line",
                   [](auto& q) {
                       // The fruit's own name is harmless here and the sequence sits in its
                       // further names. Adding a picture raises the count from 1 to 2, and the
                       // whole new line is printed.
                       q.lines[2] = EntryLine("Sorteac", 1, 1, "Neu" + Esc + ",Alt");
                       q.WriteCatalogue();
                       q.Write("foto.jpg", CatalogueFixture::SmallPicture());
                   },
                   {"hinzufuegen", "foto.jpg", "Sorteac"},
                   "Sorteac        2 1 Neu" + EscShown + ",Alt"},
        EscapeCase{"add_names_the_set_aside_picture",
                   [](auto& q) {
                       // --bild 1 names a picture that already exists, so the old file is set
                       // aside and its lower-case name is printed.
                       q.Write("foto.jpg", CatalogueFixture::SmallPicture());
                       q.Write("data/ob\xC2\x9Bst.jpg", CatalogueFixture::SmallPicture());
                       NameFirstFruit(q, "OB\xC2\x9BST");
                   },
                   {"hinzufuegen", "foto.jpg", "Ob\xC2\x9Bst", "--bild", "1"},
                   "Das alte Bild liegt jetzt in „ersetzt/ob\\xC2\\x9Bst.jpg“"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });
