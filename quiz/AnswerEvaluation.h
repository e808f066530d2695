#pragma once

#include <array>
#include <cstdint>
#include <string>

// Frame colours, red in the lowest byte.
constexpr std::uint32_t RightAnswerColour = 65280; // pure green
constexpr std::uint32_t WrongAnswerColour = 255;   // pure red

// The frame bars lie on the outermost pixels of the clicked picture. The
// width stays five pixels at every screen density.
constexpr int FrameThickness = 5;

// The four bars of the frame: top, bottom, left, right.
constexpr int FrameBars = 4;

// The score table's rows: questions, right, wrong, rating.
constexpr int ScoreRows = 4;

struct PictureRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct BarPlace {
    int left = 0;
    int top = 0;
};

// What an answer to an open question shows.
struct AnswerOutcome {
    bool right = false;
    int correct = 0; // right answers, this one included
    std::uint32_t frameColour = WrongAnswerColour;
    std::array<BarPlace, FrameBars> bars{};        // top, bottom, left, right
    std::array<std::string, ScoreRows> scoreTexts; // questions, right, wrong, rating
    bool quizOver = false;                         // the last question was answered
};

// Judges the answer at `clicked` when the asked fruit is at `right`.
// `questions` counts the open one; `correct` is the count before this answer.
AnswerOutcome JudgeAnswer(int clicked, int right, const PictureRect& clickedPicture, int questions,
                          int quizSize, int correct);

// Right answers among the questions asked, in whole percent, halves to even;
// 0 when no question was asked.
std::int64_t Rating(int correct, int questions);

// The score table's value column.
std::array<std::string, ScoreRows> ScoreTexts(int questions, int correct);
