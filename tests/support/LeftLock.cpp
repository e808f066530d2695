/*
 * Stages a lock left by a dead process, by forking a child and killing it, and reads the host
 * name.
 */
#include "support/LeftLock.h"

#include <QLockFile>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

pid_t LeaveLockOfKilledProcess(const std::string& path) {
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        QLockFile lock(QString::fromStdString(path));
        if (!lock.tryLock(0))
            _exit(1);
        raise(SIGKILL); // the lock file stays, as after a crash
        _exit(2);
    }
    int status = 0;
    // Waiting also reaps the child, so its id is free again; a child that could not lock exits
    // normally and ends in the throw.
    if (waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        throw std::runtime_error("the child holding the lock did not die by SIGKILL");
    return child;
}

std::string HostName() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}
