#pragma once

#include <cstdint>
#include <string>

// A score cell text: for values 0..999 five characters, right-aligned; with a
// one-character suffix the suffix takes the last place ("  15" + "%").
std::string PadNumber(std::int32_t value, const std::string& suffix);
