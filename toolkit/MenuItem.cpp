#include "toolkit/MenuItem.h"

#include <utility>

void BindMenuItem(QAction& item, std::function<void()> handler) {
    QAction* action = &item;
    QObject::connect(action, &QAction::triggered, action,
                     [action, handler = std::move(handler)](bool checkedNow) {
                         // Triggering a checkable action flips it first; flip it back.
                         if (action->isCheckable()) {
                             action->setChecked(!checkedNow);
                         }
                         if (handler) {
                             handler();
                         }
                     });
}

void SetMenuItemChecked(QAction& item, bool checked) {
    // A check mark shows only on a checkable action.
    if (checked) {
        item.setCheckable(true);
    }
    item.setChecked(checked);
}

bool MenuItemChecked(const QAction& item) {
    return item.isChecked();
}

void ClickMenuItem(QAction& item) {
    if (item.isEnabled()) {
        item.trigger();
    }
}
