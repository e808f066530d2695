/*
 * Runs the catalogue tool's add command, and once its replace command, inside the test process on
 * a small quiz folder that a CatalogueFixture builds. The successful runs compare the catalogue's
 * bytes or the new picture's size and corner colours with what the photo should give, and finish
 * with the tool's own check. Refusals come from a table and must leave the folder as it was, and a
 * forked child shows the same for a failed write. The last tests skip the tool and its files: they
 * feed a listing read from a string to PlanAdd and look at the plan it returns.
 */
#include "CatalogueFixture.h"
#include "PhotoFixture.h"
#include "katalog/Katalog.h"
#include "pictures/PictureFile.h"
#include "quizfolder/AddFruit.h"
#include "quizfolder/CatalogueListing.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the check on the result: whatever the add command wrote, the quiz must
// run on it without a single problem.
void ExpectCleanCheck(const CatalogueFixture& quiz) {
    // The exit code alone would let remarks slip by, so the output must also be a single line; on
    // failure the whole output is shown.
    const ToolRun check = RunKatalog({"pruefen"}, quiz.Dir());
    EXPECT_EQ(check.exit, 0);
    EXPECT_EQ(check.outLines.size(), 1u) << check.out;
}

} // namespace

TEST(AddCommand, TurnsARotatedPhotoIntoTheFruitsNextPicture) {
    CatalogueFixture quiz;
    const std::string before = quiz.Read("data/obst.txt");
    // A phone photo lying on its side: stored 800 x 400, shown turned clockwise.
    quiz.Write("foto.jpg", WithExifOrientation(QuarterJpeg(800, 400), 6));

    const ToolRun run = RunKatalog({"hinzufuegen", "foto.jpg", "Sorteaa", "1"}, quiz.Dir());
    // An ASSERT, because after a failed run there may be no output lines, and at() would then
    // throw instead of showing the tool's error text.
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.outLines.at(0),
              "data/sorteaa2.jpg: neues Bild, 200 × 300 Pixel (das Foto war 400 × 800).");
    EXPECT_EQ(run.outLines.at(1), "data/obst.txt:1: Sorteaa        2 1");

    const QImage picture = LoadPictureFile(quiz.Dir() + "/data/sorteaa2.jpg");
    ASSERT_EQ(picture.size(), QSize(200, 300));
    // Corners come in the order top left, top right, bottom left, bottom right. Turned clockwise,
    // the stored bottom left arrives at the top left and the stored top left at the top right. The
    // upright 400 × 800 is halved to 200 × 400 and loses 100 rows, which still leaves a part of
    // each quarter.
    const auto corners = Corners(picture);
    EXPECT_TRUE(Near(corners[0], BottomLeft));
    EXPECT_TRUE(Near(corners[1], TopLeft));
    EXPECT_TRUE(Near(corners[3], TopRight));
    // Only the count changed.
    std::string expected = before;
    // The name fills columns 0 to 14, so index 15 of the first line is the picture count of
    // Sorteaa. Comparing the whole file then shows that no other byte moved.
    expected[15] = '2';
    EXPECT_EQ(quiz.Read("data/obst.txt"), expected);
    ExpectCleanCheck(quiz);
}

// A photo lying on its side with no EXIF to say so is turned by --drehen,
// clockwise, before its middle is cut; replacing a fruit turns it alike.
TEST(AddCommand, TurnsAPhotoAsToldBeforeTheCut) {
    const struct {
        const char* degrees;
        std::array<QColor, 4> corners; // top left, top right, bottom left, bottom right
    } cases[] = {
        {"90", {BottomLeft, TopLeft, BottomRight, TopRight}},
        {"180", {BottomRight, BottomLeft, TopRight, TopLeft}},
        {"270", {TopRight, BottomRight, TopLeft, BottomLeft}},
    };
    // At 90 and 270 degrees the 600 × 400 photo becomes 400 × 600, already the shape of the 200 ×
    // 300 picture. At 180 it stays wide, is scaled to 450 × 300 and loses columns on both sides.
    // The colours meet in the middle, at column 225, so the cut keeps all four corners apart.
    for (const auto& c : cases)
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.degrees) + (replace ? " ersetzen" : " hinzufuegen"));
            // Each of the six runs needs its own folder: a second add to the same one would make
            // sorteaa3.jpg, and a second replacement would no longer find Sorteaa.
            CatalogueFixture quiz;
            quiz.Write("seitlich.jpg", QuarterJpeg(600, 400));
            const std::vector<std::string> args =
                replace ? std::vector<std::string>{"ersetzen",     "Sorteaa",  "Holunder",
                                                   "seitlich.jpg", "--drehen", c.degrees}
                        : std::vector<std::string>{"hinzufuegen", "seitlich.jpg", "Sorteaa",
                                                   "--drehen", c.degrees};
            const ToolRun run = RunKatalog(args, quiz.Dir());
            ASSERT_EQ(run.exit, 0) << run.err;
            const QImage picture = LoadPictureFile(
                quiz.Dir() + (replace ? "/data/holunder.jpg" : "/data/sorteaa2.jpg"));
            ASSERT_EQ(picture.size(), QSize(200, 300));
            const auto corners = Corners(picture);
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(Near(corners[i], c.corners[i])) << "corner " << i;
            ExpectCleanCheck(quiz);
        }
}

TEST(AddCommand, TurnsAPhonesHeicUpright) {
    CatalogueFixture quiz;
    // Stored 32 x 64 with a rotation box that turns it to 64 x 32, red at the
    // top left; the middle of it keeps all four quarters.
    quiz.Write("IMG_2041.HEIC", HeifPhoto("gedreht.heic"));

    const ToolRun run = RunKatalog({"hinzufuegen", "IMG_2041.HEIC", "Sorteaa", "1"}, quiz.Dir());
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.outLines.at(0),
              "data/sorteaa2.jpg: neues Bild, 200 × 300 Pixel (das Foto war 64 × 32).");
    const QImage picture = LoadPictureFile(quiz.Dir() + "/data/sorteaa2.jpg");
    // The photo is smaller than the picture and gets enlarged: 32 rows to 300 is a factor of
    // 9.375, which makes it 600 × 300, and the middle 200 columns are kept.
    ASSERT_EQ(picture.size(), QSize(200, 300));
    const auto corners = Corners(picture);
    EXPECT_TRUE(Near(corners[0], TopLeft));
    EXPECT_TRUE(Near(corners[1], TopRight));
    EXPECT_TRUE(Near(corners[2], BottomLeft));
    EXPECT_TRUE(Near(corners[3], BottomRight));
    ExpectCleanCheck(quiz);
}

TEST(AddCommand, AddsANewFruitFromAPngWithOtherNames) {
    // A catalogue holds at most 50 fruits, so 49 leave room for exactly one new one.
    CatalogueFixture quiz(49);
    const std::string before = quiz.Read("data/obst.txt");
    quiz.Write("zeichnung.png", QuarterPng(300, 600));

    // The command is spelled with its umlaut here and with ue in the other tests; both must work.
    const ToolRun run = RunKatalog(
        {"hinzufügen", "zeichnung.png", "Süßkirsche", "2", "--auch", "Kirschen,Weichsel"},
        quiz.Dir());
    ASSERT_EQ(run.exit, 0) << run.err;
    // Süßkirsche has ten characters and is padded with five spaces to the 15 columns of a name;
    // then come the count, the group and the other names. A new fruit starts with one picture.
    EXPECT_EQ(quiz.Read("data/obst.txt"), before + "Süßkirsche     1 2 Kirschen,Weichsel\n");
    const QImage picture = LoadPictureFile(quiz.Dir() + "/data/süßkirsche.jpg");
    EXPECT_EQ(picture.size(), QSize(200, 300));
    EXPECT_TRUE(Near(Corners(picture)[3], BottomRight));
    ExpectCleanCheck(quiz);
}

TEST(AddCommand, KeepsCrLfLineEndsAndEveryOtherLine) {
    CatalogueFixture quiz(49);
    quiz.lines[0] = "\xEF\xBB\xBF" + quiz.lines[0]; // a byte-order mark stays too
    quiz.WriteCatalogue("\r\n");
    std::string before = quiz.Read("data/obst.txt");
    // Cuts off the final CR LF, two bytes, so that the file ends right after the last fruit's
    // group.
    before.resize(before.size() - 2); // and the last line has no line end
    quiz.Write("data/obst.txt", before);
    quiz.Write("foto.png", QuarterPng(20, 30));

    ASSERT_EQ(
        RunKatalog({"hinzufuegen", "foto.png", "Sorteab", "1", "--wie", "Sorteaa"}, quiz.Dir())
            .exit,
        0);
    std::string expected = before;
    // Searched for rather than counted, because the byte-order mark and the two-byte line ends
    // shift the offsets. The 18 characters replaced are the 15 name columns, the count, a space
    // and the group; --wie adds the starred name behind them.
    const std::size_t line2 = expected.find("Sorteab");
    expected.replace(line2, 18, "Sorteab        2 1 *Sorteaa");
    EXPECT_EQ(quiz.Read("data/obst.txt"), expected);

    // The first edit left the last line without its end. A new fruit needs one there first, or its
    // name would be glued to the line before, and its own line gets a CR LF as well.
    ASSERT_EQ(RunKatalog({"hinzufuegen", "foto.png", "Neufrucht", "3"}, quiz.Dir()).exit, 0);
    EXPECT_EQ(quiz.Read("data/obst.txt"), expected + "\r\nNeufrucht      1 3\r\n");
    ExpectCleanCheck(quiz);
}

// Old Mac catalogues end lines with CR alone; the quiz reads them, and a new
// line follows the last one with the same line end.
TEST(AddCommand, KeepsCrLineEnds) {
    CatalogueFixture quiz(49);
    // With CR alone the whole catalogue is one line to a reader that splits at LF, so a tool that
    // did so would find no fruits, or add an LF.
    quiz.WriteCatalogue("\r");
    const std::string before = quiz.Read("data/obst.txt");
    quiz.Write("foto.png", QuarterPng(20, 30));
    ASSERT_EQ(RunKatalog({"hinzufuegen", "foto.png", "Neufrucht", "3"}, quiz.Dir()).exit, 0);
    EXPECT_EQ(quiz.Read("data/obst.txt"), before + "Neufrucht      1 3\r");
    ExpectCleanCheck(quiz);
}

namespace {

struct Refusal {
    const char* name;
    // 49 where the request names a new fruit that would otherwise fit, so that the full catalogue
    // is not the reason for the refusal.
    int fruits; // in the fixture
    // Runs after the fixture and the two input files are written and just before the command, to
    // spoil the folder in the way the case needs.
    std::function<void(CatalogueFixture&)> prepare;
    std::vector<std::string> args;
    // A part of the expected error text, not all of it; it is searched for in the error output.
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class AddRefusal : public testing::TestWithParam<Refusal> {};

} // namespace

TEST_P(AddRefusal, ChangesNothing) {
    const Refusal& r = GetParam();
    CatalogueFixture quiz(r.fruits);
    quiz.Write("foto.png", QuarterPng(20, 30));
    quiz.Write("brief.txt", "Liebe Oma");
    r.prepare(quiz);
    // The table leaves out the command's name, as each row is an add; the rest of the row is
    // passed on in its order.
    std::vector<std::string> args{"hinzufuegen"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    ExpectRefusedUnchanged(quiz, args, r.says);
}

// The names become the ends of the test names, so they must be unique and hold only letters,
// digits and underscores. Each row should break one rule only, as the tool's first complaint is
// the one compared. For the move out of group 2, Sortebb has index 27 and so lies among the fruits
// 15 to 29 of that group.
INSTANTIATE_TEST_SUITE_P(
    Table, AddRefusal,
    testing::Values(Refusal{"name_too_long",
                            49,
                            [](auto&) {},
                            {"foto.png", "Kaktusfeigenbaum", "1"},
                            "„Kaktusfeigenbaum“ hat 16 Zeichen; das Quiz liest nur die ersten 15."},
                    Refusal{"fifty_first_fruit",
                            50,
                            [](auto&) {},
                            {"foto.png", "Neufrucht", "1"},
                            "Der Katalog hat schon 50 Früchte"},
                    Refusal{"group_outside_the_quiz",
                            50,
                            [](auto&) {},
                            {"foto.png", "Sorteaa", "4"},
                            "Die Gruppe muss 1, 2 oder 3 sein"},
                    Refusal{"tenth_picture",
                            50,
                            [](auto& q) {
                                // Only the count is raised to 9; the files for pictures 2 to 9 are
                                // not made, as the refusal is about the number in the catalogue.
                                q.lines[0] = EntryLine(q.Name(0), 9, 1);
                                q.WriteCatalogue();
                            },
                            {"foto.png", "Sorteaa", "1"},
                            "„Sorteaa“ hat schon 9 Bilder"},
                    Refusal{"three_other_names",
                            50,
                            [](auto&) {},
                            {"foto.png", "Sorteaa", "1", "--auch", "a,b,c"},
                            "ein oder zwei weitere Namen"},
                    Refusal{"not_a_picture",
                            50,
                            [](auto&) {},
                            {"brief.txt", "Sorteaa", "1"},
                            "ist kein Bild, das Lumivora lesen kann"},
                    Refusal{"picture_file_exists",
                            50,
                            [](auto& q) { q.Write("data/sorteaa2.jpg", "mein altes Bild"); },
                            {"foto.png", "Sorteaa", "1"},
                            "„data/sorteaa2.jpg“ gibt es schon"},
                    Refusal{"new_fruit_without_group",
                            49,
                            [](auto&) {},
                            {"foto.png", "Neufrucht"},
                            "für eine neue Frucht bitte die GRUPPE dazuschreiben: 1, 2 oder 3"},
                    Refusal{"other_group_without_moving",
                            50,
                            [](auto&) {},
                            {"foto.png", "Sorteaa", "2"},
                            "„Sorteaa“ gehört zu Gruppe 1, nicht zu 2. Für ein Bild in Gruppe 1 "
                            "die GRUPPE weglassen; zum Verschieben in Gruppe 2 --verschieben"},
                    // Groups 1 and 2 have exactly the 30 fruits a quiz of group 2 asks.
                    Refusal{"moving_leaves_group_two_too_small",
                            50,
                            [](auto&) {},
                            {"foto.png", "Sortebb", "3", "--verschieben"},
                            "Eine Runde der Gruppe 2 stellt 30 Fragen, nach dieser Änderung "
                            "gehörten aber nur noch 29 Früchte dazu (aus den Gruppen 1 und 2)"},
                    Refusal{"picture_number_beyond_the_count",
                            50,
                            [](auto&) {},
                            {"foto.png", "Sorteaa", "--bild", "2"},
                            "„Sorteaa“ hat 1 Bild; nach --bild steht eine Zahl von 1 bis 1."},
                    Refusal{"picture_number_of_a_new_fruit",
                            49,
                            [](auto&) {},
                            {"foto.png", "Neufrucht", "1", "--bild", "1"},
                            "--bild ersetzt nur Bilder einer vorhandenen Frucht"},
                    Refusal{"catalogue_with_errors",
                            50,
                            [](auto& q) {
                                // The x stands in the count's column. Index 3 is the fourth line,
                                // and the message counts lines from 1.
                                q.lines[3] = "Sortead        x 1";
                                q.WriteCatalogue();
                            },
                            {"foto.png", "Sorteaa", "1"},
                            "data/obst.txt:4: das Quiz kann diese Zeile nicht lesen"}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk, made by a file size limit, which holds for root too: the new
// picture fits, the rewritten catalogue does not. The picture goes again.
TEST(AddCommand, TakesThePictureBackWhenTheCatalogueCannotBeWritten) {
    CatalogueFixture quiz;
    quiz.Write("foto.png", QuarterPng(8, 8));
    const std::string before = quiz.Read("data/obst.txt");
    const auto files = quiz.DataFiles();

    // The limit and the ignored signal belong to the whole process, and a lowered hard limit
    // cannot be raised again without privileges. A child takes both with it when it ends, so the
    // tests that follow are not affected.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        // Raising the count from 1 to 2 keeps the catalogue's length, so a limit one byte below it
        // is enough to make the rewriting fail.
        const rlim_t limit = before.size() - 1;
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        std::ostringstream out, err;
        if (chdir(quiz.Dir().c_str()) != 0)
            _exit(99);
        const int exit = katalog::Run({"hinzufuegen", "foto.png", "Sorteaa", "1"}, out, err);
        // _exit skips the exit handlers and the buffers copied from the parent, which would
        // otherwise run or be written twice. The child reports by its exit code alone: 0 as
        // expected, 98 for another result, 99 when it could not enter the folder.
        _exit(exit == 1 && err.str().find("Datenträger voll") != std::string::npos ? 0 : 98);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "98: other exit code or message";
    EXPECT_EQ(quiz.Read("data/obst.txt"), before);
    EXPECT_EQ(quiz.DataFiles(), files);
}

// The plan of an edit, without files: what the add command would write.
namespace {

quizfolder::CatalogueListing ListingOf(const std::string& bytes) {
    std::istringstream in(bytes);
    return quizfolder::ReadCatalogueListing(in);
}

// The group stays text, as typed on the command line; CheckRequest turns the command into the
// request that PlanAdd takes.
quizfolder::AddCommand Command(const std::string& name, const std::string& group) {
    quizfolder::AddCommand command;
    command.photo = "foto.png";
    command.name = name;
    command.group = group;
    return command;
}

} // namespace

// A count of 0 still shows the first picture, when there is one: the next
// picture is then the second. Without it, the first is the one to make.
TEST(AddPlan, MakesTheFirstPictureOfACountOfZeroOnlyWhenItIsMissing) {
    struct Case {
        bool firstExists;
        int number;
        const char* picture;
        const char* line;
    };
    for (const Case c : {Case{false, 1, "/quiz/data/kiwi.jpg", "Kiwi           1 1"},
                         Case{true, 2, "/quiz/data/kiwi2.jpg", "Kiwi           2 1"}}) {
        SCOPED_TRACE(c.picture);
        const auto listing = ListingOf("Apfel          1 1\nKiwi           0 1\n");
        // The lambda answers whether a file exists, so the folder /quiz need not be there and both
        // cases differ in that answer alone.
        const quizfolder::AddPlan plan =
            quizfolder::PlanAdd(listing, quizfolder::CheckRequest(Command("Kiwi", "1")), "/quiz",
                                [&](const std::string& path) {
                                    return c.firstExists && path == "/quiz/data/kiwi.jpg";
                                });
        EXPECT_EQ(plan.pictureNumber, c.number);
        EXPECT_EQ(plan.picturePath, c.picture);
        // The count becomes the number of the picture made: 0 turns into 1 with kiwi.jpg missing,
        // and into 2 with it present. The line for Apfel stays as it is.
        EXPECT_EQ(plan.catalogue, "Apfel          1 1\n" + std::string(c.line) + "\n");
        EXPECT_EQ(plan.lineNumber, 2);
        EXPECT_FALSE(plan.newFruit);
    }
}

// Names are measured in characters, as the quiz's columns are: umlauts take
// two bytes and one column.
TEST(AddPlan, PadsAndLimitsANameByCharacters) {
    struct Case {
        const char* name;
        const char* line;
    };
    // The first name fills all 15 columns, so the count follows it without a space. The second has
    // 10 characters in 12 bytes: padding by bytes would add three spaces instead of five and move
    // the count out of its column.
    for (const Case c : {Case{"Süßkirschenbaum", "Süßkirschenbaum1 2"}, // 15 characters, 17 bytes
                         Case{"Süßkirsche", "Süßkirsche     1 2"}}) {
        SCOPED_TRACE(c.name);
        const quizfolder::AddPlan plan = quizfolder::PlanAdd(
            ListingOf("Apfel          1 1\n"), quizfolder::CheckRequest(Command(c.name, "2")),
            "/quiz", [](const std::string&) { return false; });
        EXPECT_EQ(plan.catalogue, "Apfel          1 1\n" + std::string(c.line) + "\n");
        EXPECT_EQ(plan.fruit.Name, c.name);
        EXPECT_TRUE(plan.newFruit);
    }
}
