#pragma once

#include <cstddef>
#include <string>

// Byte-level changes to a JPEG file written by EncodeJpeg, for pictures that a
// well-behaved compressor never writes. Each walks the marker segments, so it
// finds the frame header and the scans wherever they are.

// The offset of the frame header's marker (SOF0 ... SOF15).
std::size_t FrameHeaderAt(const std::string& jpeg);

// The offset of the first scan's entropy-coded data, just after its header.
std::size_t ScanDataAt(const std::string& jpeg);

// The frame header declares another width and height (each up to 65535).
std::string WithDeclaredSize(std::string jpeg, int width, int height);

// The frame header declares another sample precision in bits.
std::string WithPrecision(std::string jpeg, int bits);

// The last scan (its header and data) follows itself `extra` more times
// before the end marker.
std::string WithLastScanRepeated(const std::string& jpeg, int extra);
