#pragma once

#include <string>

namespace quizfolder {

// A count with its noun in German: the singular for exactly one, the plural
// for every other number, none included ("0 Früchte", "1 Frucht", "2 Früchte").
inline std::string Count(long long n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace quizfolder
