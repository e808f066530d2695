/*
 * Wraps Qt's event delivery in a catch-all, so that an exception from a handler becomes a message
 * and the event loop runs on. The flag reporting_ covers the time of that message, when further
 * events can fail in notify too.
 */
#include "editor/window/EditorApplication.h"

#include "editor/window/EditorWindow.h"
#include "editor/window/RescueSave.h"

#include <cstdio>

namespace editor {

EditorApplication::EditorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // One message at a time: a failure while it is shown is only noted.
        if (reporting_) {
            std::fputs("lumivora-editor: noch ein unerwarteter Fehler\n", stderr);
            return false;
        }
        reporting_ = true;
        try {
            // window_ is a QPointer: a window already destroyed reads as null, and no document is
            // passed.
            ReportUnexpectedError(window_, window_ ? window_->Document() : nullptr);
        } catch (...) {
            std::fputs("lumivora-editor: unerwarteter Fehler beim Melden eines Fehlers\n", stderr);
        }
        reporting_ = false;
    }
    return false;
}

} // namespace editor
