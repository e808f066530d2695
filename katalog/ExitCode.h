#pragma once

namespace katalog {

// The tool's exit codes, the same for every command.
enum ExitCode : int {
    ExitOk = 0,     // done; for pruefen: the quiz runs without errors
    ExitFailed = 1, // errors found, or nothing was changed
    ExitUsage = 2,  // a call the tool does not understand
};

} // namespace katalog
