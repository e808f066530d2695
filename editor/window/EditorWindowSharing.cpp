// The window's part in passing quizzes on and taking them in, removing an own
// quiz and copying one for every user.
#include "editor/model/QuizLibrary.h"
#include "editor/model/SharedQuizzes.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/ProblemCheck.h"
#include "editor/window/QuizChooser.h"
#include "quizfolder/CopyQuiz.h"
#include "quizfolder/DeadMenuEntries.h"
#include "quizfolder/QuizArchive.h"
#include "ui_EditorWindow.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace editor {
namespace {

const QString WindowTitle = QStringLiteral("Lumivora – Eigenes Quiz");

// Shows the wait cursor while alive: taking in and passing on read and
// write the whole quiz.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Qt keeps override cursors on a stack, and this takes off the one set above. It also runs
    // when an exception leaves the block, so the message box in the catch handler opens with the
    // normal cursor.
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Asks `question` with the buttons `yes` and "Abbrechen"; whether `yes` was chosen.
bool Confirm(QWidget* parent, const QString& title, const QString& question, const QString& yes) {
    QMessageBox box(QMessageBox::Question, WindowTitle + " – " + title, question,
                    QMessageBox::NoButton, parent);
    QPushButton* accept = box.addButton(yes, QMessageBox::AcceptRole);
    // "Abbrechen" is the default, so Enter alone confirms nothing, and as the only button with the
    // reject role it also stands for Escape.
    box.setDefaultButton(box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole));
    box.exec();
    // The buttons are not standard ones, so the choice is told by comparing pointers instead of by
    // the result of exec.
    return box.clickedButton() == accept;
}

} // namespace

void EditorWindow::ConnectSharing() {
    connect(ui_->startPage, &StartPage::RemoveChosen, this, &EditorWindow::RemoveChosenQuiz);
    connect(ui_->startPage, &StartPage::CopyChosen, this, &EditorWindow::CopyQuizForAll);
    connect(ui_->startPage, &StartPage::ClearMenuChosen, this, &EditorWindow::ClearDeadMenuEntries);
    // ConnectPages connects StartCheck to the same signal only after this call, and Qt runs slots
    // in the order they were connected: the announcement comes first, and StartCheck runs once its
    // box is closed.
    connect(checker_, &ProblemCheck::Finished, this, &EditorWindow::AnnounceTakenIn);
}

bool EditorWindow::OpenGiven(const QString& path) {
    return IsQuizFile(path) ? TakeIn(path) : OpenQuiz(path);
}

// The file is taken into the library while the present quiz is still open, so a failure at that
// stage leaves the window as it was.
bool EditorWindow::TakeIn(const QString& file) {
    quizfolder::TakenInQuiz taken;
    try {
        WaitCursor wait;
        taken = quizfolder::TakeInQuiz(file.toStdString(), LibraryFolder().toStdString());
    } catch (...) {
        QMessageBox::warning(this, WindowTitle,
                             FailureMessage(QStringLiteral("Das Quiz ließ sich nicht übernehmen")));
        return false;
    }
    const QString folder = QString::fromStdString(taken.folder.string());
    // When this fails, OpenQuiz has already said why; the folder just taken in stays in the
    // library.
    if (!OpenQuiz(folder))
        return false;
    // The check's result is needed for the message, so only folder and title are kept here for
    // AnnounceTakenIn.
    takenIn_ = {folder, QString::fromStdString(taken.title)};
    return true;
}

// Once the check of a quiz just taken in is done, says what it found; the
// problems themselves are in the list.
void EditorWindow::AnnounceTakenIn() {
    // Finished comes for the check of any quiz, so without one just taken in this ends at once. If
    // the check left no result, takenIn_ stays set and the next Finished tries again.
    if (takenIn_.first.isEmpty() || !document_ || !document_->KnownProblems())
        return;
    // Emptied before the box opens, so another Finished, while it is shown or after a later edit,
    // does not announce the quiz a second time.
    const auto [folder, title] = std::exchange(takenIn_, {});
    if (QString::fromStdString(document_->Folder()) != folder)
        return; // another quiz was opened meanwhile
    const std::size_t problems = document_->KnownProblems()->size();
    QMessageBox box(problems == 0 ? QMessageBox::Information : QMessageBox::Warning,
                    WindowTitle + " – Quiz übernommen", TakenInSummary(title, problems),
                    QMessageBox::Ok, this);
    box.exec();
}

void EditorWindow::PassOn() {
    // What is passed on is the folder on disk, so unsaved edits are asked about first; after
    // "discard" the file holds the quiz as last saved.
    if (!document_ || !AskToSave(QStringLiteral("Quiz weitergeben")))
        return;
    const QString folder = QString::fromStdString(document_->Folder());
    const QString title = QuizTitle(folder);
    const QString file = ChoosePassOnFile(this, title);
    if (file.isEmpty())
        return;
    try {
        // One call serves two functions with the same arguments: PassOnQuiz for a read-only quiz,
        // PassOnLockedQuiz for one this window may edit.
        WaitCursor wait;
        // An editable quiz's lock is this window's already.
        (document_->ReadOnly() ? quizfolder::PassOnQuiz : quizfolder::PassOnLockedQuiz)(
            folder.toStdString(), title.toStdString(), file.toStdString());
    } catch (...) {
        QMessageBox::warning(
            this, WindowTitle,
            FailureMessage(QStringLiteral("Das Quiz ließ sich nicht weitergeben")));
        return;
    }
    QMessageBox::information(
        this, WindowTitle + " – Quiz weitergeben",
        QStringLiteral("Das Quiz „%1“ steht jetzt in der Datei „%2“.\n\nDiese eine Datei lässt "
                       "sich weitergeben, etwa per E-Mail oder auf einem Stick. Mit „Lumivora – "
                       "Eigenes Quiz“ geöffnet, wird daraus wieder ein Quiz. Ersetzte Fotos "
                       "(der Ordner „ersetzt“) sind nicht darin.")
            .arg(title, QDir::toNativeSeparators(file)));
}

// Comes from the start page, which is shown only after CloseDocument, so the quiz to remove is not
// open in this window.
void EditorWindow::RemoveChosenQuiz(const QString& folder) {
    const QString title = QuizTitle(folder);
    if (!Confirm(this, QStringLiteral("Quiz entfernen"),
                 QStringLiteral("Das Quiz „%1“ in den Papierkorb legen und seinen Eintrag im "
                                "Startmenü entfernen?\n\nAus dem Papierkorb lässt es sich "
                                "zurückholen; den Eintrag im Startmenü macht dann „Ins "
                                "Startmenü“ wieder.")
                     .arg(title),
                 QStringLiteral("In den &Papierkorb")))
        return;
    // The outcome comes back as a value with its message: success goes to the status bar, a
    // failure to a box that has to be closed.
    const Removal removal = RemoveQuiz(folder);
    if (removal.removed)
        statusBar()->showMessage(removal.message, 8000);
    else
        QMessageBox::warning(this, WindowTitle, removal.message);
    // Filled again after a failure as well, so the list follows what is there now.
    ui_->startPage->Fill();
}

void EditorWindow::CopyQuizForAll(const QString& folder) {
    const QString title = QuizTitle(folder);
    const QString copy = NewQuizFolder(title);
    try {
        WaitCursor wait;
        quizfolder::CopyQuiz(folder.toStdString(), copy.toStdString(), title.toStdString());
    } catch (...) {
        QMessageBox::warning(this, WindowTitle,
                             FailureMessage(QStringLiteral("Das Quiz ließ sich nicht kopieren")));
        return;
    }
    // Success is reported only when the copy also opens. Otherwise OpenQuiz has said why, and the
    // copy stays on disk.
    if (OpenQuiz(copy))
        statusBar()->showMessage(
            QStringLiteral("„%1“ ist jetzt auch ein eigenes Quiz; Änderungen betreffen nur diese "
                           "Kopie.")
                .arg(title),
            8000);
}

void EditorWindow::ClearDeadMenuEntries() {
    // The same list is shown in the question and handed to the removal, so the entries asked for
    // are the ones the user agreed to.
    const std::vector<quizfolder::DeadMenuEntry> dead = quizfolder::FindDeadMenuEntries();
    QStringList listed;
    for (const quizfolder::DeadMenuEntry& entry : dead)
        listed << QStringLiteral("„%1“ (%2)")
                      .arg(QString::fromStdString(entry.title),
                           QString::fromStdString(entry.folder.string()));
    if (!dead.empty() &&
        Confirm(this, QStringLiteral("Startmenü aufräumen"),
                QStringLiteral("Diese Einträge im Startmenü starten ein Quiz, dessen Ordner es "
                               "nicht mehr gibt:\n\n%1\n\nDie Einträge entfernen?")
                    .arg(listed.join(QStringLiteral("\n"))),
                QStringLiteral("&Entfernen"))) {
        try {
            // The message counts what the removal reports, not what was listed; a count of 1 has a
            // sentence of its own.
            const int removed = quizfolder::RemoveDeadMenuEntries(dead);
            statusBar()->showMessage(removed == 1
                                         ? QStringLiteral("Ein Menüeintrag entfernt.")
                                         : QStringLiteral("%1 Menüeinträge entfernt.").arg(removed),
                                     8000);
        } catch (...) {
            QMessageBox::warning(
                this, WindowTitle,
                FailureMessage(QStringLiteral("Die Menüeinträge ließen sich nicht entfernen")));
        }
    }
    // Reached on every way through: nothing found, question declined, entries removed or removal
    // failed.
    ui_->startPage->Fill();
}

} // namespace editor
