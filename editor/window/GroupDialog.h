#pragma once

#include <optional>

class QString;
class QWidget;

namespace editor {

// Asks for one of the quiz's groups, offering `current` first; none when the
// parent cancels.
std::optional<int> AskGroup(QWidget* parent, const QString& title, int current);

} // namespace editor
