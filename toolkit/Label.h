#pragma once

#include <QLabel>

// A label that sizes itself to its text: one line, never wrapped or elided,
// growing to the right from its top-left corner; transparent background.
// It re-measures when its text changes through setText or SetCaption (both
// called on a Label; QLabel::setText through a QLabel pointer does not reach
// it) and whenever its font changes.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    // Hides QLabel::setText so that code generated for the window (and every
    // call on a Label) re-measures as well.
    void setText(const QString& text);
    void SetCaption(const QString& text) { setText(text); }

protected:
    void changeEvent(QEvent* event) override;
};
