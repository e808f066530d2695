/*
 * Turns an errno-style code into a short German phrase without a full stop, ready to be put into a
 * caller's sentence.
 */
#include "files/SystemReason.h"

#include <cerrno>

namespace files {

std::string SystemReason(const std::error_code& error) {
    // Other categories number their errors in their own way, so their values must not reach a
    // switch over errno constants.
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return "unbekannter Fehler";
    switch (error.value()) {
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case EROFS:
        return "der Datenträger ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "der Datenträger ist voll";
    case ENOENT:
        return "die Datei oder der Ordner fehlt";
    case ENOTDIR:
        return "ein Teil des Pfads ist kein Ordner";
    case EEXIST:
    case ENOTEMPTY:
        return "eine Datei oder ein Ordner dieses Namens ist schon da";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele Verknüpfungen hintereinander";
    case EXDEV:
        return "Quelle und Ziel liegen auf verschiedenen Datenträgern";
    case EIO:
        return "der Datenträger meldet einen Fehler";
    case ENOMEM:
        return "zu wenig Arbeitsspeicher";
    // The number keeps an unlisted error traceable: EINVAL, 22 on Linux, gives "ein Fehler des
    // Systems (Nummer 22)".
    default:
        return "ein Fehler des Systems (Nummer " + std::to_string(error.value()) + ")";
    }
}

} // namespace files
