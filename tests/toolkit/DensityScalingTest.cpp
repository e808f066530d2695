// Scaling the window from 120 pixels per inch to the screen's density.
#include "toolkit/DensityScaling.h"

#include "support/JpegWriter.h"
#include "support/TempDir.h"
#include "toolkit/Label.h"
#include "toolkit/Picture.h"
#include "toolkit/Shape.h"
#include "toolkit/StringGrid.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

// Checks how a window laid out for 120 pixels per inch is brought to another density. ScaleRound
// holds the arithmetic, value times dpi over 120, and the ScaleForm tests expect the same rounding
// for positions, sizes, fonts, columns and rows. Form builds a sample window at 120 and ends its
// constructor with ApplyDesignFonts, which turns the fontHeight properties into pixel sizes;
// ScaleForm comes after that. Label widths are checked apart, because they follow the text and its
// font, not the factor.
TEST(ScaleRound, RoundsHalvesToEven) {
    struct Case {
        int value;
        int dpi;
        int expected;
    };
    // The halves decide the rule: at 60 dpi 1 gives 0.5 and so 0, 3 gives 1.5 and so 2, 5 gives
    // 2.5 and so 2, and -3 gives -1.5 and so -2. At 180 dpi 7 gives 10.5 and so 10, where rounding
    // halves up would give 11. Other values go to the nearest number, as 17 at 144 dpi: 20.4, so
    // 20.
    const Case cases[] = {
        {200, 96, 160},    {96, 96, 77},  {59, 96, 47}, {30, 96, 24},    {735, 96, 588},
        {1021, 96, 817},   {5, 96, 4},    {95, 96, 76}, {17, 96, 14},    {124, 96, 99},
        {1021, 144, 1225}, {17, 144, 20}, {5, 144, 6},  {300, 120, 300}, {1, 60, 0},
        {3, 60, 2},        {5, 60, 2},    {-3, 60, -2}, {-1, 60, 0},     {7, 180, 10},
        {0, 96, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleRound(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
    }
}

TEST(ScreenDpi, IsTheScreensLogicalDensity) {
    QWidget window;
    EXPECT_EQ(ScreenDpi(window), 120); // the tests run with QT_FONT_DPI=120
}

namespace {

// A small main window shaped like the quiz's, at design density.
struct Form {
    QMainWindow window;
    // Members are built in the order they are declared, so window and central have to stay above
    // the controls that take them as parents. The window deletes them all through Qt's parent
    // links.
    QWidget* central = new QWidget(&window);
    Shape* panel = new Shape(central);
    Picture* picture = new Picture(central);
    Label* question = new Label(central);
    Label* heading = new Label(central);
    StringGrid* grid = new StringGrid(central);
    QPushButton* button = new QPushButton(QStringLiteral("Frage"), central);
    Shape* bar = new Shape(central);

    Form() {
        // Only a property so far: ApplyDesignFonts reads it at the end of the constructor, so it
        // has to be set before that call. The question line and the button have none and inherit
        // the window's font.
        window.setProperty("fontHeight", 17);
        window.setCentralWidget(central);
        window.menuBar()->addMenu(QStringLiteral("Quiz"));
        window.menuBar()->setFixedHeight(25);
        panel->setGeometry(217, 95, 202, 302);
        picture->setGeometry(218, 96, 200, 300);
        question->move(10, 56);
        question->setText(QStringLiteral("Welches dieser Bilder zeigt ...?"));
        heading->move(855, 96);
        QFont bold;
        // Bold and underline give the heading a font of its own, which shows whether a size change
        // leaves the other attributes alone.
        bold.setBold(true);
        bold.setUnderline(true);
        heading->setFont(bold);
        heading->setProperty("fontHeight", 17);
        heading->setText(QStringLiteral("Quiz."));
        grid->setColumnCount(2);
        grid->setRowCount(4);
        grid->setGeometry(855, 176, 159, 124);
        QFont consolas;
        consolas.setFamilies({QStringLiteral("Consolas")});
        grid->setFont(consolas);
        grid->setProperty("fontHeight", 17);
        grid->setDefaultRowHeight(30);
        // Widths of columns 0 and 1, in that order.
        grid->setColWidthsText(QStringLiteral("96,59"));
        button->setGeometry(920, 672, 94, 31);
        bar->setGeometry(11, 391, 200, 5);
        window.resize(1021, 735);
        window.move(208, 59);
        ApplyDesignFonts(window);
    }
};

// The label is as wide as its text (a pixel more where a glyph overhangs).
void ExpectFitsText(const Label& label) {
    const int text = QFontMetrics(label.font()).horizontalAdvance(label.text());
    EXPECT_GE(label.width(), text);
    EXPECT_LE(label.width(), text + 2);
}

} // namespace

TEST(ApplyDesignFonts, SetsPixelHeightsKeepingTheRestOfTheFont) {
    Form form;
    EXPECT_EQ(form.window.font().pixelSize(), 17);
    EXPECT_EQ(form.question->font().pixelSize(), 17); // inherited from the window
    EXPECT_EQ(form.heading->font().pixelSize(), 17);
    EXPECT_TRUE(form.heading->font().bold());
    EXPECT_TRUE(form.heading->font().underline());
    EXPECT_EQ(form.grid->font().pixelSize(), 17);
    EXPECT_EQ(form.grid->font().families(), QStringList{QStringLiteral("Consolas")});
    form.window.show(); // labels measure their new font when they show
    ExpectFitsText(*form.question);
}

TEST(ScaleForm, ChangesNothingAtDesignDensity) {
    Form form;
    // The factor is 120/120, so each value has to come back exactly as it was.
    ScaleForm(form.window, 120);
    EXPECT_EQ(form.window.size(), QSize(1021, 735));
    EXPECT_EQ(form.picture->geometry(), QRect(218, 96, 200, 300));
    EXPECT_EQ(form.grid->ColWidth(0), 96);
    EXPECT_EQ(form.window.font().pixelSize(), 17);
}

TEST(ScaleForm, At96And144) {
    struct Case {
        int dpi;
        QSize window;
        int menuHeight;
        QRect panel, picture, grid, button, bar;
        QPoint question;
        int font, col0, col1, row;
    };
    // Each number is the design value times 0.8 or 1.2, rounded by itself and not from its
    // neighbours. The panel's left edge 217 becomes 173.6, so 174, or 260.4, so 260; the picture's
    // 218 becomes 174.4, so 174, or 261.6, so 262. The one-pixel gap between them is therefore 0
    // at 96 and 2 at 144.
    const Case cases[] = {
        {96,
         {817, 588},
         20,
         {174, 76, 162, 242},
         {174, 77, 160, 240},
         {684, 141, 127, 99},
         {736, 538, 75, 25},
         {9, 313, 160, 4},
         {8, 45},
         14,
         77,
         47,
         24},
        {144,
         {1225, 882},
         30,
         {260, 114, 242, 362},
         {262, 115, 240, 360},
         {1026, 211, 191, 149},
         {1104, 806, 113, 37},
         {13, 469, 240, 6},
         {12, 67},
         20,
         115,
         71,
         36},
    };
    const TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        // ScaleForm changes the window in place, so each density needs a fresh form; a reused one
        // would be scaled from the previous result.
        Form form;
        // At 96 dpi the box shrinks to 160 x 240, smaller than this picture, and the picture's own
        // size must still be reported unchanged.
        form.picture->LoadFromFile(dir.Write("bild.jpg", EncodeJpeg(190, 280, BlockColour)));
        ScaleForm(form.window, c.dpi);

        EXPECT_EQ(form.window.size(), c.window);
        // Only the window's size is scaled; its place on the screen stays.
        EXPECT_EQ(form.window.pos(), QPoint(208, 59));
        // setFixedHeight stores the height as minimum and maximum, so it can be read here although
        // the window has not been shown and laid out.
        EXPECT_EQ(form.window.menuBar()->minimumHeight(), c.menuHeight);
        EXPECT_EQ(form.panel->geometry(), c.panel);
        EXPECT_EQ(form.picture->geometry(), c.picture);
        EXPECT_EQ(form.picture->pictureSize(), QSize(190, 280)) << "pictures keep their pixels";
        EXPECT_EQ(form.grid->geometry(), c.grid);
        EXPECT_EQ(form.button->geometry(), c.button);
        EXPECT_EQ(form.bar->geometry(), c.bar);

        // Each font once: the inheriting question line is not scaled twice.
        EXPECT_EQ(form.window.font().pixelSize(), c.font);
        // At 96 dpi 17 gives 13.6, so 14; a second pass would make it 11.
        EXPECT_EQ(form.question->font().pixelSize(), c.font);
        EXPECT_EQ(form.heading->font().pixelSize(), c.font);
        EXPECT_TRUE(form.heading->font().bold());
        EXPECT_EQ(form.grid->font().pixelSize(), c.font);
        EXPECT_EQ(form.button->font().pixelSize(), c.font);

        EXPECT_EQ(form.grid->ColWidth(0), c.col0);
        EXPECT_EQ(form.grid->ColWidth(1), c.col1);
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(form.grid->RowHeight(row), c.row);
        }
        // Labels keep measuring their text, in the scaled font.
        EXPECT_EQ(form.question->pos(), c.question);
        ExpectFitsText(*form.question);
        ExpectFitsText(*form.heading);
        form.question->setText(QStringLiteral("Welches dieser Bilder zeigt die Frucht \"Apfel\"?"));
        form.window.show(); // a label measures a text set before its window shows
        ExpectFitsText(*form.question);
    }
}
