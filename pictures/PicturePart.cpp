/*
 * Centres a picture in a box and cuts the box, moved into picture coordinates, against it.
 */
#include "pictures/PicturePart.h"

QPoint PlaceInBox(QSize picture, QSize box) {
    return {(box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2};
}

QRect ShownInBox(QSize picture, QSize box) {
    const QRect boxInPicture(-PlaceInBox(picture, box), box);
    return boxInPicture.intersected(QRect(QPoint(), picture));
}
