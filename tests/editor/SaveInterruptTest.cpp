// A save ended at each of its steps, as if the program were killed there, on
// a disk that exchanges two folders in one step and on one that needs two
// renames: opened again, the folder reads as the old or the new quiz, never a
// mixture, no picture is lost, and nothing is left half-done.
#include "QuizFolder.h"
#include "editor/model/QuizDocument.h"
#include "quizfolder/SaveRecovery.h"

#include <QImage>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using editor::QuizDocument;

namespace {

struct Killed {};

void Prepare(QuizFolder& folder) {
    folder.lines[0] = EntryLine("Sorteaa", 3, 1);
    folder.lines[1] = EntryLine("Sorteab", 2, 1, "Beere");
    folder.Write("data/sorteaa2.jpg", QuizFolder::Picture(200));
    folder.Write("data/sorteaa3.jpg", QuizFolder::Picture(201));
    folder.Write("data/sorteab2.jpg", QuizFolder::Picture(202));
    folder.WriteCatalogue();
}

// Renumbers pictures (remove the first, move the last to the front), renames a
// fruit, adds a picture and replaces a fruit: every kind of file move.
void Edit(QuizDocument& document) {
    QImage photo(20, 30, QImage::Format_RGB32);
    photo.fill(Qt::magenta);
    ASSERT_FALSE(document.RemovePicture(0, 0));
    ASSERT_FALSE(document.MovePictureFirst(1, 1));
    ASSERT_FALSE(document.SetName(2, "Umbenannt"));
    ASSERT_FALSE(document.AddPicture(3, photo));
    ASSERT_FALSE(document.ReplaceFruit(4, "Neufrucht", 1, photo));
}

bool Same(const ReadBack& a, const ReadBack& b) {
    return SameTable(a.fruits, b.fruits) && a.pictures == b.pictures;
}

// The bytes of every file below the folder but catalogues and marks (a
// finished save replaces the catalogue).
std::set<std::string> AllBytes(const std::string& folder) {
    std::set<std::string> bytes;
    for (const auto& [name, content] : FilesBelow(folder, "."))
        if (fs::path(name).filename() != "obst.txt" && !content.empty())
            bytes.insert(content);
    return bytes;
}

// The bytes in data/ and in ersetzt/ but a set-aside unfinished save: where
// the quiz's pictures, old and new, belong.
std::multiset<std::string> KeptBytes(const std::string& folder) {
    std::multiset<std::string> bytes;
    for (const auto& [name, content] : FilesBelow(folder, "data"))
        bytes.insert(content);
    for (const auto& [name, content] : FilesBelow(folder, "ersetzt"))
        if (name.rfind(quizfolder::UnfinishedSaveName, 0) != 0)
            bytes.insert(content);
    return bytes;
}

// Nothing of a save is left beside data/ or in it.
void ExpectNoSaveLeft(const QuizFolder& folder) {
    for (const char* name : {quizfolder::StagingFolderName, quizfolder::ReadyFolderName,
                             quizfolder::OldDataFolderName})
        EXPECT_FALSE(folder.Exists(name)) << name;
    EXPECT_FALSE(folder.Exists(std::string("data/") + quizfolder::OldDataMarkName));
}

struct Way {
    const char* name;
    bool inOneStep;
    editor::SaveOptions Options(editor::SaveStepHook hook) const {
        editor::SaveOptions options(std::move(hook), false);
        options.exchangeInOneStep = inOneStep;
        return options;
    }
};

void PrintTo(const Way& way, std::ostream* os) {
    *os << way.name;
}

class SaveInterruptTest : public testing::TestWithParam<Way> {};

TEST_P(SaveInterruptTest, EveryStepLeavesTheOldOrTheNewQuizAndLosesNoPicture) {
    const Way& way = GetParam();
    QuizFolder whole;
    Prepare(whole);
    const ReadBack old = ReadFolder(whole.Dir());
    auto oldFiles = FilesBelow(whole.Dir(), "data");
    oldFiles.erase("obst.txt"); // a save replaces the catalogue
    int steps = 0;
    {
        auto document = QuizDocument::Open(whole.Dir());
        Edit(*document);
        document->Save(way.Options([&](editor::SaveStep) { ++steps; }));
    }
    const ReadBack saved = ReadFolder(whole.Dir());
    ASSERT_FALSE(Same(old, saved));
    ASSERT_GT(steps, 60); // carried files, pictures and retired files each a step

    int oldSeen = 0;
    int newSeen = 0;
    for (int killAt = 0; killAt < steps; ++killAt) {
        SCOPED_TRACE("ended before step " + std::to_string(killAt));
        QuizFolder folder;
        Prepare(folder);
        editor::SaveStep killedAt{};
        {
            auto document = QuizDocument::Open(folder.Dir());
            Edit(*document);
            int step = 0;
            const auto kill = [&](editor::SaveStep at) {
                if (step++ == killAt) {
                    killedAt = at;
                    throw Killed{};
                }
            };
            EXPECT_THROW(document->Save(way.Options(kill)), Killed);
        }
        const auto before = AllBytes(folder.Dir());

        // Opening finishes or sets aside what was left, deleting nothing.
        auto reopened = QuizDocument::Open(folder.Dir());
        EXPECT_EQ(reopened->OpeningWarning(), "");
        ExpectNoSaveLeft(folder);
        const ReadBack back = ReadFolder(folder.Dir());
        const bool isOld = Same(back, old);
        const bool isNew = Same(back, saved);
        EXPECT_TRUE(isOld || isNew);
        // Once the new data has taken data/'s place, or the old data/ has
        // moved away, the save is finished; before, it never happened.
        const bool pastSwap = killedAt == editor::SaveStep::MoveNewIn ||
                              killedAt == editor::SaveStep::Retire ||
                              killedAt == editor::SaveStep::Finish;
        EXPECT_EQ(isNew, pastSwap);
        oldSeen += isOld;
        newSeen += isNew;
        const auto after = AllBytes(folder.Dir());
        EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
        const auto kept = KeptBytes(folder.Dir());
        for (const auto& [name, content] : oldFiles)
            EXPECT_TRUE(kept.count(content)) << name;

        // The quiz saves again as it reads.
        EXPECT_EQ(reopened->Save(way.Options({})), "");
        ExpectNoSaveLeft(folder);
        EXPECT_TRUE(Same(ReadFolder(folder.Dir()), back));
    }
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

// The disk fails to sync the quiz folder once the new data has taken the old
// one's place (a stick pulled at that moment): the new quiz is in place and
// said to be, and no old picture is deleted; the next opening sets them aside.
TEST_P(SaveInterruptTest, AFailingSyncAfterTheSwapDeletesNothingAndSaysTheQuizIsSaved) {
    const Way& way = GetParam();
    QuizFolder folder;
    Prepare(folder);
    auto oldFiles = FilesBelow(folder.Dir(), "data");
    oldFiles.erase("obst.txt");
    struct stat quizFolder {};
    ASSERT_EQ(::stat(folder.Dir().c_str(), &quizFolder), 0);
    editor::SaveOptions failing = way.Options({});
    failing.sync = true;
    failing.fsync = [&](int fd) {
        struct stat info {};
        const bool swapped = way.inOneStep || !folder.Exists(quizfolder::ReadyFolderName);
        if (swapped && ::fstat(fd, &info) == 0 && info.st_ino == quizFolder.st_ino &&
            info.st_dev == quizFolder.st_dev) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    auto document = QuizDocument::Open(folder.Dir());
    Edit(*document);
    std::string warning;
    ASSERT_NO_THROW(warning = document->Save(failing));
    EXPECT_NE(warning.find("Das Quiz ist gespeichert"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("unverändert"), std::string::npos) << warning;
    const auto everything = AllBytes(folder.Dir());
    for (const auto& [name, content] : oldFiles)
        EXPECT_TRUE(everything.count(content)) << name;

    const ReadBack saved = ReadFolder(folder.Dir());
    auto reopened = QuizDocument::Open(folder.Dir());
    ExpectNoSaveLeft(folder);
    EXPECT_TRUE(Same(ReadFolder(folder.Dir()), saved));
    const auto kept = KeptBytes(folder.Dir());
    for (const auto& [name, content] : oldFiles)
        EXPECT_TRUE(kept.count(content)) << name;
}

// A save killed before the swap leaves a half-made or a ready new data
// folder. Opening again sets it aside as a whole, never mixing its pictures
// with the old ones in ersetzt/.
TEST_P(SaveInterruptTest, AnUnfinishedSaveIsSetAsideApartFromTheOldPictures) {
    const Way& way = GetParam();
    const editor::SaveStep last =
        way.inOneStep ? editor::SaveStep::Exchange : editor::SaveStep::MoveOldAway;
    const char* left = way.inOneStep ? quizfolder::StagingFolderName : quizfolder::ReadyFolderName;
    QuizFolder folder;
    Prepare(folder);
    auto oldFiles = FilesBelow(folder.Dir(), "data");
    oldFiles.erase("obst.txt");
    {
        auto document = QuizDocument::Open(folder.Dir());
        Edit(*document);
        const auto kill = [&](editor::SaveStep step) {
            if (step == last)
                throw Killed{};
        };
        EXPECT_THROW(document->Save(way.Options(kill)), Killed);
    }
    ASSERT_TRUE(folder.Exists(left));
    const auto halfMade = FilesBelow(folder.Dir(), left);

    auto reopened = QuizDocument::Open(folder.Dir());
    ExpectNoSaveLeft(folder);
    const std::string unfinished = std::string("ersetzt/") + quizfolder::UnfinishedSaveName;
    EXPECT_EQ(FilesBelow(folder.Dir(), unfinished), halfMade);
    std::multiset<std::string> oldBytes;
    for (const auto& [name, content] : oldFiles)
        oldBytes.insert(content);
    for (const auto& [name, content] : FilesBelow(folder.Dir(), "ersetzt")) {
        if (name.rfind(quizfolder::UnfinishedSaveName, 0) != 0) {
            EXPECT_TRUE(oldBytes.count(content)) << name << " is no old picture";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveInterruptTest,
                         testing::Values(Way{"ExchangeInOneStep", true}, Way{"TwoRenames", false}),
                         [](const testing::TestParamInfo<Way>& info) { return info.param.name; });

} // namespace
