#pragma once

#include "quiz/Fruits.h"
#include "quizfolder/CatalogueListing.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quizfolder {

// One change of a catalogue: bytes [offset, offset + length) of the file
// replaced by `text`. Everything else of the file keeps its bytes: other
// lines, blank lines, line ends, a byte-order mark.
struct LineEdit {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string text;
    int lineNumber = 0; // of the changed or new line, counting from 1
    std::string line;   // that line's new text, trimmed, without line end

    std::string AppliedTo(std::string bytes) const;
};

// A whole new entry in the place of an existing line's text; the blanks
// around it and its line end stay.
LineEdit ReplaceLine(const ListedLine& line, std::string_view entry);

// An existing line with a new picture count and group, and new extras when
// `extras` holds some; the name and the unread columns 17 and 19 keep their
// bytes. "" removes the extras, and with them column 19: the line then ends
// at the group.
LineEdit UpdateLine(const ListedLine& line, int pictures, int group,
                    const std::optional<std::string>& extras);

// A new line after the last entry (or after everything read when there is
// none), with the line end the file uses already (LF for a new file).
LineEdit InsertLine(const CatalogueListing& listing, std::string_view entry);

// Whether the changed catalogue `after` reads with the quiz's reader as
// intended: entry `entry` as `expected`, every other entry as in `before`, and
// no line rejected.
bool ReadsAsIntended(const CatalogueListing& before, const std::string& after, int entry,
                     const TFruit& expected);

} // namespace quizfolder
