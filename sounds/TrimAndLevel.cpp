#include "sounds/Recording.h"

#include <algorithm>
#include <cstdlib>

namespace sounds {
namespace {

// What counts as sound: a twentieth of the loudest sample (-26 dB). Breathing
// and room noise lie below it, the soft start of a word above.
constexpr int kThresholdDivisor = 20;
// Kept before the first and after the last sound, so that a word's soft
// start and end are not clipped: 50 ms.
constexpr int kMarginPerSecond = 20;
// The loudest sample afterwards: 90 % of full scale, loud enough for a
// laptop's speakers and clear of clipping.
constexpr int kTargetPeak = 29491;

int Magnitude(std::int16_t sample) {
    return std::abs(static_cast<int>(sample));
}

} // namespace

Recording TrimAndLevel(const Recording& recording) {
    Recording out;
    out.sampleRate = recording.sampleRate;
    const auto& in = recording.samples;
    int peak = 0;
    for (const std::int16_t sample : in)
        peak = std::max(peak, Magnitude(sample));
    if (peak == 0)
        return out; // silence only: nothing to keep

    const int threshold = std::max(1, peak / kThresholdDivisor);
    const auto loud = [threshold](std::int16_t sample) { return Magnitude(sample) >= threshold; };
    const auto first =
        static_cast<std::size_t>(std::find_if(in.begin(), in.end(), loud) - in.begin());
    const auto last =
        in.size() - 1 -
        static_cast<std::size_t>(std::find_if(in.rbegin(), in.rend(), loud) - in.rbegin());
    const std::size_t margin = static_cast<std::size_t>(std::max(0, recording.sampleRate)) /
                               static_cast<std::size_t>(kMarginPerSecond);
    const std::size_t from = first > margin ? first - margin : 0;
    const std::size_t to = std::min(in.size(), last + 1 + margin);

    out.samples.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) {
        // Rounded to the nearest; the peak lands on the target exactly.
        const long long scaled = static_cast<long long>(in[i]) * kTargetPeak;
        const long long rounded =
            scaled >= 0 ? (scaled + peak / 2) / peak : -((-scaled + peak / 2) / peak);
        out.samples.push_back(
            static_cast<std::int16_t>(std::clamp<long long>(rounded, -32768, 32767)));
    }
    return out;
}

} // namespace sounds
