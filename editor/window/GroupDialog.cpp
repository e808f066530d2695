/*
 * Lets the parent pick a group number from 1 to QuizGroups in a modal list, and keeps no state
 * between calls.
 */
#include "editor/window/GroupDialog.h"

#include "quiz/CatalogueRules.h"

#include <QInputDialog>
#include <algorithm>

namespace editor {

std::optional<int> AskGroup(QWidget* parent, const QString& title, int current) {
    QStringList groups;
    for (int group = 1; group <= QuizGroups; ++group)
        groups << QString::number(group);
    bool ok = false;
    // The row is the group less one, after clamping: a `current` of 0 opens on group 1, at row 0.
    // The list is not editable, so toInt below gets one of its numbers.
    const QString group = QInputDialog::getItem(parent, title, QStringLiteral("Gruppe:"), groups,
                                                std::clamp(current, 1, QuizGroups) - 1, false, &ok);
    if (!ok)
        return std::nullopt;
    return group.toInt();
}

} // namespace editor
