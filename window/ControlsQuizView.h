#pragma once

#include "quiz/QuizView.h"

#include <array>

class Picture;
class QWidget;
class Shape;
namespace Ui {
class TfLumivora;
}

// Shows the quiz on the main window's controls.
class ControlsQuizView : public QuizView {
public:
    ControlsQuizView(QWidget& window, Ui::TfLumivora& ui, const std::array<Picture*, 8>& pictures,
                     const std::array<Shape*, 4>& frameBars);

    void SetQuestionText(const std::string& text) override;
    void ShowCounter(const std::string& text) override;
    void HideCounter() override;
    void HideFrame() override;
    void ClearPicture(int position) override;
    void LoadPicture(int position, const std::string& path) override;
    void ClearScores() override;
    void SetStartEnabled(bool enabled) override;
    void ShowEndMessage() override;

private:
    QWidget& window_;
    Ui::TfLumivora& ui_;
    const std::array<Picture*, 8>& pictures_;
    const std::array<Shape*, 4>& frameBars_;
};
