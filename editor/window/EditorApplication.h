#pragma once

#include <QApplication>
#include <QPointer>

namespace editor {

class EditorWindow;

// The editor's application object. Its last handler catches what a handler
// let slip through to Qt's event loop, which would otherwise end the program
// with the parent's edits: it says so in German and offers to save the open
// quiz into a new folder.
class EditorApplication : public QApplication {
public:
    EditorApplication(int& argc, char** argv);
    // The window whose quiz is offered for saving.
    void Watch(EditorWindow* window) { window_ = window; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QPointer<EditorWindow> window_;
    bool reporting_ = false;
};

} // namespace editor
