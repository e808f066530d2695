/*
 * Turns exceptions into a modal error dialog from which the user can go on or end the process.
 * RunGuarded and notify catch, reduce the exception to a message and hand it to ShowErrorDialog,
 * which acts on the button chosen. What Abort runs is one function object shared by the whole
 * process, replaced through SetProcessEnd.
 */
#include "toolkit/Application.h"

#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace {

void EndProcessNow() {
    // _Exit runs no destructors or atexit handlers and need not flush stdio, so buffered output is
    // written first.
    std::fflush(nullptr);
    std::_Exit(0);
}

std::function<void()>& ProcessEnd() {
    static std::function<void()> end = EndProcessNow;
    return end;
}

QString MessageOf(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

const QString UnknownErrorMessage = QStringLiteral("Unknown error");

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

// Handlers catch their own exceptions (Guarded); this only keeps one that
// slipped through from ending the program unreported.
bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorDialog(MessageOf(error));
    } catch (...) {
        ShowErrorDialog(UnknownErrorMessage);
    }
    // Reached once the dialog returns; the event counts as not handled.
    return false;
}

QString ErrorDialogText(const QString& message) {
    QString text = message;
    // "Disk full" becomes "Disk full."; an empty message stays empty.
    if (!text.isEmpty() && !text.endsWith(u'.')) {
        text += u'.';
    }
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                 "Press Abort to kill the program.");
}

void ShowErrorDialog(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    ErrorDialogText(message), QMessageBox::NoButton);
    // Keeps markup in an exception's message from being rendered.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    QPushButton* abort = box.addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    if (box.clickedButton() == abort) {
        ProcessEnd()();
    }
}

void RunGuarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        ShowErrorDialog(MessageOf(error));
    } catch (...) {
        ShowErrorDialog(UnknownErrorMessage);
    }
}

void SetProcessEnd(std::function<void()> end) {
    // Calling an empty std::function would throw from Abort, so empty becomes the default.
    ProcessEnd() = end ? std::move(end) : std::function<void()>(EndProcessNow);
}
