/*
 * Holds the two tables that define the command line, the lookups on them, and the functions that
 * turn a parsed Call into a request. A command's entry ties its name, operands, options and help
 * text to its read function, so parsing, usage lines and help draw on the same data. The read
 * functions expect that the operand count and the permitted options have been checked already;
 * they bind operands by position and refuse combinations the tables do not rule out. OptionId
 * serves as the index into the option table, so both must keep the same order.
 */
#include "katalog/CommandTable.h"

#include "pictures/Photo.h"
#include "quiz/CatalogueRules.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/SetAside.h"
#include "sounds/Recording.h"

#include <algorithm>
#include <stdexcept>

namespace katalog {
namespace {

// Yields "-q" for the quiet switch but "--ordner ORDNER" for the folder: the long name replaces a
// one-letter first name only when a value follows.
std::string OptionSynopsis(OptionId id) {
    const OptionSpec& option = Option(id);
    std::string text = Dashed(option.names.front());
    if (option.names.front().size() == 1 && option.names.size() > 1 && !option.valueName.empty())
        text = Dashed(option.names[1]); // "--ordner ORDNER" reads better than "-o ORDNER"
    if (!option.valueName.empty())
        text += " " + option.valueName;
    return text;
}

// Without the option the result is empty, which is how ReadAdd tells a request to replace a
// picture from one to add a picture.
std::optional<int> PictureNumber(const Call& call) {
    const std::optional<std::string> text = call.Value(OptionId::Picture);
    if (!text)
        return std::nullopt;
    // Exactly one digit is accepted, so "", "03" and "10" are refused. Comparing against '0' +
    // MaxPictures works only while MaxPictures is at most 9.
    if (text->size() != 1 || (*text)[0] < '1' || (*text)[0] > '0' + MaxPictures)
        throw UsageError(ShownName(OptionId::Picture) + " braucht eine Bildnummer von 1 bis " +
                             std::to_string(MaxPictures) + ", nicht „" + *text + "“",
                         call.command->name);
    return (*text)[0] - '0';
}

// --drehen: 90, 180 or 270 degrees clockwise, as quarter turns; 0 without it.
int QuarterTurns(const Call& call) {
    const std::optional<std::string> text = call.Value(OptionId::Turn);
    if (!text)
        return 0;
    // Compares text, not numbers: "180" matches at quarters = 2, while "0", "090" and "-90" fall
    // through to the error.
    for (int quarters = 1; quarters <= 3; ++quarters)
        if (*text == std::to_string(90 * quarters))
            return quarters;
    throw UsageError(ShownName(OptionId::Turn) +
                         " braucht 90, 180 oder 270 (Grad im Uhrzeigersinn), nicht „" + *text + "“",
                     call.command->name);
}

// A fruit either has other names or looks like another, never both.
void RefuseBothExtras(const Call& call) {
    // The tables pair these two options for display only; Allows accepts each of them, so the
    // exclusion has to be enforced here.
    if (call.IsSet(OptionId::LooksLike) && call.IsSet(OptionId::OtherNames))
        throw UsageError(ShownName(OptionId::LooksLike) + " und " +
                             ShownName(OptionId::OtherNames) +
                             " schließen einander aus: eine Frucht hat entweder weitere Namen "
                             "oder sieht aus wie eine andere",
                         call.command->name);
}

// Each command's request, filled from the call: the binding of its operands
// and options to the request's fields.

Command ReadCheck(const Call& call) {
    // The folder can come as an operand or through --ordner. Giving both is refused even when they
    // are equal, so neither has to take precedence.
    const std::optional<std::string> folder = call.Value(OptionId::Folder);
    if (folder && !call.operands.empty())
        throw UsageError("den ORDNER bitte nur einmal angeben", call.command->name);
    CheckCommand check;
    check.directory = folder ? *folder : call.operands.empty() ? "." : call.operands.front();
    check.quiet = call.IsSet(OptionId::Quiet);
    return check;
}

Command ReadCreate(const Call& call) {
    CreateCommand create;
    create.folder = call.Operand(0);
    // The count is tested because Operand(1) returns "" for a missing title, which would overwrite
    // the default title of CreateCommand.
    if (call.operands.size() > 1)
        create.title = call.Operand(1);
    return create;
}

// The operand indexes follow the order of the arguments in the table entry: FOTO, NAME, GRUPPE. A
// change to that order must be made in both places. The checks run in the order written, so a call
// with several mistakes reports the first one met here.
Command ReadAdd(const Call& call) {
    AddCommand add;
    add.directory = call.Value(OptionId::Folder).value_or(".");
    add.photo = call.Operand(0);
    add.name = call.Operand(1);
    // "" when GRUPPE was left out, since the table marks it as optional.
    add.group = call.Operand(2);
    add.looksLike = call.Value(OptionId::LooksLike);
    add.otherNames = call.Value(OptionId::OtherNames);
    RefuseBothExtras(call);
    add.moveGroup = call.IsSet(OptionId::Move);
    add.replacePicture = PictureNumber(call);
    add.wholePhoto = call.IsSet(OptionId::Whole);
    add.quarterTurns = QuarterTurns(call);
    return add;
}

// Operands are ALT, NEU, FOTO and the optional GRUPPE, in table order. There is no --verschieben
// or --bild to read here, because the command's entry does not list them and ParseCommandLine
// refuses them earlier.
Command ReadReplace(const Call& call) {
    ReplaceCommand replace;
    replace.directory = call.Value(OptionId::Folder).value_or(".");
    replace.oldName = call.Operand(0);
    replace.newName = call.Operand(1);
    replace.photo = call.Operand(2);
    replace.group = call.Operand(3);
    replace.looksLike = call.Value(OptionId::LooksLike);
    replace.otherNames = call.Value(OptionId::OtherNames);
    RefuseBothExtras(call);
    replace.wholePhoto = call.IsSet(OptionId::Whole);
    replace.quarterTurns = QuarterTurns(call);
    return replace;
}

// Exactly one source must be chosen: a DATEI, --entfernen or --computerstimme. The table can only
// mark DATEI as optional, so the three checks below enforce the rule. "ton Zitrone" alone fails
// the last check; "ton Zitrone z.wav --entfernen" fails the second.
Command ReadSound(const Call& call) {
    SoundCommand sound;
    sound.directory = call.Value(OptionId::Folder).value_or(".");
    sound.name = call.Operand(0);
    // Stays "" for the two actions that need no file.
    sound.file = call.Operand(1);
    const bool remove = call.IsSet(OptionId::Remove);
    const bool voice = call.IsSet(OptionId::ComputerVoice);
    if (remove && voice)
        throw UsageError(ShownName(OptionId::Remove) + " und " +
                             ShownName(OptionId::ComputerVoice) + " schließen einander aus",
                         call.command->name);
    // Both options together were refused above, so the message can name the one that is set.
    if ((remove || voice) && call.operands.size() > 1)
        throw UsageError("mit " + ShownName(remove ? OptionId::Remove : OptionId::ComputerVoice) +
                             " bitte keine DATEI angeben",
                         call.command->name);
    if (!remove && !voice && call.operands.size() < 2)
        throw UsageError("ton braucht eine DATEI, " + ShownName(OptionId::Remove) + " oder " +
                             ShownName(OptionId::ComputerVoice),
                         call.command->name);
    sound.action = remove  ? SoundCommand::Action::Remove
                   : voice ? SoundCommand::Action::ComputerVoice
                           : SoundCommand::Action::Take;
    return sound;
}

// Taken from PictureBox, so the help text states the size that constant holds.
std::string PictureSize() {
    return std::to_string(pictures::PictureBox.width()) + " × " +
           std::to_string(pictures::PictureBox.height()) + " Pixel";
}

} // namespace

// The entries must stand in the order of OptionId, because Option() uses the id as an index. The
// order of the names matters too: the first is the one ParseCommandLine queries and usage lines
// start from, the last is the one messages show. An empty value name makes the option a switch.
const std::vector<OptionSpec>& Options() {
    // A local static is built on the first call and lives until the program ends, so references
    // handed out by Option() stay valid.
    static const std::vector<OptionSpec> options = {
        {OptionId::Quiet, {"q", "leise", "quiet"}, "", "nur die Zusammenfassung ausgeben"},
        {OptionId::Folder,
         {"o", "ordner"},
         "ORDNER",
         "der Ordner des Quiz, der den Ordner data enthält (sonst der aktuelle Ordner)"},
        {OptionId::LooksLike,
         {"wie"},
         "FRUCHT",
         "die Frucht sieht aus wie FRUCHT: solange nach FRUCHT gefragt wird, zeigt das Quiz "
         "NAME (bei ersetzen: NEU) nicht als falsche Antwort"},
        {OptionId::OtherNames,
         {"auch"},
         "NAME[,NAME]",
         "ein oder zwei weitere Namen, nach denen das Quiz fragt"},
        {OptionId::Move, {"verschieben"}, "", "die Frucht in die angegebene GRUPPE verschieben"},
        {OptionId::Picture,
         {"bild"},
         "N",
         "ersetzt Bild N der Frucht, statt ein Bild dazuzunehmen"},
        {OptionId::Whole,
         {"ganz"},
         "",
         "das ganze Foto zeigen, mit weißen Rändern, statt die Mitte auszuschneiden"},
        {OptionId::Turn,
         {"drehen"},
         "GRAD",
         "das Foto vorher im Uhrzeigersinn drehen, um 90, 180 oder 270 Grad"},
        {OptionId::Remove,
         {"entfernen"},
         "",
         "die Aufnahme entfernen (sie kommt in den Ordner " +
             std::string(quizfolder::SetAsideFolderName) + ")"},
        {OptionId::ComputerVoice,
         {"computerstimme"},
         "",
         "den Namen von der Computerstimme (espeak-ng) sprechen lassen, statt eine DATEI zu "
         "nehmen"},
        {OptionId::Help, {"h", "help", "hilfe"}, "", "diese Hilfe zeigen"},
        {OptionId::Version, {"version"}, "", "die Version zeigen"},
    };
    return options;
}

const OptionSpec& Option(OptionId id) {
    // OptionId::Turn has the value 7 and must meet the eighth entry. Comparing the ids catches an
    // entry added or moved in just one of the two places. It is a logic_error and not a
    // UsageError, since no input by the user can cause it.
    const auto index = static_cast<std::size_t>(id);
    const std::vector<OptionSpec>& options = Options();
    if (index >= options.size() || options[index].id != id)
        throw std::logic_error("the option table is not in the order of OptionId");
    return options[index];
}

std::string ShownName(OptionId option) {
    // The last name in the table entry: "--quiet" for Quiet, "--ordner" for Folder. A new name put
    // at the end changes what messages show.
    return Dashed(Option(option).names.back());
}

std::string Dashed(const std::string& name) {
    // One letter gives a short option, "-q"; anything longer gets two dashes. The size is in
    // bytes, so a single umlaut in UTF-8 would count as a long name.
    return (name.size() == 1 ? "-" : "--") + name;
}

// In each entry, optional arguments come after the required ones, because operands are bound by
// position. Two ids within one pair of braces form a choice shown as "[--wie FRUCHT | --auch
// NAME[,NAME]]"; the exclusion itself is enforced by the read function at the end of the entry.
// Names of folders, sizes and limits in the descriptions are inserted from constants where one
// exists.
const std::vector<CommandSpec>& Commands() {
    // Static, so that the pointers FindCommand returns, and the one kept in Call::command, remain
    // valid.
    static const std::vector<CommandSpec> commands = {
        {"pruefen",
         "prüfen",
         {{"ORDNER", true}},
         {{OptionId::Quiet}, {OptionId::Folder}},
         "Liest ORDNER/data/obst.txt und die Bilder in ORDNER/data genau so, wie das Quiz sie "
         "liest (ohne ORDNER: der aktuelle Ordner), und schreibt jedes Problem in eine Zeile "
         "„Datei:ZEILE:SPALTE: Text“; viele Editoren springen damit an die Stelle. Spalten zählen "
         "Zeichen. Die letzte Zeile fasst zusammen.",
         ReadCheck},
        {"anlegen",
         "neu",
         {{"ORDNER"}, {"TITEL", true}},
         {},
         "Legt ein eigenes Quiz an: den Ordner ORDNER mit einer Kopie der mitgelieferten Früchte "
         "und Bilder in ORDNER/data, samt Bildnachweis und Lizenzen, und einen Eintrag im "
         "Anwendungsmenü namens TITEL (ohne TITEL: „Mein Obstquiz“), der das Quiz in ORDNER "
         "startet. Einen Ordner, der schon etwas enthält, nimmt der Befehl nicht.",
         ReadCreate},
        {"hinzufuegen",
         "hinzufügen",
         {{"FOTO"}, {"NAME"}, {"GRUPPE", true}},
         {{OptionId::LooksLike, OptionId::OtherNames},
          {OptionId::Move},
          {OptionId::Picture},
          {OptionId::Whole},
          {OptionId::Turn},
          {OptionId::Folder}},
         "Macht aus einem Foto oder einer Zeichnung (JPEG, PNG, WebP, HEIC, AVIF) ein Bild für das "
         "Quiz: aufgerichtet, wie die Kamera es vermerkt hat, und " +
             PictureSize() +
             " groß; ein Foto im Querformat wird in der Mitte zugeschnitten (mit --ganz bleibt "
             "es ganz, mit weißen Rändern; mit --drehen wird ein Foto, das auf der Seite liegt, "
             "zuerst gedreht). Das Bild kommt als nächstes Bild der Frucht in den Ordner data "
             "(etwa data/kiwi2.jpg, siehe unten). Dann trägt der Befehl die Frucht "
             "NAME (höchstens " +
             std::to_string(NameColumns) +
             " Zeichen) in data/obst.txt ein oder zählt das neue Bild bei ihr dazu. Eine neue "
             "Frucht braucht eine GRUPPE (" +
             quizfolder::GroupDigitsUpTo(QuizGroups) +
             "); bei einer vorhandenen darf sie fehlen. Der Katalog wird nur ganz oder gar nicht "
             "geändert.",
         ReadAdd},
        {"ersetzen",
         "",
         {{"ALT"}, {"NEU"}, {"FOTO"}, {"GRUPPE", true}},
         {{OptionId::LooksLike, OptionId::OtherNames},
          {OptionId::Whole},
          {OptionId::Turn},
          {OptionId::Folder}},
         "Setzt die Frucht NEU mit einem Bild aus FOTO an die Stelle der Frucht ALT (in derselben "
         "Gruppe, wenn GRUPPE fehlt). Die Bilder von ALT kommen in den Ordner " +
             std::string(quizfolder::SetAsideFolderName) + " neben data; gelöscht wird nichts.",
         ReadReplace},
        {"ton",
         "",
         {{"NAME"}, {"DATEI", true}},
         {{OptionId::Remove, OptionId::ComputerVoice}, {OptionId::Folder}},
         "Nimmt die Aufnahme des Namens der Frucht NAME aus DATEI, die das Quiz abspielt, wenn es "
         "nach NAME fragt: eine WAV-Datei oder ein anderer Ton, den das System lesen kann (etwa "
         "MP3 oder OGG). Der Ton wird zu Mono mit 16 Bit, die Stille am Anfang und Ende "
         "abgeschnitten und die Lautstärke angeglichen; übrig bleiben darf höchstens " +
             std::to_string(sounds::kMaxRecordingSeconds) +
             " Sekunden. Er kommt neben das erste Bild der Frucht (etwa data/zitrone.wav); eine "
             "frühere Aufnahme kommt in den Ordner " +
             std::string(quizfolder::SetAsideFolderName) +
             ". „Wo ist die Zitrone?“ versteht ein Kind besser als der Name allein.",
         ReadSound},
    };
    return commands;
}

const CommandSpec* FindCommand(std::string_view name) {
    // ersetzen and ton have an empty alias. Without the test for it, an empty name would find
    // ersetzen, and UsageText("") would show that command alone in place of all of them.
    for (const CommandSpec& command : Commands())
        if (name == command.name || (!command.alias.empty() && name == command.alias))
            return &command;
    return nullptr;
}

// For ton this gives "lumivora-katalog ton NAME [DATEI] [--entfernen | --computerstimme] [--ordner
// ORDNER]". Brackets mark what may be left out.
std::string Synopsis(const CommandSpec& command) {
    std::string text = std::string(Program) + " " + command.name;
    for (const ArgumentSpec& argument : command.arguments)
        text += argument.optional ? " [" + argument.name + "]" : " " + argument.name;
    for (const OptionChoice& choice : command.options) {
        text += " [" + OptionSynopsis(choice.option);
        if (choice.orElse)
            text += " | " + OptionSynopsis(*choice.orElse);
        text += "]";
    }
    return text;
}

bool Allows(const CommandSpec& command, OptionId option) {
    return std::any_of(command.options.begin(), command.options.end(), [&](const OptionChoice& c) {
        // An empty orElse compares unequal to every id, so a choice with one option matches on
        // that option alone.
        return c.option == option || c.orElse == option;
    });
}

std::string Call::Operand(std::size_t index) const {
    // A missing operand and one given as "" look the same here. A read function that must tell
    // them apart checks operands.size(), as ReadCreate and ReadSound do.
    return index < operands.size() ? operands[index] : "";
}

bool Call::IsSet(OptionId option) const {
    // Depends on the entry alone, not on its values, so it works for switches and also for an
    // option that was repeated.
    return options.count(option) > 0;
}

// Empty when the option was not given, which lets callers supply a default with value_or(".").
std::optional<std::string> Call::Value(OptionId option) const {
    const auto given = options.find(option);
    if (given == options.end() || given->second.empty())
        return std::nullopt;
    // Refuses a repeated option even when both values are equal, rather than silently picking one.
    // The error needs `command` to be set.
    if (given->second.size() > 1)
        throw UsageError(ShownName(option) + " darf nur einmal stehen", command->name);
    return given->second.front();
}

// Ends without a newline, so whoever appends text adds the line break, as HelpText does. The
// extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to its source file.
const std::string QuotesHint =
    "Namen und Pfade mit Leerzeichen gehören in Anführungszeichen, zum Beispiel:\n"
    "  lumivora-katalog hinzufuegen \"Foto vom Markt.jpg\" \"Saure Kirsche\" 2";

} // namespace katalog
