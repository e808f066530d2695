#pragma once

#include <QString>

class QWidget;

namespace editor {

// Asks for a quiz to open, starting in `folder`: a quiz folder (the one that
// holds data/, or its data/ itself) or a quiz passed on as one file. Other
// folders are entered, as in any file dialog. Empty when cancelled.
QString ChooseQuizToOpen(QWidget* parent, const QString& folder);

// Asks where the quiz titled `title` is written as one file to pass on,
// proposing its name in the documents folder. Empty when cancelled.
QString ChoosePassOnFile(QWidget* parent, const QString& title);

} // namespace editor
