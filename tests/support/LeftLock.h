#pragma once

#include <string>
#include <sys/types.h>

// Leaves a lock file at `path` as a program does that is killed while it holds
// it: QLockFile takes it in a child process, which is then killed with
// SIGKILL. Returns the child's process id, which no process has any more.
pid_t LeaveLockOfKilledProcess(const std::string& path);

// This computer's name, as a lock file records it.
std::string HostName();
