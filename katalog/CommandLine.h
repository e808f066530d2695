#pragma once

#include "quizfolder/FruitCommands.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace katalog {

// A call the program cannot understand: wrong command, option or argument
// count. `command` names the command it was meant for, when that is known, so
// that the usage shown is the one that helps.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message, std::string command = "")
        : std::runtime_error(message), command_(std::move(command)) {}
    const std::string& command() const { return command_; }

private:
    std::string command_;
};

// The folder of a quiz is the one holding data/; "." is the working folder.
struct CheckCommand {
    std::string directory = ".";
    bool quiet = false; // summary only
    bool operator==(const CheckCommand&) const = default;
};

struct CreateCommand {
    std::string folder;
    std::string title = "Mein Obstquiz"; // the menu entry's name
    bool operator==(const CreateCommand&) const = default;
};

// ton: a fruit's recorded name from a sound file, removed, or spoken by the
// computer voice.
struct SoundCommand {
    enum class Action { Take, Remove, ComputerVoice };
    std::string directory = ".";
    std::string name;
    std::string file; // the sound file, for Take
    Action action = Action::Take;
    bool operator==(const SoundCommand&) const = default;
};

using quizfolder::AddCommand;
using quizfolder::ReplaceCommand;

struct HelpCommand {
    bool operator==(const HelpCommand&) const = default;
};
struct VersionCommand {
    bool operator==(const VersionCommand&) const = default;
};

using Command = std::variant<HelpCommand, VersionCommand, CheckCommand, CreateCommand, AddCommand,
                             ReplaceCommand, SoundCommand>;

// Reads the program's arguments (without the program name). Throws UsageError.
Command ParseCommandLine(const std::vector<std::string>& args);

// The German --help text, the --version line, and the usage lines shown with
// a wrong call: of one command, or of all when `command` is empty or unknown.
std::string HelpText();
std::string VersionText();
std::string UsageText(const std::string& command = "");

} // namespace katalog
