/*
 * Has one whole catalogue line edited in a modal text field, whose prompt takes its column numbers
 * from the catalogue rules.
 */
#include "editor/window/LineDialog.h"

#include "quiz/CatalogueRules.h"

#include <QInputDialog>

namespace editor {

std::optional<QString> AskLineText(QWidget* parent, int number, const QString& text) {
    bool ok = false;
    const QString rewritten = QInputDialog::getText(
        parent, QStringLiteral("Zeile %1 des Katalogs").arg(number),
        QStringLiteral("Name (bis Spalte %1), Bildanzahl (Spalte %2), Gruppe (Spalte %3), "
                       "weitere Namen ab Spalte %4:")
            .arg(NameColumns)
            .arg(PicturesColumn)
            .arg(GroupColumn)
            .arg(ExtrasColumn),
        QLineEdit::Normal, text, &ok);
    // Only cancelling gives none. A field emptied and confirmed returns an empty string, and the
    // text is not checked here.
    if (!ok)
        return std::nullopt;
    return rewritten;
}

} // namespace editor
