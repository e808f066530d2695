/*
 * Finds, writes and removes a quiz's start menu entry through the replaceable functions in calls_,
 * and turns what they throw into a German message. Whether the entry's path exists decides what
 * Toggle does. Removing remembers folder and title, which the next Toggle for that folder writes
 * back.
 */
#include "editor/window/MenuEntrySwitch.h"

#include "errors/Error.h"
#include "quizfolder/MenuEntry.h"

#include <QFileInfo>
#include <exception>
#include <new>

namespace editor {
namespace fs = std::filesystem;

MenuEntrySwitch::MenuEntrySwitch()
    : calls_{&quizfolder::MenuEntryPath, &quizfolder::MenuEntryTitle, &quizfolder::WriteMenuEntry,
             &quizfolder::RemoveMenuEntry} {}

std::optional<bool> MenuEntrySwitch::IsOn(const fs::path& folder, QString& why) const {
    try {
        return fs::exists(calls_.path(folder));
    } catch (...) {
        why = FailureMessage(QStringLiteral("Der Eintrag im Startmenü lässt sich nicht finden"));
        return std::nullopt;
    }
}

MenuEntrySwitch::Outcome MenuEntrySwitch::Toggle(const fs::path& folder) {
    try {
        if (fs::exists(calls_.path(folder))) {
            // The title has to be read while the entry still exists. It is remembered only after
            // the removal has succeeded.
            const std::optional<std::string> title = calls_.title(folder);
            calls_.remove(folder);
            // Switched on again, the entry gets the parent's title back.
            if (title) {
                removedFolder_ = folder;
                removedTitle_ = *title;
            }
            return {QStringLiteral("Aus dem Startmenü entfernt."), false};
        }
        // Only the last removed folder has a remembered title. Any other gets the title its entry
        // gives or, failing that, the folder's own name: "Obst" for /home/quiz/Obst.
        std::string title = removedTitle_;
        if (removedFolder_ != folder)
            title = calls_.title(folder).value_or(
                QFileInfo(QString::fromStdString(folder.string())).fileName().toStdString());
        calls_.write(folder, title);
        return {QStringLiteral("Im Startmenü eingetragen."), false};
    } catch (...) {
        return {FailureMessage(QStringLiteral("Der Eintrag im Startmenü ließ sich nicht ändern")),
                true};
    }
}

QString FailureMessage(const QString& what) {
    try {
        // Rethrows the exception being handled to sort it by type; with none in flight this would
        // end the program.
        throw;
    } catch (const errors::Error& error) {
        return QString::fromStdString(error.what());
    } catch (const std::bad_alloc&) {
        return what + QStringLiteral(": dafür reicht der Arbeitsspeicher nicht.");
    } catch (...) {
        return what + QStringLiteral(": ein unerwarteter Fehler.");
    }
}

} // namespace editor
