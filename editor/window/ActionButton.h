#pragma once

class QAbstractButton;
class QAction;

namespace editor {

// Makes `button` a second face of `action`: a click triggers the action, and
// the button is enabled exactly when the action is. Its text stays its own.
void ShowAction(QAbstractButton* button, QAction* action);

} // namespace editor
