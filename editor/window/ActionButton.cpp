/*
 * Wires a button and an action in both directions; each connection ends when either object is
 * destroyed, as the other is its context.
 */
#include "editor/window/ActionButton.h"

#include <QAbstractButton>
#include <QAction>

namespace editor {

void ShowAction(QAbstractButton* button, QAction* action) {
    QObject::connect(button, &QAbstractButton::clicked, action, [action] { action->trigger(); });
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    button->setEnabled(action->isEnabled());
}

} // namespace editor
