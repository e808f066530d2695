// The check of a received quiz file on arbitrary bytes, the function that
// both taking a quiz in and the editor's opening read every archive through.
// Every input is either refused with the library's error (kind Refused) or
// gives a manifest whose title can name a quiz folder; anything else that
// escapes, a crash, a hang or a blow-up of memory is a fault.
#include "errors/Error.h"
#include "quizfolder/QuizArchive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const quizfolder::ArchiveManifest manifest = quizfolder::CheckQuizArchive(
            std::string_view(reinterpret_cast<const char*>(data), size));
        if (manifest.title.empty() || manifest.title.find('\0') != std::string::npos) {
            std::fprintf(stderr, "a manifest with a title that names no folder was taken\n");
            std::abort();
        }
    } catch (const errors::Error& error) {
        if (error.kind() != errors::Kind::Refused) {
            std::fprintf(stderr, "refused as other than Refused: %s\n", error.what());
            std::abort();
        }
    }
    return 0;
}
