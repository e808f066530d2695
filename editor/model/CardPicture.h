#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <string>

namespace editor {

// The quiz window's background, pale yellow, around a picture that does not
// fill its box; the same colour as the window's palette in
// window/TfLumivora.ui (red 255, green 255, blue 224).
inline constexpr QColor QuizWindowBackground(255, 255, 224);

// A picture as the quiz shows it: its middle in pictures::PictureBox on
// QuizWindowBackground, scaled to `size`. A picture that does not decode gives
// a null image. Safe to call off the window's thread.
QImage CardPicture(const std::string& jpeg, QSize size);

} // namespace editor
