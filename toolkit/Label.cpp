#include "toolkit/Label.h"

#include <QEvent>

Label::Label(QWidget* parent) : QLabel(parent) {
    setWordWrap(false);
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
}

void Label::setText(const QString& text) {
    QLabel::setText(text);
    adjustSize();
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        adjustSize();
    }
}
