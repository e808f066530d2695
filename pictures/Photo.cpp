#include "pictures/Photo.h"

#include "pictures/PhotoDecoder.h"
#include "pictures/PhotoFile.h"
#include "pictures/PicturePart.h"

#include <QPainter>

namespace pictures {
namespace {

// The middle of the photo in the box's proportions, scaled to the box.
QImage Cut(const QImage& photo) {
    const QSize part = PictureBox.scaled(photo.size(), Qt::KeepAspectRatio).expandedTo({1, 1});
    const QRect middle(PlaceInBox(part, photo.size()), part);
    return photo.copy(middle).scaled(PictureBox, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The whole photo, scaled to fit, centred on white.
QImage Whole(const QImage& photo) {
    const QSize fitted = photo.size().scaled(PictureBox, Qt::KeepAspectRatio).expandedTo({1, 1});
    QImage boxed(PictureBox, QImage::Format_RGB32);
    boxed.fill(Qt::white);
    QPainter painter(&boxed);
    painter.drawImage(PlaceInBox(fitted, PictureBox),
                      photo.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return boxed;
}

} // namespace

QuizPicture MakeQuizPicture(const std::string& photoPath, PhotoFit fit) {
    const bool cut = fit == PhotoFit::Cut;
    const UprightPhoto photo =
        DecodePhoto(OpenPhoto(photoPath), PictureBox, cut ? BoxScaling::Cover : BoxScaling::Fit);
    return {cut ? Cut(photo.pixels) : Whole(photo.pixels), photo.fullSize};
}

QuizPictures MakeBothQuizPictures(const std::string& photoPath) {
    // Decoded large enough to cover the box, which is also enough to fit it.
    const UprightPhoto photo = DecodePhoto(OpenPhoto(photoPath), PictureBox, BoxScaling::Cover);
    return {Cut(photo.pixels), Whole(photo.pixels), photo.fullSize};
}

} // namespace pictures
