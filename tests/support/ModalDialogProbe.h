#pragma once

#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

// What a test saw of a message box.
struct SeenDialog {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;                        // texts, in the order added
    std::vector<QMessageBox::ButtonRole> roles; // same order
    QString defaultButton;
    QString escapeButton;
    QImage textImage; // the text as drawn
};

// Watches for modal message boxes while alive (a timer, every 10 ms unless
// given, polls QApplication::activeModalWidget()); records each one and
// answers it. A test that opens many boxes may poll every 0 ms, so that each
// is answered at once.
class ModalDialogProbe : public QObject {
public:
    using Answer = std::function<void(QMessageBox&)>;
    explicit ModalDialogProbe(Answer answer, int intervalMs = 10);

    const std::vector<SeenDialog>& seen() const { return seen_; }

    // Ready-made answers.
    static Answer Press(const QString& buttonText);
    static Answer PressEscape();
    static Answer CloseBox();

private:
    void Poll();

    Answer answer_;
    QTimer timer_;
    std::vector<SeenDialog> seen_;
};
