#pragma once

#include "errors/Error.h"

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

// What is wrong with a file that is refused as a recording.
enum class WavFault {
    NotAFile,    // a folder, a FIFO, a device, or missing (errors::Kind NotFound)
    Unreadable,  // the system refused to open or read it
    Damaged,     // no WAV, cut off, sizes that do not fit the bytes
    WrongFormat, // a whole WAV, but not PCM mono 16-bit at 8000 to 48000 Hz
    Empty,       // no sound at all (0 seconds)
    TooLong,     // over kMaxRecordingSeconds or kMaxRecordingBytes
};

// The errors::Error the readers below throw: its message is the subject
// ("Die Aufnahme", or the quoted file), the reason and what to do; fault()
// and reason() let a caller put it into its own words.
class WavRefusal : public errors::Error {
public:
    WavRefusal(errors::Kind kind, WavFault fault, const std::string& message, std::string reason)
        : errors::Error(kind, message), fault_(fault), reason_(std::move(reason)) {}
    WavFault fault() const { return fault_; }
    // What is wrong, as a sentence after the subject: "ist eine Stereo-Aufnahme;
    // Lumivora braucht Mono."
    const std::string& reason() const { return reason_; }

private:
    WavFault fault_;
    std::string reason_;
};

// Reads a WAV file's bytes. Anything but a whole PCM mono 16-bit WAV within
// the limits above is refused with errors::Error (Refused) and a German
// reason that says what is wrong and what to do. Never reads past `bytes`.
Recording ReadWav(std::string_view bytes);

// The same from a file, opened safely: a folder, a FIFO or a device is
// refused without blocking.
Recording ReadWavFile(const std::filesystem::path& file);
// The same, naming the file as `shownAs` in the message (e.g. relative to a
// quiz folder).
Recording ReadWavFile(const std::filesystem::path& file, const std::string& shownAs);

// The bytes of a canonical 44-byte-header WAV holding `recording`.
std::string WavBytes(const Recording& recording);

// Cuts silence off both ends and evens out the level.
Recording TrimAndLevel(const Recording& recording);

} // namespace sounds
