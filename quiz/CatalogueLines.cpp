/*
 * Splits a stream of byte pieces into lines. Next copies text out of the current piece, because
 * Available replaces that piece once it is used up and a line may run across several. A CR is
 * remembered between calls, so a CR LF pair split over two pieces still ends only one line.
 */
#include "quiz/CatalogueLines.h"

namespace {

constexpr char CtrlZ = 26;

bool EndsLine(char byte) {
    return byte == '\n' || byte == '\r' || byte == CtrlZ;
}

} // namespace

bool CatalogueLines::Available() {
    if (pos_ < piece_.size())
        return true;
    piece_ = source_();
    pos_ = 0;
    return !piece_.empty();
}

bool CatalogueLines::Next(std::string& line) {
    line.clear();
    if (ended_ || !Available()) {
        ended_ = true;
        return false;
    }
    if (afterCr_) {
        afterCr_ = false;
        if (piece_[pos_] == '\n') {
            ++pos_;
            // An LF that closes the file belongs to the previous line end, so no empty line
            // follows it.
            if (!Available()) {
                ended_ = true;
                return false;
            }
        }
    }
    for (;;) {
        const std::string_view rest = piece_.substr(pos_);
        std::size_t length = 0;
        while (length != rest.size() && !EndsLine(rest[length]))
            ++length;
        line.append(rest.substr(0, length));
        pos_ += length;
        if (length == rest.size()) {
            if (!Available()) {
                // At least one byte was copied by now, so this last line is not empty.
                ended_ = true;
                return true;
            }
            continue;
        }
        const char end = piece_[pos_++];
        if (end == '\r')
            afterCr_ = true;
        else if (end == CtrlZ)
            ended_ = true;
        return true;
    }
}

void CatalogueLines::SkipRest() {
    // Only a Ctrl-Z or the real end matters now; read errors still count.
    while (!ended_ && Available()) {
        if (piece_.find(CtrlZ, pos_) != std::string_view::npos)
            ended_ = true;
        pos_ = piece_.size();
    }
    ended_ = true;
}
