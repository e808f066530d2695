#pragma once

#include "quizfolder/QuizArchive.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quizfolder {

// What a passed-on quiz holds and how large it may be, shared by the writer
// and the reader so that whatever one writes the other takes.

// The manifest, always the archive's first entry.
inline constexpr const char* kManifestName = "lumivora.json";
inline constexpr std::size_t kMaxManifestBytes = 64 * 1024;

inline constexpr std::size_t kMaxArchiveEntries = 1000;
inline constexpr std::size_t kMaxUnpackedBytes = std::size_t{64} << 20; // an entry and all
// The archive file itself: all of the above stored without compression, plus
// the headers of its entries.
inline constexpr std::size_t kMaxArchiveBytes = kMaxUnpackedBytes + (std::size_t{1} << 20);
inline constexpr const char* TooLargeArchive =
    "Die Datei ist größer als 65 MiB; so groß ist ein weitergegebenes Quiz nicht.";
// Pictures and recordings hardly shrink in a ZIP, text to a third or so: an
// archive that unpacks to more than this many times its size is a bomb.
inline constexpr std::size_t kMaxPackingRatio = 100;
// Below this, a high ratio does no harm (a quiz of a few short texts).
inline constexpr std::size_t kRatioFloorBytes = std::size_t{1} << 20;
// Titles name the quiz's folder, which a disk allows 255 bytes.
inline constexpr std::size_t kMaxTitleCharacters = 100;

// Whether the file at `relative` (below the quiz folder, with slashes) is
// part of the quiz that is passed on: data/obst.txt, data/BILDNACHWEIS.txt,
// data/*.jpg and data/*.wav, and data/LICENSES/*.txt; nothing hidden.
bool PassedOn(std::string_view relative);

// The manifest's bytes: a small JSON object, the same for the same manifest.
std::string ManifestBytes(const ArchiveManifest& manifest);

// Reads the manifest; throws errors::Error (Refused) when it is unreadable, is
// from a newer format or carries a title that cannot name a quiz.
ArchiveManifest ParseManifest(std::string_view bytes);

// Why `title` cannot name a passed-on quiz, in German; empty when it can.
std::string TitleFault(const std::string& title);

} // namespace quizfolder
