#include "pictures/PictureFile.h"
#include "quiz/Fruits.h"
#include "quiz/PicturePath.h"
#include "support/TempWorkingDir.h"

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path SourceData = fs::path(LUMIVORA_SOURCE_DIR) / "data";

// What the shipped set promises: fifteen, fifteen and twenty fruits in the
// three groups, their pictures, the pictures' size and the size of the whole.
// Whether the catalogue keeps the quiz's limits, names its looks-like links
// right and leaves no picture unused is the catalogue tool's check, run on the
// same data/ in tests/katalog.

// The quiz reads data/ below its working directory: a fresh one that links to
// the data/ of the source tree, so the test sees exactly what ships.
class BundledData : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory_symlink(SourceData, dir_.Path() / "data");
        ReadFruits(fruits_);
    }

    TempWorkingDir dir_;
    TFruits fruits_{};
};

TEST_F(BundledData, FillsAllFiftySlotsWithFifteenFifteenTwenty) {
    int perGroup[4] = {};
    for (const TFruit& fruit : fruits_) {
        SCOPED_TRACE(fruit.Name);
        EXPECT_FALSE(fruit.Name.empty());
        ASSERT_GE(fruit.Group, 1);
        ASSERT_LE(fruit.Group, 3);
        ++perGroup[fruit.Group];
        EXPECT_GE(fruit.Pictures, 1);
        EXPECT_LE(fruit.Pictures, 9);
        if (fruit.Group == 1) { // everyday fruits come with two or three pictures
            EXPECT_GE(fruit.Pictures, 2);
            EXPECT_LE(fruit.Pictures, 3);
        }
    }
    EXPECT_EQ(perGroup[1], 15);
    EXPECT_EQ(perGroup[2], 15);
    EXPECT_EQ(perGroup[3], 20);
}

TEST_F(BundledData, EveryPictureDecodesAtTwoHundredByThreeHundred) {
    const std::string workingDir = WorkingDirectory();
    for (const TFruit& fruit : fruits_) {
        for (int number = 1; number <= fruit.Pictures; ++number) {
            const std::string path = PicturePath(workingDir, fruit.Name, number);
            SCOPED_TRACE(path);
            ASSERT_TRUE(fs::is_regular_file(path));
            const QImage picture = LoadPictureFile(path);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.width(), 200);
            EXPECT_EQ(picture.height(), 300);
        }
    }
}

TEST_F(BundledData, StaysUnderTwoMegabytes) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SourceData)) {
        if (entry.is_regular_file())
            bytes += entry.file_size();
    }
    EXPECT_LT(bytes, 2u * 1024 * 1024);
}

} // namespace
