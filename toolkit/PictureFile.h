#pragma once

#include <QImage>
#include <string>

// Loads a picture file, choosing the format by the file name's extension
// (letter case ignored): "jpeg", "jpg", "jpe" and "jfif" are JPEG, decoded by
// libjpeg. `path` is a UTF-8 byte string, used as it is.
//   cannot be opened           -> EFOpenError "Unable to open file \"<path>\""
//   other extension            -> Exception "Unknown picture format: .<ext>"
//   empty file                 -> null QImage, no error
//   data that does not decode  -> Exception "JPEG error"
QImage LoadPictureFile(const std::string& path);
