// The score grid: sizes, colours, texts that are cut rather than elided, no
// scroll bars, no editing, and filling it the way generated window code does.
#include "toolkit/StringGrid.h"

#include "toolkit/FixedPitchFont.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The score table as the window description builds it: the calls uic
// generates for a QTableWidget-based custom widget, in uic's order.
struct ScoreGrid {
    QWidget window;
    StringGrid* grid = new StringGrid(&window);
    ScoreGrid() {
        window.resize(300, 300);
        if (grid->columnCount() < 2) {
            grid->setColumnCount(2);
        }
        if (grid->rowCount() < 4) {
            grid->setRowCount(4);
        }
        for (int row = 0; row < 4; ++row) {
            grid->setItem(row, 0, new QTableWidgetItem());
        }
        grid->setGeometry(QRect(10, 10, 159, 124));
        QFont font;
        font.setFamilies({QStringLiteral("Consolas")});
        font.setPixelSize(17);
        grid->setFont(font);
        grid->setDefaultRowHeight(30);
        grid->setRowCount(4);
        grid->setColumnCount(2);
        const char* headings[] = {"Früchte", "Richtig", "Falsch", "Bewertung"};
        for (int row = 0; row < 4; ++row) {
            grid->item(row, 0)->setText(QString::fromUtf8(headings[row]));
        }
        grid->setColWidthsText(QStringLiteral("96,59")); // uic sets text properties last
        window.show();
    }
};

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

} // namespace

TEST(StringGrid, CellsFillTheGridInsideItsTwoPixelBorder) {
    ScoreGrid s;
    StringGrid& grid = *s.grid;
    EXPECT_EQ(grid.ColWidth(0), 96);
    EXPECT_EQ(grid.ColWidth(1), 59);
    EXPECT_EQ(grid.colWidthsText(), QStringLiteral("96,59"));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(grid.RowHeight(row), 30);
    }
    EXPECT_EQ(grid.frameWidth(), 2);
    EXPECT_EQ(grid.viewport()->geometry(), QRect(2, 2, 155, 120));
    EXPECT_FALSE(grid.horizontalHeader()->isVisible());
    EXPECT_FALSE(grid.verticalHeader()->isVisible());
    // Even with far too much content no scroll bar appears.
    grid.setRowCount(40);
    grid.SetColWidth(1, 500);
    QApplication::processEvents();
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    // Rows added later take the default height; a row's own height stays.
    grid.SetRowHeight(1, 12);
    grid.setDefaultRowHeight(25);
    EXPECT_EQ(grid.RowHeight(39), 25);
    EXPECT_EQ(grid.RowHeight(1), 12);
}

TEST(StringGrid, PrefilledHeadingsAndCellTexts) {
    ScoreGrid s;
    StringGrid& grid = *s.grid;
    EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("Früchte"));
    EXPECT_EQ(grid.Cell(0, 3), QStringLiteral("Bewertung"));
    EXPECT_EQ(grid.Cell(1, 2), QString());
    grid.SetCell(1, 3, QStringLiteral(" 100%"));
    EXPECT_EQ(grid.Cell(1, 3), QStringLiteral(" 100%"));
    grid.SetCell(1, 3, QString());
    EXPECT_EQ(grid.Cell(1, 3), QString());
    grid.SetCell(0, 0, QStringLiteral("Fragen"));
    EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("Fragen"));
}

TEST(StringGrid, HeadingColumnButtonFaceCellsWindowColourSilverLines) {
    ScoreGrid s;
    const QImage shot = s.grid->grab().toImage();
    const QPalette palette = s.grid->palette();
    // Right of the texts, in the first row: background only.
    EXPECT_EQ(QColor(shot.pixel(2 + 93, 2 + 3)), palette.color(QPalette::Button));
    EXPECT_EQ(QColor(shot.pixel(2 + 96 + 55, 2 + 3)), palette.color(QPalette::Base));
    // The last pixel column of column 0 and the last pixel row of row 0.
    EXPECT_EQ(shot.pixel(2 + 95, 2 + 10), qRgb(192, 192, 192));
    EXPECT_EQ(shot.pixel(2 + 120, 2 + 29), qRgb(192, 192, 192));
}

TEST(StringGrid, LongTextIsCutAtTheCellEdgeNotElided) {
    ScoreGrid s;
    // Far wider than the 59-pixel cell: elided, its end would show "…"
    // (dots on the baseline only); cut, the letters reach the cell's edge.
    s.grid->SetCell(1, 0, QStringLiteral("WWWWWWWWWWWWWWWW"));
    const QImage shot = s.grid->grab().toImage();
    const int cellRight = 2 + 96 + 58; // the grid line
    const int cellTop = 2;
    const QFontMetrics metrics(s.grid->font());
    const int textTop = cellTop + (30 - metrics.height()) / 2 + 2;
    bool letterAtEdge = false;
    for (int x = cellRight - 6; x < cellRight; ++x) {
        for (int y = textTop; y < textTop + metrics.ascent() / 2; ++y) {
            letterAtEdge = letterAtEdge || IsDark(shot.pixel(x, y));
        }
    }
    EXPECT_TRUE(letterAtEdge);
    EXPECT_FALSE(IsDark(shot.pixel(cellRight, cellTop + 15))) << "text drawn over the grid line";
}

TEST(StringGrid, CellsCannotBeEdited) {
    ScoreGrid s;
    StringGrid& grid = *s.grid;
    const QPoint cell = grid.visualItemRect(grid.item(0, 0)).center();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    grid.setCurrentCell(0, 1);
    QTest::keyClick(grid.viewport(), Qt::Key_F2);
    QTest::keyClicks(grid.viewport(), QStringLiteral("99"));
    EXPECT_EQ(grid.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("Früchte"));
    EXPECT_EQ(grid.Cell(1, 0), QString());
}

// Digits' advance in ems; in a fixed-pitch face every character has it.
double AdvanceEm(const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(u'0') / QFontInfo(font).pixelSize();
}

TEST(StringGrid, TextsAreDrawnInAFixedPitchFaceOfTheDesignWidth) {
    ScoreGrid s;
    const QFont& cells = s.grid->CellFont();
    EXPECT_TRUE(QFontInfo(cells).fixedPitch());
    EXPECT_EQ(cells.pixelSize(), 17);
    EXPECT_LE(AdvanceEm(cells), DesignAdvanceEm * 1.01);

    QFont missing;
    missing.setFamilies({QStringLiteral("No Such Face Anywhere")});
    missing.setPixelSize(17);
    missing.setBold(true);
    const QFont fallback = FixedPitchFont(missing);
    EXPECT_TRUE(QFontInfo(fallback).fixedPitch());
    EXPECT_EQ(fallback.pixelSize(), 17);
    EXPECT_TRUE(fallback.bold());
    EXPECT_LE(AdvanceEm(fallback), DesignAdvanceEm * 1.01);

    // The grid follows a new font of its own.
    QFont larger = s.grid->font();
    larger.setPixelSize(27);
    s.grid->setFont(larger);
    EXPECT_EQ(s.grid->CellFont().pixelSize(), 27);
}

// Where no narrow face is installed, the wide one the system gives is condensed.
TEST(StringGrid, WideFixedPitchFacesAreCondensedToTheDesignWidth) {
    for (const int pixels : {10, 14, 17, 20, 27}) {
        QFont wide(QStringLiteral("DejaVu Sans Mono"));
        wide.setPixelSize(pixels);
        ASSERT_GT(AdvanceEm(wide), 0.6) << "DejaVu Sans Mono missing (fonts-dejavu-core)";
        const QFont condensed = CondensedTo(wide, DesignAdvanceEm);
        EXPECT_LE(AdvanceEm(condensed), DesignAdvanceEm) << pixels;
        EXPECT_GE(AdvanceEm(condensed), DesignAdvanceEm - 0.02) << pixels;
        EXPECT_EQ(QFontInfo(condensed).pixelSize(), pixels);
        // A face narrow enough already stays as it is.
        EXPECT_EQ(CondensedTo(wide, 0.7), wide);
    }
}
