// Shapes: colour values with red in the lowest byte, outline and fill pixels.
#include "toolkit/Shape.h"

#include <gtest/gtest.h>

TEST(Shape, ColourValuesHoldRedInTheLowestByte) {
    Shape shape;
    EXPECT_EQ(shape.brushQColor(), QColor(Qt::white));
    EXPECT_EQ(shape.BrushColorValue(), 0xFFFFFFu);
    struct Case {
        std::uint32_t value;
        QColor colour;
    };
    // 14745599 is 0xE0FFFF: red 0xFF in the lowest byte, green 0xFF above it, blue 0xE0 (224) on
    // top. 0x123456 has three different bytes, so any swap of channels shows.
    for (const Case& c :
         {Case{65280, QColor(0, 255, 0)}, Case{255, QColor(255, 0, 0)},
          Case{14745599, QColor(255, 255, 224)}, Case{0x123456, QColor(0x56, 0x34, 0x12)}}) {
        shape.SetBrushColor(c.value);
        EXPECT_EQ(shape.brushQColor(), c.colour) << c.value;
        EXPECT_EQ(shape.BrushColorValue(), c.value);
    }
    // Goes through Qt's property system by name, so the string must match the declared property
    // exactly.
    shape.setProperty("brushQColor", QColor(0, 0, 255)); // as the window description sets it
    EXPECT_EQ(shape.BrushColorValue(), 0xFF0000u);
}

TEST(Shape, OnePixelBlackOutlineAroundTheFill) {
    Shape bar;
    bar.resize(5, 20);
    bar.SetBrushColor(255);
    const QImage shot = bar.grab().toImage();
    const QRgb black = qRgb(0, 0, 0);
    const QRgb red = qRgb(255, 0, 0);
    // Rows 0 and 19 are left out: they are outline across the whole width, so columns 1 and 3 are
    // not red there.
    for (int y = 1; y < 19; ++y) {
        EXPECT_EQ(shot.pixel(0, y), black);
        EXPECT_EQ(shot.pixel(1, y), red);
        EXPECT_EQ(shot.pixel(3, y), red);
        EXPECT_EQ(shot.pixel(4, y), black);
    }
    // Starts at 0 and ends at 4 so that the four corners are checked too.
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(shot.pixel(x, 0), black);
        EXPECT_EQ(shot.pixel(x, 19), black);
    }
}
