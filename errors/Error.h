#pragma once

#include <stdexcept>
#include <string>

namespace errors {

// What kind of failure an Error is, for a program that acts on it (an exit
// code, opening a quiz only to be looked at) rather than only showing it.
enum class Kind {
    Refused,    // the request breaks a rule of the quiz; nothing was changed
    NotFound,   // a file or folder the request needs is not there
    Unreadable, // a file cannot be read, or is not what it should be
    NotWritten, // the disk refused a write; nothing was changed
    Busy,       // another program is changing the quiz
};

// The one error the quiz-folder library, the pictures and the editor's
// document raise: a German message that says what happened and, where there
// is one, what to do. Programs catch it at their edges and show the message.
class Error : public std::runtime_error {
public:
    Error(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace errors
