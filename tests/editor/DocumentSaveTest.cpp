// What a save of the document leaves in the folder where the folder already
// holds something of the parent's: pictures set aside earlier, a picture the
// catalogue counts as 0 or misses, a data folder closed to others, a broken
// picture that an undo brings back.
#include "CheckReport.h"
#include "QuizFolder.h"
#include "editor/model/PhotoImport.h"
#include "editor/model/QuizDocument.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using editor::QuizDocument;

namespace {

class DocumentSaveTest : public testing::Test {
protected:
    QuizFolder folder;
};

// A picture set aside by an earlier save (or by the parent) keeps its place
// in ersetzt/: the one leaving now goes beside it under a new name.
TEST_F(DocumentSaveTest, APictureSetAsideEarlierIsNeverOverwritten) {
    folder.Write("ersetzt/sorteaa.jpg", "von früher");
    folder.lines[1] = EntryLine("Sorteab", 2, 1);
    folder.Write("data/sorteab2.jpg", QuizFolder::Picture(100));
    folder.Write("ersetzt/sorteab2.jpg", "auch von früher");
    folder.WriteCatalogue();
    const std::string oldA = folder.Read("data/sorteaa.jpg");
    auto document = QuizDocument::Open(folder.Dir());
    ASSERT_FALSE(document->ReplacePicture(0, 0, OneColourPhoto(Qt::red)));
    ASSERT_FALSE(document->RemovePicture(1, 1));
    EXPECT_EQ(document->Save(), "");
    const auto replaced = FilesBelow(folder.Dir(), "ersetzt");
    EXPECT_EQ(replaced, (std::map<std::string, std::string>{
                            {"sorteaa.jpg", "von früher"},
                            {"sorteaa-2.jpg", oldA},
                            {"sorteab2.jpg", "auch von früher"},
                            {"sorteab2-2.jpg", QuizFolder::Picture(100)},
                        }));
}

// The quiz shows the first picture of a fruit whose count is 0, so that file
// is the fruit's: renamed, it follows the name; replaced, it is set aside. It
// never stays behind as a picture of no fruit.
TEST_F(DocumentSaveTest, TheShownPictureOfACountOfZeroIsTheFruitsOwn) {
    folder.lines[0] = EntryLine("Sorteaa", 0, 1);
    folder.lines[1] = EntryLine("Sorteab", 0, 1);
    folder.WriteCatalogue();
    const std::string oldA = folder.Read("data/sorteaa.jpg");
    const std::string oldB = folder.Read("data/sorteab.jpg");
    auto document = QuizDocument::Open(folder.Dir());
    ASSERT_FALSE(document->SetName(0, "Mirabelle"));
    ASSERT_FALSE(document->ReplaceFruit(1, "Quitte", 1, OneColourPhoto(Qt::yellow)));
    EXPECT_EQ(document->Save(), "");
    EXPECT_FALSE(folder.Exists("data/sorteaa.jpg"));
    EXPECT_FALSE(folder.Exists("data/sorteab.jpg"));
    EXPECT_EQ(folder.Read("data/mirabelle.jpg"), oldA);
    EXPECT_EQ(FilesBelow(folder.Dir(), "ersetzt"),
              (std::map<std::string, std::string>{{"sorteab.jpg", oldB}}));
}

// A fruit whose only picture file is missing still has its one picture place:
// the parent can put a photo there, and the line stays as it was.
TEST_F(DocumentSaveTest, ACountOfOneWithoutItsFileKeepsOnePicturePlace) {
    fs::remove(fs::path(folder.Dir()) / "data/sorteaa.jpg");
    auto document = QuizDocument::Open(folder.Dir());
    ASSERT_EQ(document->Pictures(0).size(), 1u);
    EXPECT_FALSE(editor::PictureBytes(*document->Pictures(0)[0]));
    ASSERT_FALSE(document->ReplacePicture(0, 0, OneColourPhoto(Qt::red)));
    EXPECT_EQ(document->Listing().bytes, folder.Read("data/obst.txt"));
    EXPECT_EQ(document->Save(), "");
    EXPECT_TRUE(folder.Exists("data/sorteaa.jpg"));
    EXPECT_EQ(CheckReport(folder.Dir()), std::vector<std::string>{});
}

// A parent who closed the quiz to others keeps it closed after a save.
TEST_F(DocumentSaveTest, TheDataFolderKeepsItsPermissions) {
    for (const fs::perms mode :
         {fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec, // 0750
          fs::perms::owner_all}) {                                              // 0700
        fs::permissions(fs::path(folder.Dir()) / "data", mode);
        auto document = QuizDocument::Open(folder.Dir());
        ASSERT_FALSE(document->AddPicture(0, OneColourPhoto(Qt::red)));
        EXPECT_EQ(document->Save(), "");
        struct stat info {};
        ASSERT_EQ(::stat((folder.Dir() + "/data").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(mode));
    }
}

// The problems before a save are those of the folder the save leaves, also
// when an undo brings back a broken picture that a save had set aside: that
// picture is checked from its kept bytes, not from the good one now at its
// place.
TEST_F(DocumentSaveTest, ProblemsOfAnUndoneBrokenPictureAreThoseOfTheSavedFolder) {
    folder.Write("data/sorteaa.jpg", "kein Bild, nur Text");
    auto document = QuizDocument::Open(folder.Dir());
    ASSERT_FALSE(document->ReplacePicture(0, 0, OneColourPhoto(Qt::red)));
    EXPECT_EQ(document->Save(), "");
    EXPECT_EQ(CheckReport(folder.Dir()), std::vector<std::string>{});
    document->UndoStack().undo();
    const quizfolder::Problems before = document->ProblemCheck()();
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(document->Save(), "");
    EXPECT_EQ(Report(folder.Dir(), before), CheckReport(folder.Dir()));
    EXPECT_EQ(folder.Read("data/sorteaa.jpg"), "kein Bild, nur Text");
}

// Both pictures an import offers: the cut fills the box, the whole photo sits
// between white bands. A wide photo, green above and yellow below.
TEST(PhotoImport, OffersTheCutAndTheWholePhoto) {
    TempDir dir;
    QImage photo(600, 200, QImage::Format_RGB32);
    photo.fill(Qt::green);
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 600; ++x)
            photo.setPixelColor(x, y, Qt::yellow);
    ASSERT_TRUE(photo.save(QString::fromStdString(dir.File("breit.png")), "png"));
    const editor::ImportedPhoto imported = editor::ImportPhoto(dir.File("breit.png"));
    ASSERT_EQ(imported.error, "");
    ASSERT_EQ(imported.cut.size(), QSize(200, 300));
    ASSERT_EQ(imported.whole.size(), QSize(200, 300));
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
               std::abs(a.blue() - b.blue()) < 24;
    };
    // The whole photo, 200 x 67, in the middle rows.
    EXPECT_TRUE(near(imported.whole.pixelColor(100, 5), Qt::white));
    EXPECT_TRUE(near(imported.whole.pixelColor(100, 294), Qt::white));
    EXPECT_TRUE(near(imported.whole.pixelColor(100, 130), Qt::green));
    EXPECT_TRUE(near(imported.whole.pixelColor(100, 170), Qt::yellow));
    // The cut, from the photo's middle, top to bottom.
    EXPECT_TRUE(near(imported.cut.pixelColor(100, 5), Qt::green));
    EXPECT_TRUE(near(imported.cut.pixelColor(100, 294), Qt::yellow));
}

} // namespace
