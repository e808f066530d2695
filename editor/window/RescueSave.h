#pragma once

#include <filesystem>

class QString;
class QWidget;

namespace editor {

class QuizDocument;

// Saves the quiz as `document` holds it into `target`, a folder that holds no
// data/ yet: the files of its folder's data/ are copied (regular files only),
// then the document's catalogue and pictures are saved over the copy, so the
// old pictures go to ersetzt/ there as in any save. The quiz's own folder is
// only read. Throws errors::Error.
void SaveCopy(const QuizDocument& document, const std::filesystem::path& target);

// The last handler's message: something unexpected went wrong. When a quiz
// with unsaved changes is open, offers to save it into a new folder (chosen
// in a dialog) and does so until it is saved or the parent declines.
void ReportUnexpectedError(QWidget* window, QuizDocument* document);

} // namespace editor
