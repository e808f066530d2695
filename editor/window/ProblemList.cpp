/*
 * Lists a document's problems and reports the place of the one chosen. Fill() builds the rows anew
 * whenever the document says its problems changed, and stores line, column and picture in each row
 * that has a place. Clicks, activation and ChooseNext() all go through Choose(), which reads these
 * values back and emits ProblemChosen.
 */
#include "editor/window/ProblemList.h"

#include "editor/model/ProblemWords.h"
#include "editor/model/QuizDocument.h"

namespace editor {
namespace {

enum Role { LineRole = Qt::UserRole, ColumnRole, PictureRole };

} // namespace

ProblemList::ProblemList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Choose(row(item)); });
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Choose(row(item)); });
}

// The old document is disconnected first, so its later changes cannot refill the list. The list
// then stays empty until the new document emits ProblemsChanged.
void ProblemList::SetDocument(QuizDocument* document) {
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    clear();
    if (document_)
        connect(document_, &QuizDocument::ProblemsChanged, this, &ProblemList::Fill);
}

void ProblemList::Fill() {
    clear();
    if (!document_)
        return;
    // No result yet differs from an empty result: the first shows the waiting row, the second the
    // row for no problems below.
    if (!document_->KnownProblems()) {
        new QListWidgetItem(QStringLiteral("Das Quiz wird geprüft …"), this);
        return;
    }
    for (const quizfolder::Problem& problem : *document_->KnownProblems()) {
        const int slot = OfWholeQuiz(problem) ? -1 : document_->SlotOfLine(problem.line);
        // A wording of the window's own names its fruit; a cleaned tool text
        // gets the fruit in front. Problems of the whole quiz name no place.
        const QString where =
            HasWindowWording(problem) || slot < 0 || document_->Fruit(slot).Name.empty()
                ? QString()
                : QString::fromStdString(document_->Fruit(slot).Name) + ": ";
        auto* item = new QListWidgetItem((problem.severity == quizfolder::Severity::Error
                                              ? QStringLiteral("Fehler – ")
                                              : QStringLiteral("Hinweis – ")) +
                                             where + QString::fromStdString(WindowText(problem)),
                                         this);
        // Rows without a slot get no data, and Choose() takes the missing line as the sign that
        // there is nowhere to go.
        if (slot < 0)
            continue;
        item->setData(LineRole, problem.line);
        item->setData(ColumnRole, static_cast<qulonglong>(problem.column));
        item->setData(PictureRole, problem.picture);
    }
    if (document_->KnownProblems()->empty())
        new QListWidgetItem(QStringLiteral("Keine Probleme – das Quiz läuft."), this);
}

void ProblemList::ChooseNext() {
    // With nothing current, currentRow() is -1, so the first row is next; of three rows, the last
    // gives (2 + 1) % 3 = 0, the first again.
    if (count() > 0)
        Choose((currentRow() + 1) % count());
}

void ProblemList::Choose(int row) {
    const QListWidgetItem* chosen = item(row);
    if (!document_ || !chosen || !chosen->data(LineRole).isValid())
        return;
    // Made current before the signal, so that ChooseNext() goes on from here.
    setCurrentRow(row);
    emit ProblemChosen(chosen->data(LineRole).toInt(),
                       static_cast<std::size_t>(chosen->data(ColumnRole).toULongLong()),
                       chosen->data(PictureRole).toInt());
}

} // namespace editor
