/*
 * Joins the widgets of one quiz's page: the cards come from a model through a filter, and the
 * current card decides which fruit the panel shows. A slot is a row of the unfiltered model, so
 * indexes are mapped each time they pass between view and model. SetDocument comes first, as
 * Refresh does nothing without a document. Problems chosen in the list and files dropped on the
 * page are both led to a slot.
 */
#include "editor/window/QuizPage.h"

#include "editor/model/QuizDocument.h"
#include "editor/window/CardDelegate.h"
#include "editor/window/CardFilter.h"
#include "editor/window/CardModel.h"
#include "editor/window/DroppedFiles.h"
#include "quiz/CatalogueRules.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace editor {

QuizPage::QuizPage(QWidget* parent) : QWidget(parent) {
    ui_.setupUi(this);
    // Made after the views, the models go after them too.
    cards_ = new CardModel(this);
    filter_ = new CardFilter(this);
    filter_->setSourceModel(cards_);
    ui_.cardView->setModel(filter_);
    ui_.cardView->setItemDelegate(new CardDelegate(ui_.cardView));
    ui_.cardView->setIconSize(CardModel::CardSize);
    // Each cell has room below the picture for two lines of text, which the word wrap fills: with
    // a font 15 pixels high it is 2 * 15 + 20 = 50 pixels higher than the card.
    ui_.cardView->setGridSize(CardModel::CardSize + QSize(24, 2 * fontMetrics().height() + 20));
    ui_.cardView->setWordWrap(true);
    // The order of the entries matters, since their index goes to CardFilter::SetShown as it is: 0
    // for all cards, then the group's own number, then QuizGroups + 1 for those with problems.
    ui_.groupFilter->addItem(QStringLiteral("alle Früchte"));
    for (int group = 1; group <= QuizGroups; ++group)
        ui_.groupFilter->addItem(QStringLiteral("Gruppe %1").arg(group));
    ui_.groupFilter->addItem(QStringLiteral("mit Problemen"));
    ui_.readOnlyHint->hide();
    // The factors share out later changes of size; setSizes gives the first division, and Qt
    // scales its numbers to the room there is, so 1000 pixels become about 600 and 400.
    ui_.splitter->setStretchFactor(0, 3);
    ui_.splitter->setStretchFactor(1, 2);
    ui_.splitter->setSizes({3000, 2000}); // the cards get the larger part
    // Four problems in view leave the cards most of the height.
    ui_.problemList->setMaximumHeight(4 * ui_.problemList->fontMetrics().lineSpacing() +
                                      2 * ui_.problemList->frameWidth() + 4);
    // In a Qt item view the drags arrive at the viewport, not at the view itself, so the filter
    // has to sit there.
    for (QWidget* target : {ui_.cardView->viewport(), Panel().PictureDropTarget()}) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
    // Connected after the entries are added, because the first one moves the index from -1 to 0
    // and would already signal.
    connect(ui_.groupFilter, &QComboBox::currentIndexChanged, filter_, &CardFilter::SetShown);
    // The selection model belongs to the model set above: setModel puts a new one in place, and a
    // connection made before it would be lost.
    connect(ui_.cardView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        Panel().Show(SelectedSlot());
        emit SlotChanged();
    });
    connect(cards_, &CardModel::BusyChanged, this, &QuizPage::CardsBusyChanged);
    connect(ui_.problemList, &ProblemList::ProblemChosen, this, &QuizPage::ShowProblem);
}

void QuizPage::SetDocument(QuizDocument* document) {
    // The views let go of the quiz shown so far before it goes.
    Problems().SetDocument(nullptr);
    Panel().SetDocument(nullptr);
    cards_->SetDocument(nullptr);
    document_ = document;
    if (!document_)
        return;
    cards_->SetDocument(document_);
    Panel().SetDocument(document_);
    Problems().SetDocument(document_);
    // Told at opening, before any edit is tried: why the quiz is only looked at.
    const std::string& reason = document_->ReadOnlyReason();
    // A read-only quiz without a reason of its own gets the general text. The text is set for a
    // writable quiz too, but then stays hidden.
    ui_.readOnlyHint->setText(
        reason.empty()
            ? QStringLiteral("Dieses Quiz lässt sich nur ansehen. Mit „Neues Quiz“ entsteht eine "
                             "eigene Kopie, in der sich Fotos, Namen und Gruppen ändern lassen.")
            : QString::fromStdString(reason));
    ui_.readOnlyHint->setVisible(document_->ReadOnly());
    // Filled in, the fields know their width; they never scroll sideways.
    Panel().KeepFieldsWhole();
    ui_.splitter->refresh();
    // Needs the cards filled above. If the filter left from the quiz before hides the first card,
    // SelectSlot goes back to all cards.
    SelectSlot(0);
    ui_.cardView->setFocus();
}

void QuizPage::Refresh() {
    if (!document_)
        return;
    // Counted per round, not per group: a round of group 2 asks the fruits of
    // groups 1 and 2, which the filter's "Gruppe 2" does not show.
    static_assert(QuizGroups == 3);
    // The array starts at 0 and the groups at 1, hence group - 1 below. The first arg fills %1
    // with the fruits there are, the second %2 with those a round needs.
    const QString rounds[QuizGroups] = {QStringLiteral("Runde Gruppe 1: %1 von %2 Früchten"),
                                        QStringLiteral("Runde Gruppe 2 (mit Gruppe 1): %1 von %2"),
                                        QStringLiteral("Runde Gruppe 3 (alle): %1 von %2")};
    QStringList counts;
    for (int group = 1; group <= QuizGroups; ++group)
        counts << rounds[group - 1].arg(document_->EligibleCount(group)).arg(QuizSize(group));
    ui_.groupCounts->setText(counts.join(QStringLiteral(" · ")));
    Problems().Fill();
    Panel().Show(SelectedSlot());
}

// Makes the card of a slot current, which shows its fruit in the panel through currentChanged. A
// slot outside the model, such as -1 for none, changes nothing.
void QuizPage::SelectSlot(int slot) {
    if (slot < 0 || slot >= cards_->rowCount())
        return;
    QModelIndex index = filter_->mapFromSource(cards_->index(slot));
    if (!index.isValid()) { // hidden by the filter: show all cards
        // The signal reaches the filter before this call returns, so the index can be mapped again
        // right after it.
        ui_.groupFilter->setCurrentIndex(CardFilter::All);
        index = filter_->mapFromSource(cards_->index(slot));
    }
    ui_.cardView->setCurrentIndex(index);
    ui_.cardView->scrollTo(index);
}

// The row in the view is no slot: when the filter shows only slots 4 and 9, the second card has
// row 1 and this gives 9. Without a current card it is -1.
int QuizPage::SelectedSlot() const {
    const QModelIndex index = filter_->mapToSource(ui_.cardView->currentIndex());
    return index.isValid() ? index.row() : -1;
}

bool QuizPage::CardsBusy() const {
    return cards_->Busy();
}

void QuizPage::ShowProblem(int line, std::size_t column, int picture) {
    const int slot = document_ ? document_->SlotOfLine(line) : -1;
    if (slot < 0)
        return;
    // The card is selected first, so that the panel already shows the right fruit when its picture
    // or field gets the focus.
    SelectSlot(slot);
    if (picture > 0)
        Panel().FocusPicture(picture);
    else
        Panel().FocusColumn(column);
}

bool QuizPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // Qt's drag enter and move events both derive from QDropEvent, so one cast serves them. A
        // drag that is not accepted here goes on to the widget's own handling.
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
            // A drop on a card makes it current first, so SelectedSlot below names that card.
            // Between the cards, or on the panel's picture, the photo goes to the card already
            // current. Of several files the first one counts.
            if (watched == ui_.cardView->viewport()) {
                const QModelIndex index = ui_.cardView->indexAt(drop->position().toPoint());
                if (index.isValid())
                    ui_.cardView->setCurrentIndex(index);
            }
            drop->acceptProposedAction();
            if (const int slot = SelectedSlot(); slot >= 0)
                emit PhotoDropped(slot, files.front());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace editor
