// The picture control: loading, keeping the old picture on failure, painting
// centred and cut off, clicks.
#include "toolkit/Picture.h"

#include "pictures/PictureErrors.h"
#include "errors/Exceptions.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor PanelColour(255, 0, 255);

bool Near(QRgb actual, QColor expected) {
    return std::abs(qRed(actual) - expected.red()) <= 3 &&
           std::abs(qGreen(actual) - expected.green()) <= 3 &&
           std::abs(qBlue(actual) - expected.blue()) <= 3;
}

// A 200 x 300 picture control on a panel one pixel larger on every side; the
// panel's own colour shows wherever the control paints nothing.
struct PictureOnPanel {
    QWidget panel;
    Picture* picture = new Picture(&panel);
    PictureOnPanel() {
        panel.setAutoFillBackground(true);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, PanelColour);
        panel.setPalette(palette);
        panel.resize(202, 302);
        picture->setGeometry(1, 1, 200, 300);
    }
    // Compares every pixel of the panel with a picture drawn at `offset`
    // relative to the control; returns the first mismatch, empty if none.
    std::string Mismatch(QSize imageSize, QPoint offset) {
        const QImage shot = panel.grab().toImage();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QPoint inImage = QPoint(x - 1, y - 1) - offset;
                const bool inControl = QRect(1, 1, 200, 300).contains(x, y);
                const bool drawn = inControl && QRect(QPoint(), imageSize).contains(inImage);
                const QColor expected = drawn ? BlockColour(inImage.x(), inImage.y()) : PanelColour;
                if (!Near(shot.pixel(x, y), expected)) {
                    return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                           QColor(shot.pixel(x, y)).name().toStdString() + ", expected " +
                           expected.name().toStdString();
                }
            }
        }
        return {};
    }
};

} // namespace

TEST(Picture, PaintsUnscaledCentredAndCutOff) {
    struct Case {
        QSize size;
        QPoint offset;
    };
    const Case cases[] = {
        {{300, 400}, {-50, -50}}, // middle part shows
        {{100, 150}, {50, 75}},   // panel shows around it
        {{201, 300}, {0, 0}},     // rightmost column cut: halves truncate toward zero
        {{203, 301}, {-1, 0}},     {{200, 300}, {0, 0}},
        {{517, 333}, {-158, -16}}, // odd differences: one pixel more cut right and below
    };
    const TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        PictureOnPanel view;
        view.picture->LoadFromFile(
            dir.Write("bild.jpg", EncodeJpeg(c.size.width(), c.size.height(), BlockColour)));
        ASSERT_EQ(view.picture->pictureSize(), c.size);
        // Only what the box shows is kept.
        EXPECT_EQ(view.picture->image().size(), c.size.boundedTo(QSize(200, 300)));
        EXPECT_EQ(view.Mismatch(c.size, c.offset), "");
    }
}

TEST(Picture, EmptyOrClearedPictureLetsThePanelShow) {
    const TempDir dir;
    PictureOnPanel view;
    EXPECT_EQ(view.Mismatch(QSize(), QPoint()), "");
    view.picture->LoadFromFile(dir.Write("a.jpg", EncodeJpeg(200, 300, BlockColour)));
    view.picture->Clear();
    EXPECT_TRUE(view.picture->image().isNull());
    EXPECT_EQ(view.Mismatch(QSize(), QPoint()), "");
    // An empty file is a successful load of an empty picture.
    view.picture->LoadFromFile(dir.Write("b.jpg", EncodeJpeg(200, 300, BlockColour)));
    view.picture->LoadFromFile(dir.Write("leer.jpg", ""));
    EXPECT_TRUE(view.picture->image().isNull());
}

TEST(Picture, FailedLoadKeepsTheOldPicture) {
    const TempDir dir;
    PictureOnPanel view;
    view.picture->LoadFromFile(dir.Write("gut.jpg", EncodeJpeg(100, 150, BlockColour)));
    const QImage before = view.picture->image();

    EXPECT_THROW(view.picture->LoadFromFile(dir.File("fehlt.jpg")), EFOpenError);
    EXPECT_THROW(view.picture->LoadFromFile(dir.Write("kaputt.jpg", "kein Bild")), Exception);
    EXPECT_THROW(view.picture->LoadFromFile(dir.Write("bild.png", "x")), Exception);

    EXPECT_EQ(view.picture->image(), before);
    EXPECT_EQ(view.Mismatch(QSize(100, 150), QPoint(50, 75)), "");
}

TEST(Picture, LeftClickInsideEmitsClicked) {
    Picture picture;
    picture.resize(200, 300);
    QSignalSpy clicks(&picture, &Picture::clicked);

    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&picture, Qt::RightButton, {}, QPoint(100, 150));
    EXPECT_EQ(clicks.count(), 1);
    // Pressed on the control, released outside it: no click.
    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(100, 150));
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(clicks.count(), 1);
}
