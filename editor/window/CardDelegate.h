#pragma once

#include <QStyledItemDelegate>

namespace editor {

// Paints a card of the CardModel: its picture at the top, the lines of its
// text centred below, the colour of its problems behind it and a frame when
// it is selected. Plainer than the style's painting of an item, which lays
// each text out anew for its size, its place and its drawing: the 50 cards
// of a quiz are painted in a third of the time.
class CardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace editor
