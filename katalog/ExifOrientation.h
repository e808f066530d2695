#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <string>

namespace katalog {

// How a camera held the photo in a JPEG file, from the EXIF orientation in its
// header, as Qt's reader reports it without decoding the picture: a mirroring
// (left to right, top to bottom) followed by a quarter turn clockwise. None
// when the file carries no orientation or an invalid one.
QImageIOHandler::Transformations ReadOrientation(const std::string& path);

// Whether the orientation turns the photo a quarter, so that its width and
// height swap.
bool TurnsAQuarter(QImageIOHandler::Transformations orientation);

// The photo as meant, from the photo as stored.
QImage TurnUpright(const QImage& stored, QImageIOHandler::Transformations orientation);

} // namespace katalog
