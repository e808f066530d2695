#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The fixed columns of a catalogue line, counted in characters of the trimmed
// line: the name in 1 to 15, the picture count in 16, the group in 18 and
// the extras (other names or a looks-like link) from 20 on.
namespace katalog {

inline constexpr std::size_t NameColumns = 15;
inline constexpr std::size_t PicturesColumn = 16;
inline constexpr std::size_t GroupColumn = 18;
inline constexpr std::size_t ExtrasColumn = 20;

// The text of a catalogue line for these values; `extras` is "" (none),
// "*Name" or "Name[,Name]". The name has at most 15 characters.
std::string FormatEntry(std::string_view name, int pictures, int group, std::string_view extras);

// The index (counting characters from 0) of the first character of `text`
// that is not valid UTF-8, if any.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// `text` as it can be printed: bytes that are not valid UTF-8 as "\xFC",
// control characters such as the tab as "\t" or "\x1A".
std::string Printable(std::string_view text);

// Printable(text) between German quotation marks.
std::string Quoted(std::string_view text);

} // namespace katalog
