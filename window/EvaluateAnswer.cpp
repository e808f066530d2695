/*
 * Connects a click with the quiz's rules and its display: JudgeAnswer works out the outcome from
 * the clicked picture's geometry and the counts, and ShowAnswer presents it.
 */
#include "window/EvaluateAnswer.h"

#include "quiz/AnswerEvaluation.h"
#include "quiz/QuizFlow.h"
#include "toolkit/Picture.h"
#include "window/ControlsQuizView.h"
#include "window/TfLumivora.h"

void EvaluateAnswer(int clicked, int right, bool& questionOpen,
                    const std::array<Picture*, PicturePositions>& pictures,
                    const std::array<Shape*, FrameBars>& frameBars, int questions, int quizSize,
                    int& correct) {
    // Keeps further clicks on an answered question from being judged or counted.
    if (!questionOpen)
        return;
    const Picture& picture = *pictures[clicked];
    const AnswerOutcome outcome =
        JudgeAnswer(clicked, right, {picture.x(), picture.y(), picture.width(), picture.height()},
                    questions, quizSize, correct);
    correct = outcome.correct;
    // The score table and "Frage" are reached through the program's window.
    ControlsQuizView view(*fLumivora, fLumivora->Controls(), pictures, frameBars);
    ShowAnswer(outcome, questionOpen, view);
}
