/*
 * Runs the quiz tool and calls the quizfolder functions on temporary folders, then checks which
 * files are left, what the desktop entry says and which errors come back. The fixture sets HOME
 * and XDG_DATA_HOME before a test body starts, because the menu entry's place is worked out from
 * them. Small helpers read the results back as strings, lists and maps, so that a whole folder can
 * be compared in one step. Entries are checked by key for their exact raw text, and as a whole by
 * the external desktop-file-validate.
 */
#include "CatalogueFixture.h"
#include "errors/Error.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/QuizFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before the variable changes, because getenv returns a pointer into
    // the environment that setenv may overwrite. A null value unsets the variable, while "" leaves
    // it set but empty; the XDG test needs both states.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Without an old value the variable is unset again, not set to "". Nested objects restore in
    // reverse order, so an inner one brings back the fixture's value first.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name has to outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened gives "", just as an empty file does, so a test that depends on
    // the file being there has to notice that in another way.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file below `folder`, by relative path, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Throws when the folder is missing, so a copy that was never made cannot pass as an empty
    // map. Empty folders leave no trace in the result.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = ReadFile(entry.path());
    return files;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code a missing folder gives an empty list instead of an exception. The names
    // cover files and folders directly inside, without descending.
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the list is sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// The value of `key` in a desktop entry's text; fails when it is not there once.
std::string Value(const std::string& entry, const std::string& key) {
    // The match needs the key at the start of the line and "=" right after it, so "Name" does not
    // find "Name[de]=". The rest of the line comes back raw, with its escapes: "Path=/a=b" gives
    // "/a=b".
    std::istringstream lines(entry);
    std::optional<std::string> value;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(key + "=")) {
            // EXPECT instead of ASSERT, because ASSERT can only be used in functions that return
            // void. After a failure the later value wins.
            EXPECT_FALSE(value) << key << " twice";
            value = line.substr(key.size() + 1);
        }
    EXPECT_TRUE(value) << key << " missing in\n" << entry;
    return value.value_or("");
}

// desktop-file-validate's errors and warnings: empty when the entry is valid.
// Its hints are advice (Education;Game; is "more than one main category").
std::string Validate(const fs::path& entry) {
    // A missing validator gives a non-empty verdict, so the tests fail instead of passing
    // unchecked.
    if (std::system("command -v desktop-file-validate >/dev/null") != 0)
        return "desktop-file-validate is missing (scripts/install-deps --test installs it)";
    // Beside the entry, in the test's own folder: a shared place such as /tmp
    // may hold another user's report that this one may not overwrite.
    const fs::path report = entry.string() + ".validate.txt";
    // The single quotes keep spaces, $ and backslashes in the paths from the shell; this holds as
    // long as the paths contain no single quote themselves.
    const std::string command =
        "desktop-file-validate '" + entry.string() + "' >'" + report.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // A failing status goes into the verdict even when the validator prints nothing, or only
    // hints.
    std::string verdict = status == 0 ? "" : "exit status " + std::to_string(status) + "\n";
    std::istringstream lines(ReadFile(report));
    for (std::string line; std::getline(lines, line);)
        if (line.find(": hint: ") == std::string::npos)
            verdict += line + "\n";
    return verdict;
}

// A home of the test's own, so that nothing reaches the real menu.
class CreateQuizTest : public testing::Test {
protected:
    // Declared first because the members below use its path while they are initialized. Members
    // are destroyed in reverse order, so the variables are restored before this folder object
    // goes.
    TempDir home;
    ScopedEnv homeVar{"HOME", home.path().c_str()};
    // The path is a temporary that ends with this initializer, which is enough because setenv
    // copies the value.
    ScopedEnv dataHome{"XDG_DATA_HOME", (home.path() / "share").c_str()};
    fs::path applications = home.path() / "share/applications";
    // Separate from the home, so that a listing of it shows what was made for the quiz and not the
    // menu entry.
    TempDir place;
};

} // namespace

TEST_F(CreateQuizTest, CopiesTheBundledQuizWithItsCreditsAndWritesAValidMenuEntry) {
    const fs::path folder = place.path() / "Mein Quiz";
    const ToolRun run =
        RunKatalog({"anlegen", "Mein Quiz", "Obst der Igelgruppe"}, place.path().string());
    // Stops here on failure, since Files would throw on a folder that was never made.
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // The whole of the bundled data/, the credits and licence texts with it.
    const auto copied = Files(folder / "data");
    const auto bundled = Files(fs::path(LUMIVORA_SOURCE_DIR) / "data");
    EXPECT_EQ(copied, bundled);
    // Comparing the two maps would also pass if the credits were missing on both sides, so these
    // files are asked for by name.
    EXPECT_TRUE(copied.contains("BILDNACHWEIS.txt"));
    EXPECT_TRUE(copied.contains("LICENSES/CC-BY-SA-4.0.txt"));
    EXPECT_EQ(Names(place.path()), std::vector<std::string>{"Mein Quiz"}); // nothing beside it

    const std::vector<std::string> entries = Names(applications);
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(entries.size(), 1u);
    const fs::path entry = applications / entries.front();
    EXPECT_EQ(entry, quizfolder::MenuEntryPath(folder));
    const std::string text = ReadFile(entry);
    EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << text;
    EXPECT_EQ(Value(text, "Type"), "Application");
    EXPECT_EQ(Value(text, "Name"), "Obst der Igelgruppe");
    // Path is the working directory the program is started in. It is what leads the program to
    // this quiz, as Exec names the program alone.
    EXPECT_EQ(Value(text, "Path"), folder.string());
    EXPECT_EQ(Value(text, "Exec"), LUMIVORA_QUIZ_PROGRAM);
    EXPECT_EQ(Value(text, "Icon"), "io.github.lumivora.Lumivora");
    EXPECT_EQ(Value(text, "Categories"), "Education;Game;");
    EXPECT_EQ(Validate(entry), "");

    EXPECT_NE(run.out.find("„" + folder.string() + "“"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(entry.string()), std::string::npos) << run.out;
    // The blank before the number keeps a count of 12 from matching inside "112 Dateien".
    EXPECT_NE(run.out.find(" " + std::to_string(bundled.size()) + " Dateien nach"),
              std::string::npos)
        << run.out;

    // Run from "/", so that only --ordner can lead to the quiz.
    const ToolRun check = RunKatalog({"pruefen", "--ordner", folder.string()}, "/");
    EXPECT_EQ(check.exit, 0) << check.out;
}

// What WriteMenuEntry writes, MenuEntryTitle reads back as it was given.
TEST_F(CreateQuizTest, AMenuEntrysTitleReadsBackExactly) {
    const fs::path folder = place.path() / "quiz";
    EXPECT_EQ(quizfolder::MenuEntryTitle(folder), std::nullopt);
    // The titles hold what an entry's text treats specially. "100% \\s" is a backslash followed by
    // the letter s: the format also writes a blank as \s, so it must not come back as one. A raw
    // line end would split the entry.
    for (const std::string title :
         {"Obst der Igelgruppe", "Igel; Bären", "a \\ b \\\\ c", "100% \\s", "\"Obst\" 'Äpfel'",
          "Ende\\", "Zeile\nzwei\tdrei\r"}) {
        // Each round writes to the same entry path, so reading back the new title also shows that
        // the earlier one was replaced.
        quizfolder::WriteMenuEntry(folder, title);
        EXPECT_EQ(quizfolder::MenuEntryTitle(folder), title);
    }
    quizfolder::RemoveMenuEntry(folder);
    EXPECT_EQ(quizfolder::MenuEntryTitle(folder), std::nullopt);
}

TEST_F(CreateQuizTest, EscapesTitlesAndPathsAsDesktopEntriesWant) {
    const fs::path folder = place.path() / "Quiz \"100%\" \\ Äpfel $HOME";
    const std::string title = "Obst für \"Die Igel\" 100% \\ gut";
    const quizfolder::CreatedQuiz quiz = quizfolder::CreateQuiz(folder, title);
    const std::string text = ReadFile(quiz.menuEntry);
    // In a plain value the one backslash of the title is stored as two, while quotes and % stay as
    // they are. Path below follows the same rule; the doubling of % belongs to Exec alone.
    EXPECT_EQ(Value(text, "Name"), "Obst für \"Die Igel\" 100% \\\\ gut");
    EXPECT_EQ(Value(text, "Path"), (place.path() / "Quiz \"100%\" \\\\ Äpfel $HOME").string());
    EXPECT_EQ(Validate(quiz.menuEntry), "");

    // Exec= quotes a path with reserved characters, escapes ", `, $ and \ in
    // the quotes, doubles %, and then escapes the backslashes once more.
    std::vector<std::pair<std::string, std::string>> programs = {
        {"/usr/bin/lumivora", "/usr/bin/lumivora"},
        {"/opt/Mein Quiz/lumivora", "\"/opt/Mein Quiz/lumivora\""},
        {"/opt/100%/lumivora", "/opt/100%%/lumivora"},
        {"/opt/$a`b\"c/lumivora", "\"/opt/\\\\$a\\\\`b\\\\\"c/lumivora\""},
        {"/opt/a\\b/lumivora", "\"/opt/a\\\\\\\\b/lumivora\""},
        {"/opt/it's/lumivora", "\"/opt/it's/lumivora\""},
        {"/opt/Äpfel/lumivora", "/opt/Äpfel/lumivora"},
        // Each reserved character alone is quoted; $ is escaped in the quotes.
        {"/opt/$a/lumivora", "\"/opt/\\\\$a/lumivora\""},
    };
    // These characters force the quotes but need no backslash inside them, so the expected text is
    // just the path in quotes.
    for (const char reserved : std::string("~|&;*?#()<>")) {
        const std::string program = std::string("/opt/a") + reserved + "b/lumivora";
        programs.push_back({program, "\"" + program + "\""});
    }
    // Traced for /opt/a\b/lumivora: the quoting turns the one backslash into two, the escaping of
    // the value turns these into four, and Value returns all four because it undoes no escapes.
    for (const auto& [program, exec] : programs) {
        const std::string entry = quizfolder::MenuEntryText(folder, "Quiz", program);
        EXPECT_EQ(Value(entry, "Exec"), exec) << program;
        const fs::path file = home.path() / "probe.desktop";
        // The unnamed stream closes at the end of this statement, so the whole text is in the file
        // before the validator reads it. Each round overwrites the file.
        std::ofstream(file) << entry;
        EXPECT_EQ(Validate(file), "") << program;
    }
}

TEST_F(CreateQuizTest, RefusesAFolderThatIsNotEmptyAndWritesNothing) {
    const fs::path folder = place.path() / "quiz";
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data/obst.txt") << "Mein Katalog\n";
    const ToolRun run = RunKatalog({"anlegen", folder.string()}, "/");
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.err.find("ist nicht leer"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // Comparing the whole map shows that the catalogue kept its bytes and that no file was added
    // beside it.
    EXPECT_EQ(Files(folder),
              (std::map<std::string, std::string>{{"data/obst.txt", "Mein Katalog\n"}}));
    EXPECT_EQ(Names(place.path()), std::vector<std::string>{"quiz"});
    EXPECT_FALSE(fs::exists(applications));
}

TEST_F(CreateQuizTest, TakesAnEmptyFolderAndMissingParents) {
    fs::create_directory(place.path() / "leer");
    EXPECT_EQ(RunKatalog({"neu", "leer"}, place.path().string()).exit, 0);
    EXPECT_TRUE(fs::is_regular_file(place.path() / "leer/data/obst.txt"));
    // Neither a nor a/b exists yet, so the command has to make both parents.
    EXPECT_EQ(RunKatalog({"anlegen", "a/b/quiz"}, place.path().string()).exit, 0);
    EXPECT_TRUE(fs::is_regular_file(place.path() / "a/b/quiz/data/obst.txt"));
    // No title was given to this command, so the entry carries the default one.
    EXPECT_EQ(Value(ReadFile(quizfolder::MenuEntryPath(place.path() / "leer")), "Name"),
              "Mein Obstquiz");
}

// The menu entry is the last step; when it fails the copy goes again, and so
// do the folders made for it.
TEST_F(CreateQuizTest, LeavesNothingWhenTheMenuEntryCannotBeWritten) {
    // A regular file in place of a folder stops the creation of share/applications whatever rights
    // the user running the test has.
    std::ofstream(home.path() / "share") << "a file where the applications folder would go";
    // "quiz" tests the removal of the quiz folder alone, "neu/quiz" also that of a parent made on
    // the way. The second round relies on the first having left the place empty.
    for (const std::string folder : {"quiz", "neu/quiz"}) {
        const ToolRun run = RunKatalog({"anlegen", folder}, place.path().string());
        EXPECT_EQ(run.exit, 1);
        EXPECT_TRUE(run.err.starts_with("lumivora-katalog: Der Ordner „" + applications.string() +
                                        "“ für das Menü ließ sich nicht anlegen"))
            << run.err;
        EXPECT_TRUE(Names(place.path()).empty()) << folder;
    }
    // An empty folder the parent made for the quiz stays, empty.
    fs::create_directory(place.path() / "leer");
    // This folder was there before the command, so undoing must empty it without deleting it.
    EXPECT_EQ(RunKatalog({"anlegen", "leer"}, place.path().string()).exit, 1);
    EXPECT_EQ(Names(place.path()), std::vector<std::string>{"leer"});
    EXPECT_EQ(Names(place.path() / "leer"), std::vector<std::string>{});
}

TEST_F(CreateQuizTest, RefusesATitleNoMenuEntryCanHoldBeforeWritingAnything) {
    // The titles are empty, blank, with a control character and with a byte that is not valid
    // UTF-8. A title checked only after the copying would leave a folder in the place.
    for (const std::string title : {"", "   ", "Glocke\a", "kaputt \xff"}) {
        const ToolRun run = RunKatalog({"anlegen", "quiz", title}, place.path().string());
        EXPECT_EQ(run.exit, 1) << title;
        EXPECT_TRUE(Names(place.path()).empty()) << title;
    }
}

TEST_F(CreateQuizTest, FindsTheApplicationsFolderAsTheXdgRulesSay) {
    EXPECT_EQ(quizfolder::ApplicationsFolder(), applications);
    {
        // Unset, empty and relative values all lead to the fallback below HOME. Each block ends
        // before the next begins, so every case starts from the fixture's value.
        ScopedEnv unset("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(quizfolder::ApplicationsFolder(), home.path() / ".local/share/applications");
    }
    {
        ScopedEnv empty("XDG_DATA_HOME", "");
        EXPECT_EQ(quizfolder::ApplicationsFolder(), home.path() / ".local/share/applications");
    }
    {
        ScopedEnv relative("XDG_DATA_HOME", "share");
        EXPECT_EQ(quizfolder::ApplicationsFolder(), home.path() / ".local/share/applications");
    }
}

// The entry's file name takes only letters and digits from the folder's name,
// and tells folders of the same name apart.
TEST_F(CreateQuizTest, NamesMenuEntriesSafelyAndOncePerFolder) {
    // "x/.." is resolved first, which is why the plain path with a slash at its end gives the same
    // entry below. "Äpfel" loses its first letter because only ASCII letters count, and a run such
    // as ": Ä" becomes one hyphen.
    const fs::path a = quizfolder::MenuEntryPath("/tmp/x/../Mein Quiz: Äpfel & Birnen");
    EXPECT_EQ(a.parent_path(), applications);
    EXPECT_TRUE(a.filename().string().starts_with("lumivora-mein-quiz-pfel-birnen-")) << a;
    EXPECT_EQ(a.extension(), ".desktop");
    EXPECT_EQ(a, quizfolder::MenuEntryPath("/tmp/Mein Quiz: Äpfel & Birnen/"));
    // The start of the file name is the same here; what follows it depends on the whole path.
    EXPECT_NE(a, quizfolder::MenuEntryPath("/home/Mein Quiz: Äpfel & Birnen"));
    // This path ends at the root, which has no name, and "..." below has no letter or digit. Both
    // still give an entry in the applications folder, the second one with "quiz" as its name.
    EXPECT_EQ(quizfolder::MenuEntryPath("/tmp/..").parent_path(), applications);
    EXPECT_TRUE(
        quizfolder::MenuEntryPath("/tmp/...").filename().string().starts_with("lumivora-quiz-"));
}

TEST_F(CreateQuizTest, RemovesItsMenuEntry) {
    const quizfolder::CreatedQuiz quiz = quizfolder::CreateQuiz(place.path() / "q", "Quiz");
    EXPECT_TRUE(quizfolder::RemoveMenuEntry(quiz.folder));
    EXPECT_FALSE(fs::exists(quiz.menuEntry));
    // A second removal finds nothing and reports false instead of throwing.
    EXPECT_FALSE(quizfolder::RemoveMenuEntry(quiz.folder));
}

// An entry that cannot go says why, for the editor to show.
TEST_F(CreateQuizTest, SaysWhyAMenuEntryCannotBeRemoved) {
    const fs::path folder = place.path() / "q";
    const fs::path entry = quizfolder::MenuEntryPath(folder);
    // The folder inside makes the entry's path a folder that is not empty, since a plain remove
    // would delete an empty one.
    fs::create_directories(entry / "in the way");
    try {
        quizfolder::RemoveMenuEntry(folder);
        // Without this line the test would pass if nothing was thrown.
        ADD_FAILURE() << "removed";
    } catch (const errors::Error& error) {
        EXPECT_EQ(error.kind(), errors::Kind::NotWritten);
        EXPECT_EQ(std::string(error.what()),
                  "Der Eintrag im Startmenü „" + entry.string() +
                      "“ ließ sich nicht löschen: eine Datei oder ein Ordner dieses Namens ist "
                      "schon da.");
    }
}

// Someone typed the data folder itself: the quiz folder above it is meant,
// unless the data folder holds a quiz of its own.
TEST(QuizFolderArgument, TakesADataFolderForTheFolderAboveIt) {
    TempDir dir;
    fs::create_directories(dir.path() / "a/data");
    // b/data has a data folder of its own and so counts as a quiz folder itself, unlike a/data.
    fs::create_directories(dir.path() / "b/data/data");
    const std::string a = (dir.path() / "a").string();
    const std::string b = (dir.path() / "b").string();
    // Each row holds the argument, the folder it should lead to, and whether a note is expected. A
    // slash at the end changes nothing, and a bare "data" leads to ".".
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {a + "/data", a, true}, {a + "/data/", a, true},
        {a, a, false},          {b + "/data", b + "/data", false},
        {"data", ".", true},    {"quiz", "quiz", false},
    };
    for (const auto& [given, meant, noted] : cases) {
        // Fresh in each round, so that a note from an earlier row cannot count for this one.
        std::string note;
        EXPECT_EQ(quizfolder::QuizFolderFromArgument(given, note), meant) << given;
        EXPECT_EQ(!note.empty(), noted) << given;
    }
}
