#pragma once

#include <QImage>
#include <QSize>
#include <string>

namespace pictures {

// The box every quiz picture is shown in: the quiz window's picture controls,
// the tool's picture check and the editor's cards all measure by it.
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
// contents (the name's extension must agree). The file is opened once, and
// what was looked at is what is decoded. The photo is turned upright as its
// EXIF orientation says, and scaled, larger or smaller, to fill the box (Cut)
// or fit into it (Whole): every quiz picture then shows its fruit as large as
// the others. Transparent parts become white, like the panel behind a quiz
// picture. Throws errors::Error with a German message that names the file, the
// cause and, where there is one, what to do (OpenPhoto and DecodePhoto say
// which kind). `quarterTurns` turns the upright photo further, a quarter
// clockwise each, before it goes into the box.
QuizPicture MakeQuizPicture(const std::string& photoPath, PhotoFit fit = PhotoFit::Cut,
                            int quarterTurns = 0);

// Both pictures a parent chooses between, from one decode of the photo, and
// the photo itself to choose another cut from (PhotoCut.h).
struct QuizPictures {
    QImage cut;      // as PhotoFit::Cut makes it
    QImage whole;    // as PhotoFit::Whole makes it
    QSize photoSize; // the photo upright, at its full size
    QImage photo;    // upright, scaled down to cover CuttingBox at most
};

// The size a photo to cut by hand is decoded to cover in both directions: a
// quarter of its width still fills the box's width sharply, whichever way
// it is turned.
inline constexpr QSize CuttingBox{1200, 1200};
QuizPictures MakeBothQuizPictures(const std::string& photoPath);

} // namespace pictures
