#include "pictures/HeifBoxes.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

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

// Reads the bits of a NAL unit's payload, without its emulation prevention
// bytes; past the end it reads zeros, and `failed` tells.
class BitReader {
public:
    explicit BitReader(Bytes nal) {
        int zeros = 0;
        for (const std::uint8_t byte : nal) {
            if (zeros >= 2 && byte == 3) {
                zeros = 0;
                continue;
            }
            bytes_.push_back(byte);
            zeros = byte == 0 ? zeros + 1 : 0;
        }
    }
    std::uint32_t Bits(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const std::size_t byte = at_ / 8;
            const bool bit = byte < bytes_.size() && (bytes_[byte] >> (7 - at_ % 8) & 1);
            failed |= byte >= bytes_.size();
            value = value << 1 | (bit ? 1 : 0);
            ++at_;
        }
        return value;
    }
    // An unsigned Exp-Golomb number, as the parameter sets code sizes.
    std::uint64_t Golomb() {
        int zeros = 0;
        while (Bits(1) == 0 && !failed && zeros < 32)
            ++zeros;
        return (std::uint64_t{1} << zeros) - 1 + Bits(zeros);
    }
    bool failed = false;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// The picture size of an HEVC sequence parameter set (NAL unit type 33).
void AddSequenceParameterSet(Bytes nal, CodedSize& largest) {
    BitReader bits(nal);
    bits.Bits(16);                                        // NAL unit header
    bits.Bits(4);                                         // video parameter set
    const int subLayers = static_cast<int>(bits.Bits(3)); // less one
    bits.Bits(1);
    bits.Bits(96); // general profile, tier and level
    std::vector<bool> profile, level;
    for (int i = 0; i < subLayers; ++i) {
        profile.push_back(bits.Bits(1) != 0);
        level.push_back(bits.Bits(1) != 0);
    }
    if (subLayers > 0)
        bits.Bits(2 * (8 - subLayers));
    for (int i = 0; i < subLayers; ++i)
        bits.Bits((profile[static_cast<std::size_t>(i)] ? 88 : 0) +
                  (level[static_cast<std::size_t>(i)] ? 8 : 0));
    bits.Golomb(); // its own number
    if (bits.Golomb() == 3)
        bits.Bits(1); // colour planes apart
    const std::uint64_t width = bits.Golomb(), height = bits.Golomb();
    if (bits.failed)
        return;
    const auto side = [](std::uint64_t v) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, UINT32_MAX));
    };
    largest.width = std::max(largest.width, side(width));
    largest.height = std::max(largest.height, side(height));
    largest.pixels = std::max(largest.pixels, width * height);
}

// The parameter sets of an 'hvcC' box: after 22 bytes of profile and format,
// arrays of NAL units by type.
void AddHevcConfiguration(Bytes hvcC, CodedSize& largest) {
    if (hvcC.size() < 23)
        return;
    std::size_t at = 23;
    for (std::size_t array = 0; array < hvcC[22] && hvcC.size() - at >= 3; ++array) {
        const unsigned type = hvcC[at] & 0x3F;
        const std::size_t units = BigEndian(hvcC, at + 1, 2);
        at += 3;
        for (std::size_t unit = 0; unit < units && hvcC.size() - at >= 2; ++unit) {
            const std::size_t length = BigEndian(hvcC, at, 2);
            at += 2;
            if (length > hvcC.size() - at)
                return;
            if (type == 33)
                AddSequenceParameterSet(hvcC.subspan(at, length), largest);
            at += length;
        }
    }
}

} // namespace

CodedSize LargestHevcPicture(Bytes file) {
    CodedSize largest;
    ForEachBox(file, [&](const Box& top) {
        if (top.type != "meta" || top.contents.size() < 4)
            return;
        ForEachBox(top.contents.subspan(4), [&](const Box& properties) {
            if (properties.type != "iprp")
                return;
            ForEachBox(properties.contents, [&](const Box& container) {
                if (container.type != "ipco")
                    return;
                ForEachBox(container.contents, [&](const Box& property) {
                    if (property.type == "hvcC")
                        AddHevcConfiguration(property.contents, largest);
                });
            });
        });
    });
    return largest;
}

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
