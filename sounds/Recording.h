#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sounds {

// A fruit's spoken name as the quiz keeps it: PCM, mono, 16 bits a sample.
struct Recording {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

inline constexpr int kMaxRecordingSeconds = 10;
inline constexpr std::size_t kMaxRecordingBytes = 1024 * 1024;

// Reads a WAV file's bytes. Anything but a whole PCM mono 16-bit WAV within
// the limits above is refused with errors::Error (Refused) and a German
// reason that says what is wrong and what to do. Never reads past `bytes`.
Recording ReadWav(std::string_view bytes);

// The same from a file, opened safely: a folder, a FIFO or a device is
// refused without blocking.
Recording ReadWavFile(const std::filesystem::path& file);

// The bytes of a canonical 44-byte-header WAV holding `recording`.
std::string WavBytes(const Recording& recording);

// Cuts silence off both ends and evens out the level.
Recording TrimAndLevel(const Recording& recording);

} // namespace sounds
