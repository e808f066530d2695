#pragma once

#include "editor/model/QuizDocument.h"
#include "editor/window/MenuEntrySwitch.h"

#include <QMainWindow>
#include <functional>
#include <memory>

namespace Ui {
class EditorWindow;
}
class QProgressBar;

namespace editor {

class PhotoImporter;
class ProblemCheck;
class QuizPage;

// The quiz editor: a start page with the parent's quizzes, and a page with
// the 50 cards of one quiz, the selected fruit's details and the problems of
// the check. Edits go to the QuizDocument; the window only shows it. The
// window holds the menus and actions, decides when each action is enabled,
// and wires the pages to the document.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The menus' actions and the two pages.
    Ui::EditorWindow& Controls() { return *ui_; }
    QuizPage& Quiz();
    QuizDocument* Document() { return document_.get(); }

    void ShowStart();
    // Opens a quiz folder; says why in a message box when it cannot.
    bool OpenQuiz(const QString& folder, bool readOnly = false);
    // Opens a quiz folder, or takes in a quiz passed on as one file.
    bool OpenGiven(const QString& path);
    // Takes the quiz passed on in `file` into the library, opens it and, when
    // its check is done, says what the check found; says why when it cannot.
    bool TakeIn(const QString& file);
    void SelectSlot(int slot);
    int SelectedSlot() const;
    // Imports a photo off the window's thread, shows the preview and then
    // applies `use` to the picture taken.
    void ImportPhoto(const QString& path, std::function<Refusal(const QImage&)> use);
    bool Importing() const;

    // The window's work off its thread and its calls that may fail, for
    // tests that make them slow or failing.
    PhotoImporter& Importer() { return *importer_; }
    ProblemCheck& Checker() { return *checker_; }
    MenuEntrySwitch::Calls& MenuEntryCalls() { return menuEntry_.Seams(); }
    SaveOptions& SaveSettings() { return saveOptions_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectActions();
    void ConnectPages();
    // Lets go of the quiz: its import and check, the pages, then the document.
    void CloseDocument();
    void Refresh();
    void UpdateActions();
    void Explain(const Refusal& refusal);
    bool AskToSave(const QString& why);
    bool Save();
    void NewQuiz();
    void ChooseQuiz();
    void StartQuiz();
    void ToggleMenuEntry();
    void AddPhoto(int slot);
    void ReplacePicture();
    void ReplaceFruit();
    void ShowReplaceNotes();
    void EditLine();
    // Spoken names from the computer voice for the fruits without a recording.
    void SpeakMissingNames();
    void StartCheck();
    // Passing quizzes on and taking them in, removing and copying them
    // (EditorWindowSharing.cpp).
    void ConnectSharing();
    void AnnounceTakenIn();
    void PassOn();
    void RemoveChosenQuiz(const QString& folder);
    void CopyQuizForAll(const QString& folder);
    void ClearDeadMenuEntries();

    std::unique_ptr<Ui::EditorWindow> ui_;
    std::unique_ptr<QuizDocument> document_;
    QProgressBar* progress_;
    PhotoImporter* importer_;
    ProblemCheck* checker_;
    MenuEntrySwitch menuEntry_;
    SaveOptions saveOptions_;
    // The quiz just taken in, folder and title, until its check is shown.
    std::pair<QString, QString> takenIn_;
};

} // namespace editor
