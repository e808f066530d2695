#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace katalog {

// The whole program on its arguments (without the program's name): reports go
// to `out`, refusals and usage errors to `err`. Returns the exit code: 0 done
// and the quiz runs, 1 errors found or nothing changed, 2 a wrong call.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace katalog
