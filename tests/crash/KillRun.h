#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crash {

// A program to start: its arguments (the first is the program), variables to
// set in its environment ("NAME=value"), the folders whose changes count as
// its writing, and the file that takes its output.
struct Launch {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::vector<std::filesystem::path> watched;
    // Names in those folders whose change is not yet the writing: the
    // program's bookkeeping (a probe of the disk, a lock).
    std::vector<std::string> notWriting;
    std::filesystem::path output;
};

// When to kill: `delay` microseconds after the start, or after the first
// change in a watched folder.
struct KillTime {
    bool afterFirstWrite = false;
    long delay = 0;
};

struct RunResult {
    bool killed = false;     // by the SIGKILL; else it ended by itself
    int exitCode = -1;       // when it ended by itself
    long total = 0;          // microseconds from the start to its end
    long firstWrite = -1;    // microseconds from the start to the first change, -1 for none seen
    std::string firstChange; // the file it changed first, and how (inotify's mask)
};

// Starts the program and, given `kill`, sends it SIGKILL then (unless it ended
// before). Returns once it has ended. Throws std::runtime_error when it cannot
// be started or watched.
RunResult Run(const Launch& launch, const std::optional<KillTime>& kill);

} // namespace crash
