/*
 * Paints one card in layers: the problem colour, the selection tint, the picture, the lines of
 * text, then the selection and focus frames. What it paints comes from the model's roles, and
 * sizeHint reserves the room by the same margins and CardSize that paint uses, so the two must
 * change together.
 */
#include "editor/window/CardDelegate.h"

#include "editor/window/CardModel.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace editor {
namespace {

constexpr int Margin = 4;

} // namespace

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QRect cell = option.rect;
    const QPalette& palette = option.palette;
    painter->save();
    if (const QVariant problem = index.data(Qt::BackgroundRole); problem.canConvert<QColor>())
        painter->fillRect(cell, problem.value<QColor>());
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        QColor tint = palette.color(QPalette::Highlight);
        // Translucent, so that a problem's colour still shows through the selection.
        tint.setAlpha(60);
        painter->fillRect(cell, tint);
    }

    const auto picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // The size in layout pixels: a pixmap of 200 by 300 with a ratio of 2 covers 100 by 150.
    const QSize shown = picture.deviceIndependentSize().toSize();
    const int left = cell.left() + (cell.width() - shown.width()) / 2;
    painter->drawPixmap(QRect(QPoint(left, cell.top() + Margin), shown), picture);

    const QFontMetrics& metrics = option.fontMetrics;
    // The text starts below the full CardSize whatever the picture measures, so names line up
    // across a row.
    QRect line(cell.left() + Margin, cell.top() + Margin + CardModel::CardSize.height() + Margin,
               cell.width() - 2 * Margin, metrics.height());
    painter->setPen(palette.color(QPalette::Text));
    for (const QString& text : index.data(Qt::DisplayRole).toString().split(u'\n')) {
        painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                          metrics.elidedText(text, Qt::ElideRight, line.width()));
        line.translate(0, metrics.lineSpacing());
    }

    if (selected) {
        painter->setPen(QPen(palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = cell.adjusted(3, 3, -3, -3);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
    painter->restore();
}

// With a line spacing of 16 the height is 150 + 12 + 32 = 194: margins above the picture, below it
// and under two lines of text.
QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return CardModel::CardSize +
           QSize(2 * Margin, 3 * Margin + 2 * option.fontMetrics.lineSpacing());
}

} // namespace editor
