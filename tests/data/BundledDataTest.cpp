#include "quiz/Fruits.h"
#include "quiz/PicturePath.h"
#include "support/TempWorkingDir.h"
#include "toolkit/PictureFile.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path SourceData = fs::path(LUMIVORA_SOURCE_DIR) / "data";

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

bool Eligible(const TFruit& fruit, int group) {
    return fruit.Group <= group;
}

TEST_F(BundledData, FillsAllFiftySlotsWithFifteenFifteenTwenty) {
    int perGroup[4] = {};
    std::set<std::string> names;
    for (const TFruit& fruit : fruits_) {
        SCOPED_TRACE(fruit.Name);
        EXPECT_FALSE(fruit.Name.empty());
        EXPECT_TRUE(names.insert(fruit.Name).second) << "name twice";
        ASSERT_GE(fruit.Group, 1);
        ASSERT_LE(fruit.Group, 3);
        ++perGroup[fruit.Group];
        EXPECT_GE(fruit.Pictures, 1);
        EXPECT_LE(fruit.Pictures, 9);
        if (fruit.Group == 1) { // everyday fruits come with two or three pictures
            EXPECT_GE(fruit.Pictures, 2);
            EXPECT_LE(fruit.Pictures, 3);
        }
        // Alternative names and looks-like links are whole words without stray blanks.
        for (const std::string* text : {&fruit.AltName1, &fruit.AltName2, &fruit.SimilarTo})
            EXPECT_EQ(text->find(' '), std::string::npos) << '"' << *text << '"';
    }
    EXPECT_EQ(perGroup[1], 15);
    EXPECT_EQ(perGroup[2], 15);
    EXPECT_EQ(perGroup[3], 20);
}

TEST_F(BundledData, LooksLikeLinksNameAnotherEntry) {
    for (const TFruit& fruit : fruits_) {
        if (fruit.SimilarTo.empty())
            continue;
        SCOPED_TRACE(fruit.Name + " -> " + fruit.SimilarTo);
        EXPECT_NE(fruit.SimilarTo, fruit.Name);
        EXPECT_TRUE(std::any_of(fruits_.begin(), fruits_.end(), [&](const TFruit& other) {
            return other.Name == fruit.SimilarTo;
        }));
    }
}

// Every quiz must find enough unasked fruits, and every question eight
// pictures of fruits that do not look like the asked one.
TEST_F(BundledData, KeepsBothDataLimitsInEveryGroup) {
    struct Quiz {
        int group;
        int size;
    };
    for (const Quiz quiz : {Quiz{1, 15}, Quiz{2, 30}, Quiz{3, 50}}) {
        const int group = quiz.group;
        SCOPED_TRACE("group " + std::to_string(group));
        const auto eligible = std::count_if(fruits_.begin(), fruits_.end(),
                                            [&](const TFruit& f) { return Eligible(f, group); });
        EXPECT_GE(eligible, quiz.size);
        for (const TFruit& asked : fruits_) {
            if (!Eligible(asked, group))
                continue;
            const auto offerable =
                std::count_if(fruits_.begin(), fruits_.end(), [&](const TFruit& other) {
                    return &other != &asked && Eligible(other, group) &&
                           (other.SimilarTo.empty() || other.SimilarTo != asked.Name);
                });
            EXPECT_GE(offerable, 8) << asked.Name;
        }
    }
}

TEST_F(BundledData, EveryPictureDecodesAtTwoHundredByThreeHundred) {
    const std::string workingDir = WorkingDirectory();
    std::set<fs::path> used;
    for (const TFruit& fruit : fruits_) {
        for (int number = 1; number <= fruit.Pictures; ++number) {
            const std::string path = PicturePath(workingDir, fruit.Name, number);
            SCOPED_TRACE(path);
            ASSERT_TRUE(fs::is_regular_file(path));
            used.insert(fs::path(path).filename());
            const QImage picture = LoadPictureFile(path);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.width(), 200);
            EXPECT_EQ(picture.height(), 300);
        }
    }
    // A picture that no entry reaches is dead weight in what ships.
    for (const auto& entry : fs::directory_iterator(SourceData)) {
        if (entry.path().extension() == ".jpg") {
            EXPECT_TRUE(used.count(entry.path().filename())) << entry.path() << " is never shown";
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
