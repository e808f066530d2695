/*
 * Shows a question box with three buttons of its own and turns the one clicked into a SaveAnswer.
 */
#include "editor/window/SaveQuestion.h"

#include <QMessageBox>
#include <QPushButton>

namespace editor {

SaveAnswer AskToSaveChanges(QWidget* parent, const QString& title) {
    QMessageBox box(QMessageBox::Question, title,
                    QStringLiteral("Das Quiz hat ungespeicherte Änderungen. Vorher speichern?"),
                    QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    // Anything but the two named buttons counts as cancelling, also closing the box with Escape,
    // so changes are given up only by an explicit click.
    return box.clickedButton() == discard ? SaveAnswer::Discard : SaveAnswer::Cancel;
}

} // namespace editor
