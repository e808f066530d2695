#pragma once

#include "quiz/Fruits.h"

#include <functional>
#include <string>

namespace quizfolder {

// How a front end words what a plan refuses: the reason is the plan's and the
// same for every front end; what to do instead names the tool's commands and
// options or the editor's fields, so each front end finishes the message.
struct Advice {
    std::string longerName;   // a sentence after a name longer than the quiz reads
    std::string otherName;    // begins a message about one of the other names
    std::string tenthPicture; // a sentence after one picture too many
    // A new name that fruit `existing` of the catalogue has already.
    std::function<std::string(const std::string& existing, const std::string& wanted)> nameTaken;
    // A sentence after "`wanted` ist dieselbe Frucht wie `old` (...)."
    std::function<std::string(const std::string& old)> sameFruit;
    // An edit of entry `was` into `now` that breaks the limit `broken`.
    std::function<std::string(const std::string& broken, const TFruit& was, const TFruit& now)>
        limitOfEdit;
    // The replacement of `old` by `now` that breaks the limit `broken`.
    std::function<std::string(const std::string& broken, const TFruit& old, const TFruit& now)>
        limitOfReplace;
};

// The catalogue tool's words.
const Advice& ToolAdvice();

} // namespace quizfolder
