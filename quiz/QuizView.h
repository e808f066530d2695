#pragma once

#include "quiz/AnswerEvaluation.h"

#include <array>
#include <cstdint>
#include <string>

// What starting a quiz, asking a question and judging an answer show. The
// main window implements it on its controls; tests record the calls.
class QuizView {
public:
    virtual ~QuizView() = default;

    virtual void SetQuestionText(const std::string& text) = 0;
    virtual void ShowCounter(const std::string& text) = 0; // sets the counter's text and shows it
    virtual void HideCounter() = 0;
    virtual void HideFrame() = 0; // hides the four frame bars
    virtual void ClearPicture(int position) = 0;
    // Loads a picture file into the box at `position`. Throws when the file
    // cannot be loaded; the box then keeps what it showed.
    virtual void LoadPicture(int position, const std::string& path) = 0;
    virtual void ClearScores() = 0; // empties the value column of the score table
    virtual void SetStartEnabled(bool enabled) = 0;
    virtual void ShowEndMessage() = 0; // "all fruits of this group shown"

    // Moves the bars (top, bottom, left, right), each to its left edge first
    // and then to its top edge.
    virtual void PlaceFrame(const std::array<BarPlace, FrameBars>& bars) = 0;
    // Colours the bars and shows them, one bar after the other.
    virtual void ShowFrame(std::uint32_t colour) = 0;
    // Writes the value column of the score table, top row first.
    virtual void ShowScores(const std::array<std::string, ScoreRows>& texts) = 0;
};
