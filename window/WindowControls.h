#pragma once

#include <array>

class Picture;
class Shape;
namespace Ui {
class TfLumivora;
}

// The eight picture controls by position (imFruit1 .. imFruit8) and the four
// frame bars (shSel1 top, shSel2 bottom, shSel3 left, shSel4 right) of the
// main window: the one place that lists them.
std::array<Picture*, 8> PictureControls(const Ui::TfLumivora& ui);
std::array<Shape*, 4> FrameBarControls(const Ui::TfLumivora& ui);
