// weitergeben and uebernehmen through the tool: one file out, a new quiz in
// with its menu entry and the check's result, and a refused file leaving
// nothing behind.
#include "CatalogueFixture.h"
#include "quizfolder/MenuEntry.h"
#include "support/ScopedEnv.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Sends a fixture quiz through weitergeben into one file and through uebernehmen into a new
// folder, then compares both ends. Files maps relative paths to bytes, so that two trees in
// different places compare equal, while Names lists just one level. The test class points HOME and
// the XDG variables into a temporary folder before any command runs, so the library and the menu
// entries are looked for there. The later tests cover a faulty quiz, refused files and wrong
// calls, told apart by exit codes 0, 1 and 2.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().lexically_relative(folder).string()] = bytes.str();
        }
    return files;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    // With an error code a missing folder gives an empty list instead of an exception; the refusal
    // test relies on this for folders that were never made. Sorting is needed because directory
    // order is unspecified.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A home of the test's own whose documents folder is "Dokumente", as on a
// German desktop.
class PassOnTest : public testing::Test {
protected:
    // Must stay the first member: the variables and `library` are built from its path, and as
    // members are destroyed in reverse order, the folder outlives them.
    TempDir home;
    ScopedEnv homeVar{"HOME", home.path().string()};
    ScopedEnv configHome{"XDG_CONFIG_HOME", (home.path() / ".config").string()};
    ScopedEnv dataHome{"XDG_DATA_HOME", (home.path() / ".local/share").string()};
    fs::path library = home.path() / "Dokumente/Lumivora";
    CatalogueFixture quiz;

    void SetUp() override {
        fs::create_directories(home.path() / ".config");
        // $HOME goes into the file literally; whoever reads the file has to expand it, which leads
        // to the folder `library` names.
        std::ofstream(home.path() / ".config/user-dirs.dirs")
            << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
        fs::create_directory(fs::path(quiz.Dir()) / "ersetzt");
        quiz.Write("ersetzt/privat.jpg", CatalogueFixture::SmallPicture());
    }
};

TEST_F(PassOnTest, APassedOnQuizIsTakenInWithItsEntryAndChecked) {
    // No DATEI is given, so the file is expected in the working folder, named after the quiz.
    const ToolRun passOn = RunKatalog({"weitergeben", "--ordner", quiz.Dir()}, home.path());
    ASSERT_EQ(passOn.exit, 0) << passOn.err;
    // Without a menu entry the quiz is called as its folder.
    const std::string title = fs::path(quiz.Dir()).filename().string();
    const fs::path file = home.path() / (title + ".lumivora");
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_NE(passOn.out.find("„" + file.string() + "“"), std::string::npos) << passOn.out;

    // Started from "/", so that the result cannot depend on the working folder.
    const ToolRun takeIn = RunKatalog({"uebernehmen", file.string()}, "/");
    EXPECT_EQ(takeIn.exit, 0) << takeIn.out << takeIn.err;
    const fs::path folder = library / title;
    // Compares names and bytes, so a lost, added or altered file fails.
    EXPECT_EQ(Files(folder / "data"), Files(fs::path(quiz.Dir()) / "data"));
    EXPECT_EQ(Names(folder), std::vector<std::string>{"data"}) << "ersetzt/ went along";
    EXPECT_EQ(quizfolder::MenuEntryTitle(folder), title);
    EXPECT_NE(takeIn.out.find("„" + folder.string() + "“"), std::string::npos) << takeIn.out;
    // The check's summary, as pruefen prints it.
    EXPECT_NE(takeIn.out.find("50 Früchte, 50 Bilder; alles in Ordnung"), std::string::npos)
        << takeIn.out;

    // Taken in twice: a second folder, the first untouched.
    EXPECT_EQ(RunKatalog({"uebernehmen", file.string()}, "/").exit, 0);
    EXPECT_EQ(Names(library), (std::vector<std::string>{title, title + " 2"}));
}

// A quiz with errors is taken in all the same and its problems listed; the
// exit code is the check's.
TEST_F(PassOnTest, AQuizWithErrorsIsTakenInAndItsProblemsListed) {
    // One catalogue line fewer gives the check something to report, while weitergeben must still
    // end with 0.
    quiz.lines.pop_back();
    quiz.WriteCatalogue();
    const fs::path file = home.path() / "quiz.lumivora";
    ASSERT_EQ(RunKatalog({"weitergeben", file.string(), "--ordner", quiz.Dir()}, "/").exit, 0);
    const fs::path parent = home.path() / "anderswo";
    // The spelling with an umlaut has to work too. The second argument replaces the library as the
    // target, and `parent` does not exist beforehand.
    const ToolRun takeIn = RunKatalog({"übernehmen", file.string(), parent.string()}, "/");
    EXPECT_EQ(takeIn.exit, 1);
    EXPECT_NE(takeIn.out.find("data/obst.txt:"), std::string::npos) << takeIn.out;
    EXPECT_NE(takeIn.out.find("Fehler"), std::string::npos) << takeIn.out;
    EXPECT_EQ(Names(parent).size(), 1u);
}

TEST_F(PassOnTest, AFileThatIsNoQuizOrIsMissingIsRefusedLeavingNothing) {
    const fs::path noZip = home.path() / "kein.lumivora";
    std::ofstream(noZip) << "Das ist kein Quiz.\n";
    // The first file exists but holds plain text, the second was never created; both must end
    // alike.
    for (const fs::path& file : {noZip, home.path() / "fehlt.lumivora"}) {
        const ToolRun run = RunKatalog({"uebernehmen", file.string()}, "/");
        EXPECT_EQ(run.exit, 1) << file;
        EXPECT_TRUE(run.err.starts_with("lumivora-katalog: ")) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Names(library), std::vector<std::string>{}) << file;
        EXPECT_EQ(Names(home.path() / ".local/share/applications"), std::vector<std::string>{});
    }
}

TEST_F(PassOnTest, WrongCallsAreUsageErrors) {
    // Wrong calls end with 2, unlike the 1 for a file that is refused.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"uebernehmen"}, "uebernehmen braucht DATEI"},
        {{"uebernehmen", "q.lumivora", "ORDNER", "--fuer-alle"}, "ORDNER bitte weglassen"},
        {{"entfernen", "Zoo"}, "braucht dafür --fuer-alle"},
        {{"entfernen", "--fuer-alle"}, "entfernen braucht NAME"},
        {{"weitergeben", "a.lumivora", "b.lumivora"}, "höchstens DATEI"},
        {{"pruefen", "--fuer-alle"}, "gilt nicht für pruefen"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunKatalog(c.args, home.path());
        EXPECT_EQ(run.exit, 2) << c.args.front();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // Only what SetUp made may be there; a quiz file written by the call with two names would show
    // up here.
    EXPECT_EQ(Names(home.path()), (std::vector<std::string>{".config"}));
}

} // namespace
