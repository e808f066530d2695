#pragma once

#include "quiz/CatalogueRules.h"

#include <QSortFilterProxyModel>

namespace editor {

// The cards shown: all, those of one group, or those with a problem. The
// choices are numbered as the window's list of them: 0 all, then one per
// group, then WithProblems.
class CardFilter : public QSortFilterProxyModel {
public:
    static constexpr int All = 0;
    static constexpr int WithProblems = QuizGroups + 1;

    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetShown(int shown);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    int shown_ = All;
};

} // namespace editor
