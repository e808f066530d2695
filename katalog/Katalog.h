#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace katalog {

// The whole program on its arguments (without the program's name): reports go
// to `out`, refusals and usage errors to `err`. Returns an ExitCode. Never
// throws: whatever goes wrong ends in a German message and ExitFailed.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The last handler: call inside a catch block. Tells `err` in German what the
// exception in flight was and returns ExitFailed.
int ReportUnexpected(std::ostream& err) noexcept;

} // namespace katalog
