#pragma once

#include "ui_StartPage.h"

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>
#include <vector>

class QAction;

namespace editor {

// The first page: the parent's own quizzes with their titles and first
// pictures, and the buttons for a new quiz and for opening a folder. The
// titles show at once; the pictures are read and made off the window's
// thread, so a slow disk or an odd file never stops the window.
class StartPage : public QWidget {
    Q_OBJECT

public:
    explicit StartPage(QWidget* parent = nullptr);
    ~StartPage() override;
    void UseActions(QAction* newQuiz, QAction* openQuiz);
    // Lists the quizzes of the library folder anew.
    void Fill();
    // Whether the pictures of the last Fill() are still being made.
    bool CoversPending() const { return covers_ != nullptr; }

signals:
    void QuizChosen(const QString& folder);
    // The pictures of the last Fill() are shown, those that could be read.
    void CoversShown();

private:
    void ShowCovers(const std::vector<QImage>& covers);

    Ui::StartPage ui_;
    // Makes the pictures of the list being shown; one of an older list is
    // dropped.
    QFutureWatcher<std::vector<QImage>>* covers_ = nullptr;
};

} // namespace editor
