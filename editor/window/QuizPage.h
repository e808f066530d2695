#pragma once

#include "editor/window/FruitPanel.h"
#include "editor/window/ProblemList.h"
#include "ui_QuizPage.h"

#include <QPointer>
#include <QWidget>

namespace editor {

class CardFilter;
class CardModel;
class QuizDocument;

// The page of one quiz: its 50 cards with the group filter and the counts of
// each group, the selected fruit's panel and the problems of the check. The
// page owns the cards' models; the document is only borrowed.
class QuizPage : public QWidget {
    Q_OBJECT

public:
    explicit QuizPage(QWidget* parent = nullptr);
    // Shows `document`, or nothing; the cards let go of the one shown so far.
    void SetDocument(QuizDocument* document);
    // Shows the document as it is now.
    void Refresh();
    void SelectSlot(int slot);
    int SelectedSlot() const;
    bool CardsBusy() const;

    FruitPanel& Panel() { return *ui_.detailScroll; }
    ProblemList& Problems() { return *ui_.problemList; }

signals:
    // Another card was selected.
    void SlotChanged();
    // Card pictures are being made, or are all made.
    void CardsBusyChanged(bool busy);
    // A photo was dropped onto a card or its panel.
    void PhotoDropped(int slot, const QString& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowProblem(int line, std::size_t column, int picture);

    Ui::QuizPage ui_;
    CardModel* cards_ = nullptr;
    CardFilter* filter_ = nullptr;
    QPointer<QuizDocument> document_;
};

} // namespace editor
