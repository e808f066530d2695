// The cut a parent chooses: turning the photo, moving and sizing the cut, and
// how a cut is kept inside the photo and in the box's proportions.
#include "pictures/PhotoCut.h"

#include "PhotoFixture.h"
#include "pictures/Photo.h"

#include <array>
#include <gtest/gtest.h>

using namespace pictures;

namespace {

// A 480 x 360 photo in four coloured quarters, the inner corner at (240, 180).
QImage QuarterPhoto() {
    return QuarterImage(480, 360);
}

} // namespace

// A cut of 200 x 300 is the box's own size, so the picture shows the photo's
// pixels one to one: the quarters' inner corner lies at (240, 180) - cut.
TEST(PhotoCut, MovingTheCutMovesThePictureByTheSameOffset) {
    struct Case {
        QRect cut;
        int edgeX, edgeY;
    };
    const std::array<Case, 4> cases = {{
        {{100, 30, 200, 300}, 140, 150},
        {{130, 10, 200, 300}, 110, 170}, // moved by (30, -20)
        {{70, 50, 200, 300}, 170, 130},  // moved by (-30, 20)
        {{200, 0, 200, 300}, 40, 180},
    }};
    for (const Case& c : cases) {
        const QImage picture = CutPicture(QuarterPhoto(), 0, c.cut);
        ASSERT_EQ(picture.size(), PictureBox);
        EXPECT_EQ(InnerCorner(picture), QPoint(c.edgeX, c.edgeY)) << c.cut.x() << "," << c.cut.y();
    }
}

TEST(PhotoCut, TurnsByQuarters) {
    struct Case {
        int quarters;
        QSize size;
        std::array<QColor, 4> corners; // top left, top right, bottom left, bottom right
    };
    const std::array<Case, 6> cases = {{
        {0, {480, 360}, {TopLeft, TopRight, BottomLeft, BottomRight}},
        {1, {360, 480}, {BottomLeft, TopLeft, BottomRight, TopRight}},  // 90° clockwise
        {2, {480, 360}, {BottomRight, BottomLeft, TopRight, TopLeft}},  // 180°
        {3, {360, 480}, {TopRight, BottomRight, TopLeft, BottomLeft}},  // 270°
        {-1, {360, 480}, {TopRight, BottomRight, TopLeft, BottomLeft}}, // 90° the other way
        {4, {480, 360}, {TopLeft, TopRight, BottomLeft, BottomRight}},  // once round
    }};
    for (const Case& c : cases) {
        const QImage turned = TurnedPhoto(QuarterPhoto(), c.quarters);
        EXPECT_EQ(turned.size(), c.size) << c.quarters;
        EXPECT_EQ(TurnedSize({480, 360}, c.quarters), c.size) << c.quarters;
        const std::array<QColor, 4> got = Corners(turned);
        const std::array<QColor, 4> ofPicture =
            Corners(CutPicture(QuarterPhoto(), c.quarters, MiddleCut(c.size)));
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Near(got[i], c.corners[i])) << c.quarters << " corner " << i;
            EXPECT_TRUE(Near(ofPicture[i], c.corners[i])) << c.quarters << " corner " << i;
        }
    }
}

// The automatic cut, as the tool has always made it: the largest part in
// 2:3, centred, one pixel more cut on the right or below.
TEST(PhotoCut, MiddleCutIsTheLargestCentredPart) {
    EXPECT_EQ(MiddleCut({480, 360}), QRect(120, 0, 240, 360));
    EXPECT_EQ(MiddleCut({360, 480}), QRect(20, 0, 320, 480));
    EXPECT_EQ(MiddleCut({200, 600}), QRect(0, 150, 200, 300));
    EXPECT_EQ(MiddleCut({201, 300}), QRect(0, 0, 200, 300));
    // Kept as it is, so a parent who does not touch the cut gets the same picture.
    for (const QSize photo : {QSize(480, 360), QSize(1001, 333), QSize(7, 1000), QSize(39, 61),
                              QSize(4032, 3024), QSize(1, 1)})
        EXPECT_EQ(KeptCut(MiddleCut(photo), photo), MiddleCut(photo)) << photo.width();
}

TEST(PhotoCut, KeepsTheCutInsideThePhotoAndInProportion) {
    struct Case {
        const char* what;
        QSize photo;
        QRect wanted, kept;
    };
    const std::array<Case, 9> cases = {{
        {"over the top left", {480, 360}, {-50, -50, 200, 300}, {0, 0, 200, 300}},
        {"over the bottom right", {480, 360}, {400, 100, 200, 300}, {280, 60, 200, 300}},
        {"larger than the photo", {480, 360}, {0, 0, 600, 900}, {0, 0, 240, 360}},
        {"square", {480, 360}, {10, 20, 300, 300}, {10, 20, 200, 300}},
        {"smaller than the least", {480, 360}, {10, 10, 4, 6}, {10, 10, 40, 60}},
        {"empty", {480, 360}, {10, 10, 0, 0}, {10, 10, 40, 60}},
        {"photo smaller than the least", {30, 20}, {5, 0, 40, 60}, {5, 0, 13, 20}},
        {"photo smaller, over the edge", {30, 20}, {25, 5, 40, 60}, {17, 0, 13, 20}},
        {"no photo yet", {0, 0}, {10, 10, 200, 300}, {0, 0, 1, 1}},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(KeptCut(c.wanted, c.photo), c.kept) << c.what;
}

TEST(PhotoCut, ResizingKeepsTheCentreAndTheLimits) {
    const QSize photo(480, 360);
    EXPECT_EQ(ResizedCut({100, 30, 200, 300}, 100, photo), QRect(150, 105, 100, 150));
    EXPECT_EQ(ResizedCut({100, 30, 200, 300}, 10, photo), QRect(180, 150, 40, 60));
    EXPECT_EQ(ResizedCut({100, 30, 200, 300}, 1000, photo), QRect(80, 0, 240, 360));
}
