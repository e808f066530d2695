#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace editor {

// The whole photo with the cut on it as a frame, in the box's proportions:
// the parent drags the frame, sizes it with the wheel, and turns the photo.
// The keyboard does the same: arrows move, + and - size, R turns clockwise
// (Umschalt+R the other way). What is kept and how is decided in
// pictures/PhotoCut.h; this only shows it and passes the parent's moves on.
class CutFrame : public QWidget {
    Q_OBJECT

public:
    // The longer side of the photo as shown at first, in pixels of the screen.
    static constexpr int ShownSide = 480;

    explicit CutFrame(QWidget* parent = nullptr);

    // A new photo, upright, with the middle cut on it.
    void SetPhoto(const QImage& upright);
    // Quarter turns clockwise (negative: the other way); the cut starts in
    // the middle again.
    void Turn(int quarters);
    // Moves the cut by photo pixels; sizes it to a width in photo pixels.
    void Move(QPoint by);
    void SetCutWidth(int width);

    int Turns() const { return turns_; }
    QRect Cut() const { return cut_; } // in the turned photo's pixels
    QSize TurnedSize() const { return turned_.size(); }
    // Screen pixels per photo pixel: the photo as large as the widget allows.
    double Scale() const;
    // Where the cut is drawn, in the widget.
    QRect FrameOnScreen() const;

    QSize sizeHint() const override;

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect PhotoOnScreen() const;
    void SetCut(QRect cut);

    QImage upright_;
    QImage turned_;
    int turns_ = 0;
    QRect cut_;
    bool dragging_ = false;
    QPoint dragStart_; // where the press was, on the screen
    QRect cutAtStart_;
};

} // namespace editor
