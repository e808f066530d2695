// What a save puts on the disk before the new quiz takes the old one's
// place, seen through this program's own fsync and link (DiskStandIn): a
// failing sync keeps the old quiz, every file and folder the save writes is
// synced before the exchange, a disk without hard links still keeps the
// parent's files in data/, and one without permissions takes a new quiz.
#include "DiskStandIn.h"
#include "QuizFolder.h"
#include "editor/model/QuizDocument.h"
#include "quizfolder/QuizFolder.h"
#include "quizfolder/SafeFile.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using disk_stand_in::FailingSync;
using disk_stand_in::FileId;
using editor::QuizDocument;

namespace {

FileId IdOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return {info.st_dev, info.st_ino};
}

// data/ and everything in it, by path.
std::map<fs::path, FileId> DataFolder(const std::string& folder) {
    const fs::path data = fs::path(folder) / "data";
    std::map<fs::path, FileId> ids{{data, IdOf(data)}};
    for (const auto& entry : fs::recursive_directory_iterator(data))
        ids[entry.path()] = IdOf(entry.path());
    return ids;
}

// Edits of each kind a save writes: a new picture, a renamed fruit whose
// picture is linked, a replaced fruit whose picture is set aside.
void Edit(QuizDocument& document) {
    ASSERT_FALSE(document.AddPicture(0, OneColourPhoto(Qt::red)));
    ASSERT_FALSE(document.SetName(1, "Mirabelle"));
    ASSERT_FALSE(document.ReplaceFruit(2, "Quitte", 1, OneColourPhoto(Qt::yellow)));
}

class SyncTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        folder.Write("data/eigenes.txt", "Notizen\n");
        disk_stand_in::SetLinkFails(GetParam());
    }

    disk_stand_in::Reset reset;
    QuizFolder folder;
};

INSTANTIATE_TEST_SUITE_P(Links, SyncTest, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "without_hard_links" : "with_hard_links");
});

// A disk that fails to sync files, or folders, before the exchange: the save
// is refused and the folder holds the old quiz, the document its edits.
TEST_P(SyncTest, AFailingSyncKeepsTheOldQuiz) {
    for (const FailingSync failing : {FailingSync::Files, FailingSync::Folders}) {
        SCOPED_TRACE(failing == FailingSync::Files ? "files" : "folders");
        auto document = QuizDocument::Open(folder.Dir());
        Edit(*document);
        const ReadBack before = ReadFolder(folder.Dir());
        disk_stand_in::SetFailingSync(failing);
        try {
            document->Save();
            ADD_FAILURE() << "saved";
        } catch (const errors::Error& error) {
            EXPECT_NE(std::string(error.what()).find("unverändert"), std::string::npos)
                << error.what();
        }
        disk_stand_in::SetFailingSync(FailingSync::None);
        const ReadBack after = ReadFolder(folder.Dir());
        EXPECT_TRUE(SameTable(after.fruits, before.fruits));
        EXPECT_EQ(after.pictures, before.pictures);
        EXPECT_FALSE(folder.Exists(editor::StagingFolderName));
        EXPECT_FALSE(folder.Exists("ersetzt"));
        EXPECT_TRUE(document->Modified());
    }
}

// Every file and folder in data/ that the save made (a picture, the catalogue,
// a copy, the folders, data/ itself) reached the disk before the exchange;
// the quiz folder, which then names the new data/, after it.
TEST_P(SyncTest, EveryFileAndFolderTheSaveMakesIsSyncedBeforeTheExchange) {
    folder.Write("data/LICENSES/fotos/CC-BY-4.0.txt", "CC BY\n");
    auto document = QuizDocument::Open(folder.Dir());
    Edit(*document);
    const auto old = DataFolder(folder.Dir());
    std::set<FileId> oldIds;
    for (const auto& [path, id] : old)
        oldIds.insert(id);
    disk_stand_in::ForgetSynced();
    std::set<FileId> syncedBeforeExchange;
    bool exchanged = false;
    const editor::SaveOptions options([&](editor::SaveStep step) {
        if (step == editor::SaveStep::Exchange && !exchanged) {
            syncedBeforeExchange = disk_stand_in::Synced();
            exchanged = true;
        }
    });
    EXPECT_EQ(document->Save(options), "");
    ASSERT_TRUE(exchanged);
    int made = 0;
    for (const auto& [path, id] : DataFolder(folder.Dir())) {
        if (oldIds.count(id))
            continue; // the old file itself, linked
        ++made;
        EXPECT_TRUE(syncedBeforeExchange.count(id)) << path << " not synced before the exchange";
    }
    EXPECT_GE(made, 5) << "data/, LICENSES/, fotos/, the catalogue and the new pictures";
    EXPECT_TRUE(disk_stand_in::Synced().count(IdOf(folder.Dir()))) << "the quiz folder";
}

// Where no hard link can be made the save copies the files that stay; a copy
// of the same bytes at the same place is no old file to set aside, however
// often the quiz is saved.
TEST_P(SyncTest, FilesThatStayAreNeverSetAside) {
    folder.Write("data/LICENSES/fotos/CC-BY-4.0.txt", "CC BY\n");
    auto before = FilesBelow(folder.Dir(), "data");
    auto document = QuizDocument::Open(folder.Dir());
    for (const char* name : {"Apfelsorte", "Lieblingsobst"}) {
        ASSERT_FALSE(document->SetOtherNames(0, name, ""));
        EXPECT_EQ(document->Save(), "");
    }
    EXPECT_EQ(FilesBelow(folder.Dir(), "ersetzt").size(), 0u);
    auto after = FilesBelow(folder.Dir(), "data");
    EXPECT_NE(after.at("obst.txt").find("Lieblingsobst"), std::string::npos);
    after.erase("obst.txt");
    before.erase("obst.txt");
    EXPECT_EQ(after, before);
}

// A file replaced through a new one beside it (the catalogue, a menu entry):
// when the new one does not reach the disk, the old one stays.
TEST(SafeFileSync, AFailingSyncKeepsTheOldFile) {
    const disk_stand_in::Reset reset;
    TempDir dir;
    const std::string file = dir.Write("obst.txt", "alter Katalog\n");
    disk_stand_in::SetFailingSync(FailingSync::Files);
    try {
        quizfolder::WriteFileSafely(file, "neuer Katalog\n", "data/obst.txt");
        ADD_FAILURE() << "written";
    } catch (const errors::Error& error) {
        EXPECT_TRUE(std::string(error.what())
                        .starts_with("„data/obst.txt“ ließ sich nicht "
                                     "schreiben"))
            << error.what();
    }
    disk_stand_in::SetFailingSync(FailingSync::None);
    EXPECT_EQ(FilesBelow(dir.path().string(), ""),
              (std::map<std::string, std::string>{{"obst.txt", "alter Katalog\n"}}));
}

} // namespace

// A FAT stick keeps no permissions and has no hard links: a new quiz is made
// on it and saved all the same.
TEST(FatStick, ANewQuizIsMadeAndSavedWithoutPermissionsOrHardLinks) {
    const disk_stand_in::Reset reset;
    TempDir place;
    ScopedEnv dataHome("XDG_DATA_HOME", (place.path() / "menu").string());
    disk_stand_in::SetChmodFails(true);
    disk_stand_in::SetLinkFails(true);
    const fs::path folder = place.path() / "stick";
    quizfolder::CreateQuiz(folder, "Obst vom Stick");
    auto document = QuizDocument::Open(folder.string());
    ASSERT_FALSE(document->ReadOnly()) << document->ReadOnlyReason();
    ASSERT_FALSE(document->AddPicture(0, OneColourPhoto(Qt::red)));
    ASSERT_FALSE(document->ReplaceFruit(2, "Holunder", 1, OneColourPhoto(Qt::yellow)));
    EXPECT_EQ(document->Save(), "");
    EXPECT_FALSE(document->Modified());
    document.reset(); // lets go of the quiz
    auto reopened = QuizDocument::Open(folder.string());
    EXPECT_EQ(reopened->Fruit(2).Name, "Holunder");
    EXPECT_FALSE(fs::is_empty(folder / "ersetzt"));
}
