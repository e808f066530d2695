#pragma once

#include <QListWidget>
#include <QPointer>
#include <cstddef>

namespace editor {

class QuizDocument;

// The problems of the quiz's check in the window's words (ProblemWords.h); a
// click leads to the problem's fruit and its field or picture. Problems of
// the whole quiz lead nowhere.
class ProblemList : public QListWidget {
    Q_OBJECT

public:
    explicit ProblemList(QWidget* parent = nullptr);
    void SetDocument(QuizDocument* document);
    // Lists the problems as the document knows them now.
    void Fill();
    // Leads to the problem after the current one, from the last to the first.
    void ChooseNext();

signals:
    // The problem is at this column of this line of the catalogue file, and
    // concerns this picture of its fruit (from 1; 0 for none).
    void ProblemChosen(int line, std::size_t column, int picture);

private:
    void Choose(int row);

    QPointer<QuizDocument> document_;
};

} // namespace editor
