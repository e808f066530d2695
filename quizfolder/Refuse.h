#pragma once

#include "errors/Error.h"

#include <string>

namespace quizfolder {

// A plan's refusal: the request breaks a rule of the quiz, nothing is changed.
[[noreturn]] inline void Refuse(const std::string& message) {
    throw errors::Error(errors::Kind::Refused, message);
}

} // namespace quizfolder
