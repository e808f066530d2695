/*
 * Asks for one line of text in a modal box; the label states the length limit, and the caller gets
 * the text as typed.
 */
#include "editor/window/ReplaceFruitDialog.h"

#include "quiz/CatalogueRules.h"

#include <QInputDialog>

namespace editor {

std::optional<QString> AskNewFruitName(QWidget* parent) {
    bool ok = false;
    const QString name = QInputDialog::getText(
        parent, QStringLiteral("Frucht ersetzen"),
        QStringLiteral("Name der neuen Frucht (höchstens %1 Zeichen):").arg(NameColumns),
        QLineEdit::Normal, {}, &ok);
    if (!ok || name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace editor
