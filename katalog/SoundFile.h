#pragma once

#include "sounds/Recording.h"

#include <string>

namespace katalog {

// The sound in the file at `path` as a recording the quiz plays: a WAV the
// quiz takes as it is, anything else decoded by Qt Multimedia (as far as the
// system's decoders reach), mixed down to mono, at 22050 samples a second when
// its own rate is outside 8000 to 48000, silence cut off both ends and the
// level evened out. Throws errors::Error with a German message: a folder, a
// FIFO, a file that holds no sound the system can decode, or one still longer
// than ten seconds without its silence.
sounds::Recording ReadSoundFile(const std::string& path);

} // namespace katalog
