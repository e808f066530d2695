/*
 * Decides by path which files belong to a passed-on quiz, and converts its manifest to JSON bytes
 * and back. ManifestBytes writes the three keys that ParseManifest requires, so the two must
 * change together. TitleFault only returns its reason, which lets ParseManifest turn it into a
 * refusal and other callers use it as text.
 */
#include "quizfolder/ArchiveLayout.h"

#include "quizfolder/EntryText.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/Refuse.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace quizfolder {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    // Strictly longer, so a bare ".jpg" with nothing before it does not count.
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// One plain file name: not hidden, no further folder.
bool PlainName(std::string_view name) {
    // The test for empty comes first because front() needs a character. The leading dot also rules
    // out "." and "..".
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos;
}

const char* const NotAQuiz = "Die Beschreibung „lumivora.json“ in der Datei ist unlesbar: "
                             "die Datei ist kein weitergegebenes Lumivora-Quiz oder beschädigt.";

} // namespace

// The licence folder is tested first, since its paths start with "data/" too and would fail below
// on their second slash. Case counts: "data/a.JPG" is not passed on.
bool PassedOn(std::string_view relative) {
    constexpr std::string_view data = "data/";
    constexpr std::string_view licenses = "data/LICENSES/";
    if (relative.substr(0, licenses.size()) == licenses) {
        const std::string_view name = relative.substr(licenses.size());
        return PlainName(name) && EndsWith(name, ".txt");
    }
    if (relative.substr(0, data.size()) != data)
        return false;
    const std::string_view name = relative.substr(data.size());
    return PlainName(name) && (name == "obst.txt" || name == "BILDNACHWEIS.txt" ||
                               EndsWith(name, ".jpg") || EndsWith(name, ".wav"));
}

// QJsonObject keeps its keys sorted, so the order of the inserts does not affect the bytes.
std::string ManifestBytes(const ArchiveManifest& manifest) {
    QJsonObject object;
    object.insert(QStringLiteral("format"), manifest.formatVersion);
    object.insert(QStringLiteral("title"), QString::fromStdString(manifest.title));
    object.insert(QStringLiteral("program"), QString::fromStdString(manifest.programVersion));
    return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

std::string TitleFault(const std::string& title) {
    if (const auto fault = TextFault(title, "Der Titel des Quiz"))
        return *fault;
    // Counts UTF-16 units, not bytes: "ä" is one although it takes two bytes in UTF-8, while an
    // emoji outside the basic plane is two.
    if (QString::fromStdString(title).size() > static_cast<qsizetype>(kMaxTitleCharacters))
        return "Der Titel des Quiz ist länger als " + std::to_string(kMaxTitleCharacters) +
               " Zeichen.";
    return {};
}

ArchiveManifest ParseManifest(std::string_view bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        Refuse(NotAQuiz);
    const QJsonObject object = document.object();
    // A missing key gives an undefined value, which fails the type tests below just as a wrong
    // type does.
    const QJsonValue format = object.value(QStringLiteral("format"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue program = object.value(QStringLiteral("program"));
    // Whole numbers only: 1.5 is no format this or a later program writes.
    if (!format.isDouble() || format.toDouble() != format.toInt() || format.toInt() < 1 ||
        !title.isString() || !program.isString())
        Refuse(NotAQuiz);
    ArchiveManifest manifest;
    manifest.formatVersion = format.toInt();
    manifest.title = title.toString().toStdString();
    manifest.programVersion = program.toString().toStdString();
    // Checked before the title, so a newer format is reported as such even if its title breaks the
    // rules of this one.
    if (manifest.formatVersion > kArchiveFormatVersion)
        Refuse("Das Quiz wurde mit Lumivora " + Quoted(manifest.programVersion) +
               " in einem neueren Format weitergegeben, das diese Fassung noch nicht lesen "
               "kann. Bitte Lumivora erneuern.");
    if (const std::string fault = TitleFault(manifest.title); !fault.empty())
        Refuse(fault);
    return manifest;
}

} // namespace quizfolder
