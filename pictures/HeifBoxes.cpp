#include "pictures/HeifBoxes.h"

#include <string_view>

namespace pictures {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint64_t BigEndian(Bytes bytes, std::size_t at, std::size_t length) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < length; ++i)
        value = value << 8 | bytes[at + i];
    return value;
}

// One box of an ISO base media file: its four-letter type and its contents.
struct Box {
    std::string_view type;
    Bytes contents;
};

// Calls `visit` for each box that lies wholly in `bytes`; stops at the first
// that does not.
template <typename Visit> void ForEachBox(Bytes bytes, Visit visit) {
    std::size_t at = 0;
    while (bytes.size() - at >= 8) {
        std::uint64_t size = BigEndian(bytes, at, 4);
        std::size_t header = 8;
        if (size == 1) {
            if (bytes.size() - at < 16)
                return;
            size = BigEndian(bytes, at + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = bytes.size() - at; // to the end of the file
        }
        if (size < header || size > bytes.size() - at)
            return;
        const auto* type = reinterpret_cast<const char*>(bytes.data() + at + 4);
        visit(Box{std::string_view(type, 4), bytes.subspan(at + header, size - header)});
        at += size;
    }
}

// The references of a full box 'iref': entries of (from, count, to...) whose
// item numbers take two bytes in version 0 and four in version 1.
std::uint64_t CountDerivations(Bytes iref) {
    if (iref.size() < 4)
        return 0;
    const std::size_t idSize = iref[0] == 0 ? 2 : 4;
    std::uint64_t count = 0;
    ForEachBox(iref.subspan(4), [&](const Box& entry) {
        if (entry.type == "dimg" && entry.contents.size() >= idSize + 2)
            count += BigEndian(entry.contents, idSize, 2);
    });
    return count;
}

} // namespace

std::uint64_t CountTileReferences(Bytes file) {
    std::uint64_t count = 0;
    ForEachBox(file, [&](const Box& top) {
        if (top.type != "meta" || top.contents.size() < 4)
            return;
        ForEachBox(top.contents.subspan(4), [&](const Box& inside) { // after version and flags
            if (inside.type == "iref")
                count += CountDerivations(inside.contents);
        });
    });
    return count;
}

} // namespace pictures
