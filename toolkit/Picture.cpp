#include "toolkit/Picture.h"

#include "toolkit/PictureFile.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::LoadFromFile(const std::string& path) {
    QImage loaded = LoadPictureFile(path);
    image_ = std::move(loaded);
    update();
}

void Picture::Clear() {
    image_ = QImage();
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    if (image_.isNull()) {
        return;
    }
    // Integer division truncates toward zero: a picture one pixel wider than
    // the control starts at 0 and loses its rightmost column.
    const QPoint topLeft((width() - image_.width()) / 2, (height() - image_.height()) / 2);
    QPainter painter(this); // clipped to the control
    painter.drawImage(topLeft, image_);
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
    const bool wasPressed = std::exchange(pressed_, false);
    event->accept();
    if (wasPressed && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
