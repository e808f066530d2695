#pragma once

#include "sounds/Recording.h"

#include <string>

namespace sounds {

// `text` spoken by espeak-ng's German voice, in this process, cut and
// levelled like a recording. For a parent without a microphone: never the
// quiz's default. Throws errors::Error (NotFound) with a German message when
// espeak-ng or its German voice is missing, (Refused) when it says nothing.
// `dataFolder`: where espeak-ng's data lie, empty for the system's; only the
// first call in a process starts the synthesiser and reads it.
Recording SpeakGerman(const std::string& text, const std::string& dataFolder = {});

} // namespace sounds
