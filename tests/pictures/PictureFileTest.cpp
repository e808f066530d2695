// Loading a picture file: opening, choosing the format by extension, empty files.
#include "pictures/PictureFile.h"

#include "errors/Exceptions.h"
#include "pictures/PictureErrors.h"
#include "support/HangGuard.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <typeinfo>

namespace {

// Writes small files into a temporary directory, loads them with LoadPictureFile and checks the
// picture or the error that comes back. Error cases go through ErrorOf, which pins both the exact
// exception type and the message. This one encoded 24 x 16 picture serves wherever the file's name
// or kind decides the outcome, so its contents cannot be the reason for a refusal.
const std::string SmallJpeg = EncodeJpeg(24, 16, BlockColour);

// The message of what LoadPictureFile throws, with the exact type checked.
template <typename Error> std::string ErrorOf(const std::string& path) {
    try {
        LoadPictureFile(path);
    } catch (const Exception& e) {
        // typeid looks at the object thrown, so an EFOpenError fails a test that names its base
        // Exception, which the catch alone would let through.
        EXPECT_EQ(typeid(e), typeid(Error)) << e.what();
        return e.what();
    }
    ADD_FAILURE() << "no error for " << path;
    return {};
}

} // namespace

TEST(PictureFile, JpegExtensionsInAnyLetterCase) {
    const TempDir dir;
    // The last name has a dot in its directory too; the extension must come from the file name.
    for (const char* name : {"a.jpg", "b.JPG", "c.jpeg", "d.JFIF", "e.jpe", "f.JpEg",
                             "süßkirsche.jpg", "dir.x/g.jpg"}) {
        SCOPED_TRACE(name);
        // Runs on each pass; create_directories accepts a directory that already exists.
        std::filesystem::create_directories(dir.path() / "dir.x");
        const QImage image = LoadPictureFile(dir.Write(name, SmallJpeg));
        EXPECT_EQ(image.size(), QSize(24, 16));
    }
}

TEST(PictureFile, OtherExtensionsAreRefused) {
    const TempDir dir;
    EXPECT_EQ(ErrorOf<Exception>(dir.Write("a.png", SmallJpeg)), "Unknown picture format: .png");
    // Only the part after the last dot counts: .bak decides, not the .jpg before it.
    EXPECT_EQ(ErrorOf<Exception>(dir.Write("a.jpg.bak", SmallJpeg)),
              "Unknown picture format: .bak");
    EXPECT_EQ(ErrorOf<Exception>(dir.Write("jpg", SmallJpeg)),
              "Unknown picture format: the file name has no extension");
}

TEST(PictureFile, UnopenableFileIsEFOpenErrorWithThePathAsGiven) {
    const TempDir dir;
    const std::string missing = dir.File("fehlt/äpfel.jpg");
    EXPECT_EQ(ErrorOf<EFOpenError>(missing), "Unable to open file \"" + missing + "\"");
    // Opening comes before the format: a missing .png is not found either.
    EXPECT_EQ(ErrorOf<EFOpenError>(dir.File("missing.png")),
              "Unable to open file \"" + dir.File("missing.png") + "\"");
    std::filesystem::create_directory(dir.path() / "ordner.jpg");
    EXPECT_EQ(ErrorOf<EFOpenError>(dir.File("ordner.jpg")),
              "Unable to open file \"" + dir.File("ordner.jpg") + "\"");
}

TEST(PictureFile, OnlyRegularFilesWithoutNulBytesAreOpened) {
    const HangGuard guard; // a FIFO among the cases
    const TempDir dir;
    // Cut at the NUL byte, the path would name the file "ap", which exists.
    dir.Write("Ap", SmallJpeg);
    using namespace std::string_literals;
    // The s suffix keeps the NUL and what follows it; a plain literal would end at "Ap". The
    // message shows the NUL as the visible symbol U+2400.
    EXPECT_EQ(ErrorOf<EFOpenError>(dir.File("Ap\0fel.jpg"s)),
              "Unable to open file \"" + dir.File("Ap\u2400fel.jpg") + "\"");
    // A FIFO would block until someone writes to it.
    const std::string fifo = dir.File("fifo.jpg");
    // Must succeed before going on: a missing file gives the same error, so the check below would
    // pass without a FIFO.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf<EFOpenError>(fifo), "Unable to open file \"" + fifo + "\"");
    // A device that can be read without end, so waiting for end of file would never finish.
    EXPECT_EQ(ErrorOf<EFOpenError>("/dev/zero"), "Unable to open file \"/dev/zero\"");
}

TEST(PictureFile, EmptyFileIsAnEmptyPicture) {
    const TempDir dir;
    EXPECT_TRUE(LoadPictureFile(dir.Write("leer.jpg", "")).isNull());
    // Reads the file written by the line above, this time with a box.
    EXPECT_TRUE(LoadPictureFile(dir.File("leer.jpg"), QSize(200, 300)).isEmpty());
}

TEST(PictureFile, BoxedLoadKeepsWhatTheBoxShows) {
    const TempDir dir;
    const PicturePart part =
        LoadPictureFile(dir.Write("gross.jpg", EncodeJpeg(300, 400, BlockColour)), QSize(200, 300));
    EXPECT_EQ(part.pictureSize, QSize(300, 400));
    // The surplus is split evenly: (300 - 200) / 2 = 50 and (400 - 300) / 2 = 50.
    EXPECT_EQ(part.origin, QPoint(50, 50));
    EXPECT_EQ(part.pixels.size(), QSize(200, 300));
}

TEST(PictureFile, UndecodableDataIsJpegError) {
    const TempDir dir;
    // The name is accepted and the file opens, so the error comes from decoding and, unlike an
    // open error, carries no path.
    EXPECT_EQ(ErrorOf<Exception>(dir.Write("text.jpg", "Apfel\r\nBirne\r\n")), "JPEG error");
    const std::string picture = EncodeJpeg(200, 300, BlockColour);
    EXPECT_EQ(ErrorOf<Exception>(dir.Write("halb.jpg", picture.substr(0, picture.size() / 2))),
              "JPEG error");
}
