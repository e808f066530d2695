#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

// What a picture box keeps of a picture: the part that the box can show and
// where that part lies in the whole picture. A picture that fits the box is
// kept whole; of a larger one only its middle, so a huge picture costs no
// more memory than the box.
struct PicturePart {
    QSize pictureSize; // the whole picture; empty for an empty picture
    QPoint origin;     // top-left corner of `pixels` in the whole picture
    QImage pixels;     // the part kept

    bool isEmpty() const { return pictureSize.isEmpty(); }
};

// Where a picture's top-left corner lies in a box: centred, each half of the
// difference truncated toward zero, so negative when the picture is larger
// (one pixel more is cut on the right or lower side when the difference is odd).
QPoint PlaceInBox(QSize picture, QSize box);

// The part of a picture that a box shows when the picture is placed there by
// PlaceInBox, in the picture's coordinates; empty when the box shows none.
QRect ShownInBox(QSize picture, QSize box);
