#include "katalog/Katalog.h"

#include "errors/Error.h"
#include "files/SystemReason.h"
#include "katalog/CheckCommand.h"
#include "katalog/CommandLine.h"
#include "katalog/ExitCode.h"
#include "katalog/SoundFile.h"
#include "quiz/PicturePath.h"
#include "quizfolder/AddFruit.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/GermanCount.h"
#include "quizfolder/QuizFolder.h"
#include "quizfolder/QuizLock.h"
#include "quizfolder/RecordingEdit.h"
#include "quizfolder/ReplaceFruit.h"
#include "quizfolder/SaveRecovery.h"
#include "quizfolder/SetAside.h"
#include "sounds/ComputerVoice.h"

#include <filesystem>
#include <memory>
#include <new>

namespace katalog {
using namespace quizfolder;
using files::SystemReason;
namespace fs = std::filesystem;
namespace {

constexpr const char* Prefix = "lumivora-katalog: ";

std::string FolderOption(const std::string& directory) {
    return directory == "." ? "" : " --ordner " + CommandWord(directory);
}

void WriteNewPicture(const std::string& picture, QSize photoSize, QSize pictureSize,
                     std::ostream& out) {
    out << Printable(picture) << ": neues Bild, " << pictureSize.width() << " × "
        << pictureSize.height() << " Pixel";
    if (photoSize != pictureSize)
        out << " (das Foto war " << photoSize.width() << " × " << photoSize.height() << ")";
    out << ".\n";
}

// The quiz folder a command names, with a note when it was data/ itself.
std::string QuizFolder(const std::string& given, std::ostream& err) {
    std::string note;
    std::string folder = QuizFolderFromArgument(given, note);
    if (!note.empty())
        err << Prefix << note << '\n';
    return folder;
}

// The quiz folder's lock while a command writes into it; throws errors::Error
// (Busy) while another program, the editor among them, holds it. A folder
// without data/ (or a save cut short in place of it) gets no lock file: the
// command tells it is no quiz.
std::unique_ptr<QuizLock> LockQuiz(const std::string& folder) {
    std::error_code error;
    const fs::path path(folder);
    if (!fs::is_directory(path / "data", error) &&
        !fs::is_directory(path / ReadyFolderName, error) &&
        !fs::is_directory(path / OldDataFolderName, error))
        return nullptr;
    return LockForWriting(folder);
}

// A save of the folder that was cut short (a crash, a pulled stick) is
// finished or set aside before a command works on the quiz, so that it is
// neither reported as a broken quiz nor written over. A folder that cannot
// be written is taken as it is. A check goes on when this fails, with a
// warning; a writing command stops (errors::Error). It runs under the quiz's
// lock: a writing command holds it already, a check takes it just for this
// and leaves the folder as it is while another program, which may be saving
// right now, holds it.
void FinishSaveCutShort(const std::string& folder, bool writing, std::ostream& err) {
    if (WhyNotSavable(folder))
        return;
    std::unique_ptr<QuizLock> lock;
    if (!writing) {
        lock = std::make_unique<QuizLock>(folder);
        if (lock->state() == QuizLock::State::Refused)
            return;
    }
    try {
        FinishInterruptedSave(folder);
    } catch (const errors::Error& failed) {
        if (writing)
            throw;
        err << Prefix << "Warnung: Ein früheres Speichern dieses Quiz wurde unterbrochen und "
            << "ließ sich nicht zu Ende führen: " << failed.what() << '\n';
    }
}

int Check(CheckCommand check, std::ostream& out, std::ostream& err) {
    check.directory = QuizFolder(check.directory, err);
    std::error_code error;
    if (!fs::is_directory(check.directory, error))
        throw UsageError("den Ordner „" + check.directory + "“ gibt es nicht", "pruefen");
    FinishSaveCutShort(check.directory, false, err);
    return RunCheck(check, out);
}

int Create(const CreateCommand& command, std::ostream& out) {
    const CreatedQuiz quiz = CreateQuiz(command.folder, command.title);
    const std::string folder = quiz.folder.string();
    out << "Neues Quiz im Ordner „" << folder << "“: " << Count(quiz.files, "Datei", "Dateien")
        << " nach „" << (quiz.folder / "data").string()
        << "“ kopiert, mit dem Bildnachweis und den Lizenzen der Bilder.\n"
        << "Menüeintrag „" << command.title << "“: " << quiz.menuEntry.string() << '\n'
        << "Eigene Früchte: lumivora-katalog ersetzen ALT NEU FOTO --ordner " << CommandWord(folder)
        << '\n';
    return ExitOk;
}

int Add(AddCommand command, std::ostream& out, std::ostream& err) {
    command.directory = QuizFolder(command.directory, err);
    const auto lock = LockQuiz(command.directory);
    FinishSaveCutShort(command.directory, true, err);
    const AddOutcome outcome = AddFruit(command.directory, command);
    const std::string catalogue = ShownPath(command.directory, CataloguePath(command.directory));
    WriteNewPicture(outcome.picture, outcome.photoSize, outcome.pictureSize, out);
    if (!outcome.setAside.empty())
        out << "Das alte Bild liegt jetzt in " << Quoted(outcome.setAside) << ".\n";
    // The names and lines come from the quiz folder: escaped for the terminal.
    if (outcome.catalogueChanged)
        out << catalogue << ':' << outcome.lineNumber << ": " << Printable(outcome.line)
            << (outcome.newFruit ? "   (neue Frucht)" : "") << '\n';
    for (const std::string& note : outcome.notes)
        out << note << '\n';
    out << "Jetzt prüfen: lumivora-katalog pruefen" << FolderOption(command.directory) << '\n';
    return ExitOk;
}

int Replace(ReplaceCommand command, std::ostream& out, std::ostream& err) {
    command.directory = QuizFolder(command.directory, err);
    const auto lock = LockQuiz(command.directory);
    FinishSaveCutShort(command.directory, true, err);
    const ReplaceOutcome outcome = ReplaceFruit(command.directory, command);
    const std::string catalogue = ShownPath(command.directory, CataloguePath(command.directory));
    WriteNewPicture(outcome.picture, outcome.photoSize, outcome.pictureSize, out);
    out << catalogue << ':' << outcome.lineNumber << ": " << Printable(outcome.line) << "   (statt "
        << Quoted(outcome.oldName) << ")\n";
    if (!outcome.setAside.empty()) {
        out << Count(static_cast<long long>(outcome.setAside.size()), "Bild", "Bilder") << " von "
            << Quoted(outcome.oldName) << " aufgehoben in:";
        for (const std::string& path : outcome.setAside)
            out << ' ' << Printable(path);
        out << '\n';
    }
    if (!outcome.leftOver.empty()) {
        err << Prefix << "Das Quiz ist fertig, aber "
            << Count(static_cast<long long>(outcome.leftOver.size()), "altes Bild", "alte Bilder")
            << " von " << Quoted(outcome.oldName) << " "
            << (outcome.leftOver.size() == 1 ? "ließ" : "ließen") << " sich nicht in den Ordner „"
            << SetAsideFolderName << "“ legen (" << outcome.moveError << "); das Quiz benutzt "
            << (outcome.leftOver.size() == 1 ? "es" : "sie")
            << " nicht mehr, bitte selbst verschieben:";
        for (const std::string& path : outcome.leftOver)
            err << ' ' << Printable(path);
        err << '\n';
    }
    if (!outcome.recordingSetAside.empty())
        out << "Die Aufnahme von " << Quoted(outcome.oldName)
            << " aufgehoben in: " << Printable(outcome.recordingSetAside) << '\n';
    if (!outcome.recordingLeftOver.empty())
        err << Prefix << "Das Quiz ist fertig, aber die Aufnahme von " << Quoted(outcome.oldName)
            << " ließ sich nicht in den Ordner „" << SetAsideFolderName << "“ legen ("
            << outcome.moveError << "); bitte selbst verschieben, sonst sagt sie den alten Namen: "
            << Printable(outcome.recordingLeftOver) << '\n';
    for (const std::string& report : outcome.reports)
        out << report << '\n';
    out << "Jetzt prüfen: lumivora-katalog pruefen" << FolderOption(command.directory) << '\n';
    return ExitOk;
}

int Sound(SoundCommand command, std::ostream& out, std::ostream& err) {
    command.directory = QuizFolder(command.directory, err);
    // Read and converted before the lock: a slow decoder holds no one up.
    sounds::Recording recording;
    if (command.action == SoundCommand::Action::Take)
        recording = ReadSoundFile(command.file);
    else if (command.action == SoundCommand::Action::ComputerVoice)
        recording = sounds::SpeakGerman(command.name);
    const auto lock = LockQuiz(command.directory);
    FinishSaveCutShort(command.directory, true, err);
    if (command.action == SoundCommand::Action::Remove) {
        const RecordingOutcome outcome = RemoveRecording(command.directory, command.name);
        out << "Die Aufnahme von " << Quoted(outcome.fruit) << " liegt jetzt in "
            << Quoted(outcome.setAside) << "; das Quiz fragt wieder ohne Ton.\n";
        return ExitOk;
    }
    const RecordingOutcome outcome = SetRecording(command.directory, command.name, recording);
    const std::size_t tenths =
        (recording.samples.size() * 10 + static_cast<std::size_t>(recording.sampleRate) / 2) /
        static_cast<std::size_t>(recording.sampleRate);
    out << Printable(outcome.file) << ": Aufnahme von " << Quoted(outcome.fruit) << ", "
        << tenths / 10 << ',' << tenths % 10 << " Sekunden"
        << (command.action == SoundCommand::Action::ComputerVoice ? " (Computerstimme)" : "")
        << ".\n";
    if (!outcome.setAside.empty())
        out << "Die bisherige Aufnahme liegt jetzt in " << Quoted(outcome.setAside) << ".\n";
    return ExitOk;
}

template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelled out for compilers that deduce no aggregate's template arguments.
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Each command to its handler; a command without one does not compile.
int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return std::visit(Overloaded{
                          [&](const HelpCommand&) {
                              out << HelpText();
                              return int{ExitOk};
                          },
                          [&](const VersionCommand&) {
                              out << VersionText();
                              return int{ExitOk};
                          },
                          [&](const CheckCommand& check) { return Check(check, out, err); },
                          [&](const CreateCommand& create) { return Create(create, out); },
                          [&](const AddCommand& add) { return Add(add, out, err); },
                          [&](const ReplaceCommand& replace) { return Replace(replace, out, err); },
                          [&](const SoundCommand& sound) { return Sound(sound, out, err); },
                      },
                      ParseCommandLine(args));
}

} // namespace

int ReportUnexpected(std::ostream& err) noexcept {
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            err << Prefix << "zu wenig Arbeitsspeicher; der Befehl wurde abgebrochen.\n";
        } catch (const fs::filesystem_error& failed) {
            err << Prefix << Quoted(failed.path1().string()) << ": " << SystemReason(failed.code())
                << "; der Befehl wurde abgebrochen.\n";
        } catch (const std::system_error& failed) {
            err << Prefix << SystemReason(failed.code()) << "; der Befehl wurde abgebrochen.\n";
        } catch (const std::runtime_error& failed) {
            err << Prefix << failed.what() << '\n'; // the tool's own errors are German
        } catch (...) {
            err << Prefix << "ein unerwarteter Fehler; der Befehl wurde abgebrochen. "
                << "Bitte mit dem Befehl, der ihn auslöste, melden.\n";
        }
        err.flush();
    } catch (...) { // the error stream itself failed: nothing is left to tell
    }
    return ExitFailed;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return Dispatch(args, out, err);
    } catch (const UsageError& usage) {
        err << Prefix << usage.what() << '\n' << UsageText(usage.command());
        return ExitUsage;
    } catch (const errors::Error& failed) {
        err << Prefix << failed.what() << '\n';
        return ExitFailed;
    } catch (...) {
        return ReportUnexpected(err);
    }
}

} // namespace katalog
