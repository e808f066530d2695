#pragma once

// The catalogue reader on any source of bytes: the quiz reads data/obst.txt
// through it (ReadFruits), and a checking tool can follow it line by line to
// report problems exactly as the quiz meets them.

#include "quiz/CatalogueLines.h"
#include "errors/Exceptions.h"
#include "quiz/Fruits.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// What the reader does with a line.
enum class CatalogueLineUse {
    Entry,   // parsed into the table entry `entry`
    Blank,   // empty after trimming: skipped, not counted
    Ignored, // not blank, but the table is already full: neither parsed nor stored
};

// One line as the reader meets it. The views are valid only during the call
// to the observer.
struct CatalogueLine {
    std::size_t number = 0;   // in the file, from 1; blank lines count
    std::string_view text;    // the line's bytes without the line end
    std::string_view trimmed; // `text` without blank characters at both ends;
                              // always a view into `text` (empty ones too)
    CatalogueLineUse use = CatalogueLineUse::Blank;
    std::size_t entry = 0; // the table index filled, for Entry only
};

using CatalogueLineObserver = std::function<void(const CatalogueLine&)>;

// Reads a catalogue from `source` into `table`, exactly as ReadFruits reads the
// file: first the texts of all entries are emptied; entry k gets the (k + 1)-th
// line that is not blank; entries no line fills keep their numbers; lines after
// the 50th entry are not parsed. `onLine`, when given, is called for every line
// before it is parsed, so when parsing fails it has already seen the failing
// line. Without an observer the lines after the 50th entry are only scanned for
// the end of the file.
// Throws EColumnConvertError (an EConvertError) for a line whose picture count
// or group is not a digit, with the entries before it filled; EInOutError when
// `source` fails; and whatever `onLine` throws.
void ReadCatalogue(const CatalogueSource& source, TFruits& table,
                   const CatalogueLineObserver& onLine = {});

// The same for a catalogue held in memory.
void ReadCatalogue(std::string_view bytes, TFruits& table,
                   const CatalogueLineObserver& onLine = {});

// Parses one trimmed, non-blank catalogue line into `fruit`. The texts are set
// before the numbers, so on failure `fruit` keeps its texts, and its picture
// count when the group failed. Throws EColumnConvertError.
void ReadCatalogueEntry(std::string_view trimmed, TFruit& fruit);

// A column that must hold one decimal digit does not. what() is the platform's
// conversion message, "\"x\" is an invalid integer", quoting the column's text
// (empty when the line ends before it).
class EColumnConvertError : public EConvertError {
public:
    EColumnConvertError(const std::string& message, std::size_t column, std::size_t offset)
        : EConvertError(message), column_(column), offset_(offset) {}

    // The column, in characters from 1, of the trimmed line: 16 or 18.
    std::size_t Column() const { return column_; }

    // The byte offset of that column's character in the trimmed line; the
    // line's size in bytes when the line ends before the column.
    std::size_t Offset() const { return offset_; }

private:
    std::size_t column_;
    std::size_t offset_;
};
