#pragma once

#include "katalog/CommandLine.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace katalog {

// The tool's command line, declared once: the parser, the usage lines and
// --help are all made from these two tables. Options are named by OptionId,
// so a command cannot ask for an option the table does not declare.

inline constexpr std::string_view Program = "lumivora-katalog";

enum class OptionId {
    Quiet,
    Folder,
    LooksLike,
    OtherNames,
    Move,
    Picture,
    Whole,
    Turn,
    Remove,
    ComputerVoice,
    Help,
    Version
};

struct OptionSpec {
    OptionId id;
    std::vector<std::string> names; // without dashes; one letter is a short option
    std::string valueName;          // empty: a switch
    std::string description;
};

struct ArgumentSpec {
    std::string name;
    bool optional = false;
};

// One option a command takes, or two that exclude each other ("--wie | --auch").
struct OptionChoice {
    OptionChoice(OptionId only) : option(only) {}
    OptionChoice(OptionId one, OptionId other) : option(one), orElse(other) {}
    OptionId option;
    std::optional<OptionId> orElse;
};

struct Call; // a command's arguments and options, as given

struct CommandSpec {
    std::string name;
    std::string alias;
    std::vector<ArgumentSpec> arguments;
    std::vector<OptionChoice> options;
    std::string description;
    // Fills the command's request from the call; throws UsageError.
    Command (*read)(const Call& call);
};

// Every option, in the order of OptionId.
const std::vector<OptionSpec>& Options();
const std::vector<CommandSpec>& Commands();

const OptionSpec& Option(OptionId id);
// The command named `name` or by its alias; nullptr when there is none.
const CommandSpec* FindCommand(std::string_view name);
bool Allows(const CommandSpec& command, OptionId option);

// The name an option is shown by in messages: its longest, "--ordner".
std::string ShownName(OptionId option);
std::string Dashed(const std::string& name); // "-q", "--leise"
std::string Synopsis(const CommandSpec& command);

// What the parser found for a command: its operands, and each option given
// with its values (a switch has one empty value per time it was given).
struct Call {
    const CommandSpec* command = nullptr;
    std::vector<std::string> operands;
    std::map<OptionId, std::vector<std::string>> options;

    // The operand at `index`, or "" when it was left out.
    std::string Operand(std::size_t index) const;
    bool IsSet(OptionId option) const;
    // The option's value; throws UsageError when it was given twice.
    std::optional<std::string> Value(OptionId option) const;
};

// Said with every wrong number of arguments, and in --help.
extern const std::string QuotesHint;

} // namespace katalog
