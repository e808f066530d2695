/*
 * Shows the turned photo scaled into the widget and lets mouse, wheel and keys change the cut. The
 * cut is held in pixels of the turned photo; Scale, PhotoOnScreen and FrameOnScreen convert it for
 * drawing, and dragging converts back. Moves and sizes go through SetCut, which has KeptCut adjust
 * them and signals real changes alone, while Turn starts again from a middle cut.
 */
#include "editor/window/CutFrame.h"

#include "pictures/PhotoCut.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace editor {
namespace {

// A key or wheel step sizes the cut by a tenth; an arrow moves it by a
// fortieth of the photo's longer side, at least a pixel.
constexpr double SizeStep = 1.1;
constexpr int MoveSteps = 40;

} // namespace

CutFrame::CutFrame(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Ausschnitt auf dem Foto"));
    setAccessibleDescription(QStringLiteral(
        "Den Rahmen ziehen oder mit den Pfeiltasten verschieben; mit dem Mausrad oder Plus und "
        "Minus die Größe ändern; R dreht das Foto."));
    setCursor(Qt::OpenHandCursor);
    setMinimumSize(ShownSide / 3, ShownSide / 3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CutFrame::SetPhoto(const QImage& upright) {
    upright_ = upright;
    turns_ = 0;
    // No quarter turn, but this fills turned_, resets the cut, repaints and signals.
    Turn(0);
}

void CutFrame::Turn(int quarters) {
    // Keeps the count in 0 to 3 for negative turns too: from 0, a turn of -1 gives -1 % 4 = -1,
    // then 3.
    turns_ = ((turns_ + quarters) % 4 + 4) % 4;
    // Turned afresh from the upright photo, so repeated turns do not build on each other.
    turned_ = pictures::TurnedPhoto(upright_, turns_);
    cut_ = pictures::MiddleCut(turned_.size());
    // A quarter turn swaps the sides, and with them the size hint.
    updateGeometry();
    update();
    emit Changed();
}

void CutFrame::Move(QPoint by) {
    SetCut(cut_.translated(by));
}

void CutFrame::SetCutWidth(int width) {
    SetCut(pictures::ResizedCut(cut_, width, turned_.size()));
}

void CutFrame::SetCut(QRect cut) {
    const QRect kept = pictures::KeptCut(cut, turned_.size());
    // An unchanged cut sends no signal, for instance when the frame is pushed on against an edge.
    if (kept == cut_)
        return;
    cut_ = kept;
    update();
    emit Changed();
}

// A photo of 4000 by 3000 in a widget of 480 by 360 gives 0.12. The smaller ratio wins, so the
// whole photo fits.
double CutFrame::Scale() const {
    if (turned_.isNull())
        return 1.0;
    // As large as the widget is, where a small screen makes it smaller than
    // it asked for.
    return std::min(double(width()) / turned_.width(), double(height()) / turned_.height());
}

QRect CutFrame::PhotoOnScreen() const {
    const QSize shown = (QSizeF(turned_.size()) * Scale()).toSize();
    return {QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
}

// At a scale of 0.12, a cut that starts 500 photo pixels from the left is drawn 60 pixels into the
// shown photo.
QRect CutFrame::FrameOnScreen() const {
    const QRect photo = PhotoOnScreen();
    const double scale = Scale();
    return QRectF(photo.topLeft() + QPointF(cut_.topLeft()) * scale, QSizeF(cut_.size()) * scale)
        .toRect();
}

QSize CutFrame::sizeHint() const {
    if (turned_.isNull())
        return {ShownSide, ShownSide};
    return turned_.size().scaled(ShownSide, ShownSide, Qt::KeepAspectRatio);
}

void CutFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PhotoOnScreen(), turned_);
    // What the quiz will not show is dimmed; the frame itself is drawn twice,
    // dark and light, so that it shows on any photo.
    const QRect frame = FrameOnScreen();
    QPainterPath outside;
    outside.addRect(PhotoOnScreen());
    QPainterPath inside;
    inside.addRect(frame);
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 130));
    painter.setPen(QPen(Qt::black, 3));
    // drawRect's outline reaches one pixel past the rectangle's width and height, hence the -1.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::white, 1, hasFocus() ? Qt::DashLine : Qt::SolidLine));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void CutFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    dragStart_ = event->position().toPoint();
    // Each move is measured from this cut, not the last one, so a drag past the edge and back
    // returns the frame to where it was.
    cutAtStart_ = cut_;
    setCursor(Qt::ClosedHandCursor);
}

void CutFrame::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    // Screen to photo pixels: at 0.12, a drag of 12 pixels moves the cut by 100.
    const QPointF moved = QPointF(event->position().toPoint() - dragStart_) / Scale();
    SetCut(cutAtStart_.translated(std::lround(moved.x()), std::lround(moved.y())));
}

void CutFrame::mouseReleaseEvent(QMouseEvent* event) {
    mouseMoveEvent(event);
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

void CutFrame::wheelEvent(QWheelEvent* event) {
    // A wheel notch is 120 units; a smaller delta gives no step.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    SetCutWidth(int(std::lround(cut_.width() * std::pow(SizeStep, steps))));
}

void CutFrame::keyPressEvent(QKeyEvent* event) {
    const int step = std::max(1, std::max(turned_.width(), turned_.height()) / MoveSteps);
    switch (event->key()) {
    case Qt::Key_Left:
        return Move({-step, 0});
    case Qt::Key_Right:
        return Move({step, 0});
    case Qt::Key_Up:
        return Move({0, -step});
    case Qt::Key_Down:
        return Move({0, step});
    case Qt::Key_Plus:
        // The extra pixel makes small cuts grow despite rounding: 4 * 1.1 rounds back to 4, and 1
        // more asks for 5.
        return SetCutWidth(int(std::lround(cut_.width() * SizeStep)) + 1);
    case Qt::Key_Minus:
        return SetCutWidth(int(std::lround(cut_.width() / SizeStep)));
    case Qt::Key_R:
        return Turn(event->modifiers() & Qt::ShiftModifier ? -1 : 1);
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace editor
