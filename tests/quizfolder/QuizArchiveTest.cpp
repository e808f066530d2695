#include "quizfolder/QuizArchive.h"

#include "ZipMaker.h"
#include "errors/Error.h"
#include "files/FileBytes.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/QuizFolder.h"
#include "quizfolder/QuizLock.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QFile>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;
using quizfolder::PassOnQuiz;
using quizfolder::TakeInQuiz;

namespace {

// Every regular file below `folder` with its bytes, by relative path.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink())
            files[fs::relative(entry.path(), folder).string()] =
                *files::ReadRegularFile(entry.path());
    return files;
}

std::string Bytes(const fs::path& file) {
    return *files::ReadRegularFile(file);
}

// A copy of the bundled quiz with what must never travel beside and in its
// data/: set-aside photos, a stray document, a hidden file, and a link to a
// private file outside the quiz.
fs::path QuizWithPrivateFiles(const TempDir& dir, const std::string& name) {
    const fs::path quiz = dir.path() / name;
    fs::create_directories(quiz);
    fs::copy(quizfolder::BundledDataFolder(), quiz / "data", fs::copy_options::recursive);
    fs::create_directories(quiz / "ersetzt");
    dir.Write(name + "/ersetzt/apfel.jpg", "privates Foto");
    dir.Write(name + "/data/notizen.odt", "Notizen");
    dir.Write(name + "/data/.versteckt.jpg", "versteckt");
    dir.Write("privat.txt", "geheim");
    fs::create_symlink(dir.path() / "privat.txt", quiz / "data" / "verknuepft.jpg");
    return quiz;
}

class QuizArchiveTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedEnv dataHome{"XDG_DATA_HOME", (dir.path() / "share").string()};
};

TEST_F(QuizArchiveTest, BundledQuizComesBackByteForByteWithoutPrivateFiles) {
    const fs::path quiz = QuizWithPrivateFiles(dir, "quiz");
    const fs::path archive = dir.path() / "Obst für Anna.lumivora";
    PassOnQuiz(quiz, "Obst für Anna", archive);

    const fs::path library = dir.path() / "Dokumente" / "Lumivora";
    const quizfolder::TakenInQuiz taken = TakeInQuiz(archive, library);
    EXPECT_EQ(taken.folder, library / "Obst für Anna");
    EXPECT_EQ(taken.title, "Obst für Anna");
    EXPECT_EQ(Tree(taken.folder / "data"), Tree(quizfolder::BundledDataFolder()));
    EXPECT_FALSE(fs::exists(taken.folder / "ersetzt"));
    EXPECT_EQ(taken.menuEntry, quizfolder::MenuEntryPath(taken.folder));
    EXPECT_EQ(quizfolder::MenuEntryTitle(taken.folder), "Obst für Anna");
    // Nothing else left in the library: no hidden unpacking folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(library), fs::directory_iterator()), 1);

    // Taken in again, it gets a free name of its own.
    EXPECT_EQ(TakeInQuiz(archive, library).folder, library / "Obst für Anna 2");
}

TEST_F(QuizArchiveTest, SameQuizGivesSameBytes) {
    const fs::path quiz = QuizWithPrivateFiles(dir, "quiz");
    PassOnQuiz(quiz, "Obst", dir.path() / "eins.lumivora");
    const std::string first = Bytes(dir.path() / "eins.lumivora");

    // A copy made later, with other times and permissions, packed in another
    // time zone.
    const fs::path copy = QuizWithPrivateFiles(dir, "kopie");
    for (const auto& entry : fs::recursive_directory_iterator(copy / "data"))
        if (entry.is_regular_file() && !entry.is_symlink()) {
            fs::last_write_time(entry.path(),
                                fs::file_time_type::clock::now() - std::chrono::hours(9000));
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
        }
    {
        ScopedEnv zone("TZ", "Pacific/Kiritimati");
        tzset();
        PassOnQuiz(copy, "Obst", dir.path() / "zwei.lumivora");
    }
    tzset();
    EXPECT_EQ(Bytes(dir.path() / "zwei.lumivora"), first);

    // The manifest first, then exactly data/'s files in byte order.
    std::vector<std::string> expected{"lumivora.json"};
    for (const auto& [name, bytes] : Tree(quizfolder::BundledDataFolder()))
        expected.push_back("data/" + name);
    EXPECT_EQ(ZipNames(first), expected);
}

TEST_F(QuizArchiveTest, QuizHeldByAnotherProgramIsNotPassedOn) {
    const fs::path quiz = QuizWithPrivateFiles(dir, "quiz");
    quizfolder::QuizLock editor(quiz.string());
    ASSERT_TRUE(editor.Held());
    try {
        PassOnQuiz(quiz, "Obst", dir.path() / "obst.lumivora");
        FAIL() << "passed on";
    } catch (const errors::Error& error) {
        EXPECT_EQ(error.kind(), errors::Kind::Busy);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "obst.lumivora"));
    // The editor, which holds the lock, passes it on.
    quizfolder::PassOnLockedQuiz(quiz, "Obst", dir.path() / "obst.lumivora");
    EXPECT_TRUE(fs::exists(dir.path() / "obst.lumivora"));
}

TEST(PassOnFileName, KeepsWhatDisksTakeAndReplacesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"Obst für Anna", "Obst für Anna.lumivora"},
        {"Äpfel/Birnen: 1?", "Äpfel_Birnen_ 1_.lumivora"},
        {"a\\b*c\"d<e>f|g", "a_b_c_d_e_f_g.lumivora"},
        {".versteckt", "_versteckt.lumivora"},
        {"Ende. ", "Ende.lumivora"},
        {"...", "Quiz.lumivora"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(quizfolder::PassOnFileName(title), name) << title;
}

} // namespace
