#pragma once

#include <cstdint>
#include <span>

namespace pictures {

// How many tiles the derived images of a HEIF file (HEIC or AVIF) are put
// together from: the references of every 'dimg' entry in the file's meta box,
// counted without decoding anything. A phone's photo has a few dozen tiles;
// each costs a decoder of its own, so thousands of them would keep the import
// busy for long whatever the photo's size. Whatever cannot be read as boxes
// counts nothing: libheif tells the damage when it reads the file.
std::uint64_t CountTileReferences(std::span<const std::uint8_t> file);

} // namespace pictures

namespace pictures {

// The largest picture that the HEVC or AV1 decoder will be asked to allocate:
// the size each sequence parameter set in the file's 'hvcC' boxes codes, and
// the largest frame each AV1 sequence header allows (in 'av1C' boxes and at
// the start of each AV1 picture's data), which the decoder uses whatever the
// 'ispe' box declares. Empty (0 x 0) when the file holds no such header
// (damage that libheif tells).
struct CodedSize {
    std::uint32_t width = 0, height = 0; // the widest and the highest
    std::uint64_t pixels = 0;            // the most pixels of one
};
CodedSize LargestCodedPicture(std::span<const std::uint8_t> file);

} // namespace pictures
