#pragma once

#include <algorithm>
#include <string>

// A catalogue line as a parent types it: the name padded to 15 characters
// (not bytes, so an umlaut counts once), the picture count in column 16, the
// group in 18, then the extras; no line end. Written out here rather than
// taken from the catalogue tool, whose writing the tests check.
inline std::string EntryLine(const std::string& name, int pictures, int group,
                             const std::string& extras = "") {
    const auto characters =
        std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; });
    std::string line = name;
    if (characters < 15)
        line += std::string(static_cast<std::size_t>(15 - characters), ' ');
    line += std::to_string(pictures) + " " + std::to_string(group);
    if (!extras.empty())
        line += " " + extras;
    return line;
}
