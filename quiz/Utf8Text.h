#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text helpers for the quiz's UTF-8 texts. A character is one UTF-8 sequence:
// a lead byte 0xC0..0xDF with one continuation byte (0x80..0xBF), 0xE0..0xEF
// with two, 0xF0..0xF7 with three. Any other byte, and a lead byte without its
// full set of continuation bytes, is a character of its own, so broken text
// is still counted and cut exactly.
namespace utf8 {

// Number of bytes of the character that starts at `pos` (1 to 4).
std::size_t CharacterLength(std::string_view text, std::size_t pos);

// Number of characters in `text`.
std::size_t CharacterCount(std::string_view text);

// Characters `first` (counting from 1) to `first + count - 1`, fewer where the
// text ends earlier.
std::string_view Characters(std::string_view text, std::size_t first, std::size_t count);

// Characters from `first` (counting from 1) to the end.
std::string_view CharactersFrom(std::string_view text, std::size_t first);

// Whether the single character `ch` is blank: U+0000..U+0020, U+007F..U+009F,
// U+00A0, U+200E, U+200F, U+2007, U+2026 or U+FEFF. A stray byte is not.
bool IsBlank(std::string_view ch);

// Removes blank characters at both ends, from each end up to the first
// character that is not blank (a stray byte included). The result
// is a view into `text`, also when it is empty. Time is linear in the blanks
// removed; no memory is taken.
std::string_view Trim(std::string_view text);

// Unicode case mapping without language rules (umlauts follow, ß becomes SS in
// upper case and stays in lower case). Bytes that are not valid UTF-8 pass
// through unchanged.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

} // namespace utf8
