/*
 * Shows a loaded picture part and reports left clicks. Loading or clearing replaces part_ and
 * schedules a repaint, which draws the pixels at their offset within the placed picture.
 */
#include "toolkit/Picture.h"

#include "pictures/PictureFile.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::LoadFromFile(const std::string& path) {
    // Loaded into a local first, so an exception leaves the current picture in place.
    PicturePart loaded = LoadPictureFile(path, size());
    part_ = std::move(loaded);
    update();
}

void Picture::Clear() {
    part_ = PicturePart();
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    if (part_.pixels.isNull()) {
        return;
    }
    const QPoint topLeft = PlaceInBox(part_.pictureSize, size()) + part_.origin;
    QPainter painter(this); // clipped to the control
    painter.drawImage(topLeft, part_.pixels);
}

void Picture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // Cleared even when the release falls outside, so a click needs its own press.
    const bool wasPressed = std::exchange(pressed_, false);
    event->accept();
    if (wasPressed && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
