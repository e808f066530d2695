#include "editor/window/StartPage.h"

#include "editor/model/CardPicture.h"
#include "editor/model/QuizLibrary.h"
#include "editor/window/ActionButton.h"
#include "editor/window/CardModel.h"

#include <QPixmap>
#include <QtConcurrent/QtConcurrentRun>

namespace editor {
namespace {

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

StartPage::StartPage(QWidget* parent) : QWidget(parent) {
    ui_.setupUi(this);
    ui_.quizList->setIconSize(CardModel::SmallCardSize);
    connect(ui_.quizList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (const QVariant folder = item->data(Qt::UserRole); folder.isValid())
            emit QuizChosen(folder.toString());
    });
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
        item->setData(Qt::UserRole, quiz.folder);
        item->setToolTip(quiz.folder);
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
    auto* watcher = new QFutureWatcher<std::vector<QImage>>(this);
    covers_ = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        covers_ = nullptr;
        ShowCovers(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&MakeCovers, folders));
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
