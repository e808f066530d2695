#include "toolkit/DensityScaling.h"

#include "toolkit/Label.h"
#include "toolkit/StringGrid.h"

#include <QFrame>
#include <QGroupBox>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Round numerator / denominator (denominator > 0) to nearest, halves to even.
std::int64_t DivideRoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) { // floor division
        quotient -= 1;
        remainder += denominator;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
        quotient += 1;
    }
    return quotient;
}

// The controls the window description placed: children of the central widget
// and of plain containers below it, but not the inner parts of composite
// controls (a grid's viewport and scroll bars), which their owners lay out.
void CollectPlacedControls(QWidget& parent, std::vector<QWidget*>& out) {
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow()) {
            continue;
        }
        out.push_back(widget);
        const QMetaObject* meta = widget->metaObject();
        const bool plainContainer = meta == &QWidget::staticMetaObject ||
                                    meta == &QFrame::staticMetaObject ||
                                    meta == &QGroupBox::staticMetaObject;
        if (plainContainer) {
            CollectPlacedControls(*widget, out);
        }
    }
}

// All sizes are read before any is set: a new default row height would
// otherwise change the rows that follow it before they are scaled.
void ScaleGrid(StringGrid& grid, int screenDpi) {
    std::vector<int> widths;
    std::vector<int> heights;
    for (int col = 0; col < grid.columnCount(); ++col) {
        widths.push_back(grid.ColWidth(col));
    }
    for (int row = 0; row < grid.rowCount(); ++row) {
        heights.push_back(grid.RowHeight(row));
    }
    grid.setDefaultRowHeight(ScaleRound(grid.defaultRowHeight(), screenDpi));
    for (int col = 0; col < static_cast<int>(widths.size()); ++col) {
        grid.SetColWidth(col, ScaleRound(widths[static_cast<std::size_t>(col)], screenDpi));
    }
    for (int row = 0; row < static_cast<int>(heights.size()); ++row) {
        grid.SetRowHeight(row, ScaleRound(heights[static_cast<std::size_t>(row)], screenDpi));
    }
}

// A font the widget sets itself, in pixels. Point sizes already follow the
// screen's density and are left alone.
bool HasOwnPixelFont(const QWidget& widget) {
    return widget.testAttribute(Qt::WA_SetFont) && widget.font().pixelSize() > 0 &&
           (widget.font().resolveMask() & QFont::SizeResolved) != 0;
}

} // namespace

int ScaleRound(int value, int screenDpi) {
    return static_cast<int>(
        DivideRoundHalfEven(static_cast<std::int64_t>(value) * screenDpi, DesignDpi));
}

int ScreenDpi(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : DesignDpi;
}

void ScaleForm(QMainWindow& form, int screenDpi) {
    if (screenDpi == DesignDpi || screenDpi <= 0) {
        return;
    }
    const auto scale = [screenDpi](int value) { return ScaleRound(value, screenDpi); };

    // Fonts first, from their design sizes: a control that inherits its font
    // gets the window's scaled one once, never scaled again on its own.
    std::vector<std::pair<QWidget*, int>> ownFonts;
    if (HasOwnPixelFont(form)) {
        ownFonts.emplace_back(&form, form.font().pixelSize());
    }
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (HasOwnPixelFont(*widget)) {
            ownFonts.emplace_back(widget, widget->font().pixelSize());
        }
    }
    for (const auto& [widget, designPixels] : ownFonts) {
        QFont font = widget->font();
        font.setPixelSize(std::max(1, scale(designPixels)));
        widget->setFont(font);
    }

    if (QWidget* menu = form.menuWidget();
        menu != nullptr && menu->minimumHeight() == menu->maximumHeight()) {
        menu->setFixedHeight(scale(menu->minimumHeight()));
    }
    form.resize(scale(form.width()), scale(form.height()));

    std::vector<QWidget*> controls;
    if (QWidget* central = form.centralWidget()) {
        CollectPlacedControls(*central, controls);
    }
    for (QWidget* control : controls) {
        const QRect design = control->geometry();
        control->setGeometry(scale(design.x()), scale(design.y()), scale(design.width()),
                             scale(design.height()));
        if (auto* grid = qobject_cast<StringGrid*>(control)) {
            ScaleGrid(*grid, screenDpi);
        }
    }
    // Labels size themselves to their text in their scaled font.
    for (QWidget* control : controls) {
        if (auto* label = qobject_cast<Label*>(control)) {
            label->adjustSize();
        }
    }
}

void ApplyDesignFonts(QWidget& form) {
    std::vector<QWidget*> widgets{&form};
    for (QWidget* child : form.findChildren<QWidget*>()) {
        widgets.push_back(child);
    }
    for (QWidget* widget : widgets) {
        bool ok = false;
        const int pixels = widget->property("fontHeight").toInt(&ok);
        if (ok && pixels > 0) {
            QFont font = widget->font();
            font.setPixelSize(pixels);
            widget->setFont(font);
        }
    }
}
