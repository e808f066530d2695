// Lumivora – Eigenes Quiz: the editor for parents' own quizzes.
#include "app/MainIcon.h"
#include "editor/window/EditorWindow.h"

#include <QApplication>
#include <QLoggingCategory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A photo that cannot be read is explained in German; Qt's own warnings
    // about it would only repeat it in English on the terminal.
    QLoggingCategory::setFilterRules("qt.gui.imageio*=false");
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMIVORA_EDITOR_ID));
    QApplication::setWindowIcon(MainIcon());
    editor::EditorWindow window;
    window.show();
    // lumivora-editor ORDNER opens that quiz at once.
    if (const QStringList args = QApplication::arguments(); args.size() > 1)
        window.OpenQuiz(args.at(1));
    return app.exec();
}
