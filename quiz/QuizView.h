#pragma once

#include <string>

// What starting a quiz and asking a question show. The main window implements
// it on its controls; tests record the calls.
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
};
