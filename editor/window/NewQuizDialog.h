#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace editor {

// Asks for the title of a new quiz, trimmed; none when the parent cancels or
// leaves it empty.
std::optional<QString> AskNewQuizTitle(QWidget* parent);

} // namespace editor
