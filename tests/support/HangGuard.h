#pragma once

#include <csignal>
#include <unistd.h>

// Ends the test program with a message when what it guards has not returned
// after `seconds`: a FIFO opened for reading waits for a writer forever, and
// a test that meets one should fail at once, not hold the run until ctest's
// timeout. Meant for steps that take milliseconds; the limit only stops a hang.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds = 30) {
        std::signal(SIGALRM, [](int) {
            static const char message[] =
                "\nHangGuard: the test hung (a FIFO opened for reading?)\n";
            [[maybe_unused]] const ssize_t written =
                ::write(STDERR_FILENO, message, sizeof message - 1);
            _exit(124);
        });
        ::alarm(seconds);
    }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};
