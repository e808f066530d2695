#include "sounds/ComputerVoice.h"

#include "errors/Error.h"

#include <espeak-ng/speak_lib.h>
#include <mutex>

namespace sounds {
namespace {

using errors::Error;
using errors::Kind;

constexpr const char* kInstall = " Bitte das Paket „espeak-ng-data“ installieren.";

// espeak-ng keeps one synthesiser per process, started at the first use and
// kept: once ended, it cannot be started again reliably.
std::mutex synthesiser;

// Collects the samples espeak-ng hands over while it speaks.
int Collect(short* samples, int count, espeak_EVENT* events) {
    auto* into = static_cast<std::vector<std::int16_t>*>(events->user_data);
    if (samples && count > 0)
        into->insert(into->end(), samples, samples + count);
    return 0; // go on
}

// The synthesiser's sample rate, started with the German voice on the first
// call; throws on every call when that failed.
int Started(const std::string& dataFolder) {
    static int rate = 0;
    static bool voice = false;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Synchronous output: espeak_Synth returns when every sample is collected.
        rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0,
                                 dataFolder.empty() ? nullptr : dataFolder.c_str(),
                                 espeakINITIALIZE_DONT_EXIT);
        if (rate > 0) {
            voice = espeak_SetVoiceByName("de") == EE_OK;
            espeak_SetSynthCallback(Collect);
        }
    }
    if (rate <= 0)
        throw Error(Kind::NotFound,
                    "Die Computerstimme (espeak-ng) lässt sich nicht starten: ihre Daten fehlen." +
                        std::string(kInstall));
    if (!voice)
        throw Error(Kind::NotFound, "Die deutsche Stimme der Computerstimme (espeak-ng) fehlt." +
                                        std::string(kInstall));
    return rate;
}

} // namespace

Recording SpeakGerman(const std::string& text, const std::string& dataFolder) {
    const std::lock_guard lock(synthesiser);
    Recording spoken;
    spoken.sampleRate = Started(dataFolder);
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &spoken.samples) != EE_OK)
        throw Error(Kind::Refused, "Die Computerstimme konnte „" + text + "“ nicht sprechen.");
    Recording levelled = TrimAndLevel(spoken);
    if (levelled.samples.empty())
        throw Error(Kind::Refused, "Die Computerstimme sagt zu „" + text + "“ nichts.");
    return levelled;
}

} // namespace sounds
