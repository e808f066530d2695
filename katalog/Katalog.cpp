#include "katalog/Katalog.h"

#include "katalog/AddFruit.h"
#include "katalog/CheckCommand.h"
#include "katalog/CommandLine.h"

#include <filesystem>

namespace katalog {
namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

int Add(const AddCommand& command, std::ostream& out, std::ostream& err) {
    try {
        const AddOutcome outcome = AddFruit(".", command);
        out << outcome.picture << ": neues Bild, " << outcome.pictureSize.width() << " × "
            << outcome.pictureSize.height() << " Pixel";
        if (outcome.photoSize != outcome.pictureSize)
            out << " (das Foto war " << outcome.photoSize.width() << " × "
                << outcome.photoSize.height() << ")";
        out << ".\n"
            << "data/obst.txt:" << outcome.lineNumber << ": " << outcome.line
            << (outcome.newFruit ? "   (neue Frucht)" : "") << '\n';
        for (const std::string& note : outcome.notes)
            out << note << '\n';
        out << "Jetzt prüfen: lumivora-katalog pruefen\n";
        return ExitOk;
    } catch (const AddRefused& refused) {
        err << "lumivora-katalog: " << refused.what() << '\n';
        return ExitFailed;
    }
}

} // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        const Command command = ParseCommandLine(args);
        if (std::holds_alternative<HelpCommand>(command)) {
            out << HelpText();
            return ExitOk;
        }
        if (const auto* check = std::get_if<CheckCommand>(&command)) {
            std::error_code error;
            if (!std::filesystem::is_directory(check->directory, error))
                throw UsageError("das Verzeichnis „" + check->directory + "“ gibt es nicht");
            return RunCheck(*check, out);
        }
        return Add(std::get<AddCommand>(command), out, err);
    } catch (const UsageError& usage) {
        err << "lumivora-katalog: " << usage.what() << '\n'
            << "Aufruf: lumivora-katalog pruefen [-q] [VERZEICHNIS]\n"
            << "        lumivora-katalog hinzufuegen FOTO NAME GRUPPE "
               "[--wie FRUCHT | --auch NAME[,NAME]]\n"
            << "Mehr: lumivora-katalog --help\n";
        return ExitUsage;
    }
}

} // namespace katalog
