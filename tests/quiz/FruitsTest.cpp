/*
 * Writes catalogue texts to data/obst.txt in a temporary directory, lets ReadFruits load them and
 * compares the table. ReadFruits takes no path, so a TempWorkingDir has to be alive while it runs.
 * A parameterised suite covers how one line is cut into columns and extras, and ExtrasText is
 * checked by reading its text back. The other tests cover line ends, the limit of fifty entries,
 * conversion errors and files that cannot be opened.
 */
#include "quiz/Fruits.h"

#include "quiz/CatalogueRules.h"
#include "errors/Exceptions.h"
#include "support/TempWorkingDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

// Starts from an empty table, so slots that no line fills show empty names and zeros. An exception
// passes through and the table is lost; tests that look at a partly filled table call ReadFruits
// themselves.
TFruits ReadCatalogue(const std::string& bytes) {
    TempWorkingDir dir;
    dir.Write("data/obst.txt", bytes);
    TFruits fruits{};
    ReadFruits(fruits);
    return fruits;
}

struct LineCase {
    std::string line;
    TFruit expected;
};

// Shows the catalogue line as the parameter of a failed test; without it GoogleTest would print
// the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class CatalogueLine : public testing::TestWithParam<LineCase> {};

} // namespace

TEST_P(CatalogueLine, IsReadIntoTheFirstEntry) {
    // The CR LF must not turn up in the last field.
    const TFruits fruits = ReadCatalogue(GetParam().line + "\r\n");
    const TFruit& got = fruits[0];
    const TFruit& want = GetParam().expected;
    EXPECT_EQ(got.Name, want.Name);
    EXPECT_EQ(got.AltName1, want.AltName1);
    EXPECT_EQ(got.AltName2, want.AltName2);
    EXPECT_EQ(got.SimilarTo, want.SimilarTo);
    EXPECT_EQ(got.Pictures, want.Pictures);
    EXPECT_EQ(got.Group, want.Group);
}

// A line holds the name in columns 1 to 15, the picture count in 16, the group in 18 and the
// extras from 20 on. Extras with a star in front and no comma are a link, and blanks after the
// star belong to it. Otherwise the first comma parts the two names: "a,b,c" gives "a" and "b,c",
// and "*a,b" gives two names, since the comma outweighs the star. Blanks at the end of the line
// are trimmed away, those around a comma are kept.
INSTANTIATE_TEST_SUITE_P(
    Lines, CatalogueLine,
    testing::Values(
        LineCase{"Apfel          3 1", {"Apfel", "", "", "", 3, 1}},
        LineCase{"Birne          2 1 Birnen", {"Birne", "Birnen", "", "", 2, 1}},
        LineCase{"Erdbeere       2 1 Erdbeeren,Beere",
                 {"Erdbeere", "Erdbeeren", "Beere", "", 2, 1}},
        LineCase{"Mandarine      1 2 *Orange", {"Mandarine", "", "", "Orange", 1, 2}},
        // Extras rule, one row each.
        LineCase{"X              1 1 * Orange", {"X", "", "", " Orange", 1, 1}},
        LineCase{"X              1 1 Äpfel, Apfelsorte", {"X", "Äpfel", " Apfelsorte", "", 1, 1}},
        LineCase{"X              1 1 Äpfel , Apfelsorte", {"X", "Äpfel ", " Apfelsorte", "", 1, 1}},
        LineCase{"X              1 1 a,b,c", {"X", "a", "b,c", "", 1, 1}},
        LineCase{"X              1 1 ,b", {"X", "", "b", "", 1, 1}},
        LineCase{"X              1 1 *a,b", {"X", "*a", "b", "", 1, 1}},
        LineCase{"X              1 1 Birnen  ", {"X", "Birnen", "", "", 1, 1}},
        // Columns count characters: umlauts take one column each.
        LineCase{"Süßkirsche     3 2 Kirschen", {"Süßkirsche", "Kirschen", "", "", 3, 2}},
        LineCase{"\xEF\xBB\xBF  \tKürbis         2 2", {"Kürbis", "", "", "", 2, 2}},
        // 20 ASCII characters: no extras. One two-byte character makes it 21 bytes.
        LineCase{"Apfel          3 1 B", {"Apfel", "", "", "", 3, 1}},
        LineCase{"Äpfel          3 1 B", {"Äpfel", "B", "", "", 3, 1}},
        LineCase{"Äpfel          3 1 *", {"Äpfel", "", "", "", 3, 1}},
        // 19 characters but more than 20 bytes: the extras are empty.
        LineCase{"Äpfelßü        3 1 ", {"Äpfelßü", "", "", "", 3, 1}},
        // Any character in columns 17 and 19; groups 0 and 4..9 are kept.
        LineCase{"Pflaume        1x9xZwetschge", {"Pflaume", "Zwetschge", "", "", 1, 9}},
        LineCase{"Nuss           0 0", {"Nuss", "", "", "", 0, 0}}));

// The extras a writer puts on a line for a fruit's link or other names, and
// what the quiz reads back from that line.
TEST(ExtrasText, IsReadBackAsTheSameLinkOrOtherNames) {
    struct Case {
        std::string altName1, altName2, similarTo;
        const char* text;
    };
    // The star in "*Stern,Frucht" stays part of the name because a comma follows it.
    for (const Case& c : std::vector<Case>{{"", "", "Kiwi", "*Kiwi"},
                                           {"Apfelsine", "", "", "Apfelsine"},
                                           {"Apfelsine", "Orange", "", "Apfelsine,Orange"},
                                           {"*Stern", "Frucht", "", "*Stern,Frucht"}}) {
        TFruit fruit;
        fruit.AltName1 = c.altName1;
        fruit.AltName2 = c.altName2;
        fruit.SimilarTo = c.similarTo;
        EXPECT_EQ(ExtrasText(fruit), c.text);
        // The head is 19 characters long, so the extras begin in column 20. Even the shortest text
        // here, "*Kiwi", brings the line to 24 bytes, enough for extras to be read.
        const TFruit back = ReadCatalogue("Sorte          1 1 " + std::string(c.text) + "\r\n")[0];
        EXPECT_EQ(back.AltName1, c.altName1) << c.text;
        EXPECT_EQ(back.AltName2, c.altName2) << c.text;
        EXPECT_EQ(back.SimilarTo, c.similarTo) << c.text;
    }
}

TEST(ReadFruits, SplitsLinesAtCrLfLfAndCrAndStopsAtCtrlZ) {
    // A lone CR ends its line and keeps the byte after it; a Ctrl-Z ends the
    // file even when a line end and more lines follow.
    const TFruits fruits =
        ReadCatalogue("A              1 1\r\nB              2 1\nC              3 1\r"
                      "D              4 1\r\r\n  \t \n\xC2\xA0\n"
                      "E              5 1\x1A\n"
                      "F              6 1\n");
    // Three lines between D and E take no slot: an empty one, one of blanks and a tab, and one
    // with just a no-break space (C2 A0). E therefore stands at index 4.
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fruits[i].Name, names[i]);
        EXPECT_EQ(fruits[i].Pictures, i + 1);
    }
    EXPECT_EQ(fruits[5].Name, "");
    EXPECT_EQ(fruits[5].Pictures, 0);
}

TEST(ReadFruits, StoresFiftyEntriesAndIgnoresLaterLinesEvenWhenMalformed) {
    std::string bytes;
    for (int i = 0; i < 50; ++i)
        bytes += "F" + std::to_string(100 + i) + "           1 2\n\n";
    // The second of these lines would raise a conversion error if its numbers were still read.
    bytes += "Broken line\nAlso broken    x x\n";
    const TFruits fruits = ReadCatalogue(bytes);
    EXPECT_EQ(fruits[0].Name, "F100");
    EXPECT_EQ(fruits[49].Name, "F149");
    EXPECT_EQ(fruits[49].Group, 2);
}

TEST(ReadFruits, EmptyFileGivesEmptyTableAndClearsOldTexts) {
    TempWorkingDir dir;
    dir.Write("data/obst.txt", "\n \r\n\t\n");
    TFruits fruits{};
    // A leftover entry in a slot that no line reaches, to show that the texts of the table are
    // cleared even when nothing is read.
    fruits[7] = {"Alt", "a", "b", "c", 3, 2};
    ReadFruits(fruits);
    EXPECT_EQ(fruits[7].Name, "");
    EXPECT_EQ(fruits[7].AltName1, "");
    EXPECT_EQ(fruits[7].SimilarTo, "");
    // Numbers are written only for entries that a line fills.
    EXPECT_EQ(fruits[7].Pictures, 3);
}

TEST(ReadFruits, ConversionErrorsQuoteTheColumnAndKeepWhatWasRead) {
    struct Case {
        std::string badLine;
        std::string message;
        TFruit failing; // what the failing entry holds afterwards
    };
    // Name and extras are stored before the numbers are converted, so a bad picture count still
    // leaves "Birnen" in the entry, and a bad group leaves the picture count too. A blank inside
    // the line is quoted as " ", a column beyond its end as "". Kaktusfeigenbaum has 16 letters,
    // so its "m" lands in column 16; after Apfelsinenbaum the two blanks fill columns 15 and 16
    // and push the 3 one too far.
    const Case cases[] = {
        {"Birne          x 1 Birnen",
         "\"x\" is an invalid integer",
         {"Birne", "Birnen", "", "", 0, 0}},
        {"Birne          2   *Apfel",
         "\" \" is an invalid integer",
         {"Birne", "", "", "Apfel", 2, 0}},
        {"Birne          2 ", "\"\" is an invalid integer", {"Birne", "", "", "", 2, 0}},
        {"Birne", "\"\" is an invalid integer", {"Birne", "", "", "", 0, 0}},
        {"Kaktusfeigenbaum 3 1",
         "\"m\" is an invalid integer",
         {"Kaktusfeigenbau", "", "", "", 0, 0}},
        {"Apfelsinenbaum  3 1",
         "\" \" is an invalid integer",
         {"Apfelsinenbaum", "", "", "", 0, 0}},
        {"Kiwi           ½ 1", "\"½\" is an invalid integer", {"Kiwi", "", "", "", 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badLine);
        TempWorkingDir dir;
        // The bad line stands between two good ones, to tell what is kept from what is never read.
        dir.Write("data/obst.txt", "Apfel          3 1\n" + c.badLine + "\nKiwi           1 1\n");
        TFruits fruits{};
        try {
            ReadFruits(fruits);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(fruits[0].Name, "Apfel");
        EXPECT_EQ(fruits[0].Group, 1);
        EXPECT_EQ(fruits[1].Name, c.failing.Name);
        EXPECT_EQ(fruits[1].AltName1, c.failing.AltName1);
        EXPECT_EQ(fruits[1].SimilarTo, c.failing.SimilarTo);
        EXPECT_EQ(fruits[1].Pictures, c.failing.Pictures);
        EXPECT_EQ(fruits[1].Group, c.failing.Group);
        EXPECT_EQ(fruits[2].Name, ""); // reading stopped at the failing line
    }
}

TEST(ReadFruits, OpenFailuresNameTheirCause) {
    // The parameter is not used; it makes each caller have a temporary directory in place first.
    const auto messageFor = [](const TempWorkingDir&) -> std::string {
        TFruits fruits{};
        fruits[0].Name = "stale";
        try {
            ReadFruits(fruits);
        } catch (const EInOutError& e) {
            // The old names are gone even when the file cannot be opened, so a failed read never
            // leaves an earlier catalogue's names in the table.
            EXPECT_EQ(fruits[0].Name, "");
            return e.what();
        }
        return "no error";
    };
    {
        TempWorkingDir dir;
        EXPECT_EQ(messageFor(dir), "Invalid filename"); // no data directory
    }
    {
        TempWorkingDir dir;
        // With the directory present and just the file missing, the message changes from the one
        // above.
        std::filesystem::create_directory(dir.Path() / "data");
        EXPECT_EQ(messageFor(dir), "File not found");
    }
    {
        TempWorkingDir dir;
        std::filesystem::create_directories(dir.Path() / "data" / "obst.txt");
        EXPECT_EQ(messageFor(dir), "Access denied"); // a directory in its place
    }
    if (geteuid() != 0) { // root reads any file
        TempWorkingDir dir;
        dir.Write("data/obst.txt", "Apfel          3 1\n");
        // Takes away all permissions, so the file exists but cannot be opened for reading.
        chmod((dir.Path() / "data/obst.txt").c_str(), 0);
        EXPECT_EQ(messageFor(dir), "Access denied");
    }
}
