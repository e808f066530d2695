// Lumivora – Eigenes Quiz: the editor for parents' own quizzes.
#include "app/MainIcon.h"
#include "editor/window/EditorApplication.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/GermanQt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLoggingCategory>
#include <cstdio>

namespace {

// Qt's help says "Usage", "Options" and "Arguments" in English unless its
// translations are installed, which a desktop need not have: they are said
// in German here, and the program by its name rather than its path.
QString GermanHelp(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    text.remove(0, text.indexOf(u'\n'));
    text.prepend(QStringLiteral("Aufruf: lumivora-editor [OPTIONEN] [ORDNER | DATEI]"));
    text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nOptionen:\n"));
    text.replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\nArgumente:\n"));
    return text;
}

// "-x" or "--xyz", as the user typed it.
QString Dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

int main(int argc, char* argv[]) {
    // Catches what a handler let slip through, so no edit is lost to it.
    editor::EditorApplication app(argc, argv);
    editor::UseGermanQt(app);
    // A photo that cannot be read is explained in German; Qt's own warnings
    // about it would only repeat it in English on the terminal.
    QLoggingCategory::setFilterRules("qt.gui.imageio*=false");
    QApplication::setApplicationName(QStringLiteral("lumivora-editor"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVORA_VERSION));
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMIVORA_EDITOR_ID));
    QApplication::setWindowIcon(MainIcon());

    // --help and --version answer on the terminal before any window opens.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lumivora – Eigenes Quiz: eigene Bilderquiz aus Fotos zusammenstellen."));
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Diese Hilfe zeigen.")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("version"), QStringLiteral("Die Version zeigen.")));
    parser.addPositionalArgument(QStringLiteral("ORDNER"),
                                 QStringLiteral("Den Quiz-Ordner gleich öffnen (der Ordner, der "
                                                "den Ordner data enthält)."),
                                 QStringLiteral("[ORDNER | DATEI]"));
    parser.addPositionalArgument(QStringLiteral("DATEI"),
                                 QStringLiteral("Ein weitergegebenes Quiz (.lumivora) übernehmen "
                                                "und öffnen."));
    // parse(), not process(): its complaints would be English.
    const bool parsed = parser.parse(QApplication::arguments());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qUtf8Printable(GermanHelp(parser)), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    const QStringList folders = parser.positionalArguments();
    if (!parsed || folders.size() > 1) {
        const QString reason = !parser.unknownOptionNames().isEmpty()
                                   ? QStringLiteral("unbekannte Option „%1“")
                                         .arg(Dashed(parser.unknownOptionNames().front()))
                                   : QStringLiteral("bitte höchstens einen ORDNER oder eine "
                                                    "DATEI angeben");
        std::fprintf(stderr, "lumivora-editor: %s\nMehr: lumivora-editor --help\n",
                     qUtf8Printable(reason));
        return 2;
    }

    editor::EditorWindow window;
    app.Watch(&window);
    window.show();
    if (!folders.isEmpty())
        window.OpenGiven(folders.front());
    return app.exec();
}
