/*
 * Runs the pruefen command against temporary quiz folders and compares its output and exit code
 * with literal German texts. A CatalogueFixture starts out as a quiz without problems, and a test
 * then breaks it in memory, through `lines`, or on disk, through its files. Changed lines reach
 * the command only after WriteCatalogue, while changes to files count at once. The output is read
 * as problem lines followed by one summary line, and ProblemLines relies on that order. Most of
 * the coverage sits in the BrokenCatalogue table; the single tests after it handle quiet mode,
 * unreadable catalogues, a data/ folder given as argument, and the bundled catalogue.
 */
#include "CatalogueFixture.h"
#include "support/HangGuard.h"
#include "support/JpegWriter.h"

#include <QBuffer>
#include <QImage>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Problem lines: everything before the summary.
std::vector<std::string> ProblemLines(const ToolRun& run) {
    // Without output there is no summary to drop, and end() - 1 on an empty vector would be
    // undefined. The empty result then fails the caller's size check, unless the case expects no
    // problems; there the exit code still has to match.
    if (run.outLines.empty())
        return {};
    return {run.outLines.begin(), run.outLines.end() - 1};
}

// Real PNG bytes, the same size as the fixture's JPEGs. Written under a .jpg name they show that
// the check goes by content, and under a .png name that it notices pictures with another ending.
std::string Png() {
    QImage picture(20, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into `bytes` and has to be open before save() can use it as a
    // device.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    // The copy goes by length, so zero bytes inside the PNG survive.
    return bytes.toStdString();
}

// One row of the table: how to damage a sound quiz, and what the command must then report.
struct BrokenCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and may hold
    // only letters, digits and underscores.
    const char* name;
    // May edit `lines`, the files in data/, or both. It need not call WriteCatalogue, as the test
    // does that afterwards.
    std::function<void(CatalogueFixture&)> breakIt;
    // Each text begins after "data/obst.txt:" with line and column. Only this beginning is
    // compared, so a row can stop before the end of a long message, but the number of problems has
    // to match exactly.
    std::vector<std::string> problems; // the start of each problem line, in order
    // 1 as soon as one problem is a "Fehler", 0 if there are only warnings or nothing at all.
    int exit;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenCatalogue : public testing::TestWithParam<BrokenCase> {};

} // namespace

// Here the folder comes from the working directory, so the summary names the catalogue by its
// relative path. A single output line means that there was not even a warning, which the exit code
// alone would not tell.
TEST(CheckCommand, FindsNothingInACleanCatalogue) {
    CatalogueFixture quiz;
    const ToolRun run = RunKatalog({"pruefen"}, quiz.Dir());
    EXPECT_EQ(run.exit, 0);
    ASSERT_EQ(run.outLines.size(), 1u) << run.out;
    EXPECT_EQ(run.outLines[0],
              "data/obst.txt: 50 Früchte, 50 Bilder; alles in Ordnung – das Quiz läuft.");
}

// Runs one row: damage the quiz, save the lines, check the folder, then compare problem by
// problem. It uses the spelling with the umlaut and passes the folder as an argument from "/", so
// the messages carry the full path.
TEST_P(BrokenCatalogue, ShowsEachProblemAtItsLineAndColumn) {
    const BrokenCase& c = GetParam();
    CatalogueFixture quiz;
    // Has to come before WriteCatalogue: the row edits `lines` in memory, and the command would
    // otherwise see the undamaged catalogue.
    c.breakIt(quiz);
    quiz.WriteCatalogue();
    const ToolRun run = RunKatalog({"prüfen", quiz.Dir()}, "/");
    const std::string file = quiz.Dir() + "/data/obst.txt:";
    const std::vector<std::string> lines = ProblemLines(run);
    // Stops the test on a different count, because the loop below uses the same index for both
    // lists. The full output is printed to show which problem is missing or extra.
    ASSERT_EQ(lines.size(), c.problems.size()) << run.out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, file.size() + c.problems[i].size()), file + c.problems[i])
            << lines[i];
    EXPECT_EQ(run.exit, c.exit) << run.out;
}

// The rows rely on the fixed layout of a catalogue line: name in columns 1 to 15, picture count in
// 16, group in 18, other names from 20. Columns count characters, not bytes, so "Sorteåd" fills
// seven and the tab after it is in column 8. A byte order mark does not count, but an indentation
// shifts the reported column: with two leading blanks, the missing group is reported at 18 + 2 =
// 20. Problems that belong to no single line are placed one line after the last, such as 51:1 with
// 50 fruits.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenCatalogue,
    testing::Values(
        BrokenCase{"letter_as_count",
                   [](auto& q) { q.lines[2] = "Sorteac        x 1"; },
                   {"3:16: Fehler: In Spalte 16 muss die Bildanzahl stehen (eine Ziffer 1–9); hier "
                    "steht „x“. Das Quiz zeigt beim Start die englische Meldung „\"x\" is an "
                    "invalid integer.“ und liest ab dieser Zeile nichts mehr."},
                   1},
        BrokenCase{"control_character_as_count",
                   [](auto& q) { q.lines[2] = "Sorteac        \x0B 1"; },
                   {"3:16: Fehler: In Spalte 16 muss die Bildanzahl stehen (eine Ziffer 1–9); hier "
                    "steht ein unsichtbares Steuerzeichen (hier als „\\x0B“ geschrieben)."},
                   1},
        BrokenCase{"name_too_long",
                   [](auto& q) { q.lines[4] = "Kaktusfeigenbaum 1 1"; },
                   {"5:16: Fehler: In Spalte 16 muss die Bildanzahl stehen (eine Ziffer 1–9); hier "
                    "steht „m“. Der Name ist länger als 15 Zeichen: das Quiz liest nur "
                    "„Kaktusfeigenbau“. Bitte einen kürzeren Namen wählen."},
                   1},
        BrokenCase{"columns_shifted",
                   [](auto& q) { q.lines[1] = "Sorteab       1 1"; },
                   {"2:16: Fehler: In Spalte 16 muss die Bildanzahl stehen (eine Ziffer 1–9); hier "
                    "steht ein Leerzeichen. Die Ziffer steht in Spalte 15: davor fehlt 1 Zeichen."},
                   1},
        BrokenCase{
            "group_missing_indented_after_a_byte_order_mark",
            [](auto& q) { q.lines[0] = "\xEF\xBB\xBF  Sorteaa        1"; },
            {"1:20: Fehler: Die Zeile endet vor Spalte 18, in der die Gruppe stehen muss (1, "
             "2 oder 3)."},
            1},
        BrokenCase{
            "tab_in_fixed_columns",
            [](auto& q) { q.lines[3] = "Sorteåd\t1 1"; },
            {"4:8: Warnung: Tabulator in Spalte 8", "4:16: Fehler: Die Zeile endet vor Spalte 16"},
            1},
        BrokenCase{
            "every_rejected_line",
            [](auto& q) {
                q.lines[0] = "Sorteaa        1 x";
                q.lines[9] = "Sorteaj        - 1";
            },
            {"1:18: Fehler: In Spalte 18 muss die Gruppe stehen (1, 2 oder 3); hier steht "
             "„x“. Das Quiz zeigt beim Start die englische Meldung",
             "10:16: Fehler: In Spalte 16 muss die Bildanzahl stehen (eine Ziffer 1–9); hier "
             "steht „-“. Das Quiz würde hier „\"-\" is an invalid integer.“ melden."},
            1},
        BrokenCase{"fewer_than_fifty",
                   [](auto& q) {
                       q.lines.resize(47);
                       // The pictures of the three dropped fruits have to go too, or each would
                       // add a warning about a picture that belongs to no fruit. substr(5) cuts
                       // "Sorte" off the name, since the picture names are in lower case:
                       // "Sorteaa" has "sorteaa.jpg".
                       for (int i = 47; i < 50; ++i)
                           std::filesystem::remove(q.Dir() + "/data/sorte" + q.Name(i).substr(5) +
                                                   ".jpg");
                   },
                   {"48:1: Fehler: Der Katalog hat nur 47 Früchte, das Quiz hat aber immer 50 "
                    "Plätze. Die 3 leeren Plätze werden trotzdem abgefragt"},
                   1},
        BrokenCase{
            "lines_after_the_fiftieth",
            [](auto& q) {
                q.lines.push_back("");
                // The "x" stands in column 16, where a count is required, yet it causes no error:
                // the quiz does not read this far, so the line only gets the warning and the exit
                // code stays 0.
                q.lines.push_back("Zusatz         x");
            },
            {"52:1: Warnung: Diese Zeile steht nach der 50. Frucht: das Quiz liest höchstens "
             "50 Früchte und übergeht sie. Für eine neue Frucht bitte eine alte ersetzen: "
             "lumivora-katalog ersetzen ALT NEU FOTO"},
            0},
        BrokenCase{"text_after_ctrl_z",
                   [](auto& q) { q.lines.back() += "\x1A" + EntryLine("Zusatz", 1, 3); },
                   {"50:19: Warnung: Hier steht ein unsichtbares Steuerzeichen (Strg-Z): für das "
                    "Quiz endet die Datei damit, und was danach folgt, liest es nicht. Bitte das "
                    "Zeichen löschen."},
                   0},
        BrokenCase{"group_too_small",
                   [](auto& q) {
                       // Moves the last three fruits of group 1 to group 2. That leaves 12 for a
                       // round of 15 questions, so 3 are missing, while group 2 grows to 18 and
                       // stays large enough.
                       for (int i = 12; i < 15; ++i)
                           q.lines[static_cast<std::size_t>(i)] = EntryLine(q.Name(i), 1, 2);
                   },
                   {"51:1: Fehler: Eine Runde der Gruppe 1 stellt 15 Fragen, aber nur 12 Früchte "
                    "gehören zur Gruppe 1: es endet schon nach 12 Fragen. In Gruppe 1 fehlen 3 "
                    "Früchte."},
                   1},
        BrokenCase{"too_many_look_alike",
                   [](auto& q) {
                       for (int i = 1; i < 9; ++i)
                           q.lines[static_cast<std::size_t>(i)] =
                               EntryLine(q.Name(i), 1, 1, "*Sorteaa");
                   },
                   {"1:1: Fehler: Fragt eine Runde der Gruppe 1 nach „Sorteaa“, gibt es nur 6 "
                    "andere Früchte, die nicht wie „Sorteaa“ aussehen; eine Frage braucht 8 solche "
                    "Früchte, sonst "
                    "bleiben Bildplätze leer. Bitte bei 2 Früchten den Verweis „*Sorteaa“ "
                    "löschen."},
                   1},
        // Eight pictures of other fruits fill a question: 14 other fruits of
        // group 1, six or seven of them like Sorteaa.
        BrokenCase{"eight_others_are_enough",
                   [](auto& q) {
                       // Six links leave 14 - 6 = 8 different fruits, exactly enough. Together
                       // with the next row this pins the limit from both sides.
                       for (int i = 1; i < 7; ++i)
                           q.lines[static_cast<std::size_t>(i)] =
                               EntryLine(q.Name(i), 1, 1, "*Sorteaa");
                   },
                   {},
                   0},
        BrokenCase{"seven_others_are_too_few",
                   [](auto& q) {
                       // One link more than in the row above: 14 - 7 = 7 different fruits, one too
                       // few, so the advice is to delete a single link.
                       for (int i = 1; i < 8; ++i)
                           q.lines[static_cast<std::size_t>(i)] =
                               EntryLine(q.Name(i), 1, 1, "*Sorteaa");
                   },
                   {"1:1: Fehler: Fragt eine Runde der Gruppe 1 nach „Sorteaa“, gibt es nur 7 "
                    "andere Früchte, die nicht wie „Sorteaa“ aussehen; eine Frage braucht 8 solche "
                    "Früchte, sonst "
                    "bleiben Bildplätze leer. Bitte bei 1 Frucht den Verweis „*Sorteaa“ löschen."},
                   1},
        BrokenCase{"name_used_twice",
                   [](auto& q) { q.lines[20] = EntryLine("SORTEAA", 1, 2); },
                   {"21:1: Fehler: „SORTEAA“ steht schon in Zeile 1 (als „Sorteaa“: für die Bilder "
                    "zählen Groß- und Kleinschreibung nicht): zwei Früchte mit demselben Namen "
                    "teilen sich ihre Bilder, und eine Frage nach der einen kann dasselbe Bild "
                    "zweimal zeigen. Bitte eine der beiden durch eine andere Frucht ersetzen: "
                    "lumivora-katalog ersetzen SORTEAA NEU FOTO",
                    "51:1: Warnung: „data/sorteau.jpg“ gehört zu keiner Frucht"},
                   1},
        BrokenCase{"extras_with_stray_blanks",
                   [](auto& q) {
                       // The other names start in column 20. "Äpfel" fills 20 to 24, which puts
                       // the blank before the comma in 25 and the one after it in 27; counted in
                       // bytes, the "Ä" would shift both by one.
                       q.lines[0] = EntryLine(q.Name(0), 1, 1, "Äpfel , Apfelsorte");
                       // The star is in column 20 and the blank in 21. The blank becomes part of
                       // the name looked up, so the link finds no fruit.
                       q.lines[1] = EntryLine(q.Name(1), 1, 1, "* Sorteaa");
                       // Two other names are allowed, so the warning points at the second comma:
                       // 20 + 3 = 23.
                       q.lines[2] = EntryLine(q.Name(2), 1, 1, "a,b,c");
                       // A comma with nothing before it leaves the first other name empty, and the
                       // quiz then never asks for the second one.
                       q.lines[3] = EntryLine(q.Name(3), 1, 1, ",Beere");
                   },
                   {"1:25: Warnung: Leerzeichen vor dem Komma: das Quiz fragt dann nach „Äpfel “, "
                    "mit dem Leerzeichen. Bitte es löschen.",
                    "1:27: Warnung: Leerzeichen nach dem Komma: das Quiz fragt dann nach "
                    "„ Apfelsorte“",
                    "2:21: Warnung: Leerzeichen nach „*“: das Quiz sucht eine Frucht „ Sorteaa“ "
                    "mit dem Leerzeichen und findet keine. Richtig ist „*Sorteaa“.",
                    "3:23: Warnung: Mehr als zwei weitere Namen gibt es nicht",
                    "4:20: Warnung: Vor dem Komma steht kein Name: nach „Beere“ fragt das Quiz "
                    "dann nie. Bitte den Namen vor das Komma setzen"},
                   0},
        // With a comma, a "*" starts the first other name, not a link.
        BrokenCase{
            "star_before_a_comma",
            [](auto& q) { q.lines[0] = EntryLine(q.Name(0), 1, 1, "*Sorteab, Sortec"); },
            {"1:29: Warnung: Leerzeichen nach dem Komma: das Quiz fragt dann nach „ Sortec“"},
            0},
        BrokenCase{"look_alike_names_no_fruit",
                   [](auto& q) {
                       // A link to an unknown name is a warning placed on the name, in column 21
                       // after the star.
                       q.lines[0] = EntryLine(q.Name(0), 1, 1, "*Oragne");
                       // Links compare upper and lower case exactly, unlike the names of pictures.
                       // A fruit that differs only in case is offered as a suggestion.
                       q.lines[1] = EntryLine(q.Name(1), 1, 1, "*sorteac");
                   },
                   {"1:21: Warnung: „Oragne“ ist keine Frucht des Katalogs: der Verweis „*Oragne“ "
                    "wirkt nicht. Bitte den Namen so schreiben, wie er in der Zeile dieser Frucht "
                    "steht.",
                    "2:21: Warnung: „sorteac“ ist keine Frucht des Katalogs: der Verweis "
                    "„*sorteac“ wirkt nicht. Gemeint ist wohl „Sorteac“"},
                   0},
        BrokenCase{"not_utf8_and_unread_columns",
                   [](auto& q) {
                       // A single Latin-1 byte in place of the two UTF-8 bytes of "ü". It still
                       // counts as one column: G is in 20, r in 21, the bad byte in 22. The hex
                       // escape ends there because "n" is no hex digit.
                       q.lines[0] = EntryLine(q.Name(0), 1, 1, "Gr\xFCnling");
                       // The plain entry is 18 characters long, so "B" lands in column 19, which
                       // the quiz skips, and is lost.
                       q.lines[1] = EntryLine(q.Name(1), 1, 1) + "Birnen";
                       // Only a warning, because the quiz shows a picture even with a count of 0.
                       q.lines[2] = EntryLine(q.Name(2), 0, 1);
                       // This makes the line exactly 20 characters long, and the quiz reads other
                       // names only from lines longer than that.
                       q.lines[3] = EntryLine(q.Name(3), 1, 1, "X");
                   },
                   {"1:22: Warnung: Dieses Zeichen ist kein gültiges UTF-8",
                    "2:19: Warnung: Das Quiz liest Spalte 19 nicht: „B“ geht verloren.",
                    "3:16: Warnung: Bildanzahl 0: das Quiz zeigt trotzdem ein Bild",
                    "4:20: Warnung: Das Quiz liest „X“ in Spalte 20 nicht: weitere Namen liest es "
                    "erst aus Zeilen mit mehr als 20 Zeichen. Ein weiterer Name braucht also "
                    "mindestens zwei Zeichen."},
                   0},
        BrokenCase{
            "pictures_missing_or_unusable",
            [](auto& q) {
                // The count claims three pictures. With the fixture's sorteaa.jpg and the
                // sorteaa2.jpg written next there are two, so the third is reported at the count,
                // in column 16.
                q.lines[0] = EntryLine(q.Name(0), 3, 1);
                q.Write("data/sorteaa2.jpg", q.SmallPicture());
                // Without its only picture the fruit itself is faulty, so the problem is placed at
                // the name, in column 1.
                std::filesystem::remove(q.Dir() + "/data/sorteab.jpg");
                // The ending is right and the content is not; the message names the format
                // actually found.
                q.Write("data/sorteac.jpg", Png());
                // Keeps only the first 200 bytes, so the file begins as a JPEG but breaks off.
                // This has to be told apart from the wrong format above and the empty file below.
                q.Write("data/sorteae.jpg", q.SmallPicture().substr(0, 200));
                q.Write("data/sorteaf.jpg", "");
            },
            {"1:16: Fehler: Die Bildanzahl ist 3, es gibt aber nur 2 Bilder (bis "
             "„data/sorteaa2.jpg“): „data/sorteaa3.jpg“ fehlt.",
             "2:1: Fehler: „data/sorteab.jpg“ fehlt: das Quiz meldet „Unable to open file“, "
             "wenn es dieses Bild zeigen will. Ein neues Bild aus einem Foto machen Sie mit: "
             "lumivora-katalog hinzufuegen FOTO Sorteab --bild 1",
             "3:1: Fehler: „data/sorteac.jpg“ ist kein JPEG-Bild, sondern ein PNG-Bild.",
             "5:1: Fehler: „data/sorteae.jpg“ ist abgeschnitten",
             "6:1: Fehler: „data/sorteaf.jpg“ ist leer"},
            1},
        // A line's problems in the order of their columns, whichever check
        // found them.
        BrokenCase{"two_problems_in_one_line",
                   [](auto& q) {
                       // Without a blank after the comma, this line gives one text problem, in
                       // column 25. The picture's problem at column 1 has to be listed before it.
                       q.lines[0] = EntryLine(q.Name(0), 1, 1, "Äpfel ,Apfelsorte");
                       q.Write("data/sorteaa.jpg", EncodeJpeg(260, 300, BlockColour));
                   },
                   {"1:1: Warnung: „data/sorteaa.jpg“ ist 260 × 300 Pixel groß",
                    "1:25: Warnung: Leerzeichen vor dem Komma"},
                   0},
        BrokenCase{"pictures_too_large_or_unused",
                   [](auto& q) {
                       // The quiz shows 200 × 300 pixels from the middle, so 260 - 200 = 60 pixels
                       // of the width are lost and the height fits.
                       q.Write("data/sorteaa.jpg", EncodeJpeg(260, 300, BlockColour));
                       // Too large both ways: 400 - 200 and 500 - 300 make 200 pixels each, and
                       // the message has to name width and height.
                       q.Write("data/sorteab.jpg", EncodeJpeg(400, 500, BlockColour));
                       // A numbered picture beyond the fruit's count of 1. It is reported at the
                       // count in column 16, since raising the count is the way to show it.
                       q.Write("data/sorteab2.jpg", q.SmallPicture());
                       q.Write("data/Sorteac.JPG", q.SmallPicture());
                       // Here only the capital letter is wrong, which gets its own wording with
                       // the advice to rename the file.
                       q.Write("data/Sortead.jpg", q.SmallPicture());
                       q.Write("data/urlaub.png", Png());
                       // Phone photos copied in rather than imported.
                       q.Write("data/sorteae.avif", "AVIF");
                       // An ending in capitals still counts as a picture. No fruit has this name,
                       // so it is listed after the last line, at 51:1, before "urlaub.png".
                       q.Write("data/IMG_0001.HEIF", "HEIF");
                       // Not a picture, so it must not be reported; the expected list has no entry
                       // for it.
                       q.Write("data/LIESMICH.txt", "kein Bild");
                   },
                   {"1:1: Warnung: „data/sorteaa.jpg“ ist 260 × 300 Pixel groß; das Quiz zeigt "
                    "davon nur die Mitte, 200 × 300 Pixel, und schneidet 60 Pixel der Breite ab.",
                    "2:1: Warnung: „data/sorteab.jpg“ ist 400 × 500 Pixel groß; das Quiz zeigt "
                    "davon nur die Mitte, 200 × 300 Pixel, und schneidet 200 Pixel der Breite und "
                    "200 Pixel der Höhe ab.",
                    "2:16: Warnung: „data/sorteab2.jpg“ zeigt das Quiz nicht: die Bildanzahl von "
                    "„Sorteab“ ist 1. Soll das Quiz es zeigen, bitte in Spalte 16 die Bildanzahl "
                    "erhöhen.",
                    "3:16: Warnung: „data/Sorteac.JPG“ zeigt das Quiz nicht: es sucht die Bilder "
                    "von „Sorteac“ als „data/sorteac.jpg“",
                    "4:16: Warnung: „data/Sortead.jpg“ zeigt das Quiz nicht: die Namen der Bilder "
                    "sind klein geschrieben, also „data/sortead.jpg“. Bitte entsprechend "
                    "umbenennen.",
                    "5:16: Warnung: „data/sorteae.avif“ zeigt das Quiz nicht: es sucht die Bilder "
                    "von „Sorteae“ als „data/sorteae.jpg“ usw., mit der Endung .jpg.",
                    "51:1: Warnung: „data/IMG_0001.HEIF“ gehört zu keiner Frucht des Katalogs.",
                    "51:1: Warnung: „data/urlaub.png“ gehört zu keiner Frucht des Katalogs."},
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// With 48 fruits the error about the empty places exists but is not printed. Quiet mode must still
// count it in the summary and in the exit code.
TEST(CheckCommand, QuietPrintsTheSummaryOnly) {
    CatalogueFixture quiz(48);
    const ToolRun run = RunKatalog({"pruefen", "-q"}, quiz.Dir());
    EXPECT_EQ(run.exit, 1);
    ASSERT_EQ(run.outLines.size(), 1u) << run.out;
    EXPECT_EQ(run.outLines[0],
              "data/obst.txt: 48 Früchte, 48 Bilder; 1 Fehler, keine Warnungen – so "
              "läuft das Quiz nicht fehlerfrei.");
}

// Without a catalogue the quiz shows only an error at start; the message
// names the likely cause.
TEST(CheckCommand, ReportsACatalogueItCannotReadWithTheLikelyCause) {
    const HangGuard guard; // a FIFO among the cases
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and get the data/ path
        // as an argument.
        void (*make)(const std::string& data);
        // The whole message after "Fehler: ", compared in full, unlike the beginnings in the table
        // above.
        const char* says;
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {},
         "Die Datei gibt es nicht; das Quiz meldet beim Start „File not found“. Einen neuen "
         "Quiz-Ordner mit Katalog macht: lumivora-katalog anlegen ORDNER"},
        {"misnamed",
         [](const std::string& data) {
             // Each temporary stream is closed at the end of its statement, so both files are
             // complete before the command runs.
             std::ofstream(data + "/Obst.txt") << "x";
             std::ofstream(data + "/obst.txt.txt") << "x";
         },
         "Die Datei gibt es nicht; das Quiz meldet beim Start „File not found“. Im Ordner data "
         "liegt aber „Obst.txt“ und „obst.txt.txt“; das Quiz sucht genau „obst.txt“, in "
         "Kleinbuchstaben und mit nur einer Endung. Bitte entsprechend umbenennen."},
        {"no_data_folder", [](const std::string& data) { fs::remove_all(data); },
         "Im aktuellen Ordner gibt es keinen Ordner „data“ – ist das der Quiz-Ordner? Das Quiz "
         "meldet hier beim Start „Invalid filename“. Einen anderen Quiz-Ordner prüfen Sie mit: "
         "lumivora-katalog pruefen ORDNER; einen neuen legen Sie an mit: lumivora-katalog "
         "anlegen ORDNER"},
        // Opening a FIFO for reading would wait for a writer forever.
        {"fifo",
         [](const std::string& data) { ASSERT_EQ(mkfifo((data + "/obst.txt").c_str(), 0600), 0); },
         "Die Datei lässt sich nicht lesen (ist keine gewöhnliche Datei). Ohne Katalog zeigt "
         "das Quiz beim Start nur eine Fehlermeldung."},
    };
    for (const Case& c : cases) {
        // A new folder for each case, because some cases leave data/ changed or removed.
        CatalogueFixture quiz;
        const std::string data = quiz.Dir() + "/data";
        // Every case starts without a catalogue. "missing" therefore has nothing left to do, and
        // mkfifo needs the name to be free, as it fails on an existing one.
        fs::remove(data + "/obst.txt");
        c.make(data);
        const ToolRun run = RunKatalog({"pruefen"}, quiz.Dir());
        EXPECT_EQ(run.exit, 1) << c.name;
        // at() throws when nothing was printed, which fails the test instead of reading past an
        // empty vector.
        EXPECT_EQ(run.outLines.at(0), std::string("data/obst.txt: Fehler: ") + c.says) << c.name;
    }
}

// A folder named by its data/ is checked as the quiz folder above it; one
// without data/ is named in the message.
TEST(CheckCommand, NamesTheFolderAboveADataFolder) {
    CatalogueFixture quiz;
    const ToolRun checked = RunKatalog({"pruefen", quiz.Dir() + "/data"}, "/");
    EXPECT_EQ(checked.exit, 0) << checked.out;
    // The hint goes to standard error, so it does not mix with the results on standard output, and
    // the check goes on with the folder above.
    EXPECT_EQ(checked.err, "lumivora-katalog: Hinweis: Mit „" + quiz.Dir() +
                               "/data“ ist wohl der Ordner data eines Quiz gemeint; als "
                               "Quiz-Ordner gilt deshalb der Ordner darüber, „" +
                               quiz.Dir() + "“.\n");
    // Given as a relative path, the folder above is the working directory, and the hint calls it
    // that instead of printing a path.
    const ToolRun inside = RunKatalog({"pruefen", "data"}, quiz.Dir());
    EXPECT_NE(inside.err.find("der Ordner darüber, der aktuelle Ordner."), std::string::npos)
        << inside.err;

    // The same argument now names a folder that no longer exists. It is still taken as the data/
    // of the folder above, so the message is about the quiz folder and the exit code is 1, not the
    // 2 of a wrong call.
    std::filesystem::remove_all(quiz.Dir() + "/data");
    const ToolRun missing = RunKatalog({"pruefen", quiz.Dir() + "/data"}, "/");
    EXPECT_EQ(missing.exit, 1);
    EXPECT_NE(missing.out.find("Fehler: In „" + quiz.Dir() + "“ gibt es keinen Ordner „data“"),
              std::string::npos)
        << missing.out;
}

// Checks the catalogue in the source tree itself, so an edit to that data can fail this test. The
// exit code would let warnings pass; the count of one line does not.
TEST(CheckCommand, PassesTheBundledData) {
    const ToolRun run = RunKatalog({"pruefen", LUMIVORA_SOURCE_DIR}, "/");
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(run.outLines.size(), 1u) << run.out;
}
