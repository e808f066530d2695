// A save ended at each of its steps, as if the program were killed there: the
// folder reads as the old or the new quiz, never a mixture, no picture is
// lost, and the next save finishes the job.
#include "QuizFolder.h"
#include "editor/model/QuizDocument.h"

#include <QImage>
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

// Every file's bytes anywhere below the folder.
std::multiset<std::string> AllBytes(const std::string& folder) {
    std::multiset<std::string> bytes;
    for (const auto& [name, content] : FilesBelow(folder, "."))
        bytes.insert(content);
    return bytes;
}

TEST(SaveInterruptTest, EveryStepLeavesTheOldOrTheNewQuizAndLosesNoPicture) {
    QuizFolder whole;
    Prepare(whole);
    const ReadBack old = ReadFolder(whole.Dir());
    auto oldFiles = FilesBelow(whole.Dir(), "data");
    oldFiles.erase("obst.txt"); // a save replaces the catalogue
    int steps = 0;
    {
        auto document = QuizDocument::Open(whole.Dir());
        Edit(*document);
        document->Save({[&](editor::SaveStep) { ++steps; }, false});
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
        {
            auto document = QuizDocument::Open(folder.Dir());
            Edit(*document);
            int step = 0;
            const auto kill = [&](editor::SaveStep) {
                if (step++ == killAt)
                    throw Killed{};
            };
            EXPECT_THROW(document->Save({kill, false}), Killed);
        }
        const ReadBack back = ReadFolder(folder.Dir());
        const bool isOld = Same(back, old);
        const bool isNew = Same(back, saved);
        EXPECT_TRUE(isOld || isNew);
        oldSeen += isOld;
        newSeen += isNew;
        const auto bytes = AllBytes(folder.Dir());
        for (const auto& [name, content] : oldFiles)
            EXPECT_TRUE(bytes.count(content)) << name;

        // The next save of the same quiz finishes what was left.
        auto reopened = QuizDocument::Open(folder.Dir());
        EXPECT_EQ(reopened->Save({{}, false}), "");
        EXPECT_FALSE(folder.Exists(editor::StagingFolderName));
        EXPECT_TRUE(Same(ReadFolder(folder.Dir()), back));
        const auto kept = FilesBelow(folder.Dir(), "data");
        auto aside = FilesBelow(folder.Dir(), "ersetzt");
        for (const auto& [name, bytes] : oldFiles) {
            const auto& content = bytes; // clang 14 cannot capture a structured binding
            const bool found = std::any_of(kept.begin(), kept.end(),
                                           [&](auto& f) { return f.second == content; }) ||
                               std::any_of(aside.begin(), aside.end(),
                                           [&](auto& f) { return f.second == content; });
            EXPECT_TRUE(found) << name;
        }
    }
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

// The disk fails to sync the quiz folder just after the new data folder took
// the old one's place (a stick pulled at that moment): the new quiz is in
// place and said to be, and no old picture is deleted; the next save sets
// them aside.
TEST(SaveInterruptTest, AFailingSyncAfterTheExchangeDeletesNothingAndSaysTheQuizIsSaved) {
    QuizFolder folder;
    Prepare(folder);
    auto oldFiles = FilesBelow(folder.Dir(), "data");
    oldFiles.erase("obst.txt");
    struct stat quizFolder {};
    ASSERT_EQ(::stat(folder.Dir().c_str(), &quizFolder), 0);
    editor::SaveOptions failing;
    failing.fsync = [&](int fd) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_ino == quizFolder.st_ino &&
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

    document.reset(); // closed, it lets go of the quiz's lock
    auto reopened = QuizDocument::Open(folder.Dir());
    EXPECT_EQ(reopened->Save({{}, false}), "");
    EXPECT_FALSE(folder.Exists(editor::StagingFolderName));
    const auto kept = FilesBelow(folder.Dir(), "data");
    const auto aside = FilesBelow(folder.Dir(), "ersetzt");
    std::multiset<std::string> found;
    for (const auto& [name, content] : kept)
        found.insert(content);
    for (const auto& [name, content] : aside)
        found.insert(content);
    for (const auto& [name, content] : oldFiles)
        EXPECT_TRUE(found.count(content)) << name;
}

// A save killed before the exchange leaves a half-made new data folder. The
// next save sets it aside as a whole, never mixing its pictures with the old
// ones in ersetzt/.
TEST(SaveInterruptTest, AHalfMadeSaveIsSetAsideApartFromTheOldPictures) {
    QuizFolder folder;
    Prepare(folder);
    auto oldFiles = FilesBelow(folder.Dir(), "data");
    oldFiles.erase("obst.txt");
    {
        auto document = QuizDocument::Open(folder.Dir());
        Edit(*document);
        const auto kill = [](editor::SaveStep step) {
            if (step == editor::SaveStep::Exchange)
                throw Killed{};
        };
        EXPECT_THROW(document->Save({kill, false}), Killed);
    }
    ASSERT_TRUE(folder.Exists(editor::StagingFolderName));
    const auto halfMade = FilesBelow(folder.Dir(), editor::StagingFolderName);

    auto reopened = QuizDocument::Open(folder.Dir());
    EXPECT_EQ(reopened->Save({{}, false}), "");
    const std::string unfinished = std::string("ersetzt/") + editor::UnfinishedSaveName;
    EXPECT_EQ(FilesBelow(folder.Dir(), unfinished), halfMade);
    std::multiset<std::string> oldBytes;
    for (const auto& [name, content] : oldFiles)
        oldBytes.insert(content);
    for (const auto& [name, content] : FilesBelow(folder.Dir(), "ersetzt")) {
        if (name.rfind(editor::UnfinishedSaveName, 0) != 0) {
            EXPECT_TRUE(oldBytes.count(content)) << name << " is no old picture";
        }
    }
}

} // namespace
