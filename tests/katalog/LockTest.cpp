// The tool writes only while no other program holds the quiz: while the
// editor has it open, every writing command refuses with the editor's words.
#include "CatalogueFixture.h"
#include "PhotoFixture.h"
#include "editor/model/QuizDocument.h"
#include "support/LeftLock.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using editor::QuizDocument;

namespace {

// Runs one shared list of writing commands against a fixture quiz in two situations: while a
// QuizDocument opened here holds it, and after a killed process has left its lock behind. The
// expected refusal is not spelled out but taken from the editor, by opening the same folder a
// second time. In the first test each command goes through RunKatalog's helpers and through the
// real executable, and both must give the same words.
const char* const Lock = ".lumivora-sperre";

// The start of the words for a lock this test program holds.
std::string HeldByThisProgram() {
    return "Dieses Quiz wird gerade mit dem Programm „katalog_tests“ auf dem Computer „" +
           HostName() + "“ bearbeitet (seit ";
}

// The order counts: each test runs the list from the top on one fixture, so changes add up, and
// removing the sound of Sorteac needs the entry before it. The tests must write foto.jpg first.
const std::vector<std::vector<std::string>> WritingCommands{
    {"hinzufuegen", "foto.jpg", "Sorteaa", "1"},
    {"ersetzen", "Sorteab", "Holunder", "foto.jpg"},
    {"ton", "Sorteac", "--computerstimme"},
    {"ton", "Sorteac", "--entfernen"}, // the recording just made
};

// The real program in `dir`: its exit code and standard error.
std::pair<int, std::string> RunProgram(const std::vector<std::string>& args,
                                       const std::string& dir) {
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        // 98 and 99 tell a failed chdir or execv apart from the tool's own exit codes.
        if (chdir(dir.c_str()) != 0)
            _exit(98);
        std::vector<char*> argv{const_cast<char*>(LUMIVORA_KATALOG_PROGRAM)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(99);
    }
    // The parent must close its copy of the writing end, or read would never report the end.
    close(ends[1]);
    std::string err;
    char buffer[4096];
    // Reading to the end comes before waitpid: a child filling the pipe would otherwise block
    // while the parent waits for it.
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(QuizLock, EveryWritingCommandRefusesWithTheEditorsWordsWhileTheQuizIsOpen) {
    CatalogueFixture quiz;
    quiz.Write("foto.jpg", QuarterJpeg(400, 600));
    auto open = QuizDocument::Open(quiz.Dir());
    ASSERT_FALSE(open->ReadOnly());
    // `open` must still be alive here, as only a second opening yields a reason.
    const std::string editorSays = QuizDocument::Open(quiz.Dir())->ReadOnlyReason();
    ASSERT_EQ(editorSays.rfind(HeldByThisProgram(), 0), 0u) << editorSays;

    for (const std::vector<std::string>& command : WritingCommands) {
        SCOPED_TRACE(command[0]);
        ExpectRefusedUnchanged(quiz, command, "lumivora-katalog: " + editorSays + "\n");
        const auto [exit, err] = RunProgram(command, quiz.Dir());
        EXPECT_EQ(exit, 1);
        EXPECT_EQ(err, "lumivora-katalog: " + editorSays + "\n");
    }
    // The check only reads: it needs no lock.
    EXPECT_EQ(RunKatalog({"pruefen"}, quiz.Dir()).exit, 0);

    open.reset();
    for (const std::vector<std::string>& command : WritingCommands) {
        const ToolRun run = RunKatalog(command, quiz.Dir());
        EXPECT_EQ(run.exit, 0) << command[0] << ": " << run.err;
    }
    EXPECT_FALSE(quiz.Exists(Lock));
}

TEST(QuizLock, ALockLeftByAKilledProgramIsTakenOverAndLetGo) {
    CatalogueFixture quiz;
    quiz.Write("foto.jpg", QuarterJpeg(400, 600));
    for (const std::vector<std::string>& command : WritingCommands) {
        SCOPED_TRACE(command[0]);
        // Planted anew for each command, since the one before must have removed it.
        LeaveLockOfKilledProcess(quiz.Dir() + "/" + Lock);
        const ToolRun run = RunKatalog(command, quiz.Dir());
        EXPECT_EQ(run.exit, 0) << run.err;
        EXPECT_FALSE(quiz.Exists(Lock));
    }
}

} // namespace
