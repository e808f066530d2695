#pragma once

#include "katalog/CommandLine.h"

#include <ostream>

namespace katalog {

// The check command: prints one line per problem, "path:line:column: text",
// then a summary. Returns the exit code: 0 when the quiz runs without an
// error, 1 when it does not.
int RunCheck(const CheckCommand& command, std::ostream& out);

} // namespace katalog
