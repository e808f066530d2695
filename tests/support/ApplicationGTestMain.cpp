// Entry of the window tests: the program's own application object, so an
// exception from a handler reaches its error dialog as in the program.
#include "toolkit/Application.h"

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
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
