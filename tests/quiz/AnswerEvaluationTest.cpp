/*
 * Checks what follows a click on a picture: padded numbers, the percentage, the verdict with its
 * frame bars, and the end of the quiz. The four score texts come in a fixed order: questions,
 * right answers, wrong answers, rating. ScoreTexts takes just the first two counts and derives the
 * others from them.
 */
#include "quiz/AnswerEvaluation.h"

#include "quiz/PadNumber.h"

#include <gtest/gtest.h>
#include <limits>

TEST(PadNumber, RightAlignsInFiveCharacters) {
    struct Case {
        int value;
        const char* plain;
        const char* percent;
    };
    // The number of blanks depends on the value, not on the text's length: four below 10, three
    // below 100, two from there on. So 1000 and -3 come out six characters wide. A "%" takes the
    // place of one blank.
    for (const Case& c :
         {Case{0, "    0", "   0%"}, Case{7, "    7", "   7%"}, Case{9, "    9", "   9%"},
          Case{10, "   10", "  10%"}, Case{15, "   15", "  15%"}, Case{99, "   99", "  99%"},
          Case{100, "  100", " 100%"}, Case{999, "  999", " 999%"}, Case{1000, "  1000", " 1000%"},
          Case{-3, "    -3", "   -3%"}}) {
        EXPECT_EQ(PadNumber(c.value, ""), c.plain);
        EXPECT_EQ(PadNumber(c.value, "%"), c.percent);
    }
}

TEST(Rating, RoundsTheDoubleProductHalvesToEven) {
    struct Case {
        int correct, questions;
        const char* text;
    };
    // 1 of 8 is 12.5 and goes to the even 12, 3 of 8 is 37.5 and goes to 38. 23 of 40 gives 57,
    // not 58, because 0.575 * 100 in doubles lies just below 57.5.
    for (const Case& c :
         {Case{2, 3, "  67%"}, Case{1, 3, "  33%"}, Case{1, 8, "  12%"}, Case{3, 8, "  38%"},
          Case{5, 8, "  62%"}, Case{1, 40, "   2%"}, Case{11, 40, "  28%"}, Case{23, 40, "  57%"},
          Case{1, 2, "  50%"}, Case{50, 50, " 100%"}, Case{0, 15, "   0%"}}) {
        SCOPED_TRACE(std::to_string(c.correct) + " of " + std::to_string(c.questions));
        EXPECT_EQ(ScoreTexts(c.questions, c.correct)[3], c.text);
    }
}

TEST(JudgeAnswer, RightAndWrongAnswersFrameTheClickedPicture) {
    const PictureRect picture{218, 403, 200, 300};
    const AnswerOutcome right = JudgeAnswer(5, 5, picture, 1, 15, 0);
    EXPECT_TRUE(right.right);
    EXPECT_EQ(right.frameColour, 65280u);
    EXPECT_EQ(right.scoreTexts, (std::array<std::string, 4>{"    1", "    1", "    0", " 100%"}));
    EXPECT_FALSE(right.quizOver);
    // Order of the bars: top, bottom, left, right. Top and left share a corner; the others are set
    // back by their thickness of 5, to 698 and 413 here.
    const std::array<BarPlace, 4> bars = right.bars;
    EXPECT_EQ(bars[0].left, 218);
    EXPECT_EQ(bars[0].top, 403);
    EXPECT_EQ(bars[1].left, 218);
    EXPECT_EQ(bars[1].top, 403 + 300 - 5);
    EXPECT_EQ(bars[2].left, 218);
    EXPECT_EQ(bars[2].top, 403);
    EXPECT_EQ(bars[3].left, 218 + 200 - 5);
    EXPECT_EQ(bars[3].top, 403);

    const AnswerOutcome wrong = JudgeAnswer(0, 5, {11, 96, 160, 240}, 1, 15, 0);
    EXPECT_FALSE(wrong.right);
    EXPECT_EQ(wrong.frameColour, 255u);
    EXPECT_EQ(wrong.scoreTexts, (std::array<std::string, 4>{"    1", "    0", "    1", "   0%"}));
    EXPECT_EQ(wrong.bars[1].top, 96 + 240 - 5); // five pixels at any size
    EXPECT_EQ(wrong.bars[3].left, 11 + 160 - 5);
}

TEST(JudgeAnswer, TheLastQuestionEndsTheQuiz) {
    EXPECT_FALSE(JudgeAnswer(1, 1, {}, 14, 15, 3).quizOver);
    // Only the question number decides: the 15th of 15 ends the quiz even with a wrong answer.
    EXPECT_TRUE(JudgeAnswer(1, 2, {}, 15, 15, 3).quizOver);
    const AnswerOutcome fifty = JudgeAnswer(1, 1, {}, 50, 50, 49);
    EXPECT_TRUE(fifty.quizOver);
    EXPECT_EQ(fifty.scoreTexts, (std::array<std::string, 4>{"   50", "   50", "    0", " 100%"}));
}

TEST(ScoreTexts, StayExactForCountsNoQuizReaches) {
    // The wrong-answer count and the rating of extreme counts need more than
    // 32 bits; they are written exactly instead of overflowing.
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    EXPECT_EQ(ScoreTexts(least, most)[2], "    -4294967295");
    EXPECT_EQ(ScoreTexts(1, 1 << 30)[3], " 107374182400%");
    // 0 of 0 has no quotient; the rating is then 0.
    EXPECT_EQ(ScoreTexts(0, 0)[3], "   0%");
}
