/*
 * Turns a QTableWidget into a plain text grid and keeps the requested sizes in two vectors beside
 * the table's own. The size setters write to a vector and, if the column or row exists, to the
 * table as well; ApplySizes copies the vectors over again after insertions and after a new default
 * height. Drawing goes through CellDelegate, which asks the grid for CellFont, a cached choice
 * that a font change discards.
 */
#include "toolkit/StringGrid.h"

#include "toolkit/FixedPitchFont.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QStringList>
#include <QStyledItemDelegate>

namespace {

constexpr int FixedCols = 1;
const QColor GridLineColour(192, 192, 192);

// Silver grid lines; everything else from the application's style.
class GridStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Table_GridLineColor) {
            // A style hint is an int, so the colour travels as its ARGB bits: 192, 192, 192 with
            // full alpha is 0xFFC0C0C0.
            return static_cast<int>(GridLineColour.rgba());
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Paints the heading column in the button-face colour and keeps selection and
// focus marks off the cells: choosing a cell means nothing to the program.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(*grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call fills the option from the model, so it has to come first; run later, it
        // would overwrite the settings below.
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        option->textElideMode = Qt::ElideNone;
        option->features &= ~QStyleOptionViewItem::WrapText;
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // The fallback applies to the drawing only: the grid's own font (and
        // what it inherits) stays as the window description set it.
        option->font = grid_.CellFont();
        // The metrics must follow the font, or the text would be measured with the one the base
        // call chose.
        option->fontMetrics = QFontMetrics(option->font);
        if (index.column() < FixedCols) {
            option->backgroundBrush = option->palette.button();
        }
    }

private:
    const StringGrid& grid_;
};

QTableWidgetItem* NewCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Enabled alone leaves out the selectable and editable flags, so the cell is drawn normally
    // but can be neither picked nor changed by the user.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    auto* style = new GridStyle;
    // setStyle does not take ownership; as a child of the grid, the style is deleted with it. The
    // delegate gets the same parent through its constructor.
    style->setParent(this);
    setStyle(style);
    setItemDelegate(new CellDelegate(this));

    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // Lets sections be as narrow as one pixel; the style's own minimum could otherwise widen
        // small columns or rows.
        header->setMinimumSectionSize(1);
        // Fixed stops the user from dragging sections, while setColumnWidth and setRowHeight still
        // work.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setAutoScroll(false);
    // A sunken two-pixel border.
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(2);

    // Widths and heights set before the columns or rows exist (the window
    // description sets them in any order) apply as soon as they appear.
    connect(model(), &QAbstractItemModel::columnsInserted, this, &StringGrid::ApplySizes);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &StringGrid::ApplySizes);
}

// Reports the widths the table has now, so a width stored for a column that does not exist yet is
// not in the text.
QString StringGrid::colWidthsText() const {
    QStringList parts;
    for (int col = 0; col < columnCount(); ++col) {
        parts << QString::number(ColWidth(col));
    }
    return parts.join(u',');
}

void StringGrid::setColWidthsText(const QString& widths) {
    // Empty parts vanish and shift the rest, while unreadable or non-positive ones use up their
    // column: "96,,59" sets columns 0 and 1, but "96,x,59" sets columns 0 and 2.
    const QStringList parts = widths.split(u',', Qt::SkipEmptyParts);
    for (int col = 0; col < parts.size(); ++col) {
        bool ok = false;
        const int pixels = parts[col].trimmed().toInt(&ok);
        if (ok && pixels > 0) {
            SetColWidth(col, pixels);
        }
    }
}

int StringGrid::defaultRowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void StringGrid::setDefaultRowHeight(int pixels) {
    verticalHeader()->setDefaultSectionSize(pixels);
    ApplySizes(); // rows with their own height keep it
}

void StringGrid::SetColWidth(int col, int pixels) {
    if (col < 0) {
        return;
    }
    if (static_cast<std::size_t>(col) >= colWidths_.size()) {
        // Gaps are filled with 0, meaning not set: column 3 given first makes four entries, and
        // ApplySizes passes over the first three.
        colWidths_.resize(static_cast<std::size_t>(col) + 1, 0);
    }
    colWidths_[static_cast<std::size_t>(col)] = pixels;
    if (col < columnCount()) {
        setColumnWidth(col, pixels);
    }
}

int StringGrid::ColWidth(int col) const {
    return columnWidth(col);
}

void StringGrid::SetRowHeight(int row, int pixels) {
    if (row < 0) {
        return;
    }
    if (static_cast<std::size_t>(row) >= rowHeights_.size()) {
        rowHeights_.resize(static_cast<std::size_t>(row) + 1, 0);
    }
    // An entry of 0 or less does not count as a height of its own, so the next ApplySizes gives
    // that row the default.
    rowHeights_[static_cast<std::size_t>(row)] = pixels;
    if (row < rowCount()) {
        setRowHeight(row, pixels);
    }
}

int StringGrid::RowHeight(int row) const {
    return rowHeight(row);
}

void StringGrid::SetCell(int col, int row, const QString& text) {
    // Qt takes the row first, hence the swapped arguments. An existing item keeps its flags and
    // gets only a new text; a new one passes to the table, which owns it.
    if (QTableWidgetItem* existing = item(row, col)) {
        existing->setText(text);
    } else {
        setItem(row, col, NewCell(text));
    }
}

QString StringGrid::Cell(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

const QFont& StringGrid::CellFont() const {
    // Filled on first use from a const method, hence the mutable member. The returned reference is
    // good only until the next font change resets it.
    if (!cellFont_) {
        cellFont_ = FixedPitchFont(font());
    }
    return *cellFont_;
}

void StringGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // Dropped before the base class reacts, so that anything drawn from then on picks its font
        // anew.
        cellFont_.reset();
    }
    QTableWidget::changeEvent(event);
}

void StringGrid::ApplySizes() {
    for (int col = 0; col < columnCount() && col < static_cast<int>(colWidths_.size()); ++col) {
        if (colWidths_[static_cast<std::size_t>(col)] > 0) {
            setColumnWidth(col, colWidths_[static_cast<std::size_t>(col)]);
        }
    }
    // Unlike columns, rows without an entry are set too: with heights {0, 30}, a default of 20 and
    // three rows, they become 20, 30 and 20.
    for (int row = 0; row < rowCount(); ++row) {
        const bool own = row < static_cast<int>(rowHeights_.size()) &&
                         rowHeights_[static_cast<std::size_t>(row)] > 0;
        setRowHeight(row, own ? rowHeights_[static_cast<std::size_t>(row)] : defaultRowHeight());
    }
}
