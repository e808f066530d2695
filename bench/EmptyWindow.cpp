// The floor for any Qt Widgets program's start-up: one empty main window of a
// given size with a menu bar of three menus, shown the way lumivora shows its
// own. Usage: lumivora_empty_window [WIDTH HEIGHT]
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumivora für Kinder"));
    for (const char* title : {"Quiz", "Einstellungen", "Hilfe"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    const QStringList args = QApplication::arguments();
    window.resize(args.size() > 2 ? args[1].toInt() : 1021,
                  args.size() > 2 ? args[2].toInt() : 735);
    window.move(208, 59);
    window.show();
    return app.exec();
}
