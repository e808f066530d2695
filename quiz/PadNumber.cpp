/*
 * Builds a score cell by prepending blanks: 7 becomes four blanks and the digit, 100 gets two.
 */
#include "quiz/PadNumber.h"

std::string PadNumber(std::int64_t value, const std::string& suffix) {
    std::string text = " " + std::to_string(value);
    if (value < 10)
        text = "  " + text;
    else if (value < 100)
        text = " " + text;
    if (suffix.empty())
        return " " + text;
    return text + suffix;
}
