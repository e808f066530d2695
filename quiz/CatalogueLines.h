#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The catalogue's bytes a piece at a time: each call gives the next piece,
// valid until the following call, and an empty piece at the end of the file.
// A failing read throws EInOutError.
using CatalogueSource = std::function<std::string_view()>;

// Splits the catalogue's bytes into lines. A line ends at CR LF, LF or a lone
// CR; the last line needs no line end. A Ctrl-Z byte ends the file: the text
// before it on its line is the last line. Asks for the next piece only when
// the last one is used up, so memory stays bounded by the longest line kept,
// and the lines that arrived before a read error are read before it.
class CatalogueLines {
public:
    explicit CatalogueLines(const CatalogueSource& source) : source_(source) {}

    // Reads the next line without its line end; false when the file has ended.
    bool Next(std::string& line);

    // Reads on to the end of the file without keeping any text.
    void SkipRest();

private:
    bool Available(); // a byte is waiting, after asking for a piece when needed

    const CatalogueSource& source_;
    std::string_view piece_;
    std::size_t pos_ = 0;
    bool ended_ = false;
    bool afterCr_ = false; // an LF right here still belongs to the last line end
};
