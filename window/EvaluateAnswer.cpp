#include "window/EvaluateAnswer.h"

#include "quiz/AnswerEvaluation.h"
#include "quiz/QuizTexts.h"
#include "window/TfLumivora.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/Picture.h"
#include "toolkit/Shape.h"
#include "toolkit/StringGrid.h"

#include <QPushButton>

void EvaluateAnswer(int clicked, int right, bool& questionOpen,
                    const std::array<Picture*, 8>& pictures, const std::array<Shape*, 4>& frameBars,
                    int questions, int quizSize, int& correct) {
    if (!questionOpen)
        return;
    const Picture& picture = *pictures[clicked];
    const AnswerOutcome outcome =
        JudgeAnswer(clicked, right, {picture.x(), picture.y(), picture.width(), picture.height()},
                    questions, quizSize, correct);
    if (outcome.right)
        ++correct;

    for (std::size_t bar = 0; bar < frameBars.size(); ++bar)
        frameBars[bar]->move(outcome.bars[bar].left, outcome.bars[bar].top);
    for (Shape* bar : frameBars) {
        bar->SetBrushColor(outcome.frameColour);
        bar->setVisible(true);
    }

    StringGrid& scores = fLumivora->ScoreTable();
    for (int row = 0; row < 4; ++row)
        scores.SetCell(1, row, QString::fromStdString(outcome.scoreTexts[row]));

    if (!outcome.quizOver) {
        fLumivora->StartButton().setEnabled(true);
        questionOpen = false;
    } else {
        fLumivora->StartButton().setEnabled(false);
        questionOpen = false;
        ShowMessageDialog(fLumivora, QString::fromUtf8(EndTitle), QString::fromUtf8(EndText));
    }
}
