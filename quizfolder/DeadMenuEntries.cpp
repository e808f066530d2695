#include "quizfolder/DeadMenuEntries.h"

#include "errors/Error.h"
#include "files/FileBytes.h"
#include "files/SystemReason.h"
#include "quizfolder/EntryText.h"

#include <algorithm>
#include <optional>
#include <regex>

namespace quizfolder {
namespace fs = std::filesystem;
namespace {

// What every entry WriteMenuEntry wrote holds, whatever its title and folder.
constexpr const char* EntryStart = "[Desktop Entry]\nType=Application\nName=";
constexpr const char* EntryComment = "\nComment=Ein eigenes Bilderquiz mit Früchten\n";

// The value of `key` in the entry's text, its escapes undone; none without it.
// A folder and a title hold no control characters (MenuEntryText refuses
// them), so of the escapes only those of a backslash and a title's line
// breaks and tabs can occur.
std::optional<std::string> Value(const std::string& text, const std::string& key) {
    const std::string start = "\n" + key + "=";
    const std::size_t at = text.find(start);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t from = at + start.size();
    const std::string raw = text.substr(from, text.find('\n', from) - from);
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const char c = raw[++i];
        value += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
    }
    return value;
}

bool OnRemovableMedia(const fs::path& folder) {
    const std::string path = folder.string();
    return path.starts_with("/media/") || path.starts_with("/run/media/") ||
           path.starts_with("/mnt/");
}

bool Gone(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    return status.type() == fs::file_type::not_found;
}

// The entry's quiz folder when this program wrote it, else none.
std::optional<DeadMenuEntry> OwnEntry(const fs::path& entry) {
    static const std::regex name("lumivora-[a-z0-9-]*-[0-9a-f]{8}\\.desktop");
    if (!std::regex_match(entry.filename().string(), name))
        return std::nullopt;
    const std::optional<std::string> text = files::ReadRegularFile(entry, std::size_t{1} << 16);
    if (!text || !text->starts_with(EntryStart) || text->find(EntryComment) == std::string::npos)
        return std::nullopt;
    const std::optional<std::string> folder = Value(*text, "Path");
    const std::optional<std::string> title = Value(*text, "Name");
    if (!folder || !title || !fs::path(*folder).is_absolute())
        return std::nullopt;
    try {
        // The checksum in the name is that of the folder's path: an entry
        // whose Path= was changed, or a stranger's file named alike, is not ours.
        if (MenuEntryPath(*folder).filename() != entry.filename())
            return std::nullopt;
    } catch (const errors::Error&) {
        return std::nullopt;
    }
    return DeadMenuEntry{entry, *folder, *title};
}

} // namespace

std::vector<DeadMenuEntry> FindDeadMenuEntries(const fs::path& applications) {
    std::vector<DeadMenuEntry> dead;
    std::error_code error;
    fs::directory_iterator it(applications, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::optional<DeadMenuEntry> own = OwnEntry(it->path());
        if (own && !OnRemovableMedia(own->folder) && Gone(own->folder))
            dead.push_back(*own);
    }
    std::sort(dead.begin(), dead.end(),
              [](const DeadMenuEntry& a, const DeadMenuEntry& b) { return a.entry < b.entry; });
    return dead;
}

int RemoveDeadMenuEntries(const std::vector<DeadMenuEntry>& entries) {
    int removed = 0;
    for (const DeadMenuEntry& dead : entries) {
        if (!Gone(dead.folder)) // back meanwhile: its entry is alive again
            continue;
        std::error_code error;
        if (fs::remove(dead.entry, error))
            ++removed;
        if (error)
            throw errors::Error(errors::Kind::NotWritten,
                                "Der Menüeintrag " + Quoted(dead.entry.string()) +
                                    " ließ sich nicht löschen: " + files::SystemReason(error) +
                                    ".");
    }
    return removed;
}

} // namespace quizfolder
