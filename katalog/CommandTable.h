#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace katalog {

// The tool's command line, declared once: the parser, the usage lines and
// --help are all made from these two tables.

inline constexpr std::string_view Program = "lumivora-katalog";

struct OptionSpec {
    std::vector<std::string> names; // without dashes; one letter is a short option
    std::string valueName;          // empty: a switch
    std::string description;
};

struct ArgumentSpec {
    std::string name;
    bool optional = false;
};

struct CommandSpec {
    std::string name;
    std::string alias;
    std::vector<ArgumentSpec> arguments;
    std::vector<std::string> options; // each option's first name; "wie|auch": one of the two
    std::string description;
};

const std::vector<OptionSpec>& Options();
const std::vector<CommandSpec>& Commands();

// The option one of whose names is `name`; it must be declared.
const OptionSpec& Option(std::string_view name);
// The command named `name` or by its alias; nullptr when there is none.
const CommandSpec* FindCommand(std::string_view name);
bool Allows(const CommandSpec& command, const std::string& option);

std::string Dashed(const std::string& name); // "-q", "--leise"
std::string Synopsis(const CommandSpec& command);

// Said with every wrong number of arguments, and in --help.
extern const std::string QuotesHint;

} // namespace katalog
