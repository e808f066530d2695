/*
 * Answers modal message boxes from inside the event loop they block in. A timer tick finds the
 * active box, copies what it shows into a record, then hands the box to the answer given at
 * construction. The factories at the end build such answers: pressing a button by its text,
 * sending Escape or closing.
 */
#include "support/ModalDialogProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

ModalDialogProbe::ModalDialogProbe(Answer answer, int intervalMs) : answer_(std::move(answer)) {
    connect(&timer_, &QTimer::timeout, this, &ModalDialogProbe::Poll);
    timer_.start(intervalMs);
}

void ModalDialogProbe::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    SeenDialog seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
        seen.buttons << button->text();
        seen.roles.push_back(box->buttonRole(button));
    }
    if (box->defaultButton() != nullptr) {
        seen.defaultButton = box->defaultButton()->text();
    }
    if (box->escapeButton() != nullptr) {
        seen.escapeButton = box->escapeButton()->text();
    }
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.textImage = label->grab().toImage();
    }
    // Recorded before answering, because the answer may close the box. A box that the answer
    // leaves open is recorded again at the next tick.
    seen_.push_back(seen);
    answer_(*box);
}

ModalDialogProbe::Answer ModalDialogProbe::Press(const QString& buttonText) {
    // The text is captured by value, as the answer outlives the argument.
    return [buttonText](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        box.done(0); // not there: the test fails on what it saw, but must not hang
    };
}

ModalDialogProbe::Answer ModalDialogProbe::PressEscape() {
    return [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
}

ModalDialogProbe::Answer ModalDialogProbe::CloseBox() {
    return [](QMessageBox& box) { box.close(); };
}
