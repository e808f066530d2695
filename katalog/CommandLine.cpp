/*
 * Turns the program's arguments into one of the request types of Command, or throws a UsageError
 * with a German message. Requests for help or the version are looked for first; then
 * QCommandLineParser, set up from the option table, separates options from operands. The result is
 * checked against the command's table entry, collected in a Call and passed to that entry's read
 * function, which fills the request. Rules that concern the values of a single command belong in
 * those read functions.
 */
#include "katalog/CommandLine.h"

#include "katalog/CommandTable.h"
#include "quizfolder/GermanCount.h"

#include <QCommandLineParser>
#include <algorithm>
#include <string_view>

namespace katalog {
using namespace quizfolder;
namespace {

// For hinzufuegen the text is "braucht FOTO und NAME, wahlweise dazu GRUPPE". A command that
// requires nothing, such as pruefen, can only get too many operands, hence "höchstens".
std::string ArgumentCountError(const CommandSpec& command, std::size_t given) {
    std::vector<std::string> required, optional;
    for (const ArgumentSpec& argument : command.arguments)
        (argument.optional ? optional : required).push_back(argument.name);
    auto joined = [](const std::vector<std::string>& names) {
        std::string text;
        // The operands ersetzen requires become "ALT, NEU und FOTO". Testing i == 0 first keeps a
        // single name free of "und".
        for (std::size_t i = 0; i < names.size(); ++i)
            text += (i == 0 ? "" : i + 1 == names.size() ? " und " : ", ") + names[i];
        return text;
    };
    std::string text = command.name;
    if (required.empty())
        text += " erwartet höchstens " + joined(optional);
    else
        text += " braucht " + joined(required) +
                (optional.empty() ? "" : ", wahlweise dazu " + joined(optional));
    return text + " (angegeben: " + Count(static_cast<long long>(given), "Angabe", "Angaben") +
           ").\n" + QuotesHint;
}

// The parser works on QString; each byte becomes one Latin-1 character and
// back, so a path that is not valid UTF-8 reaches the command unchanged.
QString Bytes(const std::string& arg) {
    return QString::fromLatin1(arg.data(), static_cast<qsizetype>(arg.size()));
}

// Loses nothing as long as the string stems from the overload above, since each of its characters
// then fits in one byte.
std::string Bytes(const QString& arg) {
    return arg.toLatin1().toStdString();
}

bool IsHelp(std::string_view arg) {
    return arg == "-h" || arg == "--help" || arg == "--hilfe";
}

// The options before "--", as typed.
std::vector<std::string> OptionWords(const std::vector<std::string>& args) {
    // Words after "--" are operands, so a file named "-h" can be given there without asking for
    // help.
    const auto end = std::find(args.begin(), args.end(), "--");
    return {args.begin(), end};
}

// An option that takes a value uses up the next word, so one left without a value is the last
// word. A compacted "-qo" equals no dashed name and gets the general wording.
std::string MissingValueOption(const std::vector<std::string>& words) {
    for (const OptionSpec& option : Options())
        for (const std::string& name : option.names)
            if (!option.valueName.empty() && !words.empty() && words.back() == Dashed(name))
                return words.back();
    return "eine Option";
}

} // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
    const std::vector<std::string> words = OptionWords(args);
    // Done before parsing, so help appears even when the rest of the call is wrong. Help also wins
    // over --version.
    if (std::any_of(words.begin(), words.end(), IsHelp))
        return HelpCommand{};
    if (std::find(words.begin(), words.end(), "--version") != words.end())
        return VersionCommand{};

    QCommandLineParser parser;
    // "-qo ORDNER" is read as -q and -o. A long name therefore needs two dashes: "-wie" would be
    // the options w, i and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const OptionSpec& option : Options()) {
        QStringList names;
        for (const std::string& name : option.names)
            names << Bytes(name);
        parser.addOption(QCommandLineOption(names, {}, Bytes(option.valueName)));
    }
    // The parser skips the first entry as the program name; without it the command word would be
    // lost.
    QStringList arguments{Bytes(std::string(Program))};
    for (const std::string& arg : args)
        arguments << Bytes(arg);
    const bool parsed = parser.parse(arguments);
    const QStringList positional = parser.positionalArguments();
    // Looked up before the parse result is examined, so that an error in the options can still
    // show the usage of the command that was meant.
    const CommandSpec* command = positional.isEmpty() ? nullptr : FindCommand(Bytes(positional[0]));
    const std::string commandName = command ? command->name : "";
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const std::string name = Bytes(unknown.front());
            throw UsageError("unbekannte Option „" + Dashed(name) + "“", commandName);
        }
        throw UsageError(MissingValueOption(words) + " braucht einen Wert", commandName);
    }
    if (positional.isEmpty())
        throw UsageError("kein Befehl angegeben");
    if (!command)
        throw UsageError("unbekannter Befehl „" + Bytes(positional[0]) + "“");

    Call call;
    // Needed before `read` is called: the read functions and Value() take the command's name from
    // here for their errors.
    call.command = command;
    for (const OptionSpec& option : Options()) {
        // Qt treats the names of an option as one, so asking for the first also finds the others:
        // "--leise" is found under "q".
        if (!parser.isSet(Bytes(option.names.front())))
            continue;
        if (!Allows(*command, option.id))
            throw UsageError("die Option " + ShownName(option.id) + " gilt nicht für " +
                                 command->name,
                             command->name);
        // operator[] creates the entry even if no value follows, and IsSet looks only for the
        // entry.
        std::vector<std::string>& values = call.options[option.id];
        for (const QString& value : parser.values(Bytes(option.names.front())))
            values.push_back(Bytes(value));
    }

    for (qsizetype i = 1; i < positional.size(); ++i)
        call.operands.push_back(Bytes(positional[i]));
    const auto required =
        static_cast<std::size_t>(std::count_if(command->arguments.begin(), command->arguments.end(),
                                               [](const ArgumentSpec& a) { return !a.optional; }));
    // hinzufuegen accepts 2 or 3 operands. ton accepts 1 or 2; whether its file may be left out
    // depends on the options and is settled in ReadSound.
    if (call.operands.size() < required || call.operands.size() > command->arguments.size())
        throw UsageError(ArgumentCountError(*command, call.operands.size()), command->name);
    return command->read(call);
}

} // namespace katalog
