#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// The application object. No exception ever leaves an event handler into Qt's
// event loop: notify catches it and shows the error dialog, after which the
// program goes on (OK) or ends (Abort).
//
// main must call qputenv("QT_ENABLE_HIGHDPI_SCALING", "0") before creating it:
// the window scales itself to the screen's density (DensityScaling.h), and Qt
// must not scale it a second time.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The error dialog's text: `message` with a full stop added when it is
// non-empty and does not end in one, an empty line, and the OK/Abort prompt.
// Lines are broken with "\n".
QString ErrorDialogText(const QString& message);

// The modal error dialog: critical icon, the application name as title,
// ErrorDialogText(message), buttons "&OK" (default, also Escape and the close
// box: returns) and "Abort" (ends the process at once with exit code 0).
void ShowErrorDialog(const QString& message);

// Runs `step`; an exception from it is shown in the error dialog. For code
// outside the event loop, such as the main window's creation handler.
void RunGuarded(const std::function<void()>& step);

// What Abort does: by default flush stdio and std::_Exit(0). Tests replace it;
// an empty function restores the default.
void SetProcessEnd(std::function<void()> end);
