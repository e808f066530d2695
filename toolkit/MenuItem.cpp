#include "toolkit/MenuItem.h"

#include "toolkit/Application.h"

#include <utility>

namespace {

// The handler bound to a menu item, kept as the item's child so that a click
// from code runs it directly, and dies with the item.
class BoundHandler : public QObject {
    Q_OBJECT

public:
    BoundHandler(QAction& item, std::function<void()> handler)
        : QObject(&item), handler_(std::move(handler)) {}

    void Run() const {
        if (handler_) {
            handler_();
        }
    }

private:
    const std::function<void()> handler_;
};

} // namespace

void BindMenuItem(QAction& item, std::function<void()> handler) {
    QAction* action = &item;
    const BoundHandler* bound = new BoundHandler(item, std::move(handler)); // owned by the item
    QObject::connect(action, &QAction::triggered, bound, [action, bound](bool checkedNow) {
        // Triggering a checkable action flips it first; flip it back.
        if (action->isCheckable()) {
            action->setChecked(!checkedNow);
        }
        RunGuarded([bound] { bound->Run(); });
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
    if (!item.isEnabled()) {
        return;
    }
    // Called directly, not through the action's signal, so that an error
    // reaches the caller without passing through Qt.
    for (const BoundHandler* bound : item.findChildren<BoundHandler*>(Qt::FindDirectChildrenOnly)) {
        bound->Run();
    }
}

#include "MenuItem.moc"
