#include "editor/window/ProblemCheck.h"

#include "editor/model/QuizDocument.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <new>

namespace editor {
namespace {

// A problem of the whole quiz, at no line.
quizfolder::Problems Failed(const std::string& why) {
    return {{0, 0, quizfolder::Severity::Error, why}};
}

// The worker's part: whatever goes wrong comes back as a problem to list, so
// nothing is thrown again on the window's thread.
quizfolder::Problems CheckGuarded(const ProblemCheck::Hook& hook,
                                  const std::function<quizfolder::Problems()>& check) {
    try {
        if (hook)
            hook();
        return check();
    } catch (const std::bad_alloc&) {
        return Failed("Für die Prüfung des Quiz reichte der Speicher nicht. Speichern geht "
                      "trotzdem; das Quiz wird nach der nächsten Änderung wieder geprüft.");
    } catch (...) {
        return Failed("Die Prüfung des Quiz brach mit einem unerwarteten Fehler ab. Das Quiz "
                      "wird nach der nächsten Änderung wieder geprüft.");
    }
}

} // namespace

ProblemCheck::ProblemCheck(QObject* parent) : QObject(parent) {}

// Checks still running, cancelled ones too, are waited for: each works on
// copies and a folder of its own, which must go before the program ends.
ProblemCheck::~ProblemCheck() {
    for (auto* watcher : findChildren<QFutureWatcher<quizfolder::Problems>*>())
        watcher->waitForFinished();
}

void ProblemCheck::Start(QuizDocument& document) {
    if (Running())
        return;
    auto* watcher = new QFutureWatcher<quizfolder::Problems>(this);
    current_ = watcher;
    connect(
        watcher, &QFutureWatcherBase::finished, this,
        [this, watcher, owner = QPointer<QuizDocument>(&document), revision = document.Revision()] {
            const quizfolder::Problems problems = watcher->result();
            watcher->deleteLater();
            current_ = nullptr;
            if (owner)
                owner->SetProblems(problems, revision);
            emit Finished();
        });
    watcher->setFuture(QtConcurrent::run(&CheckGuarded, hook_, document.ProblemCheck()));
}

void ProblemCheck::Cancel() {
    if (!current_)
        return;
    QFutureWatcher<quizfolder::Problems>* cancelled = current_;
    current_ = nullptr;
    disconnect(cancelled, nullptr, this, nullptr);
    connect(cancelled, &QFutureWatcherBase::finished, cancelled, &QObject::deleteLater);
    if (cancelled->isFinished())
        cancelled->deleteLater();
}

} // namespace editor
