/*
 * Runs the editor's main window, which shows either the start page with no document or the quiz
 * page with one. Menu actions and page signals lead to methods that call the QuizDocument; its
 * Changed signal comes back to Refresh, which redraws the quiz page, starts the check and sets the
 * actions' states. Photos and checks run in the importer and the checker, and CloseDocument
 * cancels both before the document goes. ShowStart and OpenQuiz close the open quiz without
 * asking, so the menu commands that leave a quiz go through AskToSave first.
 */
#include "editor/window/EditorWindow.h"

#include "editor/model/QuizLibrary.h"
#include "editor/window/HelpWindow.h"
#include "editor/window/LineDialog.h"
#include "editor/window/NewFruitDialog.h"
#include "editor/window/NewQuizDialog.h"
#include "editor/window/PhotoImporter.h"
#include "editor/window/ProblemCheck.h"
#include "editor/window/QuizChooser.h"
#include "editor/window/SaveQuestion.h"
#include "quizfolder/QuizFolder.h"
#include "quizfolder/SystemQuizzes.h"
#include "ui_EditorWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>

namespace editor {
namespace {

const QString AppTitle = QStringLiteral("Lumivora – Eigenes Quiz");
const std::string ForAllReason =
    "Dieses Quiz ist für alle Benutzer dieses Computers eingerichtet und lässt sich nur "
    "ansehen. „Als eigenes Quiz kopieren“ auf der Startseite macht eine eigene Kopie zum Ändern.";

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::EditorWindow>()),
      progress_(new QProgressBar(this)), importer_(new PhotoImporter(this, AppTitle)),
      checker_(new ProblemCheck(this)) {
    // Creates the actions and pages that the connections below and ShowStart use, so it has to
    // come first.
    ui_->setupUi(this);
    // As designed, but never larger than the screen it opens on: a full-HD
    // screen at 192 dpi has room for 960 x 540.
    const QSize room = screen()->availableGeometry().size() * 0.95;
    // The layout's minimum wins over the screen's room: with 900 usable pixels of width the limit
    // is 855, yet a minimum of 870 would still give 870.
    resize(size().boundedTo(room).expandedTo(minimumSizeHint()));
    // A range from 0 to 0 makes Qt draw a busy bar without a percentage.
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(160);
    progress_->setAccessibleName(QStringLiteral("Arbeitet"));
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);
    ConnectActions();
    ConnectPages();
    // Ends in UpdateActions, which sets the first state of the quiz's actions: with no document
    // they are all disabled.
    ShowStart();
}

EditorWindow::~EditorWindow() {
    // The quiz goes first, then the pages while the window they report to is
    // still whole, then the window.
    CloseDocument();
    delete centralWidget();
}

// Also runs with no quiz open, as at startup: the cancels and the page's reset come before the
// test for a document.
void EditorWindow::CloseDocument() {
    // Work started for this quiz ends with it: a photo read for it never
    // lands in the next one, and its check is never shown there.
    importer_->Cancel();
    checker_->Cancel();
    // The page gets null while the document still exists, so it is not left with a pointer to a
    // deleted one.
    ui_->quizPage->SetDocument(nullptr);
    if (!document_)
        return;
    // Its undo stack says it is clean as it goes: nobody listens any more.
    disconnect(document_.get(), nullptr, this, nullptr);
    // Undoes the second connection made in OpenQuiz: cleanChanged comes from the undo stack, a
    // sender of its own that the line above does not cover.
    disconnect(&document_->UndoStack(), nullptr, this, nullptr);
    document_.reset();
}

QuizPage& EditorWindow::Quiz() {
    return *ui_->quizPage;
}

void EditorWindow::ConnectActions() {
    connect(ui_->actionNewQuiz, &QAction::triggered, this, &EditorWindow::NewQuiz);
    connect(ui_->actionOpenQuiz, &QAction::triggered, this, &EditorWindow::ChooseQuiz);
    // The result is dropped here; it matters to AskToSave and StartQuiz, which go on only when it
    // is true.
    connect(ui_->actionSave, &QAction::triggered, this, [this] { Save(); });
    connect(ui_->actionStartQuiz, &QAction::triggered, this, &EditorWindow::StartQuiz);
    connect(ui_->actionMenuEntry, &QAction::triggered, this, &EditorWindow::ToggleMenuEntry);
    connect(ui_->actionPassOn, &QAction::triggered, this, &EditorWindow::PassOn);
    connect(ui_->actionOverview, &QAction::triggered, this, [this] {
        if (AskToSave(QStringLiteral("Zur Übersicht")))
            ShowStart();
    });
    connect(ui_->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui_->actionUndo, &QAction::triggered, this, [this] {
        if (document_)
            document_->UndoStack().undo();
    });
    connect(ui_->actionRedo, &QAction::triggered, this, [this] {
        if (document_)
            document_->UndoStack().redo();
    });
    connect(ui_->actionAddPhoto, &QAction::triggered, this, [this] { AddPhoto(SelectedSlot()); });
    connect(ui_->actionReplacePicture, &QAction::triggered, this, &EditorWindow::ReplacePicture);
    // The document decides whether the picture may go. A refusal comes back as a value that
    // Explain hands to the panel, and an empty one shows nothing.
    connect(ui_->actionRemovePicture, &QAction::triggered, this, [this] {
        if (document_)
            Explain(document_->RemovePicture(SelectedSlot(), Quiz().Panel().PictureRow()));
    });
    connect(ui_->actionFirstPicture, &QAction::triggered, this, [this] {
        if (document_)
            Explain(document_->MovePictureFirst(SelectedSlot(), Quiz().Panel().PictureRow()));
    });
    connect(ui_->actionReplaceFruit, &QAction::triggered, this, &EditorWindow::ReplaceFruit);
    connect(ui_->actionEditLine, &QAction::triggered, this, &EditorWindow::EditLine);
    connect(ui_->actionComputerVoice, &QAction::triggered, this, &EditorWindow::SpeakMissingNames);
    connect(ui_->actionNextProblem, &QAction::triggered, &Quiz().Problems(),
            &ProblemList::ChooseNext);
    connect(ui_->actionGuide, &QAction::triggered, this, [this] { ShowHelp(this); });
    connect(ui_->actionAbout, &QAction::triggered, this, [this] { ShowAbout(this, AppTitle); });
}

void EditorWindow::ConnectPages() {
    ui_->startPage->UseActions(ui_->actionNewQuiz, ui_->actionOpenQuiz);
    connect(ui_->startPage, &StartPage::QuizChosen, this, &EditorWindow::OpenQuiz);
    ConnectSharing();
    FruitPanel& panel = Quiz().Panel();
    panel.UseActions({ui_->actionAddPhoto, ui_->actionReplacePicture, ui_->actionRemovePicture,
                      ui_->actionFirstPicture, ui_->actionReplaceFruit});
    // The time is in milliseconds, so the status bar keeps the refusal for 8 seconds, while the
    // panel's own label keeps it until a fruit is shown again.
    connect(&panel, &FruitPanel::Refused, this,
            [this](const QString& why) { statusBar()->showMessage(why, 8000); });
    // The row chosen in the picture list decides whether the picture actions are enabled, so a new
    // row needs UpdateActions but not the redraw in Refresh.
    connect(&panel, &FruitPanel::PictureChanged, this, &EditorWindow::UpdateActions);
    connect(&Quiz(), &QuizPage::SlotChanged, this, &EditorWindow::UpdateActions);
    // The bar serves two kinds of work and stays while either the cards or a photo is busy. The
    // end of the cards is also the moment StartCheck waits for, as it returns early until then.
    connect(&Quiz(), &QuizPage::CardsBusyChanged, this, [this](bool busy) {
        progress_->setVisible(busy || Importing());
        if (!busy)
            StartCheck();
    });
    // The photo's share of the bar ends here, but the bar stays if the cards are still busy.
    connect(importer_, &PhotoImporter::Read, this, [this] {
        progress_->setVisible(Quiz().CardsBusy());
        statusBar()->clearMessage();
    });
    connect(importer_, &PhotoImporter::Used, this, &EditorWindow::Explain);
    // A finished check may belong to an older state of the quiz. The repetition ends because
    // StartCheck returns as soon as KnownProblems holds a result.
    connect(checker_, &ProblemCheck::Finished, this, &EditorWindow::StartCheck);
    // The slot comes with the drop and need not be the selected one, so it is captured for the
    // time when the photo has been read.
    connect(&Quiz(), &QuizPage::PhotoDropped, this, [this](int slot, const QString& file) {
        ImportPhoto(file, [this, slot](const QImage& picture) {
            return document_->AddPicture(slot, picture);
        });
    });
}

// The check of pruefen decodes every picture: it runs off the window's thread,
// one at a time, and again when the quiz changed meanwhile. It waits for the
// cards, which the parent sees first.
void EditorWindow::StartCheck() {
    // KnownProblems is tested for being there, not for its content: a check that found nothing is
    // a result too and is not repeated. Waiting for a running check or for the cards needs no
    // timer, since Finished and CardsBusyChanged both lead back here.
    if (!document_ || document_->KnownProblems() || checker_->Running() || Quiz().CardsBusy())
        return;
    checker_->Start(*document_);
}

void EditorWindow::ShowStart() {
    CloseDocument();
    ui_->startPage->Fill();
    ui_->pages->setCurrentWidget(ui_->startPage);
    // With document_ null this leaves the quiz page alone and resets only the title and the
    // actions.
    Refresh();
}

// The new quiz is opened into a local variable and swapped in only on success, so when another
// folder fails to open, the present quiz stays as it was. Only the same folder is closed
// beforehand; if it then fails to open, the window falls back to the start page.
bool EditorWindow::OpenQuiz(const QString& folder, bool readOnly) {
    // The quiz open here lets go of its lock first, or it would find itself holding it.
    std::error_code same;
    // The comparison is made on disk, so another spelling of the path or a symbolic link to the
    // folder counts as the same quiz. With the error_code it gives false instead of throwing when
    // a path does not exist, and the attempt to open goes on.
    const bool reopen =
        document_ && std::filesystem::equivalent(document_->Folder(), folder.toStdString(), same);
    if (reopen)
        CloseDocument();
    std::unique_ptr<QuizDocument> opened;
    try {
        // The installed set and the quizzes for every user are looked at,
        // never changed.
        const bool forAll = readOnly || quizfolder::IsSystemQuiz(folder.toStdString());
        // Both kinds open read-only, but only a quiz for every user comes with a reason; a bundled
        // one passes an empty text.
        opened = QuizDocument::Open(folder.toStdString(), forAll || IsBundledQuiz(folder),
                                    forAll ? ForAllReason : std::string());
    } catch (...) {
        QMessageBox::warning(this, AppTitle,
                             FailureMessage(QStringLiteral("Das Quiz ließ sich nicht öffnen")));
        if (reopen)
            ShowStart();
        return false;
    }
    // The assignment below deletes the old document, so the importer, the checker and the page
    // have to let go of it first.
    CloseDocument();
    document_ = std::move(opened);
    connect(document_.get(), &QuizDocument::Changed, this, &EditorWindow::Refresh);
    connect(&document_->UndoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::Refresh);
    ui_->pages->setCurrentWidget(ui_->quizPage);
    Quiz().SetDocument(document_.get());
    // The signals were connected only after opening, so the first title, action states and check
    // need this direct call.
    Refresh();
    // A save cut short that opening could not finish: the parent should know
    // before editing, though the quiz opens as it is.
    if (!document_->OpeningWarning().empty())
        QMessageBox::warning(this, AppTitle, FromStd(document_->OpeningWarning()));
    return true;
}

void EditorWindow::SelectSlot(int slot) {
    Quiz().SelectSlot(slot);
}

int EditorWindow::SelectedSlot() const {
    return ui_->quizPage->SelectedSlot();
}

void EditorWindow::Refresh() {
    const bool open = document_ != nullptr;
    // The title shows the last part of the folder's path, not the quiz's own title: /quizze/Obst
    // with unsaved edits ends in "Obst *".
    setWindowTitle(open ? AppTitle + " – " + QFileInfo(FromStd(document_->Folder())).fileName() +
                              (document_->Modified() ? " *" : "")
                        : AppTitle);
    if (open) {
        Quiz().Refresh();
        StartCheck();
    }
    UpdateActions();
}

// Every action's state, and with it its buttons', is decided here and only here.
void EditorWindow::UpdateActions() {
    const bool open = document_ != nullptr;
    const bool editable = open && !document_->ReadOnly();
    // Without a quiz or a selection the slot is -1 and the line stays null, which switches off the
    // fruit, picture and line actions together.
    const int slot = open ? SelectedSlot() : -1;
    const quizfolder::ListedLine* line = slot >= 0 ? document_->LineOf(slot) : nullptr;
    // A fruit the quiz reads: its pictures may change.
    const bool fruit = editable && line && !line->rejection;
    const bool picture = fruit && Quiz().Panel().PictureRow() >= 0;
    ui_->actionSave->setEnabled(editable);
    ui_->actionAddPhoto->setEnabled(fruit);
    for (QAction* action :
         {ui_->actionReplacePicture, ui_->actionRemovePicture, ui_->actionFirstPicture})
        action->setEnabled(picture);
    // Needs no readable line, unlike the picture actions: a slot whose line is rejected can be
    // replaced as well.
    ui_->actionReplaceFruit->setEnabled(editable && slot >= 0);
    // Asks for a rejection where the picture actions ask for none, so the two kinds are never
    // enabled together.
    ui_->actionEditLine->setEnabled(editable && line && line->rejection);
    ui_->actionComputerVoice->setEnabled(editable);
    ui_->actionStartQuiz->setEnabled(open);
    ui_->actionPassOn->setEnabled(open);
    QString why;
    // There are three results: on, off, or empty when the state cannot be told, with `why` giving
    // the cause. A quiz that cannot be edited counts as off without a lookup, so the message below
    // appears only after a lookup that failed.
    const std::optional<bool> entry =
        editable ? menuEntry_.IsOn(document_->Folder(), why) : std::optional<bool>(false);
    ui_->actionMenuEntry->setEnabled(editable);
    // setChecked emits toggled but not triggered, so showing the state here does not run
    // ToggleMenuEntry.
    ui_->actionMenuEntry->setChecked(entry.value_or(false));
    if (!entry)
        statusBar()->showMessage(why, 8000);
    ui_->actionOverview->setEnabled(open);
    ui_->actionNextProblem->setEnabled(open);
    const bool undo = open && document_->UndoStack().canUndo();
    const bool redo = open && document_->UndoStack().canRedo();
    ui_->actionUndo->setEnabled(undo);
    ui_->actionRedo->setEnabled(redo);
    ui_->actionUndo->setText(undo ? QStringLiteral("&Rückgängig: ") +
                                        document_->UndoStack().undoText()
                                  : QStringLiteral("&Rückgängig"));
    ui_->actionRedo->setText(redo ? QStringLiteral("&Wiederholen: ") +
                                        document_->UndoStack().redoText()
                                  : QStringLiteral("&Wiederholen"));
}

// Goes to the panel, which shows the fruit again and emits Refused; that signal brings the text
// back to this window's status bar.
void EditorWindow::Explain(const Refusal& refusal) {
    Quiz().Panel().Explain(refusal);
}

// True means the document was saved, and callers go on or stop by it. With no quiz or a read-only
// one it is false without a message. An exception means not saved and leaves the edits in the
// document, while a returned warning is shown and still counts as saved.
bool EditorWindow::Save() {
    if (!document_ || document_->ReadOnly())
        return false;
    std::string warning;
    try {
        warning = document_->Save(saveOptions_);
    } catch (...) {
        QMessageBox::warning(
            this, AppTitle,
            FailureMessage(QStringLiteral("Das Quiz ließ sich nicht speichern; die Änderungen "
                                          "sind noch im Editor")));
        return false;
    }
    if (!warning.empty())
        QMessageBox::warning(this, AppTitle, FromStd(warning));
    statusBar()->showMessage(QStringLiteral("Gespeichert."), 4000);
    return true;
}

// Whether the window may go on after asking about unsaved changes.
bool EditorWindow::AskToSave(const QString& why) {
    if (!document_ || !document_->Modified())
        return true;
    switch (AskToSaveChanges(this, AppTitle + " – " + why)) {
    case SaveAnswer::Save:
        // A failed save stops the caller too, so quitting does not drop edits that never reached
        // the disk.
        return Save();
    case SaveAnswer::Discard:
        // Nothing is discarded here: the edits stay in the document until the caller closes it. A
        // caller that cancels later, as NewQuiz does when no title is given, still has them.
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

// A photo still being read is dropped with the quiz.
void EditorWindow::closeEvent(QCloseEvent* event) {
    if (!AskToSave(QStringLiteral("Beenden"))) {
        event->ignore();
        return;
    }
    // By default Qt only hides a closed window, so running work and the hold on the quiz end here
    // instead of waiting for the destructor.
    CloseDocument();
    event->accept();
}

// The old quiz stays open until OpenQuiz has the new one, so a cancelled title or a failed
// creation leaves the window as it was.
void EditorWindow::NewQuiz() {
    if (!AskToSave(QStringLiteral("Neues Quiz")))
        return;
    const std::optional<QString> title = AskNewQuizTitle(this);
    if (!title)
        return;
    const QString folder = NewQuizFolder(*title);
    // mkpath makes missing parents too and counts an existing folder as success, so the first quiz
    // and later ones take the same way.
    QDir().mkpath(LibraryFolder());
    try {
        quizfolder::CreateQuiz(folder.toStdString(), title->toStdString());
    } catch (...) {
        QMessageBox::warning(this, AppTitle,
                             FailureMessage(QStringLiteral("Das Quiz ließ sich nicht anlegen")));
        return;
    }
    OpenQuiz(folder);
}

// The path chosen may be a folder or a quiz passed on as one file, which OpenGiven tells apart. An
// empty path ends here with the present quiz still open.
void EditorWindow::ChooseQuiz() {
    if (!AskToSave(QStringLiteral("Öffnen")))
        return;
    const QString chosen = ChooseQuizToOpen(this, LibraryFolder());
    if (!chosen.isEmpty())
        OpenGiven(chosen);
}

void EditorWindow::StartQuiz() {
    if (!document_)
        return;
    if (document_->Modified()) {
        const auto answer = QMessageBox::question(
            this, AppTitle,
            QStringLiteral("Das Quiz zeigt, was gespeichert ist. Jetzt speichern und starten?"));
        if (answer != QMessageBox::Yes || !Save())
            return;
    }
    const QString quiz = QuizProgram();
    // The folder is handed over as the working directory, the third argument; the program gets no
    // arguments. Started detached, it runs on when the editor is closed.
    if (quiz.isEmpty() || !QProcess::startDetached(quiz, {}, FromStd(document_->Folder())))
        QMessageBox::warning(this, AppTitle,
                             QStringLiteral("Das Quiz „lumivora“ ließ sich nicht starten. Ist "
                                            "Lumivora installiert?"));
}

void EditorWindow::ToggleMenuEntry() {
    if (!document_)
        return;
    // The click asks for the opposite of the state shown; what the disk then
    // holds is shown again by Refresh.
    const bool wanted = ui_->actionMenuEntry->isChecked();
    QString why;
    const std::optional<bool> on = menuEntry_.IsOn(document_->Folder(), why);
    // The disk is asked again because it may differ from the state shown. If the action showed
    // off, the click makes `wanted` true; when the entry has come into being elsewhere meanwhile,
    // `on` is true as well, nothing is toggled, and Refresh shows it as on.
    if (!on || *on != wanted) { // unknown: the switch tells why it cannot
        const MenuEntrySwitch::Outcome outcome = menuEntry_.Toggle(document_->Folder());
        if (outcome.failed)
            QMessageBox::warning(this, AppTitle, outcome.message);
        else
            statusBar()->showMessage(outcome.message, 4000);
    }
    Refresh();
}

void EditorWindow::AddPhoto(int slot) {
    if (!document_ || slot < 0)
        return;
    const QString path = importer_->ChoosePhoto();
    if (!path.isEmpty())
        ImportPhoto(path, [this, slot](const QImage& picture) {
            return document_->AddPicture(slot, picture);
        });
}

// Slot and row are read before the file dialog and captured by value, so the photo replaces the
// picture chosen at the click even if the selection moves while it is read.
void EditorWindow::ReplacePicture() {
    const int slot = SelectedSlot();
    const int index = Quiz().Panel().PictureRow();
    if (!document_ || slot < 0 || index < 0)
        return;
    const QString path = importer_->ChoosePhoto();
    if (!path.isEmpty())
        ImportPhoto(path, [this, slot, index](const QImage& picture) {
            return document_->ReplacePicture(slot, index, picture);
        });
}

// A line the quiz rejects is shown and rewritten as text: its fields are not
// known until it reads.
void EditorWindow::EditLine() {
    const int slot = SelectedSlot();
    const quizfolder::ListedLine* line = document_ && slot >= 0 ? document_->LineOf(slot) : nullptr;
    if (!line || !line->rejection || document_->ReadOnly())
        return;
    // Copied before the dialog opens, so that nothing after it relies on `line`, which points into
    // the document.
    const int number = line->number;
    if (const auto text = AskLineText(this, number, FromStd(line->text)))
        Explain(document_->SetLineText(number, text->toStdString()));
}

void EditorWindow::ReplaceFruit() {
    const int slot = SelectedSlot();
    if (!document_ || slot < 0)
        return;
    // Kept only for the comparison after the dialog and never dereferenced. While the dialog runs
    // its event loop the quiz could be closed or exchanged, and the slot would then mean another
    // quiz's fruit.
    const QuizDocument* opened = document_.get();
    NewFruitDialog dialog(*document_, slot, *importer_, this);
    if (dialog.exec() != QDialog::Accepted || document_.get() != opened)
        return;
    const Refusal refusal = document_->ReplaceFruit(slot, dialog.Fruit(), dialog.Pictures());
    Explain(refusal);
    // The notes are read only after an accepted replacement; after a refusal the panel's
    // explanation is the whole answer.
    if (!refusal)
        ShowReplaceNotes();
}

// Other lines that named the replaced fruit: the parent decides what they
// mean now, as the catalogue tool tells them too.
void EditorWindow::ShowReplaceNotes() {
    QStringList notes;
    for (const quizfolder::LineReport& note : document_->Notes())
        notes << (note.line > 0 ? QStringLiteral("Zeile %1: ").arg(note.line) : QString()) +
                     FromStd(note.text);
    if (!notes.isEmpty())
        QMessageBox::information(this, AppTitle, notes.join(QStringLiteral("\n\n")));
}

bool EditorWindow::Importing() const {
    return importer_->Running();
}

void EditorWindow::ImportPhoto(const QString& path, std::function<Refusal(const QImage&)> use) {
    // One photo at a time: a second one given while the first is being read is ignored without a
    // message.
    if (Importing() || !document_)
        return;
    // The handler of the importer's Read signal, set up in ConnectPages, takes away both the bar
    // and the message, so the message has no time limit of its own.
    progress_->show();
    statusBar()->showMessage(QStringLiteral("Foto wird gelesen …"));
    const QString fruit = FromStd(document_->Fruit(SelectedSlot() < 0 ? 0 : SelectedSlot()).Name);
    // `use` edits document_: the importer calls it only while the quiz it
    // was started for is still the one open.
    importer_->Start(path, fruit, document_.get(), std::move(use));
}

} // namespace editor
