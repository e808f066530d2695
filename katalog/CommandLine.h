#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace katalog {

// A call the program cannot understand: wrong command, option or argument count.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CheckCommand {
    std::string directory = "."; // the directory below which data/obst.txt lies
    bool quiet = false;          // summary only
};

// What the new picture says about the fruit's extras: looks like another fruit
// (--wie) or is also asked by one or two other names (--auch).
struct AddCommand {
    std::string photo;
    std::string name;
    std::string group;
    std::optional<std::string> looksLike;
    std::optional<std::string> otherNames;
};

struct HelpCommand {};

using Command = std::variant<HelpCommand, CheckCommand, AddCommand>;

// Reads the program's arguments (without the program name). Throws UsageError.
Command ParseCommandLine(const std::vector<std::string>& args);

// The German --help text.
std::string HelpText();

} // namespace katalog
