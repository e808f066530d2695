#pragma once

#include "ui_StartPage.h"

#include <QWidget>

class QAction;

namespace editor {

// The first page: the parent's own quizzes with their titles and first
// pictures, and the buttons for a new quiz and for opening a folder.
class StartPage : public QWidget {
    Q_OBJECT

public:
    explicit StartPage(QWidget* parent = nullptr);
    void UseActions(QAction* newQuiz, QAction* openQuiz);
    // Lists the quizzes of the library folder anew.
    void Fill();

signals:
    void QuizChosen(const QString& folder);

private:
    Ui::StartPage ui_;
};

} // namespace editor
