#pragma once

#include <QLabel>

// A label that sizes itself to its text: one line, never wrapped or elided,
// growing to the right from its top-left corner; transparent background.
//
// QLabel::setText is not virtual and tells the label itself nothing, but it
// asks the parent to lay its children out again (a posted LayoutRequest).
// The label listens for that on its parent, so every change of text is
// measured however it is made: through a Label, a QLabel pointer or the
// "text" property. The request is handled before the next paint; a label
// that is hidden, or whose window is not shown yet, measures when it shows.
// A new font reaches the label the same way, so a window that sets its fonts
// more than once before it shows (design size, then scaled) measures only
// the last. Style changes are measured at once.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchParent();
    void FitToText();
};
