#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <functional>

// Runs the event loop until `done` holds, as a window test waits for work
// done off the window's thread; false after `milliseconds`.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}
