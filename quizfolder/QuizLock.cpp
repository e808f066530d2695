#include "quizfolder/QuizLock.h"

#include "errors/Error.h"
#include "quizfolder/EntryText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <filesystem>
#include <sys/stat.h>

namespace quizfolder {
namespace {

// "14:05 Uhr" today, "dem 12.12.2026, 14:05 Uhr" before.
std::string Since(const QDateTime& since) {
    const QString time = since.toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr");
    if (since.date() == QDate::currentDate())
        return time.toStdString();
    return (QStringLiteral("dem ") + since.toString(QStringLiteral("dd.MM.yyyy")) +
            QStringLiteral(", ") + time)
        .toStdString();
}

const char* const LookOnly =
    " Solange es dort bearbeitet wird, lässt es sich hier nur ansehen, nicht ändern.";

// The holder's words as the lock file names them. Its texts come from a file
// in a folder that may come from anywhere: they are quoted printable.
std::string HolderMessage(const QString& program, const QString& computer, const QDateTime& since) {
    std::string message = "Dieses Quiz wird gerade ";
    message += program.isEmpty() ? "von einem anderen Programm"
                                 : "mit dem Programm " + Quoted(program.toStdString());
    if (!computer.isEmpty())
        message += " auf dem Computer " + Quoted(computer.toStdString());
    message += " bearbeitet";
    if (since.isValid())
        message += " (seit " + Since(since) + ")";
    message += ".";
    message += LookOnly;
    // Only on its own computer can a lock be seen to be left over; a stick
    // carried away from a computer where the editor crashed keeps its lock.
    if (!computer.isEmpty() && computer != QSysInfo::machineHostName())
        message += std::string(" Ist es dort gar nicht mehr offen, zum Beispiel nach einem "
                               "Absturz, dann die versteckte Datei „") +
                   LockFileName + "“ im Quiz-Ordner löschen.";
    return message;
}

} // namespace

QuizLock::QuizLock(const std::string& folder)
    : file_(std::make_unique<QLockFile>(
          QString::fromStdString((std::filesystem::path(folder) / LockFileName).string()))) {
    // A lock is left over only when its process is gone, never for its age:
    // a quiz may stay open in the editor for days.
    file_->setStaleLockTime(0);
    // Only a regular file can be a lock: reading a FIFO of a received folder
    // would wait for ever, and a link would lead out of the folder.
    struct stat info {};
    if (::lstat(QFile::encodeName(file_->fileName()).constData(), &info) == 0 &&
        !S_ISREG(info.st_mode)) {
        state_ = State::Refused;
        reason_ = std::string("Im Quiz-Ordner liegt unter dem Namen „") + LockFileName +
                  "“ etwas anderes als eine Sperr-Datei von Lumivora. Solange es dort liegt, "
                  "lässt sich das Quiz nur ansehen, nicht ändern.";
        return;
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (file_->tryLock(0)) { // takes over a lock whose process is gone
            state_ = State::Held;
            return;
        }
        if (file_->error() != QLockFile::LockFailedError)
            return; // no lock file can be made here
        qint64 pid = 0;
        QString computer, program;
        if (file_->getLockInfo(&pid, &computer, &program)) {
            state_ = State::Refused;
            reason_ = HolderMessage(program, computer,
                                    QFileInfo(file_->fileName()).lastModified().toLocalTime());
            return;
        }
        // A lock file without its holder's name is being written this moment,
        // or its writer died before it wrote: that one goes, as only a file
        // no running process holds open and locked can be removed.
        if (!file_->removeStaleLockFile())
            QThread::msleep(20);
    }
    state_ = State::Refused;
    reason_ = HolderMessage({}, {}, {});
}

QuizLock::~QuizLock() = default;

std::unique_ptr<QuizLock> LockForWriting(const std::string& folder) {
    auto lock = std::make_unique<QuizLock>(folder);
    if (lock->state() == QuizLock::State::Refused)
        throw errors::Error(errors::Kind::Busy, lock->Reason());
    return lock;
}

} // namespace quizfolder
