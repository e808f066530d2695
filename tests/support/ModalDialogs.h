#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a modal message box showed before the test closed it.
struct SeenDialog {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Closes every modal message box that opens while it lives by clicking the
// button with the given text, and remembers what each box showed.
class ModalDialogCloser {
public:
    explicit ModalDialogCloser(QString button = QStringLiteral("&OK"))
        : button_(std::move(button)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    const std::vector<SeenDialog>& Seen() const { return seen_; }

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->isHidden())
            return;
        SeenDialog dialog{box->windowTitle(), box->text(), box->icon(), {}};
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            dialog.buttons << button->text();
            if (button->text() == button_)
                target = button;
        }
        seen_.push_back(dialog);
        if (target)
            target->click();
        else
            box->close();
    }

    QString button_;
    QTimer timer_;
    std::vector<SeenDialog> seen_;
};
