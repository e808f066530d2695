#include "quizfolder/SafeFile.h"

#include "errors/Error.h"
#include "files/SystemReason.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

namespace quizfolder {
namespace {

std::string Reason(const QSaveFile& file) {
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return "im Ordner lässt sich keine neue Datei anlegen – ist er schreibgeschützt?";
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return "das Schreiben ist fehlgeschlagen – ist der Datenträger voll?";
    case QFileDevice::RenameError:
        return "die neue Fassung konnte die alte Datei nicht ersetzen; die alte ist unverändert";
    default:
        return "ein unbekannter Fehler beim Schreiben";
    }
}

} // namespace

void WriteFileSafely(const std::string& path, const std::string& bytes,
                     const std::string& shownPath) {
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    // Never fall back to writing the old file in place.
    file.setDirectWriteFallback(false);
    const auto fail = [&] {
        const std::string reason = Reason(file);
        file.cancelWriting(); // drops the temporary file
        throw errors::Error(errors::Kind::NotWritten,
                            "„" + shownPath + "“ ließ sich nicht schreiben: " + reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        fail();
    // commit() flushes too but does not heed a failed flush: a disk that
    // fills up in the last block would leave a cut file in place of the old.
    if (!file.flush())
        fail();
    // commit() syncs as well but carries on when the sync fails: the new
    // file would then take the old one's place without being on the disk.
    if (::fsync(static_cast<int>(file.handle())) != 0) {
        const std::string reason =
            files::SystemReason(std::error_code(errno, std::generic_category()));
        file.cancelWriting();
        throw errors::Error(errors::Kind::NotWritten,
                            "„" + shownPath + "“ ließ sich nicht schreiben: " + reason);
    }
    if (!file.commit())
        throw errors::Error(errors::Kind::NotWritten,
                            "„" + shownPath + "“ ließ sich nicht schreiben: " + Reason(file));
}

} // namespace quizfolder
