#pragma once

#include <QImage>
#include <QSize>
#include <string>

namespace editor {

// A picture as the quiz shows it: its middle in the 200 x 300 box on the
// window's pale yellow, scaled to `size`. A picture that does not decode gives
// a null image. Safe to call off the window's thread.
QImage CardPicture(const std::string& jpeg, QSize size);

} // namespace editor
