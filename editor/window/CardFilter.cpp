/*
 * Filters cards by their problem flag or group role. An empty slot reports group 0, so no group
 * choice shows it; a new choice refilters at once.
 */
#include "editor/window/CardFilter.h"

#include "editor/window/CardModel.h"

namespace editor {

void CardFilter::SetShown(int shown) {
    shown_ = shown;
    invalidateFilter();
}

bool CardFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    if (shown_ == WithProblems)
        return index.data(CardModel::ProblemRole).toBool();
    if (shown_ != All)
        return index.data(CardModel::GroupRole).toInt() == shown_;
    return true;
}

} // namespace editor
