// Entry of the window tests: the program's own application object, so an
// exception from a handler reaches its error dialog as in the program. The
// editor's tests of its last handler build this with the editor's object.
#ifdef LUMIVORA_EDITOR_APPLICATION
#include "editor/window/EditorApplication.h"
using TestApplication = editor::EditorApplication;
#else
#include "toolkit/Application.h"
using TestApplication = Application;
#endif

#include <QByteArray>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The test screen ("NAME=value NAME=value" from the build), unless the run
    // asks for another, e.g. a test at another density.
    for (const QByteArray& setting : QByteArray(LUMIVORA_TEST_ENVIRONMENT).split(' ')) {
        const qsizetype equals = setting.indexOf('=');
        const QByteArray name = setting.left(equals);
        if (equals > 0 && qEnvironmentVariableIsEmpty(name.constData()))
            qputenv(name.constData(), setting.mid(equals + 1));
    }
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
