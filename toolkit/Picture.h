#pragma once

#include <QImage>
#include <QWidget>
#include <string>

// The picture control: shows one picture at its own size, centred in the
// control and cut off at its edges; an empty picture shows nothing, so what
// lies behind the control shows through.
class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget* parent = nullptr);

    // Loads a picture file (LoadPictureFile). Only on success does it replace
    // the picture shown; on failure the old picture stays and the error passes on.
    void LoadFromFile(const std::string& path);
    // Shows nothing from now on.
    void Clear();
    const QImage& image() const { return image_; }

signals:
    // A left-button click: pressed on the control and released inside it.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool pressed_ = false;
};
