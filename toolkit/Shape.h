#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

// A rectangle over the whole control: a one-pixel black outline along its
// edges, the inside filled with the brush colour (white unless set).
class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor brushQColor READ brushQColor WRITE setBrushQColor)

public:
    explicit Shape(QWidget* parent = nullptr);

    // The fill as a QColor, as the window description sets it.
    QColor brushQColor() const { return brushColor_; }
    void setBrushQColor(const QColor& colour);

    // Colour values hold red in the lowest byte, then green, then blue
    // (0x00FF00 = 65280 is pure green, 255 pure red).
    void SetBrushColor(std::uint32_t value);
    std::uint32_t BrushColorValue() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brushColor_ = Qt::white;
};
