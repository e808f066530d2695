#include "quiz/CatalogueLines.h"

#include "toolkit/Exceptions.h"

#include <cstring>

namespace {

// Small enough to be cheap for a catalogue of a few lines; the file below
// has its own larger buffer.
constexpr std::size_t ChunkSize = 8 * 1024;
constexpr char CtrlZ = 26;

bool EndsLine(char byte) {
    return byte == '\n' || byte == '\r' || byte == CtrlZ;
}

} // namespace

CatalogueLines::CatalogueLines(std::istream& in)
    : in_(in), chunk_(std::make_unique_for_overwrite<char[]>(ChunkSize)) {}

bool CatalogueLines::Available() {
    if (pos_ < end_)
        return true;
    pos_ = end_ = 0;
    // Takes what the stream holds and only then asks for more, so the bytes
    // that arrived before a read error are still read; the error comes when
    // they are used up.
    for (;;) {
        if (in_.bad())
            throw EInOutError("Disk read error");
        if (!in_.good())
            return false;
        const std::streamsize count =
            in_.readsome(chunk_.get(), static_cast<std::streamsize>(ChunkSize));
        if (count > 0) {
            end_ = static_cast<std::size_t>(count);
            return true;
        }
        // Refills, or sets the end or the error.
        if (in_.peek() != std::istream::traits_type::eof() && in_.rdbuf()->in_avail() <= 0) {
            // A stream without a buffer to take from: one byte at a time.
            const auto byte = in_.get();
            if (in_.good()) {
                chunk_[0] = static_cast<char>(byte);
                end_ = 1;
                return true;
            }
        }
    }
}

bool CatalogueLines::Next(std::string& line) {
    line.clear();
    if (ended_ || !Available()) {
        ended_ = true;
        return false;
    }
    if (afterCr_) {
        afterCr_ = false;
        if (chunk_[pos_] == '\n') {
            ++pos_;
            if (!Available()) {
                ended_ = true;
                return false;
            }
        }
    }
    for (;;) {
        const char* const begin = chunk_.get() + pos_;
        const char* const stop = chunk_.get() + end_;
        const char* at = begin;
        while (at != stop && !EndsLine(*at))
            ++at;
        line.append(begin, at);
        pos_ = static_cast<std::size_t>(at - chunk_.get());
        if (at == stop) {
            if (!Available()) {
                ended_ = true;
                return true;
            }
            continue;
        }
        ++pos_;
        if (*at == '\r')
            afterCr_ = true;
        else if (*at == CtrlZ)
            ended_ = true;
        return true;
    }
}

void CatalogueLines::SkipRest() {
    // Only a Ctrl-Z or the real end matters now; read errors still count.
    while (!ended_ && Available()) {
        if (std::memchr(chunk_.get() + pos_, CtrlZ, end_ - pos_))
            ended_ = true;
        pos_ = end_;
    }
    ended_ = true;
}
