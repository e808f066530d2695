#pragma once

#include "quizfolder/QuizArchive.h"

#include <functional>
#include <string>
#include <string_view>

namespace quizfolder {

// Reads the whole archive held in `bytes` and checks every entry as
// CheckQuizArchive describes. Each file of data/ is handed to `onFile` (its
// path with slashes, e.g. "data/apfel.jpg", and its bytes) once it is read
// whole and found good; an entry after it may still be refused. Throws
// errors::Error (Refused).
ArchiveManifest
ReadQuizArchive(std::string_view bytes,
                const std::function<void(const std::string& name, std::string&& contents)>& onFile);

} // namespace quizfolder
