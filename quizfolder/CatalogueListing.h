#pragma once

#include "quiz/Fruits.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizfolder {

// Where and why the quiz rejects a catalogue line: the column (of the trimmed
// line, counting characters from 1) whose conversion failed, and the reader's
// message.
struct Rejection {
    std::size_t column = 0;
    std::string message;
};

enum class LineKind {
    Blank,   // empty after trimming: skipped, not counted
    Entry,   // one of the first 50 entries: parsed into the table
    Ignored, // after the 50th entry: read but not parsed
};

// One line of the catalogue file as the quiz's reader saw it.
struct ListedLine {
    int number = 0;         // counting from 1
    std::size_t offset = 0; // of the text in the file's bytes
    std::string text;       // without its line end
    std::string ending;     // "\r\n", "\n", "\r", or "" at the end of the file
    std::size_t trimStart = 0;
    std::size_t trimLength = 0;
    LineKind kind = LineKind::Blank;
    int entry = -1; // table index of an Entry line
    std::optional<Rejection> rejection;

    std::string_view Trimmed() const {
        return std::string_view(text).substr(trimStart, trimLength);
    }
    // The column in the file line (characters from 1) of a column of the
    // trimmed line: what an editor jumps to.
    std::size_t FileColumn(std::size_t trimmedColumn) const;
};

// The catalogue file read line by line with the quiz's reader. Unlike the quiz,
// reading goes on after a rejected line, so every line is looked at; the entry
// of a rejected line keeps what the reader had set before the failure.
struct CatalogueListing {
    std::string bytes;
    std::vector<ListedLine> lines;
    TFruits fruits{};
    int entries = 0;                          // lines that fill a table slot (at most 50)
    std::size_t readEnd = 0;                  // where reading stopped: a Ctrl-Z byte, or the end
    std::optional<std::size_t> firstRejected; // index into `lines`

    const ListedLine* LineOfEntry(int entry) const;
    const ListedLine* LastEntryLine() const;
};

// Reads the catalogue file at `path`. Throws errors::Error (NotFound or
// Unreadable) whose message is the German reason alone, when it cannot be
// opened or read.
CatalogueListing ReadCatalogueListing(const std::string& path);

// Reads a catalogue from `in`, e.g. a changed one before it is written.
CatalogueListing ReadCatalogueListing(std::istream& in);

} // namespace quizfolder
