#pragma once

#include "pictures/PicturePart.h"

#include <QImage>
#include <QWidget>
#include <string>

// The picture control: shows one picture at its own size, centred in the
// control (PlaceInBox) and cut off at its edges; an empty picture shows
// nothing, so what lies behind the control shows through.
// It keeps only the part of the picture that its size at loading time shows;
// the controls keep their size once the window is up.
class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget* parent = nullptr);

    // Loads a picture file (LoadPictureFile, boxed by the control's size).
    // Only on success does it replace the picture shown; on failure the old
    // picture stays and the error passes on.
    void LoadFromFile(const std::string& path);
    // Shows nothing from now on.
    void Clear();

    // The part of the picture kept, its place in the picture, and the size of
    // the whole picture (empty when there is none).
    const QImage& image() const { return part_.pixels; }
    QPoint partOrigin() const { return part_.origin; }
    QSize pictureSize() const { return part_.pictureSize; }

signals:
    // A left-button click: pressed on the control and released inside it.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PicturePart part_;
    bool pressed_ = false;
};
