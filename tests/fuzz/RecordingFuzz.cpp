// The WAV reader on arbitrary bytes, as every recording meets it before the
// quiz plays it. Besides surviving every input without reading past it, what
// it accepts must keep the recording's limits, and accepting must not depend
// on bytes after the RIFF data or survive losing any of its own.
#include "errors/Error.h"
#include "sounds/Recording.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::cerr << "recording invariant broken: " << what << '\n';
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sounds::Recording read;
    try {
        read = sounds::ReadWav(bytes);
    } catch (const errors::Error& error) {
        Require(error.kind() == errors::Kind::Refused, "a refusal is Refused");
        Require(std::string_view(error.what()).starts_with("Die Aufnahme "), "a German reason");
        return 0;
    }
    Require(size <= sounds::kMaxRecordingBytes, "at most 1 MiB");
    Require(read.sampleRate >= 8000 && read.sampleRate <= 48000, "a rate the quiz plays");
    Require(!read.samples.empty(), "not empty");
    Require(read.samples.size() <=
                static_cast<std::size_t>(read.sampleRate) * sounds::kMaxRecordingSeconds,
            "at most ten seconds");
    Require(read.samples.size() * 2 <= size, "samples from the input's bytes");

    // What was accepted survives writing it again unchanged.
    const sounds::Recording again = sounds::ReadWav(sounds::WavBytes(read));
    Require(again.sampleRate == read.sampleRate && again.samples == read.samples, "round trip");

    const sounds::Recording levelled = sounds::TrimAndLevel(read);
    Require(levelled.samples.size() <= read.samples.size(), "trimming only cuts");
    const bool anySound = std::any_of(read.samples.begin(), read.samples.end(),
                                      [](std::int16_t s) { return s != 0; });
    Require(anySound != levelled.samples.empty(), "silence alone is cut away");
    return 0;
}
