#include "CatalogueFixture.h"
#include "PhotoFixture.h"
#include "katalog/Katalog.h"
#include "support/TempDir.h"

#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int status = 0;     // as waitpid reports it
    std::string output; // standard output and error, as a terminal shows them
};

// The program as the user nobody can start it. Run as root, the build tree
// may lie where nobody cannot reach (a checkout in /root): the program, which
// needs no file beside it for these commands, is copied to a folder of the
// test's own that everybody may enter.
std::string ProgramNobodyCanRun() {
    if (geteuid() != 0)
        return LUMIVORA_KATALOG_PROGRAM;
    static const TempDir place;
    const fs::path copy = place.path() / "lumivora-katalog";
    if (!fs::exists(copy)) {
        fs::permissions(place.path(), fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
        fs::copy_file(LUMIVORA_KATALOG_PROGRAM, copy);
        fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    return copy.string();
}

// Runs the real program in `dir`, as the unprivileged user nobody when the
// test runs as root, so that permissions hold as they do for a parent.
ProgramRun RunUnprivileged(const std::vector<std::string>& args, const std::string& dir) {
    const std::string program = ProgramNobodyCanRun();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        if (geteuid() == 0) {
            constexpr uid_t Nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
                _exit(97);
        }
        if (chdir(dir.c_str()) != 0)
            _exit(98);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(99);
    }
    close(pipeEnds[1]);
    ProgramRun run;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    waitpid(child, &run.status, 0);
    return run;
}

} // namespace

// A quiz folder whose data/ may not be read, as an ordinary user meets it: a
// German refusal and exit code 1, never an abort.
TEST(NeverAbort, RefusesAnUnreadableDataFolderInGerman) {
    CatalogueFixture quiz;
    quiz.Write("foto.png", QuarterPng(20, 30));
    fs::permissions(quiz.Dir(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::permissions(quiz.Dir() + "/foto.png", fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
    fs::permissions(quiz.Dir() + "/data", fs::perms::none);
    const ProgramRun run = RunUnprivileged({"hinzufuegen", "foto.png", "Sorteaa", "1"}, quiz.Dir());
    fs::permissions(quiz.Dir() + "/data", fs::perms::owner_all);

    ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status) << "\n" << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    EXPECT_TRUE(run.output.starts_with("lumivora-katalog: ")) << run.output;
    EXPECT_NE(run.output.find("data/obst.txt“ lässt sich nicht lesen"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Permission denied"), std::string::npos) << run.output;
}

// The check names the unreadable catalogue as unreadable, not as missing.
TEST(NeverAbort, ChecksAnUnreadableDataFolderAsUnreadable) {
    CatalogueFixture quiz;
    fs::permissions(quiz.Dir(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::permissions(quiz.Dir() + "/data", fs::perms::none);
    const ProgramRun run = RunUnprivileged({"pruefen"}, quiz.Dir());
    fs::permissions(quiz.Dir() + "/data", fs::perms::owner_all);

    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    EXPECT_NE(run.output.find("data/obst.txt: Fehler: Die Datei lässt sich nicht lesen"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("gibt es nicht"), std::string::npos) << run.output;
}

// A quiz folder the user may read but not write: every writing command
// refuses in German and leaves it as it was.
TEST(NeverAbort, RefusesAReadOnlyQuizFolderAsAnOrdinaryUser) {
    CatalogueFixture quiz;
    quiz.Write("foto.png", QuarterPng(20, 30));
    const std::string before = quiz.Read("data/obst.txt");
    const auto files = quiz.DataFiles();
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(quiz.Dir() + "/foto.png",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(quiz.Dir() + "/data", readOnly);
    fs::permissions(quiz.Dir(), readOnly);
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"hinzufuegen", "foto.png", "Sorteaa"}, "„data/sorteaa2.jpg“ ließ sich nicht schreiben"},
        {{"hinzufuegen", "foto.png", "Sorteaa", "--bild", "1"},
         "„data/sorteaa.jpg“ ließ sich nicht in den Ordner „ersetzt“ legen: keine Berechtigung"},
        {{"ersetzen", "Sorteaa", "Holunder", "foto.png"},
         "„data/holunder.jpg“ ließ sich nicht schreiben"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[c.args.size() - 1]);
        const ProgramRun run = RunUnprivileged(c.args, quiz.Dir());
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Nichts wurde geändert."), std::string::npos) << run.output;
    }
    fs::permissions(quiz.Dir(), fs::perms::owner_all);
    fs::permissions(quiz.Dir() + "/data", fs::perms::owner_all);
    EXPECT_EQ(quiz.Read("data/obst.txt"), before);
    EXPECT_EQ(quiz.DataFiles(), files);
    EXPECT_FALSE(quiz.Exists("ersetzt"));
}

// Whatever reaches the last handler ends in one German line and exit code 1.
TEST(NeverAbort, LastHandlerTellsEveryExceptionInGerman) {
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { throw std::bad_alloc(); },
         "lumivora-katalog: zu wenig Arbeitsspeicher; der Befehl wurde abgebrochen.\n"},
        {[] {
             throw fs::filesystem_error("status", "/quiz/data",
                                        std::make_error_code(std::errc::permission_denied));
         },
         "lumivora-katalog: „/quiz/data“: keine Berechtigung; der Befehl wurde abgebrochen.\n"},
        {[] { throw std::system_error(std::make_error_code(std::errc::no_space_on_device)); },
         "lumivora-katalog: der Datenträger ist voll; der Befehl wurde abgebrochen.\n"},
        {[] { throw std::runtime_error("„data/obst.txt“ ließ sich nicht schreiben"); },
         "lumivora-katalog: „data/obst.txt“ ließ sich nicht schreiben\n"},
        {[] { throw 42; },
         "lumivora-katalog: ein unerwarteter Fehler; der Befehl wurde abgebrochen. Bitte mit dem "
         "Befehl, der ihn auslöste, melden.\n"},
    };
    for (const auto& [fail, message] : cases) {
        std::ostringstream err;
        int exit = -1;
        try {
            fail();
        } catch (...) {
            exit = katalog::ReportUnexpected(err);
        }
        EXPECT_EQ(exit, 1);
        EXPECT_EQ(err.str(), message);
    }
}
