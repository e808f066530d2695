#pragma once

#include <cstdint>
#include <string>

// A score cell text: for values 0..999 five characters, right-aligned; with a
// one-character suffix the suffix takes the last place ("  15" + "%"). Takes
// 64 bits so that a difference or rating of any two counts is written exactly.
std::string PadNumber(std::int64_t value, const std::string& suffix);
