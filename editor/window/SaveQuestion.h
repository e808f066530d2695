#pragma once

class QString;
class QWidget;

namespace editor {

enum class SaveAnswer { Save, Discard, Cancel };

// Asks whether the quiz's unsaved changes are saved first, under `title`.
SaveAnswer AskToSaveChanges(QWidget* parent, const QString& title);

} // namespace editor
