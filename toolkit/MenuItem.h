#pragma once

#include <QAction>
#include <functional>

// Menu items are the window description's QActions; these give them the
// behaviour of plain menu items: a click runs one handler, and a check mark
// changes only when the program sets it.

// Choosing the item (from the menu or ClickMenuItem) runs `handler`. A
// checkable item keeps its check mark as it was: Qt's own toggling on
// triggering is undone before the handler runs. Meant for plain items, not
// for items in a QActionGroup. An error from a choice in the menu is shown in
// the error dialog (Guarded).
void BindMenuItem(QAction& item, std::function<void()> handler);

void SetMenuItemChecked(QAction& item, bool checked);
bool MenuItemChecked(const QAction& item);

// Runs the item's handler exactly as a user's choice would, provided the item
// is enabled. Exceptions from the handler reach the caller.
void ClickMenuItem(QAction& item);
