/*
 * Turns a recording into the bytes of a mono WAV file in memory: a 44-byte header, then the
 * samples as 16-bit values, with each number written low byte first.
 */
#include "sounds/Recording.h"

namespace sounds {
namespace {

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

std::string WavBytes(const Recording& recording) {
    const auto dataSize = static_cast<std::uint32_t>(recording.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(recording.sampleRate);
    std::string out;
    out.reserve(44 + dataSize);
    out += "RIFF";
    // Counts only what follows this field, so the first 8 bytes are left out: 3 samples give
    // dataSize 6, 42 here and 50 bytes in all.
    Put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, rate);
    Put32(out, rate * 2); // bytes a second
    Put16(out, 2);        // bytes a sample
    Put16(out, 16);       // bits a sample
    out += "data";
    Put32(out, dataSize);
    for (const std::int16_t sample : recording.samples)
        Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

} // namespace sounds
