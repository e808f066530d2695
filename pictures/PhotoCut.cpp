/*
 * Works out which part of a photo fills the quiz box and paints the finished pictures. Cuts are in
 * the pixels of the turned photo, so the turn comes first and the size passed on is the turned
 * one. MiddleCut gives the largest size allowed, and KeptCut forces a rectangle into that limit;
 * ResizedCut and CutPicture both go through it.
 */
#include "pictures/PhotoCut.h"

#include "pictures/Photo.h"
#include "pictures/PicturePart.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace pictures {
namespace {

int Quarters(int quarterTurns) {
    // The remainder keeps its sign in C++, so 4 is added: -1 stays -1, then becomes 3, three
    // quarters clockwise.
    return ((quarterTurns % 4) + 4) % 4;
}

} // namespace

QImage TurnedPhoto(const QImage& photo, int quarterTurns) {
    const int quarters = Quarters(quarterTurns);
    if (quarters == 0)
        return photo;
    // Quarter turns move whole pixels: nothing is resampled.
    return photo.transformed(QTransform().rotate(90.0 * quarters));
}

QSize TurnedSize(QSize photo, int quarterTurns) {
    return Quarters(quarterTurns) % 2 ? photo.transposed() : photo;
}

QRect MiddleCut(QSize photo) {
    const QSize part = PictureBox.scaled(photo, Qt::KeepAspectRatio).expandedTo({1, 1});
    return {PlaceInBox(part, photo), part};
}

QRect KeptCut(QRect wanted, QSize photo) {
    const QSize largest = MiddleCut(photo).size();
    QSize size = PictureBox.scaled(wanted.size().expandedTo({1, 1}), Qt::KeepAspectRatio);
    if (size.width() > largest.width() || size.height() > largest.height())
        size = largest;
    // Comes after the upper limit, so a small photo wins over MinimumCut: one of 30 x 100 allows
    // at most 30 x 45, and that is the size kept.
    if (size.width() < MinimumCut.width() || size.height() < MinimumCut.height())
        size = MinimumCut.boundedTo(largest);
    // No photo yet (an empty size) leaves no room at all: the cut stays at 0.
    const int x = std::clamp(wanted.x(), 0, std::max(0, photo.width() - size.width()));
    const int y = std::clamp(wanted.y(), 0, std::max(0, photo.height() - size.height()));
    return {QPoint(x, y), size};
}

// The bound is twice as high as wide, more than 2:3 needs, so the width decides: 100 gives 100 x
// 200, then 100 x 150.
QRect ResizedCut(QRect cut, int width, QSize photo) {
    // The size is kept first, so that the centre stays where it can.
    const QSize wanted = PictureBox.scaled(QSize(width, width * 2), Qt::KeepAspectRatio);
    QRect resized = KeptCut(QRect({}, wanted), photo);
    resized.moveCenter(cut.center());
    return KeptCut(resized, photo);
}

QImage CutPicture(const QImage& photo, int quarterTurns, QRect cut) {
    const QImage turned = TurnedPhoto(photo, quarterTurns);
    return turned.copy(KeptCut(cut, turned.size()))
        .scaled(PictureBox, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage WholePicture(const QImage& photo) {
    // A very long photo can round to nothing: 10000 x 10 fits as 200 x 0 and is raised to 200 x 1.
    const QSize fitted = photo.size().scaled(PictureBox, Qt::KeepAspectRatio).expandedTo({1, 1});
    QImage boxed(PictureBox, QImage::Format_RGB32);
    boxed.fill(Qt::white);
    QPainter painter(&boxed);
    painter.drawImage(PlaceInBox(fitted, PictureBox),
                      photo.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return boxed;
}

} // namespace pictures
