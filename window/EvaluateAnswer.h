#pragma once

#include "quiz/AnswerEvaluation.h"
#include "quiz/QuestionDrawing.h"

#include <array>

class Picture;
class Shape;

// Judges a click on the picture at `clicked` while the asked fruit is at
// `right`: frames the clicked picture green or red, counts a right answer,
// writes the score table and either enables "Frage" or ends the quiz. Does
// nothing when no question is open; closes the question otherwise.
void EvaluateAnswer(int clicked, int right, bool& questionOpen,
                    const std::array<Picture*, PicturePositions>& pictures,
                    const std::array<Shape*, FrameBars>& frameBars, int questions, int quizSize,
                    int& correct);
