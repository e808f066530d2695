#include "editor/window/StartPage.h"

#include "editor/model/CardPicture.h"
#include "editor/model/QuizLibrary.h"
#include "editor/model/SharedQuizzes.h"
#include "editor/window/ActionButton.h"
#include "editor/window/CardModel.h"
#include "quizfolder/DeadMenuEntries.h"
#include "quizfolder/SystemQuizzes.h"

#include <QPixmap>
#include <QtConcurrent/QtConcurrentRun>

namespace editor {
namespace {

// An item's data: its folder, and whether it is a quiz for every user.
constexpr int FolderRole = Qt::UserRole;
constexpr int ForAllRole = Qt::UserRole + 1;

// The covers of `folders`, in their order, as the quiz shows them; a null
// image for one that cannot be read. Runs on a worker and throws nothing.
std::vector<QImage> MakeCovers(const QStringList& folders) {
    std::vector<QImage> covers;
    for (const QString& folder : folders) {
        QImage cover;
        try {
            if (const std::optional<std::string> bytes = CoverBytes(folder))
                cover = CardPicture(*bytes, CardModel::SmallCardSize);
        } catch (...) {
            // Listed without its picture.
        }
        covers.push_back(std::move(cover));
    }
    return covers;
}

} // namespace

StartPage::StartPage(QWidget* parent) : QWidget(parent), forAllRoot_(quizfolder::SystemQuizRoot()) {
    ui_.setupUi(this);
    ui_.quizList->setIconSize(CardModel::SmallCardSize);
    connect(ui_.quizList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (const QVariant folder = item->data(FolderRole); folder.isValid())
            emit QuizChosen(folder.toString(), item->data(ForAllRole).toBool());
    });
    connect(ui_.quizList, &QListWidget::itemSelectionChanged, this, &StartPage::UpdateButtons);
    connect(ui_.removeQuizButton, &QPushButton::clicked, this,
            [this] { emit RemoveChosen(Selected().first); });
    connect(ui_.copyQuizButton, &QPushButton::clicked, this,
            [this] { emit CopyChosen(Selected().first); });
    connect(ui_.clearMenuButton, &QPushButton::clicked, this, &StartPage::ClearMenuChosen);
    UpdateButtons();
}

StartPage::~StartPage() {
    for (auto* watcher : findChildren<QFutureWatcherBase*>())
        watcher->waitForFinished();
}

void StartPage::UseActions(QAction* newQuiz, QAction* openQuiz) {
    ShowAction(ui_.newQuizButton, newQuiz);
    ShowAction(ui_.openQuizButton, openQuiz);
}

void StartPage::Fill() {
    if (covers_) { // making the pictures of a list that is gone
        disconnect(covers_, nullptr, this, nullptr);
        connect(covers_, &QFutureWatcherBase::finished, covers_, &QObject::deleteLater);
        if (covers_->isFinished())
            covers_->deleteLater();
        covers_ = nullptr;
    }
    ui_.quizList->clear();
    // Until its cover comes, and for good when there is none, a quiz has an
    // empty picture of the same size, so the list does not move.
    QPixmap none(CardModel::SmallCardSize);
    none.fill(Qt::transparent);
    QStringList folders;
    for (const LibraryQuiz& quiz : LibraryQuizzes()) {
        auto* item = new QListWidgetItem(QIcon(none), quiz.title, ui_.quizList);
        item->setData(FolderRole, quiz.folder);
        item->setToolTip(quiz.folder);
        folders << quiz.folder;
    }
    for (const LibraryQuiz& quiz : QuizzesForAll(forAllRoot_)) {
        auto* item = new QListWidgetItem(
            QIcon(none), quiz.title + QStringLiteral("\n(für alle Benutzer)"), ui_.quizList);
        item->setData(FolderRole, quiz.folder);
        item->setData(ForAllRole, true);
        item->setToolTip(quiz.folder + QStringLiteral(" – für alle Benutzer dieses Computers, "
                                                      "nur zum Ansehen"));
        folders << quiz.folder;
    }
    if (ui_.quizList->count() == 0) {
        auto* hint = new QListWidgetItem(
            QStringLiteral("Noch kein eigenes Quiz. „Neues Quiz …“ legt eine Kopie der "
                           "mitgelieferten Früchte an; „Öffnen …“ öffnet einen vorhandenen "
                           "Quiz-Ordner."),
            ui_.quizList);
        hint->setFlags(Qt::NoItemFlags);
    }
    const std::size_t dead = quizfolder::FindDeadMenuEntries().size();
    ui_.clearMenuButton->setText(
        dead == 1 ? QStringLiteral("Menüeintrag ohne Quiz entfernen …")
                  : QStringLiteral("%1 Menüeinträge ohne Quiz entfernen …").arg(dead));
    ui_.clearMenuButton->setVisible(dead > 0);
    UpdateButtons();
    auto* watcher = new QFutureWatcher<std::vector<QImage>>(this);
    covers_ = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        covers_ = nullptr;
        ShowCovers(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&MakeCovers, folders));
}

std::pair<QString, bool> StartPage::Selected() const {
    const QList<QListWidgetItem*> items = ui_.quizList->selectedItems();
    if (items.size() != 1 || !items.front()->data(FolderRole).isValid())
        return {};
    return {items.front()->data(FolderRole).toString(), items.front()->data(ForAllRole).toBool()};
}

// An own quiz may be removed, one for every user copied; the bundled one
// neither.
void StartPage::UpdateButtons() {
    const auto [folder, forAll] = Selected();
    ui_.removeQuizButton->setEnabled(!folder.isEmpty() && !forAll && !IsBundledQuiz(folder));
    ui_.copyQuizButton->setEnabled(!folder.isEmpty() && forAll);
}

void StartPage::ShowCovers(const std::vector<QImage>& covers) {
    for (int row = 0; row < ui_.quizList->count(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        if (index < covers.size() && !covers[index].isNull()) // as the quiz shows it
            ui_.quizList->item(row)->setIcon(QPixmap::fromImage(covers[index]));
    }
    emit CoversShown();
}

} // namespace editor
