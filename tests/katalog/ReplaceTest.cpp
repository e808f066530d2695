#include "CatalogueFixture.h"
#include "PhotoFixture.h"
#include "katalog/Katalog.h"
#include "pictures/PictureFile.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FilesIn(const CatalogueFixture& quiz, const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(quiz.Dir() + "/" + folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The fixture with Sortead showing three pictures, one line looking like it
// and one asking for another fruit by its name.
void GiveSorteadThreePicturesAndNamesakes(CatalogueFixture& quiz) {
    quiz.lines[3] = EntryLine("Sortead", 3, 1, "Sorteaden");
    quiz.lines[20] = EntryLine(quiz.Name(20), 1, 2, "*Sortead");
    // An other name is the fruit's name in any letters: the quiz asks for it.
    quiz.lines[40] = EntryLine(quiz.Name(40), 1, 3, "SORTEAD,Sortier");
    quiz.WriteCatalogue();
    quiz.Write("data/sortead2.jpg", "zweites Bild");
    quiz.Write("data/sortead3.jpg", "drittes Bild");
}

// Runs the tool in `dir` in a child whose files may grow to `limit` bytes, as a
// disk that fills up; root is held to it too. Returns the tool's exit code and
// error text through a pipe.
std::pair<int, std::string> RunWithFileSizeLimit(const std::vector<std::string>& args,
                                                 const std::string& dir, rlim_t limit) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {-1, "pipe failed"};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        std::ostringstream out, err;
        if (chdir(dir.c_str()) != 0)
            _exit(99);
        const int exit = katalog::Run(args, out, err);
        const std::string text = err.str();
        if (write(pipeEnds[1], text.data(), text.size()) < 0)
            _exit(98);
        _exit(exit);
    }
    close(pipeEnds[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

} // namespace

TEST(ReplaceCommand, PutsTheNewFruitInTheOldOnesLineAndSetsItsPicturesAside) {
    CatalogueFixture quiz;
    GiveSorteadThreePicturesAndNamesakes(quiz);
    fs::create_directory(quiz.Dir() + "/ersetzt");
    quiz.Write("ersetzt/sortead.jpg", "von früher"); // taken: never overwritten
    quiz.Write("foto.jpg", QuarterJpeg(80, 120));
    std::string expected = quiz.Read("data/obst.txt");
    expected.replace(expected.find(quiz.lines[3]), quiz.lines[3].size(),
                     "Holunder       1 1 Holunderbeere");

    const ToolRun run = RunKatalog(
        {"ersetzen", "sortead", "Holunder", "foto.jpg", "--auch", "Holunderbeere"}, quiz.Dir());
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(quiz.Read("data/obst.txt"), expected);
    EXPECT_EQ(LoadPictureFile(quiz.Dir() + "/data/holunder.jpg").size(), QSize(200, 300));
    for (const char* gone : {"sortead.jpg", "sortead2.jpg", "sortead3.jpg"})
        EXPECT_FALSE(quiz.Exists(std::string("data/") + gone)) << gone;
    EXPECT_EQ(FilesIn(quiz, "ersetzt"), (std::vector<std::string>{"sortead-2.jpg", "sortead.jpg",
                                                                  "sortead2.jpg", "sortead3.jpg"}));
    EXPECT_EQ(quiz.Read("ersetzt/sortead.jpg"), "von früher");
    EXPECT_EQ(quiz.Read("ersetzt/sortead3.jpg"), "drittes Bild");

    ASSERT_EQ(run.outLines.size(), 6u) << run.out;
    EXPECT_EQ(run.outLines[0], "data/holunder.jpg: neues Bild, 200 × 300 Pixel (das Foto war "
                               "80 × 120).");
    EXPECT_EQ(run.outLines[1], "data/obst.txt:4: Holunder       1 1 Holunderbeere   (statt "
                               "„Sortead“)");
    EXPECT_EQ(run.outLines[2], "3 Bilder von „Sortead“ aufgehoben in: ersetzt/sortead-2.jpg "
                               "ersetzt/sortead2.jpg ersetzt/sortead3.jpg");
    EXPECT_TRUE(run.outLines[3].starts_with("data/obst.txt:21: „Sorteau“ verweist mit *Sortead"))
        << run.outLines[3];
    EXPECT_NE(run.outLines[3].find("*Holunder"), std::string::npos);
    EXPECT_TRUE(
        run.outLines[4].starts_with("data/obst.txt:41: „Sortebo“ hat „SORTEAD“ als weiteren Namen"))
        << run.outLines[4];
    EXPECT_EQ(run.outLines[5], "Jetzt prüfen: lumivora-katalog pruefen");
    EXPECT_EQ(RunKatalog({"pruefen"}, quiz.Dir()).exit, 0);
}

// A count of 0 still shows the first picture; another group and --ganz are
// taken; a folder named with --ordner is the one changed and named again.
TEST(ReplaceCommand, TakesAGroupTheWholePhotoAndAFolder) {
    CatalogueFixture quiz;
    quiz.lines[49] = EntryLine(quiz.Name(49), 0, 3);
    quiz.WriteCatalogue();
    quiz.Write("quer.jpg", QuarterJpeg(600, 200));
    const std::string elsewhere = fs::path(quiz.Dir()).parent_path().string();

    const ToolRun run = RunKatalog({"ersetzen", quiz.Name(49), "Weißdorn", quiz.Dir() + "/quer.jpg",
                                    "2", "--ganz", "--ordner", quiz.Dir()},
                                   elsewhere);
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_TRUE(quiz.Read("data/obst.txt").ends_with("\nWeißdorn       1 2\n"));
    EXPECT_EQ(FilesIn(quiz, "ersetzt"), std::vector<std::string>{"sortebx.jpg"});
    EXPECT_EQ(run.outLines.back(), "Jetzt prüfen: lumivora-katalog pruefen --ordner " + quiz.Dir());
    // The whole photo on white: bands above and below, the photo's colours in
    // the middle rows.
    const QImage picture = LoadPictureFile(quiz.Dir() + "/data/weißdorn.jpg");
    EXPECT_TRUE(Near(picture.pixelColor(100, 5), Qt::white));
    EXPECT_TRUE(Near(picture.pixelColor(5, 130), TopLeft));
    EXPECT_TRUE(Near(picture.pixelColor(195, 170), BottomRight));
    EXPECT_EQ(RunKatalog({"pruefen", quiz.Dir()}, elsewhere).exit, 0);
}

namespace {

struct ReplaceRefusal {
    const char* name;
    std::function<void(CatalogueFixture&)> prepare;
    std::vector<std::string> args; // after "ersetzen"
    const char* says;
};

void PrintTo(const ReplaceRefusal& r, std::ostream* os) {
    *os << r.name;
}

class ReplaceRefusals : public testing::TestWithParam<ReplaceRefusal> {};

void Nothing(CatalogueFixture&) {}

} // namespace

TEST_P(ReplaceRefusals, ChangeNothing) {
    const ReplaceRefusal& r = GetParam();
    CatalogueFixture quiz;
    quiz.Write("foto.png", QuarterPng(20, 30));
    r.prepare(quiz);
    std::vector<std::string> args{"ersetzen"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    ExpectRefusedUnchanged(quiz, args, r.says);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceRefusals,
    testing::Values(
        ReplaceRefusal{"unknown_old_fruit",
                       Nothing,
                       {"Quitte", "Holunder", "foto.png"},
                       "Eine Frucht „Quitte“ gibt es nicht im Katalog"},
        ReplaceRefusal{"new_fruit_exists",
                       Nothing,
                       {"Sorteaa", "SORTEAB", "foto.png"},
                       "Eine Frucht „Sorteab“ gibt es schon im Katalog. Ein weiteres Bild für "
                       "sie: lumivora-katalog hinzufuegen FOTO SORTEAB"},
        ReplaceRefusal{"same_fruit_other_spelling",
                       Nothing,
                       {"Sorteaa", "SorteAA", "foto.png"},
                       "lumivora-katalog hinzufuegen FOTO Sorteaa --bild 1"},
        // The fixture has exactly the 15 fruits a quiz of group 1 asks.
        ReplaceRefusal{"group_one_too_small",
                       Nothing,
                       {"Sorteaa", "Holunder", "foto.png", "3"},
                       "Eine Runde der Gruppe 1 stellt 15 Fragen, nach dieser Änderung gehörten "
                       "aber nur noch 14 Früchte dazu (aus Gruppe 1)"},
        // Six of the fourteen others of group 1 look like Sorteaa: one more
        // leaves a question about it only seven for its eight places.
        ReplaceRefusal{"too_few_other_pictures",
                       [](CatalogueFixture& q) {
                           for (int i = 1; i < 7; ++i)
                               q.lines[static_cast<std::size_t>(i)] =
                                   EntryLine(q.Name(i), 1, 1, "*Sorteaa");
                           q.WriteCatalogue();
                       },
                       {"Sortean", "Holunder", "foto.png", "--wie", "Sorteaa"},
                       "nach „Sorteaa“, gäbe es nur 7 andere Früchte für die übrigen "
                       "Bildplätze; eine Frage braucht 8"},
        ReplaceRefusal{"new_picture_name_taken",
                       [](CatalogueFixture& q) { q.Write("data/holunder.jpg", "alt"); },
                       {"Sorteaa", "Holunder", "foto.png"},
                       "„data/holunder.jpg“ gibt es schon"},
        ReplaceRefusal{"group_outside_the_quiz",
                       Nothing,
                       {"Sorteaa", "Holunder", "foto.png", "0"},
                       "Die Gruppe muss 1, 2 oder 3 sein"}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk at each writing step: the new picture does not fit, or it does
// and the catalogue does not. Either way nothing is left changed.
TEST(ReplaceCommand, LeavesNothingHalfWhenTheDiskIsFull) {
    CatalogueFixture quiz;
    quiz.Write("foto.png", QuarterPng(8, 8));
    // Lines after the fiftieth are read past, never parsed: a large catalogue
    // that still reads cleanly, larger than the new picture.
    quiz.lines.push_back(std::string(60000, 'x'));
    quiz.WriteCatalogue();
    const std::string before = quiz.Read("data/obst.txt");
    const auto files = quiz.DataFiles();
    const std::pair<rlim_t, const char*> steps[] = {
        {100, "„data/holunder.jpg“ ließ sich nicht schreiben"},
        {before.size() - 1, "„data/obst.txt“ ließ sich nicht schreiben"}};
    for (const auto& [limit, says] : steps) {
        SCOPED_TRACE(says);
        const auto [exit, err] = RunWithFileSizeLimit(
            {"ersetzen", "Sorteaa", "Holunder", "foto.png"}, quiz.Dir(), limit);
        EXPECT_EQ(exit, 1);
        EXPECT_NE(err.find(says), std::string::npos) << err;
        EXPECT_NE(err.find("Nichts wurde geändert."), std::string::npos) << err;
        EXPECT_EQ(quiz.Read("data/obst.txt"), before);
        EXPECT_EQ(quiz.DataFiles(), files);
        EXPECT_FALSE(quiz.Exists("ersetzt"));
    }
}

// Once the catalogue is replaced the quiz is whole; old pictures that cannot
// be set aside stay where they were and are named.
TEST(ReplaceCommand, NamesOldPicturesItCouldNotSetAside) {
    CatalogueFixture quiz;
    quiz.lines[0] = EntryLine("Sorteaa", 2, 1);
    quiz.WriteCatalogue();
    quiz.Write("data/sorteaa2.jpg", CatalogueFixture::SmallPicture());
    quiz.Write("foto.png", QuarterPng(20, 30));
    quiz.Write("ersetzt", "eine Datei, wo der Ordner hingehört");

    const ToolRun run = RunKatalog({"ersetzen", "Sorteaa", "Holunder", "foto.png"}, quiz.Dir());
    EXPECT_EQ(run.exit, 0);
    EXPECT_TRUE(quiz.Read("data/obst.txt").starts_with("Holunder       1 1\n"));
    EXPECT_TRUE(quiz.Exists("data/sorteaa.jpg"));
    EXPECT_TRUE(quiz.Exists("data/sorteaa2.jpg"));
    EXPECT_NE(run.err.find("2 alte Bilder von „Sorteaa“ ließen sich nicht"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("data/sorteaa.jpg data/sorteaa2.jpg"), std::string::npos) << run.err;
    EXPECT_EQ(RunKatalog({"pruefen"}, quiz.Dir()).exit, 0);
}

// What pruefen advises for a picture the quiz shows badly is a command line
// that works: run with a photo, it replaces that very picture.
TEST(AddCommand, ReplacesThePicturePruefenNamesAndSetsTheOldOneAside) {
    CatalogueFixture quiz;
    quiz.lines[1] = EntryLine("Sorteab", 2, 1);
    quiz.WriteCatalogue();
    const std::string large = QuarterJpeg(400, 600);
    quiz.Write("data/sorteab2.jpg", large);
    fs::create_directory(quiz.Dir() + "/ersetzt");
    quiz.Write("ersetzt/sorteab2.jpg", "von früher");
    const std::string catalogue = quiz.Read("data/obst.txt");

    const ToolRun check = RunKatalog({"pruefen"}, quiz.Dir());
    const std::string advice = "lumivora-katalog hinzufuegen FOTO Sorteab --bild 2";
    ASSERT_NE(check.out.find(advice), std::string::npos) << check.out;

    const ToolRun run =
        RunKatalog({"hinzufuegen", "data/sorteab2.jpg", "Sorteab", "--bild", "2"}, quiz.Dir());
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(quiz.Read("data/obst.txt"), catalogue);
    EXPECT_EQ(quiz.Read("ersetzt/sorteab2-2.jpg"), large);
    EXPECT_EQ(quiz.Read("ersetzt/sorteab2.jpg"), "von früher");
    EXPECT_EQ(LoadPictureFile(quiz.Dir() + "/data/sorteab2.jpg").size(), QSize(200, 300));
    EXPECT_EQ(run.outLines.at(1), "Das alte Bild liegt jetzt in „ersetzt/sorteab2-2.jpg“.");
    const ToolRun after = RunKatalog({"pruefen"}, quiz.Dir());
    EXPECT_EQ(after.outLines.size(), 1u) << after.out;
}

// The old picture is linked aside before the new one takes its place: when
// the new one, or the catalogue with the fruit's new other names, cannot be
// written, the old picture is where it was and nothing is aside.
TEST(AddCommand, KeepsTheOldPictureWhenItsReplacementCannotBeWritten) {
    CatalogueFixture quiz;
    quiz.Write("foto.png", QuarterPng(8, 8));
    quiz.lines.push_back(std::string(60000, 'x')); // read past, never parsed
    quiz.WriteCatalogue();
    const std::string before = quiz.Read("data/obst.txt");
    const std::string old = quiz.Read("data/sorteaa.jpg");
    const std::pair<rlim_t, const char*> steps[] = {
        {100, "„data/sorteaa.jpg“ ließ sich nicht schreiben"},
        {before.size() - 1, "„data/obst.txt“ ließ sich nicht schreiben"}};
    for (const auto& [limit, says] : steps) {
        SCOPED_TRACE(says);
        const auto [exit, err] = RunWithFileSizeLimit(
            {"hinzufuegen", "foto.png", "Sorteaa", "--bild", "1", "--auch", "Sorten"}, quiz.Dir(),
            limit);
        EXPECT_EQ(exit, 1);
        EXPECT_NE(err.find(says), std::string::npos) << err;
        EXPECT_EQ(quiz.Read("data/sorteaa.jpg"), old);
        EXPECT_EQ(quiz.Read("data/obst.txt"), before);
        EXPECT_EQ(FilesIn(quiz, "ersetzt"), std::vector<std::string>{});
    }
}

// Without a group the fruit keeps its own; another group moves it only when
// that is said.
TEST(AddCommand, KeepsOrMovesTheGroupAsSaid) {
    CatalogueFixture quiz;
    quiz.Write("foto.png", QuarterPng(20, 30));
    ASSERT_EQ(RunKatalog({"hinzufuegen", "foto.png", "Sortebb"}, quiz.Dir()).exit, 0);
    EXPECT_EQ(quiz.Read("data/obst.txt").find("Sortebb        2 2\n"), 27u * 19);

    const ToolRun moved =
        RunKatalog({"hinzufuegen", "foto.png", "Sortebb", "1", "--verschieben"}, quiz.Dir());
    ASSERT_EQ(moved.exit, 0) << moved.err;
    EXPECT_EQ(quiz.Read("data/obst.txt").find("Sortebb        3 1\n"), 27u * 19);
    EXPECT_NE(moved.out.find("Gruppe von 2 auf 1 geändert."), std::string::npos);
}

// A catalogue still being filled: group 1 is one fruit short, and the empty
// slot that the quiz would count in its place keeps no limit. Adding a fruit
// to another group breaks nothing that held.
TEST(AddCommand, FillsACatalogueWhoseGroupOneIsStillShort) {
    CatalogueFixture quiz(49);
    quiz.lines[0] = EntryLine(quiz.Name(0), 1, 3);
    quiz.WriteCatalogue();
    quiz.Write("foto.png", QuarterPng(20, 30));
    const ToolRun run = RunKatalog({"hinzufuegen", "foto.png", "Neufrucht", "3"}, quiz.Dir());
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_TRUE(quiz.Read("data/obst.txt").ends_with("\nNeufrucht      1 3\n"));
}

// The reports name the catalogue as the user types it from where he stands,
// also when the quiz is named with --ordner.
TEST(ReplaceCommand, ReportsNameTheCatalogueOfTheFolderGiven) {
    CatalogueFixture quiz;
    quiz.lines[20] = EntryLine(quiz.Name(20), 1, 2, "*" + quiz.Name(3));
    quiz.WriteCatalogue();
    quiz.Write("foto.jpg", QuarterJpeg(80, 120));
    const fs::path dir(quiz.Dir());
    const std::string folder = dir.filename().string();

    const ToolRun run =
        RunKatalog({"ersetzen", quiz.Name(3), "Holunder", folder + "/foto.jpg", "--ordner", folder},
                   dir.parent_path().string());
    ASSERT_EQ(run.exit, 0) << run.err;
    ASSERT_GE(run.outLines.size(), 3u) << run.out;
    EXPECT_EQ(run.outLines[1], folder + "/data/obst.txt:4: Holunder       1 1   (statt „Sortead“)");
    EXPECT_TRUE(
        run.outLines[3].starts_with(folder + "/data/obst.txt:21: „Sorteau“ verweist mit *Sortead"))
        << run.out;
}
