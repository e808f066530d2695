#pragma once

#include "editor/model/QuizDocument.h"
#include "editor/window/CardModel.h"

#include <QFutureWatcher>
#include <QMainWindow>
#include <QSortFilterProxyModel>
#include <functional>
#include <memory>

namespace Ui {
class EditorWindow;
}
class QProgressBar;

namespace editor {

struct ImportedPhoto;

// The cards of one group, or those with a problem.
class CardFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetShown(int shown); // 0 all, 1 to 3 a group, 4 with a problem

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    int shown_ = 0;
};

// The quiz editor: a start page with the parent's quizzes, and a page with
// the 50 cards of one quiz, the selected fruit's details and the problems of
// the check. Edits go to the QuizDocument; the window only shows it.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    Ui::EditorWindow& Controls() { return *ui_; }
    QuizDocument* Document() { return document_.get(); }

    // Where own quizzes are made and listed: Lumivora/ in the documents folder.
    static QString LibraryFolder();
    // A quiz's title: the name of its menu entry, else its folder's name.
    static QString QuizTitle(const QString& folder);
    void ShowStart();
    // Opens a quiz folder; says why in a message box when it cannot.
    bool OpenQuiz(const QString& folder);
    void SelectSlot(int slot);
    int SelectedSlot() const;
    // Imports a photo off the window's thread, shows the preview and then
    // applies `use` to the picture taken.
    void ImportPhoto(const QString& path, std::function<Refusal(const QImage&)> use);
    bool Importing() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectActions();
    void ConnectDetail();
    void Refresh();
    void ShowDetail();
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
    void EditLine();
    void ShowProblem(int row);
    void ShowProblems();
    void StartCheck();
    QString ChoosePhoto();

    std::unique_ptr<Ui::EditorWindow> ui_;
    std::unique_ptr<QuizDocument> document_;
    CardModel cards_;
    CardFilter filter_;
    QProgressBar* progress_;
    QFutureWatcher<ImportedPhoto>* import_;
    QFutureWatcher<quizfolder::Problems>* check_;
    int opened_ = 0;       // counts the documents, so a late check finds its own
    bool showing_ = false; // the detail panel is being filled, not edited
};

} // namespace editor
