// One writer per quiz folder: a quiz another program holds opens only to be
// looked at, told by whom; a lock whose program is gone is taken over.
#include "CheckReport.h"
#include "QuizFolder.h"
#include "editor/model/QuizDocument.h"
#include "support/AsOrdinaryUser.h"
#include "support/LeftLock.h"
#include "support/TempDir.h"

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using editor::QuizDocument;

namespace {

const char* const Lock = ".lumivora-sperre";

// The words for a lock this test program holds, `since` as a pattern.
std::regex HeldByThisProgram(const std::string& since) {
    return std::regex("Dieses Quiz wird gerade mit dem Programm „editor_model_tests“ auf dem "
                      "Computer „" +
                      HostName() + "“ bearbeitet \\(seit " + since +
                      " Uhr\\)\\. Solange es dort bearbeitet wird, lässt es sich hier nur "
                      "ansehen, nicht ändern\\.");
}

const std::string Today = "([0-9]{2}\\.[0-9]{2}\\.[0-9]{4}, )?[0-2][0-9]:[0-5][0-9]";

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

class DocumentLockTest : public testing::Test {
protected:
    QuizFolder folder;
    std::string LockPath() const { return folder.Dir() + "/" + Lock; }
};

TEST_F(DocumentLockTest, ASecondDocumentOnTheFolderIsReadOnlyAndSaysWhoHoldsIt) {
    auto first = QuizDocument::Open(folder.Dir());
    EXPECT_FALSE(first->ReadOnly());
    EXPECT_EQ(first->ReadOnlyReason(), "");
    EXPECT_TRUE(fs::exists(LockPath()));
    EXPECT_FALSE(folder.Exists("data/" + std::string(Lock)));

    auto second = QuizDocument::Open(folder.Dir());
    EXPECT_TRUE(second->ReadOnly());
    EXPECT_TRUE(std::regex_match(second->ReadOnlyReason(), HeldByThisProgram(Today)))
        << second->ReadOnlyReason();
    EXPECT_THROW(second->Save(), errors::Error);
    EXPECT_TRUE(second->SetName(0, "Kiwi").has_value());

    // Closed, the first lets go: the next one may edit.
    second.reset();
    first.reset();
    EXPECT_FALSE(fs::exists(LockPath()));
    auto third = QuizDocument::Open(folder.Dir());
    EXPECT_FALSE(third->ReadOnly());
    EXPECT_EQ(third->ReadOnlyReason(), "");
}

TEST_F(DocumentLockTest, ALockOfARunningProgramIsKeptHoweverOldWithItsDay) {
    // Written by hand, without the native lock a holder keeps on the file: so
    // a lock looks from a computer that does not see it, as over a network.
    // Its process, this test, runs.
    folder.Write(Lock, std::to_string(getpid()) + "\neditor_model_tests\n" + HostName() + "\n");
    const std::time_t threeDaysAgo = std::time(nullptr) - 3 * 24 * 3600;
    const timespec times[2] = {{threeDaysAgo, 0}, {threeDaysAgo, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, LockPath().c_str(), times, 0), 0);
    char day[64];
    std::strftime(day, sizeof day, "dem %d\\.%m\\.%Y, %H:%M", std::localtime(&threeDaysAgo));

    auto document = QuizDocument::Open(folder.Dir());
    EXPECT_TRUE(document->ReadOnly());
    EXPECT_TRUE(std::regex_match(document->ReadOnlyReason(), HeldByThisProgram(day)))
        << document->ReadOnlyReason();
    document.reset();
    EXPECT_TRUE(fs::exists(LockPath())); // not its own to remove
}

TEST_F(DocumentLockTest, ALockFromAnotherComputerIsKeptAndTheParentIsToldHowToFreeIt) {
    // Its process cannot be looked for here: a stick may have come from a
    // computer where the editor crashed, or a network folder be open there.
    // Names from the file reach the screen and the terminal escaped.
    const struct {
        const char* computer;
        const char* shown;
    } cases[] = {
        {"schule-3", "„schule-3“"},
        {"\x1b[31mrot", "„\\x1B[31mrot“"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.computer);
        folder.Write(Lock, std::string("4242\nlumivora-editor\n") + c.computer + "\n");
        struct stat written {};
        ASSERT_EQ(stat(LockPath().c_str(), &written), 0);
        char time[16];
        std::strftime(time, sizeof time, "%H:%M", std::localtime(&written.st_mtime));
        auto document = QuizDocument::Open(folder.Dir());
        EXPECT_TRUE(document->ReadOnly());
        EXPECT_EQ(document->ReadOnlyReason(),
                  std::string("Dieses Quiz wird gerade mit dem Programm „lumivora-editor“ auf dem "
                              "Computer ") +
                      c.shown + " bearbeitet (seit " + time +
                      " Uhr). Solange es dort bearbeitet wird, lässt es sich hier nur ansehen, "
                      "nicht ändern. Ist es dort gar nicht mehr offen, zum Beispiel nach einem "
                      "Absturz, dann die versteckte Datei „.lumivora-sperre“ im Quiz-Ordner "
                      "löschen.");
    }
}

TEST_F(DocumentLockTest, ALockLeftByAKilledProgramIsTakenOver) {
    const pid_t gone = LeaveLockOfKilledProcess(LockPath());
    ASSERT_EQ(FirstLine(LockPath()), std::to_string(gone));

    auto document = QuizDocument::Open(folder.Dir());
    EXPECT_FALSE(document->ReadOnly()) << document->ReadOnlyReason();
    EXPECT_EQ(FirstLine(LockPath()), std::to_string(getpid()));
}

TEST_F(DocumentLockTest, ALockFileItsWriterLeftEmptyIsTakenOver) {
    // Killed between making the file and writing its name into it.
    folder.Write(Lock, "");
    auto document = QuizDocument::Open(folder.Dir());
    EXPECT_FALSE(document->ReadOnly()) << document->ReadOnlyReason();
    EXPECT_EQ(FirstLine(LockPath()), std::to_string(getpid()));
}

TEST_F(DocumentLockTest, AFifoOrALinkUnderTheLocksNameIsNeitherReadNorTakenOver) {
    // A FIFO would hold the opening for ever; the link leads to a file of the
    // test's own that must stay as it is.
    const TempDir elsewhere;
    const std::string outside = elsewhere.Write("fremd.txt", "1\nfremd\n");
    const std::function<int(const std::string&)> makers[] = {
        [](const std::string& path) { return mkfifo(path.c_str(), 0600); },
        [&](const std::string& path) { return symlink(outside.c_str(), path.c_str()); },
    };
    for (const auto& make : makers) {
        ASSERT_EQ(make(LockPath()), 0);
        auto document = QuizDocument::Open(folder.Dir());
        EXPECT_TRUE(document->ReadOnly());
        EXPECT_EQ(document->ReadOnlyReason(),
                  "Im Quiz-Ordner liegt unter dem Namen „.lumivora-sperre“ etwas anderes als eine "
                  "Sperr-Datei von Lumivora. Solange es dort liegt, lässt sich das Quiz nur "
                  "ansehen, nicht ändern.");
        document.reset();
        EXPECT_TRUE(fs::exists(fs::symlink_status(LockPath())));
        fs::remove(LockPath());
    }
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1\nfremd\n");
}

TEST_F(DocumentLockTest, TheCheckNeverSeesTheLockFile) {
    const std::vector<std::string> unlocked = CheckReport(folder.Dir());
    auto document = QuizDocument::Open(folder.Dir());
    ASSERT_TRUE(fs::exists(LockPath()));
    const std::vector<std::string> locked = CheckReport(folder.Dir());
    EXPECT_EQ(locked, unlocked);
    for (const std::string& line : locked)
        EXPECT_EQ(line.find("sperre"), std::string::npos) << line;
    const quizfolder::Problems problems = document->ProblemCheck()();
    for (const std::string& line : Report(folder.Dir(), problems))
        EXPECT_EQ(line.find("sperre"), std::string::npos) << line;
}

// Run as root, the quiz is opened as the user nobody, for whom the folder's
// rights hold.
TEST_F(DocumentLockTest, AFolderThatMayNotBeWrittenOpensWithoutALock) {
    fs::permissions(folder.Dir(), fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    const int opened = AsOrdinaryUser(folder.Dir(), [&] {
        const auto document = QuizDocument::Open(folder.Dir());
        if (!document->ReadOnly())
            return 1;
        return fs::exists(fs::symlink_status(LockPath())) ? 2 : 0;
    });
    fs::permissions(folder.Dir(), fs::perms::owner_write, fs::perm_options::add);
    if (opened == ordinary_user::Unreachable)
        GTEST_SKIP() << "the user nobody cannot reach " << folder.Dir();
    EXPECT_EQ(opened, 0) << "1: opened for writing, 2: a lock was made";
    EXPECT_FALSE(fs::exists(fs::symlink_status(LockPath())));
}

} // namespace
