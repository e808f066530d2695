#include "editor/window/EditorWindow.h"

#include "editor/model/CardPicture.h"
#include "editor/model/PhotoImport.h"
#include "editor/window/CardDelegate.h"
#include "editor/window/PhotoPreview.h"
#include "errors/Error.h"
#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/QuizFolder.h"
#include "ui_EditorWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QtConcurrent/QtConcurrentRun>
#include <filesystem>

namespace editor {
namespace {

const QString AppTitle = QStringLiteral("Lumivora – Eigenes Quiz");

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The local files among dragged URLs.
QStringList DroppedFiles(const QMimeData* mime) {
    QStringList files;
    if (mime)
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

} // namespace

void CardFilter::SetShown(int shown) {
    shown_ = shown;
    invalidateFilter();
}

bool CardFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    if (shown_ >= 1 && shown_ <= QuizGroups)
        return index.data(CardModel::GroupRole).toInt() == shown_;
    if (shown_ == QuizGroups + 1) // the cards with problems
        return index.data(Qt::ToolTipRole).isValid();
    return true;
}

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::EditorWindow>()),
      progress_(new QProgressBar(this)), import_(new QFutureWatcher<ImportedPhoto>(this)),
      check_(new QFutureWatcher<quizfolder::Problems>(this)) {
    ui_->setupUi(this);
    filter_.setSourceModel(&cards_);
    ui_->cardView->setModel(&filter_);
    ui_->cardView->setItemDelegate(new CardDelegate(ui_->cardView));
    ui_->cardView->setIconSize(CardModel::CardSize);
    ui_->cardView->setGridSize(CardModel::CardSize + QSize(24, 2 * fontMetrics().height() + 20));
    ui_->cardView->setWordWrap(true);
    ui_->pictureList->setIconSize({60, 90});
    ui_->pictureList->setFixedHeight(90 + fontMetrics().height() + 24);
    ui_->groupFilter->addItem(QStringLiteral("alle Früchte"));
    for (int group = 1; group <= QuizGroups; ++group) {
        ui_->groupFilter->addItem(QStringLiteral("Gruppe %1").arg(group));
        ui_->groupCombo->addItem(QString::number(group));
    }
    ui_->groupFilter->addItem(QStringLiteral("mit Problemen"));
    ui_->readOnlyHint->hide();
    ui_->explanationLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    ui_->splitter->setStretchFactor(0, 3);
    ui_->splitter->setStretchFactor(1, 2);
    ui_->splitter->setSizes({3000, 2000}); // the cards get the larger part
    // The fields keep their width; a screen too low for them scrolls them.
    ui_->detailScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Four problems in view leave the cards most of the height.
    ui_->problemList->setMaximumHeight(4 * ui_->problemList->fontMetrics().lineSpacing() +
                                       2 * ui_->problemList->frameWidth() + 4);
    // As designed, but never larger than the screen it opens on: a full-HD
    // screen at 192 dpi has room for 960 x 540.
    const QSize room = screen()->availableGeometry().size() * 0.95;
    resize(size().boundedTo(room).expandedTo(minimumSizeHint()));
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(160);
    progress_->setAccessibleName(QStringLiteral("Arbeitet"));
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);
    for (QWidget* target : {static_cast<QWidget*>(ui_->cardView->viewport()),
                            static_cast<QWidget*>(ui_->pictureList->viewport())}) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
    connect(&cards_, &CardModel::BusyChanged, this, [this](bool busy) {
        progress_->setVisible(busy || Importing());
        if (!busy)
            StartCheck();
    });
    ConnectActions();
    ConnectDetail();
    ShowStart();
}

EditorWindow::~EditorWindow() {
    import_->waitForFinished();
    check_->waitForFinished();
    // Nothing may reach this window while its parts go: the undo stack says it
    // is clean as it dies, and a line edit ends its editing as it loses focus.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    if (document_)
        disconnect(&document_->UndoStack(), nullptr, this, nullptr);
    cards_.SetDocument(nullptr);
    document_.reset();
}

// The check of pruefen decodes every picture: it runs off the window's thread,
// one at a time, and again when the quiz changed meanwhile. It waits for the
// cards, which the parent sees first.
void EditorWindow::StartCheck() {
    if (!document_ || document_->KnownProblems() || check_->isRunning() || cards_.Busy())
        return;
    const int revision = document_->Revision();
    const int opened = opened_;
    disconnect(check_, nullptr, this, nullptr);
    connect(check_, &QFutureWatcherBase::finished, this, [this, revision, opened] {
        if (document_ && opened == opened_)
            document_->SetProblems(check_->result(), revision);
        StartCheck();
    });
    check_->setFuture(QtConcurrent::run(document_->ProblemCheck()));
}

QString EditorWindow::LibraryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Lumivora");
}

void EditorWindow::ConnectActions() {
    connect(ui_->actionNewQuiz, &QAction::triggered, this, &EditorWindow::NewQuiz);
    connect(ui_->newQuizButton, &QPushButton::clicked, this, &EditorWindow::NewQuiz);
    connect(ui_->actionOpenQuiz, &QAction::triggered, this, &EditorWindow::ChooseQuiz);
    connect(ui_->openQuizButton, &QPushButton::clicked, this, &EditorWindow::ChooseQuiz);
    connect(ui_->quizList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenQuiz(item->data(Qt::UserRole).toString()); });
    connect(ui_->actionSave, &QAction::triggered, this, [this] { Save(); });
    connect(ui_->actionStartQuiz, &QAction::triggered, this, &EditorWindow::StartQuiz);
    connect(ui_->actionMenuEntry, &QAction::triggered, this, &EditorWindow::ToggleMenuEntry);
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
    connect(ui_->addPhotoButton, &QPushButton::clicked, this, [this] { AddPhoto(SelectedSlot()); });
    connect(ui_->actionReplacePicture, &QAction::triggered, this, &EditorWindow::ReplacePicture);
    connect(ui_->replacePictureButton, &QPushButton::clicked, this, &EditorWindow::ReplacePicture);
    const auto removePicture = [this] {
        Explain(document_->RemovePicture(SelectedSlot(), ui_->pictureList->currentRow()));
    };
    connect(ui_->actionRemovePicture, &QAction::triggered, this, removePicture);
    connect(ui_->removePictureButton, &QPushButton::clicked, this, removePicture);
    const auto firstPicture = [this] {
        Explain(document_->MovePictureFirst(SelectedSlot(), ui_->pictureList->currentRow()));
    };
    connect(ui_->actionFirstPicture, &QAction::triggered, this, firstPicture);
    connect(ui_->firstPictureButton, &QPushButton::clicked, this, firstPicture);
    connect(ui_->actionReplaceFruit, &QAction::triggered, this, &EditorWindow::ReplaceFruit);
    connect(ui_->actionEditLine, &QAction::triggered, this, &EditorWindow::EditLine);
    connect(ui_->replaceFruitButton, &QPushButton::clicked, this, &EditorWindow::ReplaceFruit);
    connect(ui_->actionNextProblem, &QAction::triggered, this, [this] {
        const int count = ui_->problemList->count();
        if (count > 0)
            ShowProblem((ui_->problemList->currentRow() + 1) % count);
    });
    connect(ui_->problemList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowProblem(ui_->problemList->row(item)); });
    connect(ui_->problemList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowProblem(ui_->problemList->row(item)); });
    connect(ui_->actionAbout, &QAction::triggered, this, [this] {
        QMessageBox::about(this, AppTitle,
                           QStringLiteral("Lumivora – Eigenes Quiz\n\nHier entsteht ein eigenes "
                                          "Obstquiz: eigene Fotos, eigene Namen, eigene "
                                          "Gruppen. Gespielt wird es mit Lumivora."));
    });
    connect(ui_->groupFilter, &QComboBox::currentIndexChanged, this,
            [this](int shown) { filter_.SetShown(shown); });
    connect(ui_->cardView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ShowDetail(); });
}

void EditorWindow::ConnectDetail() {
    connect(ui_->nameEdit, &QLineEdit::editingFinished, this, [this] {
        if (showing_ || !document_ || SelectedSlot() < 0)
            return;
        const std::string name = ui_->nameEdit->text().toStdString();
        if (name != document_->Fruit(SelectedSlot()).Name)
            Explain(document_->SetName(SelectedSlot(), name));
    });
    const auto otherNames = [this] {
        if (showing_ || !document_ || SelectedSlot() < 0)
            return;
        const TFruit& fruit = document_->Fruit(SelectedSlot());
        const std::string first = ui_->otherName1Edit->text().toStdString();
        const std::string second = ui_->otherName2Edit->text().toStdString();
        if (first != fruit.AltName1 || second != fruit.AltName2)
            Explain(document_->SetOtherNames(SelectedSlot(), first, second));
    };
    connect(ui_->otherName1Edit, &QLineEdit::editingFinished, this, otherNames);
    connect(ui_->otherName2Edit, &QLineEdit::editingFinished, this, otherNames);
    connect(ui_->looksLikeCombo, &QComboBox::activated, this, [this](int index) {
        if (!showing_ && document_ && SelectedSlot() >= 0)
            Explain(document_->SetLooksLike(SelectedSlot(),
                                            ui_->looksLikeCombo->itemData(index).toInt()));
    });
    connect(ui_->groupCombo, &QComboBox::activated, this, [this](int index) {
        if (!showing_ && document_ && SelectedSlot() >= 0 &&
            document_->Fruit(SelectedSlot()).Group != index + 1)
            Explain(document_->SetGroup(SelectedSlot(), index + 1));
    });
    connect(ui_->pictureList, &QListWidget::currentRowChanged, this, [this] {
        const bool picture = ui_->pictureList->currentRow() >= 0;
        for (QWidget* button : {static_cast<QWidget*>(ui_->replacePictureButton),
                                static_cast<QWidget*>(ui_->removePictureButton),
                                static_cast<QWidget*>(ui_->firstPictureButton)})
            button->setEnabled(picture && document_ && !document_->ReadOnly());
    });
}

void EditorWindow::ShowStart() {
    // The cards let go of the quiz before it goes.
    cards_.SetDocument(nullptr);
    document_.reset();
    ++opened_;
    ui_->quizList->clear();
    const QDir library(LibraryFolder());
    for (const QFileInfo& folder :
         library.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const std::string path = folder.absoluteFilePath().toStdString();
        if (!QFileInfo::exists(folder.absoluteFilePath() + "/data/obst.txt"))
            continue;
        auto* item = new QListWidgetItem(QuizTitle(folder.absoluteFilePath()), ui_->quizList);
        item->setData(Qt::UserRole, folder.absoluteFilePath());
        item->setToolTip(folder.absoluteFilePath());
        // The first fruit's first picture, as the quiz shows it.
        try {
            const quizfolder::CatalogueListing listing =
                quizfolder::ReadCatalogueListing(CataloguePath(path));
            if (listing.entries > 0) {
                QFile file(QString::fromStdString(PicturePath(path, listing.fruits[0].Name, 1)));
                if (file.size() < (1 << 22) && file.open(QIODevice::ReadOnly))
                    item->setIcon(
                        QPixmap::fromImage(CardPicture(file.readAll().toStdString(), {60, 90})));
            }
        } catch (const std::exception&) {
            // Listed without a picture; opening it says what is wrong.
        }
    }
    if (ui_->quizList->count() == 0) {
        auto* hint = new QListWidgetItem(
            QStringLiteral("Noch kein eigenes Quiz. „Neues Quiz“ macht eines aus dem "
                           "mitgelieferten, „Öffnen“ öffnet einen Quiz-Ordner."),
            ui_->quizList);
        hint->setFlags(Qt::NoItemFlags);
    }
    ui_->quizList->setIconSize({60, 90});
    ui_->pages->setCurrentWidget(ui_->startPage);
    setWindowTitle(AppTitle);
    Refresh();
}

bool EditorWindow::OpenQuiz(const QString& folder) {
    try {
        // The installed set is looked at, never changed.
        std::error_code error;
        bool bundled = false;
        try {
            bundled =
                std::filesystem::equivalent(std::filesystem::path(folder.toStdString()) / "data",
                                            quizfolder::BundledDataFolder(), error);
        } catch (const errors::Error&) {
        }
        std::unique_ptr<QuizDocument> opened = QuizDocument::Open(folder.toStdString(), bundled);
        // The cards let go of the quiz shown so far before it goes.
        cards_.SetDocument(nullptr);
        document_ = std::move(opened);
    } catch (const OpenError& error) {
        QMessageBox::warning(this, AppTitle, FromStd(error.what()));
        return false;
    }
    ++opened_;
    connect(document_.get(), &QuizDocument::Changed, this, &EditorWindow::Refresh);
    connect(document_.get(), &QuizDocument::ProblemsChanged, this, &EditorWindow::ShowProblems);
    connect(&document_->UndoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::Refresh);
    cards_.SetDocument(document_.get());
    ui_->readOnlyHint->setVisible(document_->ReadOnly());
    ui_->readOnlyHint->setText(
        QStringLiteral("Dieses Quiz lässt sich nur ansehen. Mit „Neues Quiz“ entsteht eine "
                       "eigene Kopie, in der sich Fotos, Namen und Gruppen ändern lassen."));
    ui_->pages->setCurrentWidget(ui_->quizPage);
    // Filled in, the fields know their width; they never scroll sideways.
    ui_->detailScroll->setMinimumWidth(
        ui_->detailPanel->minimumSizeHint().width() +
        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui_->detailScroll));
    ui_->splitter->refresh();
    SelectSlot(0);
    Refresh();
    ui_->cardView->setFocus();
    return true;
}

void EditorWindow::SelectSlot(int slot) {
    if (slot < 0 || slot >= cards_.rowCount())
        return;
    QModelIndex index = filter_.mapFromSource(cards_.index(slot));
    if (!index.isValid()) { // hidden by the filter: show all cards
        ui_->groupFilter->setCurrentIndex(0);
        index = filter_.mapFromSource(cards_.index(slot));
    }
    ui_->cardView->setCurrentIndex(index);
    ui_->cardView->scrollTo(index);
}

int EditorWindow::SelectedSlot() const {
    const QModelIndex index = filter_.mapToSource(ui_->cardView->currentIndex());
    return index.isValid() ? index.row() : -1;
}

void EditorWindow::Refresh() {
    const bool open = document_ != nullptr;
    const bool editable = open && !document_->ReadOnly();
    setWindowTitle(open ? AppTitle + " – " + QFileInfo(FromStd(document_->Folder())).fileName() +
                              (document_->Modified() ? " *" : "")
                        : AppTitle);
    for (QAction* action :
         {ui_->actionSave, ui_->actionAddPhoto, ui_->actionReplacePicture, ui_->actionRemovePicture,
          ui_->actionFirstPicture, ui_->actionReplaceFruit})
        action->setEnabled(editable);
    ui_->actionStartQuiz->setEnabled(open);
    ui_->actionMenuEntry->setEnabled(editable);
    ui_->actionMenuEntry->setChecked(
        editable && std::filesystem::exists(quizfolder::MenuEntryPath(document_->Folder())));
    ui_->actionOverview->setEnabled(open);
    ui_->actionNextProblem->setEnabled(open);
    ui_->actionUndo->setEnabled(open && document_->UndoStack().canUndo());
    ui_->actionRedo->setEnabled(open && document_->UndoStack().canRedo());
    ui_->actionUndo->setText(open && document_->UndoStack().canUndo()
                                 ? QStringLiteral("&Rückgängig: ") +
                                       document_->UndoStack().undoText()
                                 : QStringLiteral("&Rückgängig"));
    ui_->actionRedo->setText(open && document_->UndoStack().canRedo()
                                 ? QStringLiteral("&Wiederholen: ") +
                                       document_->UndoStack().redoText()
                                 : QStringLiteral("&Wiederholen"));
    if (!open)
        return;

    QStringList counts;
    for (int group = 1; group <= QuizGroups; ++group)
        counts << QStringLiteral("Gruppe %1: %2 von %3")
                      .arg(group)
                      .arg(document_->EligibleCount(group))
                      .arg(QuizSize(group));
    ui_->groupCounts->setText(counts.join(QStringLiteral(" · ")));

    ShowProblems();
    StartCheck();
    ShowDetail();
}

void EditorWindow::ShowProblems() {
    if (!document_)
        return;
    if (!document_->KnownProblems()) {
        ui_->problemList->clear();
        new QListWidgetItem(QStringLiteral("Das Quiz wird geprüft …"), ui_->problemList);
        return;
    }
    ui_->problemList->clear();
    for (const quizfolder::Problem& problem : *document_->KnownProblems()) {
        const int slot = document_->SlotOfLine(problem.line);
        const QString where = slot >= 0 && !document_->Fruit(slot).Name.empty()
                                  ? FromStd(document_->Fruit(slot).Name)
                                  : QStringLiteral("Zeile %1").arg(problem.line);
        auto* item = new QListWidgetItem((problem.severity == quizfolder::Severity::Error
                                              ? QStringLiteral("Fehler – ")
                                              : QStringLiteral("Hinweis – ")) +
                                             where + ": " + FromStd(problem.text),
                                         ui_->problemList);
        item->setData(Qt::UserRole, problem.line);
        item->setData(Qt::UserRole + 1, static_cast<int>(problem.column));
    }
    if (document_->KnownProblems()->empty())
        new QListWidgetItem(QStringLiteral("Keine Probleme – das Quiz läuft."), ui_->problemList);
}

void EditorWindow::ShowDetail() {
    showing_ = true;
    const int slot = SelectedSlot();
    const bool open = document_ && slot >= 0;
    const quizfolder::ListedLine* line = open ? document_->LineOf(slot) : nullptr;
    const bool editable = open && !document_->ReadOnly() && line && !line->rejection;
    for (QWidget* field :
         {static_cast<QWidget*>(ui_->nameEdit), static_cast<QWidget*>(ui_->otherName1Edit),
          static_cast<QWidget*>(ui_->otherName2Edit), static_cast<QWidget*>(ui_->looksLikeCombo),
          static_cast<QWidget*>(ui_->groupCombo), static_cast<QWidget*>(ui_->addPhotoButton)})
        field->setEnabled(editable);
    ui_->replaceFruitButton->setEnabled(open && !document_->ReadOnly());
    ui_->actionEditLine->setEnabled(open && !document_->ReadOnly() && line && line->rejection);
    ui_->pictureList->clear();
    ui_->looksLikeCombo->clear();
    if (!open) {
        ui_->nameEdit->clear();
        ui_->otherName1Edit->clear();
        ui_->otherName2Edit->clear();
        ui_->explanationLabel->clear();
        showing_ = false;
        return;
    }
    const TFruit& fruit = document_->Fruit(slot);
    ui_->nameEdit->setText(FromStd(fruit.Name));
    ui_->otherName1Edit->setText(FromStd(fruit.AltName1));
    ui_->otherName2Edit->setText(FromStd(fruit.AltName2));
    ui_->looksLikeCombo->addItem(QStringLiteral("(keiner anderen Frucht)"), -1);
    for (int other = 0; other < document_->Listing().entries; ++other)
        if (other != slot && !document_->Fruit(other).Name.empty())
            ui_->looksLikeCombo->addItem(FromStd(document_->Fruit(other).Name), other);
    int similar = 0;
    for (int i = 1; i < ui_->looksLikeCombo->count(); ++i)
        if (ui_->looksLikeCombo->itemText(i).toStdString() == fruit.SimilarTo)
            similar = i;
    ui_->looksLikeCombo->setCurrentIndex(similar);
    ui_->groupCombo->setCurrentIndex(std::clamp(fruit.Group, 1, QuizGroups) - 1);
    const auto& pictures = document_->Pictures(slot);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto bytes = PictureBytes(*pictures[i]);
        QImage image = bytes ? CardPicture(*bytes, QSize(60, 90) * devicePixelRatio()) : QImage();
        image.setDevicePixelRatio(devicePixelRatio());
        auto* item = new QListWidgetItem(image.isNull() ? QStringLiteral("%1 (fehlt)").arg(i + 1)
                                                        : QString::number(i + 1),
                                         ui_->pictureList);
        item->setIcon(QPixmap::fromImage(image));
        item->setData(Qt::AccessibleTextRole, QStringLiteral("Bild %1").arg(i + 1));
    }
    // The first picture is chosen, so "Bild ersetzen" works at once.
    ui_->pictureList->setCurrentRow(pictures.empty() ? -1 : 0);
    emit ui_->pictureList->currentRowChanged(ui_->pictureList->currentRow());
    // Only a line the quiz rejects is explained; another fruit's refusal goes.
    ui_->explanationLabel->setText(
        line && line->rejection
            ? QStringLiteral("Diese Zeile liest das Quiz nicht: „%1“. Mit „Zeile des Katalogs "
                             "bearbeiten“ (F2) lässt sie sich berichtigen.")
                  .arg(FromStd(line->text))
            : QString());
    showing_ = false;
}

// A done edit has shown itself already: the detail was filled anew, with the
// line it left behind explained when the quiz still rejects it.
void EditorWindow::Explain(const Refusal& refusal) {
    if (!refusal)
        return;
    ShowDetail(); // the fields show the fruit as it is; the refusal is said last, so it stays
    ui_->explanationLabel->setText(FromStd(*refusal));
    statusBar()->showMessage(FromStd(*refusal), 8000);
}

bool EditorWindow::Save() {
    if (!document_ || document_->ReadOnly())
        return false;
    try {
        const std::string warning = document_->Save();
        if (!warning.empty())
            QMessageBox::warning(this, AppTitle, FromStd(warning));
        statusBar()->showMessage(QStringLiteral("Gespeichert."), 4000);
        return true;
    } catch (const SaveError& error) {
        QMessageBox::warning(this, AppTitle, FromStd(error.what()));
        return false;
    }
}

// Whether the window may go on after asking about unsaved changes.
bool EditorWindow::AskToSave(const QString& why) {
    if (!document_ || !document_->Modified())
        return true;
    QMessageBox box(QMessageBox::Question, AppTitle,
                    QStringLiteral("Das Quiz hat ungespeicherte Änderungen. Vorher speichern?"),
                    QMessageBox::NoButton, this);
    QPushButton* save = box.addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setWindowTitle(AppTitle + " – " + why);
    box.exec();
    if (box.clickedButton() == save)
        return Save();
    return box.clickedButton() == discard;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (Importing()) {
        statusBar()->showMessage(QStringLiteral("Ein Foto wird noch gelesen …"), 4000);
        event->ignore();
    } else if (!AskToSave(QStringLiteral("Beenden"))) {
        event->ignore();
    } else {
        event->accept();
    }
}

void EditorWindow::NewQuiz() {
    if (!AskToSave(QStringLiteral("Neues Quiz")))
        return;
    bool ok = false;
    const QString title =
        QInputDialog::getText(this, QStringLiteral("Neues Quiz"),
                              QStringLiteral("Name des Quiz (so heißt es auch im Startmenü):"),
                              QLineEdit::Normal, QStringLiteral("Mein Obstquiz"), &ok)
            .trimmed();
    if (!ok || title.isEmpty())
        return;
    // A folder of that name in the library; a number when it is taken.
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('_'));
    QString folder = LibraryFolder() + "/" + name;
    for (int number = 2; QFileInfo::exists(folder); ++number)
        folder = LibraryFolder() + "/" + name + QStringLiteral(" %1").arg(number);
    QDir().mkpath(LibraryFolder());
    try {
        quizfolder::CreateQuiz(folder.toStdString(), title.toStdString());
    } catch (const errors::Error& error) {
        QMessageBox::warning(this, AppTitle, FromStd(error.what()));
        return;
    }
    OpenQuiz(folder);
}

void EditorWindow::ChooseQuiz() {
    if (!AskToSave(QStringLiteral("Öffnen")))
        return;
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Quiz-Ordner öffnen (der Ordner, der „data“ enthält)"),
        LibraryFolder(), QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        OpenQuiz(folder);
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
    // The quiz of this installation or build, as the catalogue tool finds it.
    QString quiz;
    try {
        quiz = QString::fromStdString(quizfolder::FindInstallation().quizProgram.string());
    } catch (const errors::Error&) {
        quiz = QStandardPaths::findExecutable(QStringLiteral("lumivora"));
    }
    if (quiz.isEmpty() || !QProcess::startDetached(quiz, {}, FromStd(document_->Folder())))
        QMessageBox::warning(this, AppTitle,
                             QStringLiteral("Das Quiz „lumivora“ ließ sich nicht starten. Ist "
                                            "Lumivora installiert?"));
}

void EditorWindow::ToggleMenuEntry() {
    if (!document_)
        return;
    const std::filesystem::path folder = document_->Folder();
    if (std::filesystem::exists(quizfolder::MenuEntryPath(folder))) {
        try {
            quizfolder::RemoveMenuEntry(folder);
            statusBar()->showMessage(QStringLiteral("Aus dem Startmenü entfernt."), 4000);
        } catch (const errors::Error& error) {
            QMessageBox::warning(this, AppTitle, FromStd(error.what()));
        }
    } else {
        try {
            quizfolder::WriteMenuEntry(folder,
                                       QuizTitle(FromStd(document_->Folder())).toStdString());
            statusBar()->showMessage(QStringLiteral("Im Startmenü eingetragen."), 4000);
        } catch (const errors::Error& error) {
            QMessageBox::warning(this, AppTitle, FromStd(error.what()));
        }
    }
    Refresh();
}

QString EditorWindow::QuizTitle(const QString& folder) {
    // The name of its menu entry, else the folder's.
    QFile entry(QString::fromStdString(quizfolder::MenuEntryPath(folder.toStdString()).string()));
    if (entry.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray& line : entry.readAll().split('\n'))
            if (line.startsWith("Name="))
                return QString::fromUtf8(line.mid(5)).trimmed();
    return QFileInfo(folder).fileName();
}

QString EditorWindow::ChoosePhoto() {
    return QFileDialog::getOpenFileName(
        this, QStringLiteral("Foto wählen"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Fotos (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG *.webp);;Alle Dateien (*)"),
        nullptr, QFileDialog::DontUseNativeDialog);
}

void EditorWindow::AddPhoto(int slot) {
    if (!document_ || slot < 0)
        return;
    const QString path = ChoosePhoto();
    if (!path.isEmpty())
        ImportPhoto(path, [this, slot](const QImage& picture) {
            return document_->AddPicture(slot, picture);
        });
}

void EditorWindow::ReplacePicture() {
    const int slot = SelectedSlot();
    const int index = ui_->pictureList->currentRow();
    if (!document_ || slot < 0 || index < 0)
        return;
    const QString path = ChoosePhoto();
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
    bool ok = false;
    const QString text = QInputDialog::getText(
        this, QStringLiteral("Zeile %1 des Katalogs").arg(line->number),
        QStringLiteral("Name (bis Spalte 15), Bildanzahl (Spalte 16), Gruppe (Spalte 18), "
                       "weitere Namen ab Spalte 20:"),
        QLineEdit::Normal, FromStd(line->text), &ok);
    if (ok)
        Explain(document_->SetLineText(line->number, text.toStdString()));
}

void EditorWindow::ReplaceFruit() {
    const int slot = SelectedSlot();
    if (!document_ || slot < 0)
        return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Frucht ersetzen"),
                              QStringLiteral("Name der neuen Frucht (höchstens 15 Zeichen):"),
                              QLineEdit::Normal, {}, &ok);
    if (!ok || name.isEmpty())
        return;
    const int current = std::clamp(document_->Fruit(slot).Group, 1, QuizGroups);
    QStringList groups;
    for (int group = 1; group <= QuizGroups; ++group)
        groups << QString::number(group);
    const QString group =
        QInputDialog::getItem(this, QStringLiteral("Frucht ersetzen"), QStringLiteral("Gruppe:"),
                              groups, current - 1, false, &ok);
    if (!ok)
        return;
    const QString path = ChoosePhoto();
    if (!path.isEmpty())
        ImportPhoto(path, [this, slot, name, group](const QImage& picture) {
            return document_->ReplaceFruit(slot, name.toStdString(), group.toInt(), picture);
        });
}

bool EditorWindow::Importing() const {
    return import_->isRunning();
}

void EditorWindow::ImportPhoto(const QString& path, std::function<Refusal(const QImage&)> use) {
    if (Importing())
        return;
    progress_->show();
    statusBar()->showMessage(QStringLiteral("Foto wird gelesen …"));
    disconnect(import_, nullptr, this, nullptr);
    const QString fruit =
        document_ ? FromStd(document_->Fruit(SelectedSlot() < 0 ? 0 : SelectedSlot()).Name)
                  : QString();
    connect(import_, &QFutureWatcherBase::finished, this, [this, use, fruit] {
        progress_->setVisible(cards_.Busy());
        statusBar()->clearMessage();
        const ImportedPhoto photo = import_->result();
        if (!photo.error.empty()) {
            QMessageBox::warning(this, AppTitle, FromStd(photo.error));
            return;
        }
        PhotoPreview preview(photo, fruit, this);
        if (preview.exec() == QDialog::Accepted && document_)
            Explain(use(preview.Chosen()));
    });
    import_->setFuture(QtConcurrent::run(&editor::ImportPhoto, path.toStdString()));
}

void EditorWindow::ShowProblem(int row) {
    QListWidgetItem* item = ui_->problemList->item(row);
    if (!document_ || !item || !item->data(Qt::UserRole).isValid())
        return;
    ui_->problemList->setCurrentRow(row);
    const int slot = document_->SlotOfLine(item->data(Qt::UserRole).toInt());
    if (slot < 0)
        return;
    SelectSlot(slot);
    // The field by the problem's column: name, picture count, group, extras.
    const quizfolder::ListedLine* line = document_->LineOf(slot);
    const std::size_t column = static_cast<std::size_t>(item->data(Qt::UserRole + 1).toInt());
    const std::size_t start = line ? line->FileColumn(1) : 1;
    QWidget* field = ui_->nameEdit;
    // The problem's column tells the field: the line's columns as the quiz reads them.
    if (column >= start + ExtrasColumn - 1)
        field = document_->Fruit(slot).SimilarTo.empty()
                    ? static_cast<QWidget*>(ui_->otherName1Edit)
                    : ui_->looksLikeCombo;
    else if (column >= start + GroupColumn - 1)
        field = ui_->groupCombo;
    else if (column >= start + PicturesColumn - 1)
        field = ui_->pictureList;
    field->setFocus();
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool onCards = watched == ui_->cardView->viewport();
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (document_ && !document_->ReadOnly() && !DroppedFiles(drag->mimeData()).isEmpty()) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = DroppedFiles(drop->mimeData());
        if (document_ && !files.isEmpty()) {
            if (onCards) {
                const QModelIndex index = ui_->cardView->indexAt(drop->position().toPoint());
                if (index.isValid())
                    ui_->cardView->setCurrentIndex(index);
            }
            const int slot = SelectedSlot();
            drop->acceptProposedAction();
            if (slot >= 0)
                ImportPhoto(files.front(), [this, slot](const QImage& picture) {
                    return document_->AddPicture(slot, picture);
                });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace editor
