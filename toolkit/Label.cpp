/*
 * Keeps a label as large as its text by measuring again on show, style change, new parent or the
 * parent's layout request. The event filter on the parent moves along when the label is
 * reparented.
 */
#include "toolkit/Label.h"

#include <QEvent>

Label::Label(QWidget* parent) : QLabel(parent) {
    setWordWrap(false);
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
    WatchParent();
}

void Label::WatchParent() {
    if (QWidget* parent = parentWidget())
        parent->installEventFilter(this);
}

void Label::FitToText() {
    if (size() != sizeHint())
        adjustSize();
}

bool Label::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::ParentAboutToChange:
        // parentWidget() still returns the old parent here; by ParentChange it is the new one.
        if (QWidget* parent = parentWidget())
            parent->removeEventFilter(this);
        break;
    case QEvent::ParentChange:
        WatchParent();
        FitToText();
        break;
    case QEvent::Show:
    case QEvent::StyleChange:
        FitToText();
        break;
    default:
        break;
    }
    return handled;
}

bool Label::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::LayoutRequest)
        FitToText();
    return QLabel::eventFilter(watched, event);
}
