#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The floor for decoding a JPEG on this machine: plain libjpeg-turbo, the
// bytes already in memory, decoded into one 32-bit buffer, with nothing around it.
// Returns the buffer's first byte so the work cannot be optimised away.
std::uint8_t FloorDecode(const std::string& jpeg, std::vector<std::uint8_t>& pixels);

// The pictures of the bundled set: every data/*.jpg below the source tree.
struct BundledPicture {
    std::string path;
    std::string bytes;
};
const std::vector<BundledPicture>& BundledPictures();

// The source tree's root, where data/ lies.
std::string SourceRoot();
