#include "quizfolder/ArchiveHandle.h"
#include "quizfolder/ArchiveLayout.h"
#include "quizfolder/ArchiveReading.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/Refuse.h"

#include <QString>
#include <archive_entry.h>
#include <cstdint>
#include <map>
#include <set>

namespace quizfolder {
namespace {

const std::string Damaged = "Die Datei ist unvollständig oder beschädigt – vielleicht wurde sie "
                            "nicht ganz kopiert. Bitte die Datei noch einmal kopieren.";
const std::string NoZip = "Die Datei ist kein weitergegebenes Lumivora-Quiz: sie ist keine "
                          "ZIP-Datei.";

// A ZIP begins with its first entry's header; a file that does but cannot be
// read was cut short or damaged, any other is no ZIP at all.
[[noreturn]] void RefuseUnreadable(std::string_view bytes, bool anyEntry) {
    Refuse(anyEntry || bytes.substr(0, 4) == std::string_view("PK\3\4", 4) ? Damaged : NoZip);
}

// The name as a disk that ignores case (a FAT stick) sees it. (libarchive
// gives every name in one form of its umlauts already.)
QString Folded(const std::string& name) {
    return QString::fromUtf8(name).toCaseFolded();
}

bool IsDirectoryOfQuiz(std::string_view name) {
    return name == "data/" || name == "data" || name == "data/LICENSES/" || name == "data/LICENSES";
}

// Refuses a name that could lead anywhere but into the quiz's folder or that
// no disk would take as it is.
void CheckName(const std::string& name) {
    if (const auto fault = TextFault(name, "Der Name eines Eintrags"))
        Refuse(*fault + " Die Datei ist kein unverändertes Lumivora-Quiz.");
    const std::string shown = Quoted(name);
    // libarchive gives a backslash as the slash it means on Windows, so that
    // the checks below see where such a name leads; one it lets through is
    // refused all the same.
    if (name.find('\\') != std::string::npos)
        Refuse("Der Eintrag " + shown +
               " enthält einen umgekehrten Schrägstrich („\\“), "
               "der auf manchen Computern aus dem Quiz-Ordner hinausführen kann.");
    if (name.empty() || name.front() == '/')
        Refuse("Der Eintrag " + shown +
               " ist ein absoluter Pfad: er führt aus dem Quiz-Ordner "
               "hinaus.");
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            Refuse("Der Eintrag " + shown + " führt mit „..“ aus dem Quiz-Ordner hinaus.");
        start = end + 1;
    }
}

void CheckKind(archive_entry* entry, const std::string& name) {
    const std::string shown = Quoted(name);
    if (archive_entry_is_encrypted(entry))
        Refuse("Der Eintrag " + shown +
               " ist verschlüsselt. Ein weitergegebenes Quiz ist nie "
               "verschlüsselt.");
    // A ZIP holds no hard links as libarchive reads it; a later libarchive
    // that made one of some entry would not get it past here.
    if (archive_entry_hardlink(entry) != nullptr)
        Refuse("Der Eintrag " + shown +
               " ist ein harter Link auf eine andere Datei. Ein "
               "weitergegebenes Quiz enthält nur gewöhnliche Dateien.");
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        return;
    case AE_IFDIR:
        if (IsDirectoryOfQuiz(name))
            return;
        break;
    case AE_IFLNK:
        Refuse("Der Eintrag " + shown +
               " ist eine Verknüpfung (ein symbolischer Link), die "
               "auf eine Datei außerhalb des Quiz zeigen könnte. Ein weitergegebenes Quiz "
               "enthält nur gewöhnliche Dateien.");
    default:
        Refuse("Der Eintrag " + shown +
               " ist eine Gerätedatei oder sonst keine gewöhnliche "
               "Datei. Ein weitergegebenes Quiz enthält nur gewöhnliche Dateien.");
    }
    Refuse("Der Ordner " + shown + " gehört nicht zu einem Quiz.");
}

// Counts the real bytes as they come out, whatever the headers claim.
class Budget {
public:
    explicit Budget(std::size_t archiveSize) : archiveSize_(archiveSize) {}

    void Take(std::size_t count) {
        total_ += count;
        if (total_ > kMaxUnpackedBytes)
            Refuse("Das Quiz ist ausgepackt größer als 64 MiB; so groß ist ein Quiz nicht.");
        if (total_ > kRatioFloorBytes && total_ / kMaxPackingRatio > archiveSize_)
            Refuse("Die Datei packt sich auf mehr als das Hundertfache ihrer Größe aus. So "
                   "verhält sich kein Quiz, nur eine Packbombe, die die Festplatte füllen "
                   "soll.");
    }

private:
    std::size_t archiveSize_;
    std::size_t total_ = 0;
};

std::string ReadContents(archive* reader, Budget& budget, std::string_view bytes) {
    std::string contents;
    char buffer[65536];
    for (la_ssize_t count; (count = archive_read_data(reader, buffer, sizeof buffer)) != 0;) {
        if (count < 0)
            RefuseUnreadable(bytes, true);
        budget.Take(static_cast<std::size_t>(count));
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    return contents;
}

} // namespace

ArchiveManifest ReadQuizArchive(
    std::string_view bytes,
    const std::function<void(const std::string& name, std::string&& contents)>& onFile) {
    if (bytes.size() > kMaxArchiveBytes)
        Refuse(TooLargeArchive);
    const Utf8Names names;
    ArchiveReader reader(archive_read_new());
    if (!reader)
        throw std::bad_alloc();
    // Only the ZIP's central directory is believed, as every unpacking
    // program reads it; entries that only a front-to-back read would see
    // are never taken.
    if (archive_read_support_format_zip_seekable(reader.get()) != ARCHIVE_OK ||
        archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
        RefuseUnreadable(bytes, false);

    std::optional<ArchiveManifest> manifest;
    std::set<std::string> seen;
    std::map<QString, std::string> folded;
    Budget budget(bytes.size());
    bool catalogue = false;
    for (std::size_t count = 0;; ++count) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            RefuseUnreadable(bytes, count > 0);
        if (count >= kMaxArchiveEntries)
            Refuse("Die Datei enthält mehr als 1000 Einträge; so viele Dateien hat ein Quiz "
                   "nicht.");
        const char* utf8 = archive_entry_pathname_utf8(entry);
        if (utf8 == nullptr)
            Refuse("Der Name eines Eintrags ist unlesbar. Die Datei ist kein unverändertes "
                   "Lumivora-Quiz.");
        const std::string name = utf8;
        CheckName(name);
        CheckKind(entry, name);
        if (!seen.insert(name).second)
            Refuse("Der Eintrag " + Quoted(name) + " steht zweimal in der Datei.");
        if (const auto [twin, added] = folded.emplace(Folded(name), name); !added)
            Refuse("Die Einträge " + Quoted(twin->second) + " und " + Quoted(name) +
                   " unterscheiden sich nur in der Schreibweise (etwa groß und klein); auf "
                   "vielen Datenträgern wäre das dieselbe Datei.");
        if (count == 0 && name != kManifestName)
            Refuse("In der Datei fehlt am Anfang die Beschreibung „lumivora.json“: sie ist kein "
                   "weitergegebenes Lumivora-Quiz.");
        if (archive_entry_filetype(entry) == AE_IFDIR)
            continue;
        if (count > 0 && !PassedOn(name))
            Refuse("Der Eintrag " + Quoted(name) +
                   " gehört nicht zu einem Quiz: ein "
                   "weitergegebenes Quiz enthält nur „lumivora.json“ und die Dateien seines "
                   "Ordners data/.");
        // What the header claims refuses a large entry before it is read;
        // what is read is counted whatever the header claims.
        if (archive_entry_size_is_set(entry) &&
            static_cast<std::uint64_t>(archive_entry_size(entry)) > kMaxUnpackedBytes)
            Refuse("Der Eintrag " + Quoted(name) +
                   " ist ausgepackt größer als 64 MiB; so große "
                   "Dateien hat ein Quiz nicht.");
        std::string contents = ReadContents(reader.get(), budget, bytes);
        if (count == 0) {
            if (contents.size() > kMaxManifestBytes)
                Refuse("Die Beschreibung „lumivora.json“ in der Datei ist zu groß.");
            manifest = ParseManifest(contents);
        } else {
            catalogue = catalogue || name == "data/obst.txt";
            onFile(name, std::move(contents));
        }
    }
    if (!manifest)
        Refuse("In der Datei fehlt die Beschreibung „lumivora.json“: sie ist kein "
               "weitergegebenes Lumivora-Quiz.");
    if (!catalogue)
        Refuse("In der Datei fehlt der Katalog des Quiz, „data/obst.txt“.");
    return *manifest;
}

ArchiveManifest CheckQuizArchive(std::string_view archiveBytes) {
    return ReadQuizArchive(archiveBytes, [](const std::string&, std::string&&) {});
}

} // namespace quizfolder
