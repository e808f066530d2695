// The window laid out at the screen's density. The same test runs at 96, 120
// and 144 dots per inch (see CMakeLists.txt); the expected places come from
// the design at 120 scaled by hand.
#include "QuizFixture.h"
#include "toolkit/DensityScaling.h"
#include "toolkit/Picture.h"
#include "toolkit/Shape.h"
#include "toolkit/StringGrid.h"

#include <QMenuBar>
#include <map>

namespace {

struct Layout {
    QSize window;     // menu bar included
    QRect picture2;   // imFruit2
    QRect picture8;   // imFruit8
    QRect panel2;     // Shape2
    int barThickness; // shSel1 height, shSel3 width
    QRect grid;
    int col0, col1, row;
    QRect button;
    int windowFont, headingFont;
};

const std::map<int, Layout> Layouts = {
    {120,
     {{1021, 735},
      {218, 96, 200, 300},
      {632, 403, 200, 300},
      {217, 95, 202, 302},
      5,
      {855, 176, 159, 124},
      96,
      59,
      30,
      {920, 672, 94, 31},
      17,
      20}},
    {96,
     {{817, 588},
      {174, 77, 160, 240},
      {506, 322, 160, 240},
      {174, 76, 162, 242},
      4,
      {684, 141, 127, 99},
      77,
      47,
      24,
      {736, 538, 75, 25},
      14,
      16}},
    {144,
     {{1225, 882},
      {262, 115, 240, 360},
      {758, 484, 240, 360},
      {260, 114, 242, 362},
      6,
      {1026, 211, 191, 149},
      115,
      71,
      36,
      {1104, 806, 113, 37},
      20,
      24}},
};

class TfLumivoraGeometry : public QuizFixture {
protected:
    void SetUp() override { WriteCatalogue(); }
};

} // namespace

TEST_F(TfLumivoraGeometry, ControlsFollowTheScreenDensity) {
    Open();
    const int dpi = ScreenDpi(*window);
    ASSERT_TRUE(Layouts.count(dpi)) << "run at 96, 120 or 144 dpi, not " << dpi;
    const Layout& want = Layouts.at(dpi);

    EXPECT_EQ(window->size(), want.window);
    EXPECT_EQ(window->pos(), QPoint(208, 59)); // the place is never scaled
    EXPECT_EQ(ui().imFruit2->geometry(), want.picture2);
    EXPECT_EQ(ui().imFruit8->geometry(), want.picture8);
    EXPECT_EQ(ui().Shape2->geometry(), want.panel2);
    EXPECT_EQ(ui().shSel1->height(), want.barThickness);
    EXPECT_EQ(ui().shSel3->width(), want.barThickness);
    EXPECT_EQ(ui().sgEval->geometry(), want.grid);
    EXPECT_EQ(ui().sgEval->ColWidth(0), want.col0);
    EXPECT_EQ(ui().sgEval->ColWidth(1), want.col1);
    EXPECT_EQ(ui().sgEval->RowHeight(3), want.row);
    EXPECT_EQ(ui().btStart->geometry(), want.button);
    EXPECT_EQ(ui().laFruit->font().pixelSize(), want.windowFont);
    EXPECT_EQ(ui().StaticText1->font().pixelSize(), want.headingFont);
    EXPECT_EQ(window->centralWidget()->height() + window->menuBar()->height(),
              want.window.height());

    // Pictures keep their own size; the frame keeps its five-pixel offset.
    Click(ui().btStart);
    EXPECT_EQ(ui().imFruit1->pictureSize(), QSize(200, 300));
    Picture* right = PictureAt(state().iImage);
    Click(right);
    EXPECT_EQ(ui().shSel2->pos(), right->pos() + QPoint(0, right->height() - 5));
    EXPECT_EQ(ui().shSel4->pos(), right->pos() + QPoint(right->width() - 5, 0));
}
