#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// WAV files written byte by byte for tests, independent of the program's own
// writer: every field can be set to a value a broken or foreign file holds.
namespace wavbuilder {

inline std::string Le16(unsigned value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

inline std::string Le32(std::uint32_t value) {
    return Le16(value & 0xFFFF) + Le16(value >> 16);
}

// A chunk: id, size field (the body's length unless given), body, and the
// padding byte after an odd-sized body.
inline std::string Chunk(std::string_view id, std::string_view body, long long sizeField = -1) {
    std::string out(id);
    out += Le32(sizeField < 0 ? static_cast<std::uint32_t>(body.size())
                              : static_cast<std::uint32_t>(sizeField));
    out += body;
    if (body.size() % 2 != 0)
        out += '\0';
    return out;
}

struct Fmt {
    unsigned format = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    long long byteRate = -1; // rate * channels * bits / 8 unless given
    long long blockAlign = -1;
};

inline std::string FmtBody(const Fmt& f) {
    const unsigned align = f.blockAlign < 0 ? f.channels * f.bits / 8 : unsigned(f.blockAlign);
    const std::uint32_t byteRate =
        f.byteRate < 0 ? f.rate * align : static_cast<std::uint32_t>(f.byteRate);
    return Le16(f.format) + Le16(f.channels) + Le32(f.rate) + Le32(byteRate) + Le16(align) +
           Le16(f.bits);
}

// The 40-byte header of WAVE_FORMAT_EXTENSIBLE around sub-format `subformat`.
inline std::string ExtensibleBody(Fmt f, unsigned subformat) {
    f.format = 0xFFFE;
    return FmtBody(f) + Le16(22) + Le16(f.bits) + Le32(4) + Le16(subformat) +
           std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

inline std::string Samples(const std::vector<std::int16_t>& samples) {
    std::string out;
    for (const std::int16_t s : samples)
        out += Le16(static_cast<std::uint16_t>(s));
    return out;
}

// RIFF/WAVE around `chunks`, its size field true unless given.
inline std::string Riff(std::string_view chunks, long long sizeField = -1) {
    return "RIFF" +
           Le32(sizeField < 0 ? static_cast<std::uint32_t>(chunks.size() + 4)
                              : static_cast<std::uint32_t>(sizeField)) +
           "WAVE" + std::string(chunks);
}

// A plain file: one fmt chunk and the data.
inline std::string Wav(const Fmt& f, std::string_view data) {
    return Riff(Chunk("fmt ", FmtBody(f)) + Chunk("data", data));
}

} // namespace wavbuilder
