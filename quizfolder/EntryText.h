#pragma once

#include "quiz/CatalogueRules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Catalogue text as the tool writes and shows it; the columns are those of
// quiz/CatalogueRules.h.
namespace quizfolder {

// The text of a catalogue line for these values; `extras` is "" (none),
// "*Name" or "Name[,Name]". The name has at most NameColumns characters.
std::string FormatEntry(std::string_view name, int pictures, int group, std::string_view extras);

// The index (counting characters from 0) of the first character of `text`
// that is not valid UTF-8, if any.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// `text` as it can be printed: bytes that are not valid UTF-8 as "\xFC",
// control characters such as the tab as "\t" or "\x1A", and those of
// U+0080..U+009F by their bytes, "\xC2\x9B".
std::string Printable(std::string_view text);

// Printable(text) between German quotation marks.
std::string Quoted(std::string_view text);

} // namespace quizfolder
