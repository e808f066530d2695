#pragma once

#include "quiz/AnswerEvaluation.h"
#include "quiz/QuestionDrawing.h"

#include <array>

class Picture;
class Shape;
namespace Ui {
class TfLumivora;
}

// The eight picture controls by position (imFruit1 .. imFruit8) and the four
// frame bars (shSel1 top, shSel2 bottom, shSel3 left, shSel4 right) of the
// main window: the one place that lists them.
std::array<Picture*, PicturePositions> PictureControls(const Ui::TfLumivora& ui);
std::array<Shape*, FrameBars> FrameBarControls(const Ui::TfLumivora& ui);
