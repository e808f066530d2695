#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace pictures {

// The cut a parent chooses: how often the photo is turned a quarter
// clockwise, and the part of the turned photo that fills the picture box. The
// part is in the turned photo's pixels, in the box's proportions (2:3).

// The smallest part a cut may have: smaller, the quiz picture would be mostly
// blur.
inline constexpr QSize MinimumCut{40, 60};

// `photo` turned by `quarterTurns` quarters clockwise (negative: the other
// way; any count, taken modulo 4).
QImage TurnedPhoto(const QImage& photo, int quarterTurns);

// The size of `photo` after `quarterTurns` quarter turns.
QSize TurnedSize(QSize photo, int quarterTurns);

// The automatic cut: the largest part in the box's proportions, in the middle.
QRect MiddleCut(QSize photo);

// `wanted` made a cut of `photo`: in the box's proportions (the largest such
// size inside wanted's), no larger than the middle cut, no smaller than
// MinimumCut (unless the photo is smaller), and moved inside the photo.
QRect KeptCut(QRect wanted, QSize photo);

// `cut` with the given width and its height in proportion, around the same
// centre, kept as KeptCut keeps it.
QRect ResizedCut(QRect cut, int width, QSize photo);

// The quiz picture (PictureBox) of `cut` of `photo` turned by `quarterTurns`;
// the cut is kept as KeptCut keeps it.
QImage CutPicture(const QImage& photo, int quarterTurns, QRect cut);

// The whole photo, scaled to fit the box, centred on white.
QImage WholePicture(const QImage& photo);

} // namespace pictures
