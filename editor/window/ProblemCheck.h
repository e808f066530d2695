#pragma once

#include "quizfolder/Problem.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <functional>

namespace editor {

class QuizDocument;

// Runs the document's problem check off the window's thread, one at a time,
// and hands the result to the document it was started for. A check belongs
// to its document: cancelled, or with the document gone, its result is
// dropped, and a new document's check need not wait for it.
class ProblemCheck : public QObject {
    Q_OBJECT

public:
    // Runs on the worker before each check; a test makes a check slow or
    // failing with it.
    using Hook = std::function<void()>;

    explicit ProblemCheck(QObject* parent = nullptr);
    ~ProblemCheck() override;
    bool Running() const { return current_ != nullptr; }
    // Checks `document` as it is now; nothing while a check runs.
    void Start(QuizDocument& document);
    // Drops the running check's result.
    void Cancel();
    void SetHook(Hook hook) { hook_ = std::move(hook); }

signals:
    // A check ended and its result, if still wanted, was handed over.
    void Finished();

private:
    Hook hook_;
    QFutureWatcher<quizfolder::Problems>* current_ = nullptr;
};

} // namespace editor
