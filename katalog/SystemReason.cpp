/*
 * Turns an error code into a short German phrase for messages, choosing by errno value and keeping
 * no state.
 */
#include "katalog/SystemReason.h"

#include <cerrno>

namespace katalog {

std::string SystemReason(const std::error_code& error) {
    // Other categories number errors their own way, so a value equal to EACCES there need not mean
    // a missing permission.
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
        return "gibt es nicht";
    case ENOTDIR:
        return "ein Teil des Pfads ist kein Ordner";
    case EEXIST:
    case ENOTEMPTY:
        return "gibt es schon";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele Verweise hintereinander";
    case EXDEV:
        return "liegt auf einem anderen Datenträger";
    case EIO:
        return "Lesefehler des Datenträgers";
    case ENOMEM:
        return "zu wenig Arbeitsspeicher";
    default:
        // An errno without a phrase keeps its number, so on Linux EBUSY gives "Systemfehler 16".
        return "Systemfehler " + std::to_string(error.value());
    }
}

} // namespace katalog
