/*
 * Tests the command line at two levels. ParseCommandLine is called directly, with tables of
 * arguments set against the expected Command or against part of a UsageError's text. The built
 * program is then run through RunKatalog to check what a caller sees: exit code, output stream,
 * usage and help. Two smaller tests guard the order of the option table, which lookup by id
 * depends on, and the German singular and plural used in messages.
 */
#include "katalog/CommandLine.h"

#include "CatalogueFixture.h"
#include "katalog/CommandTable.h"
#include "quizfolder/GermanCount.h"

#include <QString>
#include <gtest/gtest.h>
#include <sstream>

using namespace katalog;
using quizfolder::Count;

namespace {

using Args = std::vector<std::string>;

// The braces fill CheckCommand by position, so this depends on the order of its members: folder
// first, then quiet.
CheckCommand Check(std::string directory, bool quiet = false) {
    return {std::move(directory), quiet};
}

// Fields not set here keep AddCommand's defaults, so a comparison also shows that options which
// were not given left them alone. An empty group stands for a call without GRUPPE.
AddCommand Add(std::string photo, std::string name, std::string group = "") {
    AddCommand add;
    add.photo = std::move(photo);
    add.name = std::move(name);
    add.group = std::move(group);
    return add;
}

// Takes the command by value and returns the changed copy, so a shared base such as `replace` can
// be used again and an expected value fits into one expression of the table.
template <typename T, typename Change> T With(T command, Change change) {
    change(command);
    return command;
}

struct Parsed {
    Args args;
    Command expected;
};

} // namespace

TEST(CommandLine, ReadsEveryCommandWithItsArgumentsAndOptions) {
    // Serves twice below: as it is for the shortest call, and as the base for the call with all
    // options.
    ReplaceCommand replace;
    replace.oldName = "Apfel";
    replace.newName = "Quitte";
    replace.photo = "quitte.jpg";
    // The rows also fix the general rules: options may stand before, between or after the
    // arguments, a value may follow as the next word or after "=", "--" makes "-q" an ordinary
    // argument, and a request for help wins even over an unknown command.
    const std::vector<Parsed> cases = {
        {{"pruefen"}, Check(".")},
        {{"prüfen", "-q", "quiz"}, Check("quiz", true)},
        {{"pruefen", "quiz", "--leise"}, Check("quiz", true)},
        {{"pruefen", "--quiet"}, Check(".", true)},
        {{"pruefen", "--ordner", "mein quiz"}, Check("mein quiz")},
        {{"pruefen", "-o", "q"}, Check("q")},
        {{"pruefen", "--ordner=q"}, Check("q")},
        {{"pruefen", "--", "-q"}, Check("-q")},
        // Bytes that are no UTF-8 reach the command as they were.
        {{"pruefen", "\xff\xfe quiz\xc3"}, Check("\xff\xfe quiz\xc3")},
        {{"anlegen", "Mein Quiz"}, CreateCommand{"Mein Quiz", "Mein Obstquiz"}},
        {{"neu", "q", "Obst der Igelgruppe"}, CreateCommand{"q", "Obst der Igelgruppe"}},
        {{"hinzufuegen", "kiwi.jpg", "Kiwi"}, Add("kiwi.jpg", "Kiwi")},
        {{"hinzufuegen", "kiwi.jpg", "Kiwi", "--drehen", "180"},
         With(Add("kiwi.jpg", "Kiwi"), [](AddCommand& c) { c.quarterTurns = 2; })},
        {{"hinzufügen", "Foto vom Markt.jpg", "Rote Johannisbeere", "2", "--wie", "Kiwi", "-o",
          "q"},
         With(Add("Foto vom Markt.jpg", "Rote Johannisbeere", "2"),
              [](AddCommand& c) {
                  // A link given with --wie and a folder given with -o; the folder is not among
                  // the arguments of this command.
                  c.looksLike = "Kiwi";
                  c.directory = "q";
              })},
        {{"hinzufuegen", "--auch=Kiwis,Kiwifrucht", "k.jpg", "--verschieben", "Kiwi", "3", "--bild",
          "9", "--ganz", "--drehen", "90"},
         With(Add("k.jpg", "Kiwi", "3"),
              [](AddCommand& c) {
                  // Turns are kept as quarters, clockwise: 90 degrees is 1, 180 is 2, 270 is 3. In
                  // this call the options stand between photo, name and group, which must still be
                  // found in their order.
                  c.quarterTurns = 1;
                  c.otherNames = "Kiwis,Kiwifrucht";
                  c.moveGroup = true;
                  c.replacePicture = 9;
                  c.wholePhoto = true;
              })},
        {{"ersetzen", "Apfel", "Quitte", "quitte.jpg"}, replace},
        {{"ersetzen", "Apfel", "Quitte", "quitte.jpg", "3", "--ganz", "--ordner", "q", "--auch",
          "Quitten", "--drehen=270"},
         With(replace,
              [](ReplaceCommand& c) {
                  // 270 / 90 = 3. The base is copied, so the row above keeps its plain `replace`.
                  c.quarterTurns = 3;
                  c.group = "3";
                  c.wholePhoto = true;
                  c.directory = "q";
                  c.otherNames = "Quitten";
              })},
        {{"--help"}, HelpCommand{}},
        {{"hinzufügen", "-h"}, HelpCommand{}},
        {{"gibt-es-nicht", "--hilfe"}, HelpCommand{}},
        {{"--version"}, VersionCommand{}},
    };
    for (const Parsed& c : cases) {
        const Command parsed = ParseCommandLine(c.args);
        // The arguments are printed because they are what identifies the failing row.
        EXPECT_TRUE(parsed == c.expected) << testing::PrintToString(c.args);
    }
}

TEST(CommandLine, RefusesWrongCallsWithAReason) {
    // This hint belongs to calls with too many arguments, where an unquoted name or path has
    // probably been split: "Foto vom Markt.jpg" arrives as three arguments.
    const std::string quotes = "Namen und Pfade mit Leerzeichen gehören in Anführungszeichen";
    // Each reason is a part of the message, not all of it. A call that must say two things
    // therefore appears in two rows, as the one with four arguments does.
    const std::vector<std::pair<Args, std::string>> cases = {
        {{}, "kein Befehl angegeben"},
        {{"-q"}, "kein Befehl angegeben"},
        {{"pruefe"}, "unbekannter Befehl „pruefe“"},
        {{"pruefen", "-x"}, "unbekannte Option „-x“"},
        {{"pruefen", "--gibts-nicht"}, "unbekannte Option „--gibts-nicht“"},
        {{"pruefen", "a", "b"}, "pruefen erwartet höchstens ORDNER (angegeben: 2 Angaben)"},
        {{"pruefen", "a", "--ordner", "b"}, "den ORDNER bitte nur einmal angeben"},
        {{"pruefen", "--ganz"}, "die Option --ganz gilt nicht für pruefen"},
        {{"anlegen"}, "anlegen braucht ORDNER, wahlweise dazu TITEL (angegeben: 0 Angaben)"},
        {{"anlegen", "q", "Titel", "mehr"}, quotes},
        {{"anlegen", "q", "-o", "x"}, "die Option --ordner gilt nicht für anlegen"},
        {{"hinzufuegen", "kiwi.jpg"},
         "hinzufuegen braucht FOTO und NAME, wahlweise dazu GRUPPE (angegeben: 1 Angabe)"},
        {{"hinzufuegen", "Foto", "vom", "Markt.jpg", "Kiwi"}, "(angegeben: 4 Angaben)"},
        {{"hinzufuegen", "Foto", "vom", "Markt.jpg", "Kiwi"}, quotes},
        {{"hinzufuegen", "f", "K", "1", "--wie", "A", "--auch", "B"},
         "--wie und --auch schließen einander aus"},
        {{"hinzufuegen", "f", "K", "1", "--wie"}, "--wie braucht einen Wert"},
        {{"hinzufuegen", "f", "K", "--wie", "A", "--wie=B"}, "--wie darf nur einmal stehen"},
        {{"hinzufuegen", "f", "K", "--bild", "0"}, "Bildnummer von 1 bis 9, nicht „0“"},
        {{"hinzufuegen", "f", "K", "--bild", "10"}, "Bildnummer von 1 bis 9, nicht „10“"},
        {{"hinzufuegen", "f", "K", "--drehen", "45"},
         "--drehen braucht 90, 180 oder 270 (Grad im Uhrzeigersinn), nicht „45“"},
        {{"hinzufuegen", "f", "K", "--drehen", "0"}, "nicht „0“"},
        {{"hinzufuegen", "f", "K", "--drehen", "-90"}, "nicht „-90“"},
        {{"hinzufuegen", "f", "K", "--drehen", "360"}, "nicht „360“"},
        {{"hinzufuegen", "f", "K", "--drehen", "090"}, "nicht „090“"},
        {{"hinzufuegen", "f", "K", "--drehen", "links"}, "nicht „links“"},
        {{"hinzufuegen", "f", "K", "--drehen"}, "--drehen braucht einen Wert"},
        {{"pruefen", "--drehen", "90"}, "die Option --drehen gilt nicht für pruefen"},
        {{"ersetzen", "Apfel", "Quitte"},
         "ersetzen braucht ALT, NEU und FOTO, wahlweise dazu GRUPPE (angegeben: 2 Angaben)"},
        {{"ersetzen", "A", "B", "f", "--verschieben"},
         "die Option --verschieben gilt nicht für ersetzen"},
    };
    for (const auto& [args, reason] : cases) {
        try {
            // Must throw; the returned command does not matter here.
            ParseCommandLine(args);
            // Reached only if the call was accepted. It records the failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted: " << testing::PrintToString(args);
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos)
                << testing::PrintToString(args) << "\n"
                << error.what();
        }
    }
}

// The program answers a wrong call with code 2, the reason and the usage of
// the command meant, and writes nothing to standard output.
TEST(CommandLine, WrongCallsExitWithTwoAndTheUsage) {
    // "pruefen gibt-es-nicht" is well formed and fails only because the folder does not exist, yet
    // it counts as a wrong call with code 2. An existing folder without a catalogue gives 1
    // instead. With no command at all, the usage has to list the commands, hence the line for
    // ersetzen in the first row.
    CatalogueFixture quiz;
    const std::vector<std::pair<Args, std::string>> cases = {
        {{}, "        lumivora-katalog ersetzen ALT NEU FOTO [GRUPPE]"},
        {{"pruefen", "gibt-es-nicht"}, "Aufruf: lumivora-katalog pruefen [ORDNER] [-q]"},
        {{"hinzufuegen", "foto.jpg"}, "Aufruf: lumivora-katalog hinzufuegen FOTO NAME [GRUPPE]"},
        {{"anlegen"}, "Aufruf: lumivora-katalog anlegen ORDNER [TITEL]\nMehr: "},
    };
    for (const auto& [args, usage] : cases) {
        const ToolRun run = RunKatalog(args, quiz.Dir());
        EXPECT_EQ(run.exit, 2) << testing::PrintToString(args);
        EXPECT_TRUE(run.err.starts_with("lumivora-katalog: ")) << run.err;
        EXPECT_NE(run.err.find(usage), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Mehr: lumivora-katalog --help\n"), std::string::npos) << run.err;
        // Standard output stays empty, so a script that reads it never takes an error for a
        // result.
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLine, HelpNamesEveryCommandOptionAndExitCode) {
    CatalogueFixture quiz;
    // Help asked for one command still describes them all, and it goes to standard output with
    // code 0.
    const ToolRun help = RunKatalog({"hinzufügen", "--help"}, quiz.Dir());
    EXPECT_EQ(help.exit, 0);
    for (const char* expected :
         {"lumivora-katalog pruefen [ORDNER] [-q] [--ordner ORDNER]\n  (auch: prüfen)\n",
          "lumivora-katalog anlegen ORDNER [TITEL]\n  (auch: neu)\n",
          "lumivora-katalog hinzufuegen FOTO NAME [GRUPPE] [--wie FRUCHT | --auch",
          "(auch: hinzufügen)", "lumivora-katalog ersetzen ALT NEU FOTO [GRUPPE]",
          "  -q, --leise, --quiet ", "  -o, --ordner ORDNER ", "  --wie FRUCHT ",
          "  --auch NAME[,NAME] ", "  --verschieben ", "  --bild N ", "  --ganz ",
          "  --drehen GRAD ", "  -h, --help, --hilfe ", "  --version ", "  1 bis 15 ",
          "Rückgabewert:\n", "  2  falscher Aufruf\n"})
        EXPECT_NE(help.out.find(expected), std::string::npos) << expected;
    // The help calls a folder "Ordner", like the argument ORDNER; this keeps the second word for
    // it out.
    EXPECT_EQ(help.out.find("Verzeichnis"), std::string::npos);
    // Fits a terminal of 80 columns; umlauts take one.
    std::istringstream lines(help.out);
    // QString counts "ü" as one where std::string counts two bytes: "Rückgabewert:" is 13 here,
    // not 14.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(QString::fromStdString(line).size(), 80) << line;
}

// Options are found by their id: the table must hold each, in the id's order.
TEST(CommandLine, TheOptionTableHoldsEveryOptionInOrder) {
    // Relies on ids that run from 0 without gaps and on Version being the last one. An option
    // added to the enum needs its table row at the same position.
    for (int i = 0; i <= static_cast<int>(OptionId::Version); ++i) {
        const auto id = static_cast<OptionId>(i);
        EXPECT_EQ(Option(id).id, id) << i;
    }
    // The loop would not notice surplus rows at the end of the table; the size does.
    EXPECT_EQ(Options().size(), static_cast<std::size_t>(OptionId::Version) + 1);
}

TEST(CommandLine, VersionIsTheProjectsVersion) {
    CatalogueFixture quiz;
    const ToolRun run = RunKatalog({"--version"}, quiz.Dir());
    EXPECT_EQ(run.exit, 0);
    // The macro has to be a string literal, as it is joined with its neighbours when compiled.
    EXPECT_EQ(run.out, "lumivora-katalog " LUMIVORA_PROJECT_VERSION "\n");
}

TEST(GermanCount, SingularOnlyForOne) {
    // Zero takes the plural in German; only 1 takes the singular.
    EXPECT_EQ(Count(0, "Frucht", "Früchte"), "0 Früchte");
    EXPECT_EQ(Count(1, "Frucht", "Früchte"), "1 Frucht");
    EXPECT_EQ(Count(2, "Frucht", "Früchte"), "2 Früchte");
    EXPECT_EQ(Count(1, "Bild", "Bilder"), "1 Bild");
    EXPECT_EQ(Count(50, "Bild", "Bilder"), "50 Bilder");
}
