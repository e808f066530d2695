#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace editor {

// Asks for the name of the fruit that takes a slot's place; none when the
// parent cancels or leaves it empty.
std::optional<QString> AskNewFruitName(QWidget* parent);

} // namespace editor
