#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

// Splits the catalogue's bytes into lines. A line ends at CR LF, LF or a lone
// CR; the last line needs no line end. A Ctrl-Z byte ends the file: the text
// before it on its line is the last line. Reads in chunks, so memory stays
// bounded by the longest line kept. A bad stream throws EInOutError.
class CatalogueLines {
public:
    explicit CatalogueLines(std::istream& in);

    // Reads the next line without its line end; false when the file has ended.
    bool Next(std::string& line);

    // Reads on to the end of the file without keeping any text.
    void SkipRest();

private:
    bool Available(); // a byte is waiting, after refilling when needed

    std::istream& in_;
    std::unique_ptr<char[]> chunk_; // ChunkSize bytes
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    bool afterCr_ = false; // an LF right here still belongs to the last line end
};
