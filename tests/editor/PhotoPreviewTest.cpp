// The photo preview: the parent moves, sizes and turns the cut with the mouse
// and the keyboard, and the picture taken is exactly the cut shown.
#include "editor/window/PhotoPreview.h"

#include "PhotoFixture.h"
#include "editor/window/CutFrame.h"
#include "pictures/Photo.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using editor::CutFrame;
using editor::PhotoPreview;

namespace {

// A 480 x 360 photo in four coloured quarters, the inner corner at (240, 180);
// shown at one screen pixel per photo pixel.
editor::ImportedPhoto QuarterPhoto() {
    editor::ImportedPhoto imported;
    imported.photo = QuarterImage(480, 360);
    return imported;
}

class PhotoPreviewTest : public testing::Test {
protected:
    void SetUp() override {
        // As large as it asks, which a small test screen would not give by itself.
        preview.resize(preview.sizeHint());
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        frame = preview.Frame();
        ASSERT_EQ(frame->Scale(), 1.0);
    }
    template <typename T> T* Child(const QString& text) {
        for (T* child : preview.findChildren<T*>())
            if (child->text() == text)
                return child;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }

    PhotoPreview preview{QuarterPhoto(), QStringLiteral("Kiwi")};
    CutFrame* frame = nullptr;
};

} // namespace

// Untouched, the picture is the middle cut, as the tool makes it.
TEST_F(PhotoPreviewTest, StartsWithTheMiddleCut) {
    EXPECT_EQ(frame->Cut(), QRect(120, 0, 240, 360));
    EXPECT_EQ(preview.Chosen().size(), pictures::PictureBox);
    // 120 of the cut's 240 columns lie left of the corner: half the box.
    EXPECT_EQ(InnerCorner(preview.Chosen()).x(), 100);
}

// A cut of the box's own size shows the photo one to one: dragging the frame
// by an offset moves what the quiz picture shows by just that offset.
TEST_F(PhotoPreviewTest, DraggingTheCutMovesThePictureByTheSameOffset) {
    auto* size = preview.findChild<QSlider*>();
    ASSERT_NE(size, nullptr);
    size->setValue(200);
    ASSERT_EQ(frame->Cut(), QRect(140, 30, 200, 300));
    ASSERT_EQ(InnerCorner(preview.Chosen()), QPoint(100, 150));

    const QPoint offset(-40, 20);
    const QPoint grab = frame->FrameOnScreen().center();
    QTest::mousePress(frame, Qt::LeftButton, {}, grab);
    QTest::mouseMove(frame, grab + offset / 2);
    QTest::mouseMove(frame, grab + offset);
    QTest::mouseRelease(frame, Qt::LeftButton, {}, grab + offset);

    EXPECT_EQ(frame->Cut(), QRect(100, 50, 200, 300));
    EXPECT_EQ(InnerCorner(preview.Chosen()), QPoint(100, 150) - offset);
}

// Dragged past the photo's edge, the frame stops at it.
TEST_F(PhotoPreviewTest, TheFrameStaysOnThePhoto) {
    const QPoint grab = frame->FrameOnScreen().center();
    QTest::mousePress(frame, Qt::LeftButton, {}, grab);
    QTest::mouseMove(frame, grab + QPoint(400, 400));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, grab + QPoint(400, 400));
    EXPECT_EQ(frame->Cut(), QRect(240, 0, 240, 360));
}

TEST_F(PhotoPreviewTest, TheKeyboardMovesSizesAndTurns) {
    frame->setFocus();
    QTest::keyClick(frame, Qt::Key_Minus);
    const QRect smaller = frame->Cut();
    EXPECT_LT(smaller.width(), 240);
    EXPECT_EQ(smaller.width() * 3, smaller.height() * 2);
    // An arrow moves by a fortieth of the photo's longer side: 12 pixels.
    QTest::keyClick(frame, Qt::Key_Right);
    QTest::keyClick(frame, Qt::Key_Down);
    EXPECT_EQ(frame->Cut(), smaller.translated(12, 12));
    QTest::keyClick(frame, Qt::Key_Plus);
    EXPECT_GT(frame->Cut().width(), smaller.width());

    QTest::keyClick(frame, Qt::Key_R);
    EXPECT_EQ(frame->Turns(), 1);
    EXPECT_EQ(frame->TurnedSize(), QSize(360, 480));
    // Turned clockwise: what was at the bottom left is at the top left.
    EXPECT_TRUE(Near(Corners(preview.Chosen())[0], BottomLeft));
    QTest::keyClick(frame, Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(frame->Turns(), 0);
    EXPECT_TRUE(Near(Corners(preview.Chosen())[0], TopLeft));
}

TEST_F(PhotoPreviewTest, TheWheelSizesAndTheButtonsTurn) {
    const QPointF at = frame->FrameOnScreen().center();
    QWheelEvent down(at, frame->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(frame, &down);
    EXPECT_LT(frame->Cut().width(), 240);
    QWheelEvent up(at, frame->mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(frame, &up);
    EXPECT_EQ(frame->Cut(), QRect(120, 0, 240, 360)); // no larger than the photo allows

    Child<QPushButton>(QStringLiteral("Nach &rechts drehen"))->click();
    EXPECT_EQ(frame->Turns(), 1);
    Child<QPushButton>(QStringLiteral("Nach &links drehen"))->click();
    Child<QPushButton>(QStringLiteral("Nach &links drehen"))->click();
    EXPECT_EQ(frame->Turns(), 3);
    EXPECT_TRUE(Near(Corners(preview.Chosen())[0], TopRight));
}

// The whole photo is still there, turned as the parent turned it.
TEST_F(PhotoPreviewTest, TheWholePhotoKeepsTheTurn) {
    Child<QRadioButton>(QStringLiteral("&Ganzes Foto, mit weißem Rand"))->setChecked(true);
    // 480 x 360 fits the box as 200 x 150, with white above and below.
    EXPECT_TRUE(Near(preview.Chosen().pixelColor(100, 10), Qt::white));
    EXPECT_TRUE(Near(preview.Chosen().pixelColor(5, 80), TopLeft));
    Child<QPushButton>(QStringLiteral("Nach &rechts drehen"))->click();
    EXPECT_TRUE(Near(preview.Chosen().pixelColor(5, 30), BottomLeft));
}
