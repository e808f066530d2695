/*
 * Judges one quiz answer and prepares what is shown for it: verdict, frame colour, bar positions,
 * score texts and whether the quiz is over. JudgeAnswer updates the count of right answers first,
 * so ScoreTexts and Rating already include this answer. Nothing is kept between calls.
 */
#include "quiz/AnswerEvaluation.h"

#include "quiz/PadNumber.h"

#include <cmath>

std::int64_t Rating(int correct, int questions) {
    if (questions == 0)
        return 0;
    // nearbyint rounds in the default mode: to nearest, halves to even. Any
    // pair of ints gives at most 2^31 * 100 in magnitude, which 64 bits hold.
    const double percent = static_cast<double>(correct) / static_cast<double>(questions) * 100.0;
    // 1 of 8 is 12.5 and becomes 12, the even neighbour.
    return static_cast<std::int64_t>(std::nearbyint(percent));
}

std::array<std::string, ScoreRows> ScoreTexts(int questions, int correct) {
    const std::int64_t wrong = std::int64_t{questions} - correct; // never overflows
    return {PadNumber(questions, ""), PadNumber(correct, ""), PadNumber(wrong, ""),
            PadNumber(Rating(correct, questions), "%")};
}

AnswerOutcome JudgeAnswer(int clicked, int right, const PictureRect& clickedPicture, int questions,
                          int quizSize, int correct) {
    AnswerOutcome outcome;
    outcome.right = clicked == right;
    outcome.frameColour = outcome.right ? RightAnswerColour : WrongAnswerColour;
    outcome.correct = outcome.right ? correct + 1 : correct;

    const PictureRect& p = clickedPicture;
    // The bottom and right bars start FrameThickness before the far edge: left 10 and width 100
    // put the right bar at 105.
    outcome.bars = {{{p.left, p.top},
                     {p.left, p.top + p.height - FrameThickness},
                     {p.left, p.top},
                     {p.left + p.width - FrameThickness, p.top}}};
    outcome.scoreTexts = ScoreTexts(questions, outcome.correct);
    outcome.quizOver = !(questions < quizSize);
    return outcome;
}
