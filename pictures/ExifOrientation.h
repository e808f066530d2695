#pragma once

#include <QImage>
#include <QImageIOHandler>

namespace pictures {

// A photo's EXIF orientation, as Qt's reader reports it from the file's header
// (QImageReader::transformation(), which decodes no pixel): a mirroring, left
// to right and top to bottom, followed by a quarter turn clockwise.

// Whether the orientation turns the photo a quarter, so that its width and
// height swap.
bool TurnsAQuarter(QImageIOHandler::Transformations orientation);

// The photo as meant, from the photo as stored.
QImage TurnUpright(const QImage& stored, QImageIOHandler::Transformations orientation);

} // namespace pictures
