#include "editor/window/StartPage.h"

#include "editor/model/CardPicture.h"
#include "editor/model/QuizLibrary.h"
#include "editor/window/ActionButton.h"
#include "editor/window/CardModel.h"

namespace editor {

StartPage::StartPage(QWidget* parent) : QWidget(parent) {
    ui_.setupUi(this);
    ui_.quizList->setIconSize(CardModel::SmallCardSize);
    connect(ui_.quizList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (const QVariant folder = item->data(Qt::UserRole); folder.isValid())
            emit QuizChosen(folder.toString());
    });
}

void StartPage::UseActions(QAction* newQuiz, QAction* openQuiz) {
    ShowAction(ui_.newQuizButton, newQuiz);
    ShowAction(ui_.openQuizButton, openQuiz);
}

void StartPage::Fill() {
    ui_.quizList->clear();
    for (const LibraryQuiz& quiz : LibraryQuizzes()) {
        auto* item = new QListWidgetItem(quiz.title, ui_.quizList);
        item->setData(Qt::UserRole, quiz.folder);
        item->setToolTip(quiz.folder);
        if (quiz.cover) // as the quiz shows it
            item->setIcon(QPixmap::fromImage(CardPicture(*quiz.cover, CardModel::SmallCardSize)));
    }
    if (ui_.quizList->count() == 0) {
        auto* hint = new QListWidgetItem(
            QStringLiteral("Noch kein eigenes Quiz. „Neues Quiz“ macht eines aus dem "
                           "mitgelieferten, „Öffnen“ öffnet einen Quiz-Ordner."),
            ui_.quizList);
        hint->setFlags(Qt::NoItemFlags);
    }
}

} // namespace editor
