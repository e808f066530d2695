#pragma once

#include "pictures/JpegDecoder.h"
#include "pictures/PictureErrors.h"
#include "pictures/PicturePart.h"

#include <QImage>
#include <QSize>
#include <string>

// Loads a picture file, choosing the format by the file name's extension
// (letter case ignored): "jpeg", "jpg", "jpe" and "jfif" are JPEG, decoded by
// libjpeg within the limits of JpegDecoder.h. `path` is a UTF-8 byte string,
// used as it is.
//   cannot be opened, holds a NUL byte, or is no regular file
//                              -> EFOpenError "Unable to open file \"<path>\""
//   other extension            -> Exception "Unknown picture format: .<ext>"
//   empty file                 -> empty picture, no error
//   data that does not decode  -> Exception "JPEG error"
// The whole picture, e.g. to scale it down.
QImage LoadPictureFile(const std::string& path);
// Only what a box of the given size shows of the picture (ShownInBox); the
// whole file is still decoded and checked.
PicturePart LoadPictureFile(const std::string& path, QSize box);
