// Every text the score table can show stays whole inside its cell at the
// screen's density, measured on the pixels the grid really paints. The same
// test runs at 72, 96, 120, 144 and 192 dots per inch (see CMakeLists.txt).
#include "QuizFixture.h"
#include "quiz/PadNumber.h"
#include "toolkit/DensityScaling.h"
#include "toolkit/StringGrid.h"

#include <QImage>
#include <limits>
#include <optional>

namespace {

// The rightmost column of the cell that holds a pixel other than the cell's
// background, in grid coordinates; nothing when the cell shows no text.
std::optional<int> TextRightEdge(const QImage& grid, const QRect& cell) {
    const QRgb background = grid.pixel(cell.left() + 1, cell.top() + 1);
    for (int x = cell.right(); x >= cell.left(); --x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (grid.pixel(x, y) != background)
                return x;
    return std::nullopt;
}

class ScoreTableFit : public QuizFixture {
protected:
    void SetUp() override { WriteCatalogue(); }

    // The cell's area without its grid lines, in grid coordinates.
    QRect CellArea(int col, int row) {
        StringGrid& grid = *ui().sgEval;
        const QRect inViewport = grid.visualRect(grid.model()->index(row, col));
        const QPoint offset = grid.viewport()->geometry().topLeft();
        return inViewport.translated(offset).adjusted(0, 0, -1, -1);
    }

    // How many pixel columns stay free between the text and the cell's right
    // grid line; negative when the text would run past it.
    int SpareAfter(int col, int row, const QString& text) {
        StringGrid& grid = *ui().sgEval;
        grid.SetCell(col, row, text);
        const QImage image = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect cell = CellArea(col, row);
        const std::optional<int> right = TextRightEdge(image, cell);
        EXPECT_TRUE(right.has_value()) << "nothing painted for \"" << text.toStdString() << '"';
        return cell.right() - right.value_or(cell.right());
    }
};

QStringList EveryScoreValue() {
    QStringList texts;
    for (int count = 0; count <= 50; ++count)
        texts << QString::fromStdString(PadNumber(count, ""));
    for (int percent = 0; percent <= 100; ++percent)
        texts << QString::fromStdString(PadNumber(percent, "%"));
    return texts;
}

} // namespace

TEST_F(ScoreTableFit, EveryTextEndsBeforeTheCellEdge) {
    Open();
    const int dpi = ScreenDpi(*window);
    StringGrid& grid = *ui().sgEval;
    // The cells must still fill the grid exactly, or a fit could come from
    // a wider column instead of the font.
    EXPECT_EQ(grid.ColWidth(0), ScaleRound(96, dpi));
    EXPECT_EQ(grid.ColWidth(1), ScaleRound(59, dpi));

    for (int row = 0; row < ScoreRows; ++row) {
        const QString label = grid.Cell(0, row);
        EXPECT_GE(SpareAfter(0, row, label), 1) << label.toStdString() << " at " << dpi << " dpi";
    }
    // All values share one width in a fixed-pitch face, but not their ink:
    // each is painted, in the last row, where the percentages stand.
    int least = std::numeric_limits<int>::max();
    QString tightest;
    for (const QString& value : EveryScoreValue()) {
        const int spare = SpareAfter(1, 3, value);
        if (spare < least) {
            least = spare;
            tightest = value;
        }
    }
    EXPECT_GE(least, 1) << '"' << tightest.toStdString() << "\" at " << dpi << " dpi";
}

TEST_F(ScoreTableFit, KeepsTheDesignCharacterHeight) {
    Open();
    const int dpi = ScreenDpi(*window);
    EXPECT_EQ(ui().sgEval->font().pixelSize(), ScaleRound(17, dpi));
    EXPECT_EQ(ui().sgEval->CellFont().pixelSize(), ScaleRound(17, dpi));
}
