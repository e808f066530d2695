#pragma once

#include <QImage>
#include <QSize>
#include <stdexcept>
#include <string>

namespace katalog {

// A photo that cannot be made into a quiz picture; the message is German and
// names the cause.
class PhotoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The box every quiz picture is shown in.
inline constexpr QSize PictureBox{200, 300};

// Reads a photo or drawing, JPEG (through the quiz's own picture loader) or PNG
// (Qt's reader), told apart by their contents, and turns it upright as its
// EXIF orientation says. Transparent parts become white, like the panel
// behind a quiz picture. Throws PhotoError.
QImage LoadPhoto(const std::string& path);

// Scales `picture` smoothly to fit inside `box`, keeping its proportions; a
// picture that already fits stays as it is, it is never enlarged.
QImage FitIntoBox(const QImage& picture, QSize box = PictureBox);

} // namespace katalog
