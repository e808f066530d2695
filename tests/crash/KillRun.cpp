#include "KillRun.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crash {
namespace {

long Now() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000L + now.tv_nsec / 1000;
}

void SleepUntil(long micros) {
    timespec until{micros / 1000000L, (micros % 1000000L) * 1000};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// A change to a folder's names or files, not a read.
constexpr std::uint32_t WriteEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB;

class Watch {
public:
    explicit Watch(const std::vector<std::filesystem::path>& folders)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0)
            throw std::runtime_error("inotify_init1 failed");
        for (const auto& folder : folders)
            if (::inotify_add_watch(fd_, folder.c_str(), WriteEvents) < 0) {
                ::close(fd_);
                throw std::runtime_error("cannot watch " + folder.string());
            }
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    ~Watch() { ::close(fd_); }

    // Waits up to `timeoutMs` for a change; returns the name of the file
    // changed first and how (inotify's mask), or none. Names that begin with
    // one of `ignored` do not count.
    std::optional<std::string> Changed(int timeoutMs,
                                       const std::vector<std::string>& ignored) const {
        pollfd poll{fd_, POLLIN, 0};
        if (::poll(&poll, 1, timeoutMs) <= 0)
            return std::nullopt;
        alignas(inotify_event) char buffer[4096];
        const ssize_t size = ::read(fd_, buffer, sizeof buffer);
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const std::string name = event->len > 0 ? event->name : "";
            if (std::none_of(ignored.begin(), ignored.end(),
                             [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; }))
                return name + " (" + std::to_string(event->mask) + ")";
        }
        return std::nullopt;
    }

private:
    int fd_;
};

pid_t Start(const Launch& launch) {
    std::vector<char*> arguments;
    for (const std::string& argument : launch.arguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Below the harness, so that on a busy machine the harness's kill
        // comes while the program is still where it was seen.
        ::setpriority(PRIO_PROCESS, 0, 19);
        for (const std::string& variable : launch.environment)
            ::putenv(const_cast<char*>(variable.c_str()));
        const int out = ::open(launch.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execv(arguments[0], arguments.data());
        ::_exit(127);
    }
    return pid;
}

} // namespace

RunResult Run(const Launch& launch, const std::optional<KillTime>& kill) {
    RunResult result;
    const Watch watch(launch.watched);
    const long start = Now();
    const pid_t pid = Start(launch);
    int status = 0;
    bool ended = false;
    // Until the first change: the child is reaped here only when it ends
    // first, so the pid killed later is still its own.
    while (true) {
        if (Now() - start > 60L * 1000000L) { // hangs: the test's timeout would say less
            ::kill(pid, SIGKILL);
            break;
        }
        if (kill && !kill->afterFirstWrite && Now() >= start + kill->delay)
            break;
        const int waitMs = kill && !kill->afterFirstWrite
                               ? static_cast<int>((start + kill->delay - Now()) / 1000)
                               : 2;
        if (auto changed = watch.Changed(std::max(0, std::min(waitMs, 2)), launch.notWriting)) {
            result.firstWrite = Now() - start;
            result.firstChange = *changed;
            break;
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
    }
    if (kill && !ended) {
        SleepUntil(kill->afterFirstWrite ? start + result.firstWrite + kill->delay
                                         : start + kill->delay);
        ::kill(pid, SIGKILL);
    }
    if (!ended)
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    result.total = Now() - start;
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace crash
