#include "quizfolder/MenuEntry.h"

#include "errors/Error.h"
#include "files/FileBytes.h"
#include "files/SystemReason.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/QuizFolder.h"
#include "quizfolder/SafeFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace quizfolder {
using errors::Error;
using errors::Kind;
using files::SystemReason;
namespace fs = std::filesystem;
namespace {

constexpr std::size_t MaxNameInFileName = 40;

bool HasControlCharacter(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

// A desktop entry is UTF-8 text, one key a line; blanks at the ends are
// allowed, unlike in a fruit's name.
void CheckValue(const std::string& text, const std::string& what, bool lineBreaks = false) {
    std::string checked = text;
    // A title's line breaks and tabs have escapes of their own (Escaped);
    // a path's have none that Exec= would keep.
    if (lineBreaks)
        std::replace_if(
            checked.begin(), checked.end(),
            [](char c) { return c == '\n' || c == '\t' || c == '\r'; }, ' ');
    if (FirstInvalidUtf8(checked) || HasControlCharacter(checked))
        throw Error(Kind::Refused, what + " " + Quoted(text) +
                                       " passt nicht in einen Menüeintrag: bitte nur Buchstaben, "
                                       "Ziffern, Leerzeichen und Satzzeichen verwenden.");
}

// A value of type string: the backslash and the line breaks and tabs a title
// may hold are escaped; other control characters are refused.
std::string Escaped(const std::string& value) {
    std::string text;
    for (char c : value) {
        switch (c) {
        case '\\':
            text += "\\\\";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\r':
            text += "\\r";
            break;
        default:
            text += c;
        }
    }
    return text;
}

// A string value as written by Escaped (and the other escapes a desktop entry
// may hold) turned back into its text.
std::string Unescaped(const std::string& value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (const char c = value[++i]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        default:
            text += c;
            break;
        }
    }
    return text;
}

// One argument of Exec=: quoted when it holds a reserved character, with
// ", `, $ and \ escaped inside the quotes; % doubled, as it starts a field
// code; then escaped as any string value.
std::string ExecArgument(const std::string& argument) {
    std::string text = argument;
    if (text.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos) {
        std::string quoted = "\"";
        for (char c : text) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        text = quoted + "\"";
    }
    std::string percent;
    for (char c : text)
        percent += c == '%' ? std::string("%%") : std::string(1, c);
    return Escaped(percent);
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    throw Error(Kind::NotFound,
                "Der eigene Ordner des Benutzers ist unbekannt (HOME ist nicht gesetzt).");
}

// FNV-1a over the path's bytes: the same on every run and machine.
std::uint32_t Checksum(const std::string& bytes) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

fs::path AbsoluteFolder(const fs::path& folder) {
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error).lexically_normal();
    if (error)
        throw Error(Kind::NotFound,
                    "Der Ordner " + Quoted(folder.string()) + " lässt sich nicht finden.");
    if (absolute.has_parent_path() && absolute.filename().empty())
        absolute = absolute.parent_path(); // "quiz/" names "quiz"
    return absolute;
}

} // namespace

fs::path ApplicationsFolder() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const fs::path base = dataHome && fs::path(dataHome).is_absolute()
                              ? fs::path(dataHome)
                              : fs::path(HomeFolder()) / ".local/share";
    return base / "applications";
}

fs::path MenuEntryPath(const fs::path& folder) {
    return ApplicationsFolder() / MenuEntryFileName(folder);
}

std::string MenuEntryFileName(const fs::path& folder) {
    const fs::path absolute = AbsoluteFolder(folder);
    std::string name;
    for (char c : absolute.filename().string()) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum)
            name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        else if (!name.empty() && name.back() != '-')
            name += '-';
        if (name.size() >= MaxNameInFileName)
            break;
    }
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    if (name.empty())
        name = "quiz";
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", Checksum(absolute.string()));
    return "lumivora-" + name + "-" + checksum + ".desktop";
}

std::string MenuEntryText(const fs::path& folder, const std::string& title,
                          const fs::path& quizProgram) {
    const fs::path absolute = AbsoluteFolder(folder);
    if (title.find_first_not_of(" ") == std::string::npos)
        throw Error(Kind::Refused, "Der Titel für das Menü ist leer; bitte einen Namen angeben, "
                                   "zum Beispiel \"Obstquiz der Igelgruppe\".");
    CheckValue(title, "Der Titel", true);
    CheckValue(absolute.string(), "Der Ordner");
    CheckValue(quizProgram.string(), "Der Pfad des Quiz");
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           Escaped(title) +
           "\n"
           "Comment=Ein eigenes Bilderquiz mit Früchten\n"
           "Icon=" LUMIVORA_APP_ID "\n"
           "Exec=" +
           ExecArgument(quizProgram.string()) +
           "\n"
           "Path=" +
           Escaped(absolute.string()) +
           "\n"
           "Terminal=false\n"
           "Categories=Education;Game;\n";
}

fs::path WriteMenuEntry(const fs::path& folder, const std::string& title) {
    const std::string text = MenuEntryText(folder, title, FindInstallation().quizProgram);
    const fs::path entry = MenuEntryPath(folder);
    std::error_code error;
    fs::create_directories(entry.parent_path(), error);
    if (error)
        throw Error(Kind::NotWritten,
                    "Der Ordner " + Quoted(entry.parent_path().string()) +
                        " für das Menü ließ sich nicht anlegen: " + SystemReason(error) + ".");
    WriteFileSafely(entry.string(), text, entry.string());
    return entry;
}

std::optional<std::string> MenuEntryTitle(const fs::path& folder) {
    std::optional<std::string> bytes;
    try {
        bytes = files::ReadRegularFile(MenuEntryPath(folder), std::size_t{1} << 16);
    } catch (const Error&) { // no home folder: no menu either
        return std::nullopt;
    }
    if (!bytes)
        return std::nullopt;
    // The first Name= of the [Desktop Entry] group, as WriteMenuEntry puts it.
    bool inEntry = false;
    std::size_t start = 0;
    while (start < bytes->size()) {
        std::size_t end = bytes->find('\n', start);
        if (end == std::string::npos)
            end = bytes->size();
        const std::string line = bytes->substr(start, end - start);
        start = end + 1;
        if (line.starts_with('['))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.starts_with("Name="))
            return Unescaped(line.substr(5));
    }
    return std::nullopt;
}

bool RemoveMenuEntry(const fs::path& folder) {
    const fs::path entry = MenuEntryPath(folder);
    std::error_code error;
    const bool removed = fs::remove(entry, error);
    if (error)
        throw Error(Kind::NotWritten, "Der Menüeintrag " + Quoted(entry.string()) +
                                          " ließ sich nicht löschen: " + SystemReason(error) + ".");
    return removed;
}

} // namespace quizfolder
