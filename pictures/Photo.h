#pragma once

#include <QImage>
#include <QSize>
#include <stdexcept>
#include <string>

namespace pictures {

// A photo that cannot be made into a quiz picture; the message is German,
// names the cause and, where there is one, what to do.
class PhotoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The box every quiz picture is shown in.
inline constexpr QSize PictureBox{200, 300};

// How a photo goes into the box.
enum class PhotoFit {
    Cut,   // fills the box; what sticks out on two sides is cut off, evenly
    Whole, // the whole photo, as large as fits, with white bands beside it
};

struct QuizPicture {
    QImage picture;  // exactly PictureBox
    QSize photoSize; // the photo upright, at its full size
};

// Makes the picture for the quiz from a photo or drawing: JPEG of any size,
// PNG, or WebP where Qt's plugin for it is installed, told apart by their
// contents (the name's extension must agree). The photo is turned upright as
// its EXIF orientation says, and scaled, larger or smaller, to fill the box
// (Cut) or fit into it (Whole): every quiz picture then shows its fruit as large
// as the others. Transparent parts become white, like the panel behind a quiz
// picture. Throws PhotoError.
QuizPicture MakeQuizPicture(const std::string& photoPath, PhotoFit fit = PhotoFit::Cut);

} // namespace pictures
