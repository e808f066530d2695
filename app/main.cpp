// Lumivora: a picture quiz for young children.
#include "app/MainIcon.h"
#include "toolkit/Application.h"
#include "window/TfLumivora.h"

int main(int argc, char* argv[]) {
    // The window scales itself to the screen's density; Qt must not scale it again.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMIVORA_APP_ID));
    Application app(argc, argv);
    app.setWindowIcon(MainIcon());
    TfLumivora window;
    window.show();
    app.exec();
    return 0;
}
