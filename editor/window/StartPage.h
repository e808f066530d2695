#pragma once

#include "ui_StartPage.h"

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <vector>

class QAction;

namespace editor {

// The first page: the parent's own quizzes with their titles and first
// pictures, then the quizzes for every user of the computer (read-only), and
// the buttons for a new quiz, opening, removing a quiz and copying one for
// every user; and, when there are any, for clearing the menu of entries
// whose quiz is gone. The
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
    // Where Fill() finds the quizzes for every user: the system's folder
    // unless a test gives another.
    void SetQuizzesForAllRoot(std::filesystem::path root) { forAllRoot_ = std::move(root); }

signals:
    // A quiz to open; one for every user opens read-only.
    void QuizChosen(const QString& folder, bool readOnly);
    void RemoveChosen(const QString& folder);
    void CopyChosen(const QString& folder);
    void ClearMenuChosen();
    // The pictures of the last Fill() are shown, those that could be read.
    void CoversShown();

private:
    void ShowCovers(const std::vector<QImage>& covers);
    void UpdateButtons();
    // The folder of the selected quiz and whether it is one for every user.
    std::pair<QString, bool> Selected() const;

    Ui::StartPage ui_;
    // Makes the pictures of the list being shown; one of an older list is
    // dropped.
    QFutureWatcher<std::vector<QImage>>* covers_ = nullptr;
    std::filesystem::path forAllRoot_;
};

} // namespace editor
