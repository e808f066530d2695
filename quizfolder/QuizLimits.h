#pragma once

#include "quiz/Fruits.h"

#include <optional>
#include <string>

namespace quizfolder {

// What an edit of the catalogue must not break: every quiz group keeps as many
// fruits as its quiz asks, and every fruit of a group keeps eight others that
// may be shown beside it. Compares the table before and after the edit and
// names, in German, the first limit that held before and fails after; limits
// that already failed before are the check's business, not the edit's. The
// caller adds what to do, as it knows what the edit changed.
std::optional<std::string> NewlyBrokenLimit(const TFruits& before, const TFruits& after);

} // namespace quizfolder
