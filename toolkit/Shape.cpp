/*
 * Paints an outlined rectangle and converts its fill between QColor and a packed integer.
 * SetBrushColor goes through setBrushQColor, which stores the colour and asks for a repaint only
 * when it changed.
 */
#include "toolkit/Shape.h"

#include <QPainter>

Shape::Shape(QWidget* parent) : QWidget(parent) {}

void Shape::setBrushQColor(const QColor& colour) {
    const QColor opaque = colour.toRgb();
    if (opaque == brushColor_) {
        return;
    }
    brushColor_ = opaque;
    update();
}

void Shape::SetBrushColor(std::uint32_t value) {
    // Bits above the low 24 are ignored: 0x102030 gives red 0x30, green 0x20, blue 0x10.
    setBrushQColor(QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                          static_cast<int>((value >> 16) & 0xFF)));
}

std::uint32_t Shape::BrushColorValue() const {
    return static_cast<std::uint32_t>(brushColor_.red()) |
           static_cast<std::uint32_t>(brushColor_.green()) << 8 |
           static_cast<std::uint32_t>(brushColor_.blue()) << 16;
}

void Shape::paintEvent(QPaintEvent*) {
    // Filled rectangles rather than a pen: exact pixels, whatever the size.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), brushColor_);
}
