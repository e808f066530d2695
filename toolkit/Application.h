#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <utility>

// The application object. Handlers are bound with Guarded, so their
// exceptions are shown where Qt calls them; notify catches whatever still
// reaches Qt's event loop, as a last resort, and shows the same error dialog,
// after which the program goes on (OK) or ends (Abort).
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

// Wraps an event handler for connecting to a signal: an exception from it is
// shown in the error dialog right where the signal calls it. Qt does not
// support exceptions unwinding through its event dispatch (they leak the
// event's data), so every handler of the program is bound through this.
template <typename Handler> auto Guarded(Handler handler) {
    return [handler = std::move(handler)] { RunGuarded(handler); };
}

// What Abort does: by default flush stdio and std::_Exit(0). Tests replace it;
// an empty function restores the default.
void SetProcessEnd(std::function<void()> end);
