#pragma once

#include <QString>
#include <QTableWidget>
#include <optional>
#include <vector>

// A grid of texts: column 0 is a fixed heading column in the button-face
// colour, the other cells in the window colour, with silver one-pixel lines
// between the cells. No header row, no scroll bars, no editing; texts stay on
// one line, left-aligned, cut at the cell's edge rather than elided. The frame
// is two pixels on each side, so a grid 4 pixels larger than its cells shows
// them all.
//
// The window description may fill it like any QTableWidget (rowCount,
// columnCount, <item> texts; uic generates setItem calls) and set the
// properties below. Cell texts are drawn in the grid's font or, when that is
// not fixed-pitch (a missing "Consolas"), in a fixed-pitch fallback of it.
class StringGrid : public QTableWidget {
    Q_OBJECT
    // Column widths in pixels, comma-separated ("96,59"); columns added later
    // take theirs when they appear.
    Q_PROPERTY(QString colWidthsText READ colWidthsText WRITE setColWidthsText)
    // Height of every row without a height of its own.
    Q_PROPERTY(int defaultRowHeight READ defaultRowHeight WRITE setDefaultRowHeight)

public:
    explicit StringGrid(QWidget* parent = nullptr);

    // All column widths as one text, for the window description.
    QString colWidthsText() const;
    void setColWidthsText(const QString& widths);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int pixels);

    void SetColWidth(int col, int pixels);
    int ColWidth(int col) const;
    void SetRowHeight(int row, int pixels);
    int RowHeight(int row) const;

    // Cell texts, column first as in the quiz's code; a missing cell reads "".
    void SetCell(int col, int row, const QString& text);
    QString Cell(int col, int row) const;

    // The font the cell texts are drawn in: the grid's own, or its
    // fixed-pitch fallback (FixedPitchFont.h). Chosen when first needed, so a
    // font that is replaced before the grid paints is never loaded.
    const QFont& CellFont() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplySizes();

    std::vector<int> colWidths_; // 0 = not set
    mutable std::optional<QFont> cellFont_;
    std::vector<int> rowHeights_;
};
