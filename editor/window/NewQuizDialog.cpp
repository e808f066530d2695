/*
 * Prompts for a quiz title and turns cancelling and a blank entry into the same empty result.
 */
#include "editor/window/NewQuizDialog.h"

#include <QInputDialog>

namespace editor {

std::optional<QString> AskNewQuizTitle(QWidget* parent) {
    bool ok = false;
    const QString title =
        QInputDialog::getText(parent, QStringLiteral("Neues Quiz"),
                              QStringLiteral("Name des Quiz (so heißt es auch im Startmenü):"),
                              QLineEdit::Normal, QStringLiteral("Mein Obstquiz"), &ok)
            .trimmed();
    // Trimming came first, so a title of spaces alone counts as empty.
    if (!ok || title.isEmpty())
        return std::nullopt;
    return title;
}

} // namespace editor
