#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace editor {

// Shows catalogue line `number` as text, with where the quiz reads each
// field, and returns it as the parent rewrote it; none when cancelled.
std::optional<QString> AskLineText(QWidget* parent, int number, const QString& text);

} // namespace editor
