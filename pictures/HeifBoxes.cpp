#include "pictures/HeifBoxes.h"

#include <algorithm>
#include <cstdint>
#include <set>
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
// bytes (AV1 has none); past the end it reads zeros, and `failed` tells.
class BitReader {
public:
    explicit BitReader(Bytes nal, bool emulationPrevention = true) {
        int zeros = 0;
        for (const std::uint8_t byte : nal) {
            if (emulationPrevention && zeros >= 2 && byte == 3) {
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
    // AV1's variable-length number: as many bits as zeros before the first one.
    std::uint64_t Uvlc() {
        int zeros = 0;
        while (Bits(1) == 0 && !failed && zeros < 32)
            ++zeros;
        return zeros >= 32 ? UINT32_MAX : (std::uint64_t{1} << zeros) - 1 + Bits(zeros);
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

// The largest frame of an AV1 sequence header OBU's payload: the decoder
// sizes its frames up to max_frame_width/height, whatever 'ispe' declares.
void AddAv1SequenceHeader(Bytes payload, CodedSize& largest) {
    BitReader bits(payload, false);
    bits.Bits(3);                           // profile
    bits.Bits(1);                           // still picture
    const bool reduced = bits.Bits(1) != 0; // reduced still picture header
    if (reduced) {
        bits.Bits(5); // level
    } else {
        bool decoderModel = false;
        int bufferDelayBits = 0;
        if (bits.Bits(1) != 0) { // timing info
            bits.Bits(64);
            if (bits.Bits(1) != 0) // equal picture interval
                bits.Uvlc();
            decoderModel = bits.Bits(1) != 0;
            if (decoderModel) {
                bufferDelayBits = static_cast<int>(bits.Bits(5)) + 1;
                bits.Bits(32 + 5 + 5);
            }
        }
        const bool initialDelay = bits.Bits(1) != 0;
        const int points = static_cast<int>(bits.Bits(5)) + 1;
        for (int i = 0; i < points && !bits.failed; ++i) {
            bits.Bits(12); // which layers
            if (bits.Bits(5) > 7)
                bits.Bits(1); // tier
            if (decoderModel && bits.Bits(1) != 0)
                bits.Bits(2 * bufferDelayBits + 1);
            if (initialDelay && bits.Bits(1) != 0)
                bits.Bits(4);
        }
    }
    const int widthBits = static_cast<int>(bits.Bits(4)) + 1;
    const int heightBits = static_cast<int>(bits.Bits(4)) + 1;
    const std::uint64_t width = std::uint64_t{bits.Bits(widthBits)} + 1;
    const std::uint64_t height = std::uint64_t{bits.Bits(heightBits)} + 1;
    if (bits.failed)
        return;
    largest.width = std::max(largest.width, static_cast<std::uint32_t>(width));
    largest.height = std::max(largest.height, static_cast<std::uint32_t>(height));
    largest.pixels = std::max(largest.pixels, width * height);
}

// The OBUs of an AV1 stream in turn: each a header byte (and an extension
// byte), mostly a LEB128 size, the payload; a sequence header among them adds
// the largest frame it allows.
void AddAv1Obus(Bytes stream, CodedSize& largest) {
    std::size_t at = 0;
    while (at < stream.size()) {
        const std::uint8_t header = stream[at++];
        if (header & 0x80) // the forbidden bit: no AV1
            return;
        if (header & 0x04) // extension
            ++at;
        std::uint64_t size = stream.size() - std::min(at, stream.size());
        if (header & 0x02) { // size field
            size = 0;
            for (int i = 0; i < 8; ++i) {
                if (at >= stream.size())
                    return;
                const std::uint8_t byte = stream[at++];
                size |= std::uint64_t{byte & 0x7Fu} << (7 * i);
                if (!(byte & 0x80))
                    break;
            }
        }
        if (at > stream.size() || size > stream.size() - at)
            return;
        if ((header >> 3 & 0x0F) == 1) // a sequence header
            AddAv1SequenceHeader(stream.subspan(at, size), largest);
        at += size;
    }
}

// Reads big-endian numbers in turn; past the end it reads zeros, and `failed`
// tells.
struct ByteReader {
    Bytes bytes;
    std::size_t at = 0;
    bool failed = false;
    std::uint64_t Read(std::size_t length) {
        if (bytes.size() - at < length) {
            failed = true;
            at = bytes.size();
            return 0;
        }
        const std::uint64_t value = BigEndian(bytes, at, length);
        at += length;
        return value;
    }
};

// The items of an 'iinf' box whose type is 'av01': AV1 pictures, or tiles of one.
std::set<std::uint64_t> Av1Items(Bytes iinf) {
    ByteReader reader{iinf};
    const std::uint64_t version = reader.Read(4) >> 24;
    reader.Read(version == 0 ? 2 : 4); // the count; the boxes tell
    std::set<std::uint64_t> items;
    ForEachBox(iinf.subspan(reader.at), [&](const Box& infe) {
        ByteReader entry{infe.contents};
        const std::uint64_t entryVersion = entry.Read(4) >> 24;
        if (infe.type != "infe" || entryVersion < 2)
            return;
        const std::uint64_t item = entry.Read(entryVersion == 2 ? 2 : 4);
        entry.Read(2);                                    // protection
        if (entry.Read(4) == 0x61763031 && !entry.failed) // 'av01'
            items.insert(item);
    });
    return items;
}

// The data of each item of `items` that the file holds itself, as the 'iloc'
// box places it: its first extent, where an AV1 picture begins with its
// sequence header.
template <typename Visit>
void ForEachItemData(Bytes file, Bytes iloc, const std::set<std::uint64_t>& items, Visit visit) {
    ByteReader reader{iloc};
    const std::uint64_t version = reader.Read(4) >> 24;
    const bool methods = version == 1 || version == 2;
    const std::uint64_t sizes = reader.Read(2);
    const std::size_t offsetSize = sizes >> 12 & 0xF, lengthSize = sizes >> 8 & 0xF,
                      baseSize = sizes >> 4 & 0xF, indexSize = methods ? sizes & 0xF : 0;
    const std::uint64_t count = reader.Read(version < 2 ? 2 : 4);
    for (std::uint64_t i = 0; i < count && !reader.failed; ++i) {
        const std::uint64_t item = reader.Read(version < 2 ? 2 : 4);
        const std::uint64_t method = methods ? reader.Read(2) & 0xF : 0;
        reader.Read(2); // data reference
        const std::uint64_t base = reader.Read(baseSize);
        const std::uint64_t extents = reader.Read(2);
        for (std::uint64_t e = 0; e < extents && !reader.failed; ++e) {
            reader.Read(indexSize);
            const std::uint64_t offset = reader.Read(offsetSize);
            const std::uint64_t length = reader.Read(lengthSize);
            if (e > 0 || method != 0 || !items.count(item) || reader.failed || base > file.size() ||
                offset > file.size() - base)
                continue;
            const std::uint64_t left = file.size() - base - offset;
            visit(file.subspan(base + offset, length == 0 || length > left ? left : length));
        }
    }
}

// Calls `visit` for each box inside the file's 'meta' box.
template <typename Visit> void ForEachMetaBox(Bytes file, Visit visit) {
    ForEachBox(file, [&](const Box& top) {
        if (top.type == "meta" && top.contents.size() >= 4)
            ForEachBox(top.contents.subspan(4), visit); // after version and flags
    });
}

} // namespace

CodedSize LargestCodedPicture(Bytes file) {
    CodedSize largest;
    std::set<std::uint64_t> av1Items;
    Bytes iloc;
    ForEachMetaBox(file, [&](const Box& inside) {
        if (inside.type == "iinf")
            av1Items = Av1Items(inside.contents);
        else if (inside.type == "iloc")
            iloc = inside.contents;
        else if (inside.type == "iprp")
            ForEachBox(inside.contents, [&](const Box& container) {
                if (container.type != "ipco")
                    return;
                ForEachBox(container.contents, [&](const Box& property) {
                    if (property.type == "hvcC")
                        AddHevcConfiguration(property.contents, largest);
                    else if (property.type == "av1C" && property.contents.size() >= 4)
                        AddAv1Obus(property.contents.subspan(4), largest); // after its format
                });
            });
    });
    // The AV1 decoder reads the sequence header in the picture's own data too.
    ForEachItemData(file, iloc, av1Items, [&](Bytes data) { AddAv1Obus(data, largest); });
    return largest;
}

std::uint64_t CountTileReferences(Bytes file) {
    std::uint64_t count = 0;
    ForEachMetaBox(file, [&](const Box& inside) {
        if (inside.type == "iref")
            count += CountDerivations(inside.contents);
    });
    return count;
}

} // namespace pictures
