// The computer voice as a fallback for a parent without a microphone: the
// names of the fruits without a recording, spoken by espeak-ng, as one edit.
#include "editor/window/EditorWindow.h"
#include "editor/window/QuizPage.h"
#include "sounds/ComputerVoice.h"

#include <QApplication>
#include <QCursor>

namespace editor {

void EditorWindow::SpeakMissingNames() {
    if (!document_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor); // a few seconds for fifty names
    const Refusal refusal = document_->SpeakMissingNames(
        [](const std::string& name) { return sounds::SpeakGerman(name); });
    QApplication::restoreOverrideCursor();
    Explain(refusal);
}

} // namespace editor
