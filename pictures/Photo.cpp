#include "pictures/Photo.h"

#include "pictures/PhotoCut.h"
#include "pictures/PhotoDecoder.h"
#include "pictures/PhotoFile.h"

namespace pictures {

QuizPicture MakeQuizPicture(const std::string& photoPath, PhotoFit fit, int quarterTurns) {
    const bool cut = fit == PhotoFit::Cut;
    // The box as the upright photo meets it before the turn.
    const UprightPhoto photo =
        DecodePhoto(OpenPhoto(photoPath), TurnedSize(PictureBox, quarterTurns),
                    cut ? BoxScaling::Cover : BoxScaling::Fit);
    const QImage turned = TurnedPhoto(photo.pixels, quarterTurns);
    return {cut ? CutPicture(turned, 0, MiddleCut(turned.size())) : WholePicture(turned),
            photo.fullSize};
}

QuizPictures MakeBothQuizPictures(const std::string& photoPath) {
    // Decoded large enough to cover the box, which is also enough to fit it.
    const UprightPhoto photo = DecodePhoto(OpenPhoto(photoPath), CuttingBox, BoxScaling::Cover);
    return {CutPicture(photo.pixels, 0, MiddleCut(photo.pixels.size())), WholePicture(photo.pixels),
            photo.fullSize, photo.pixels};
}

} // namespace pictures
