/*
 * Brings a stored photo upright by mirroring it first and turning it second.
 */
#include "pictures/ExifOrientation.h"

#include <QTransform>

namespace pictures {

bool TurnsAQuarter(QImageIOHandler::Transformations orientation) {
    return orientation.testFlag(QImageIOHandler::TransformationRotate90);
}

QImage TurnUpright(const QImage& stored, QImageIOHandler::Transformations orientation) {
    const bool mirror = orientation.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = orientation.testFlag(QImageIOHandler::TransformationFlip);
    QImage upright = mirror || flip ? stored.mirrored(mirror, flip) : stored;
    // The order matters: turning before a left-to-right mirroring would give the result of a
    // top-to-bottom one.
    if (TurnsAQuarter(orientation))
        upright = upright.transformed(QTransform().rotate(90));
    return upright;
}

} // namespace pictures
