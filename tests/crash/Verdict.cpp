/*
 * Decides what a killed run left behind by comparing the folder with the known old and new states.
 * Judge first captures the folder as the kill left it, then lets the editor's model open it,
 * captures it again and runs the checking program on the result. Two measures are kept apart: the
 * phase compares raw files, the outcome compares what the quiz would read. The order matters,
 * since opening may change the folder and so hide what the kill left. Problems are collected as
 * text in the verdict, so one run can report several.
 */
#include "Verdict.h"

#include "KillRun.h"
#include "editor/model/QuizDocument.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace crash {
namespace {

// Matches by prefix, so both the folder entry "log" and "log/pruefen.txt" are left out. These are
// the harness's own folders; their changes would otherwise make a state differ from the old one
// although the quiz is untouched.
bool Private(const std::string& relative) {
    return relative.rfind("log", 0) == 0 || relative.rfind("home", 0) == 0 ||
           relative.rfind("mark", 0) == 0;
}

// Compares views, not files, so a stray temporary file does not change the outcome. Old is tested
// first and wins if both states read alike. Where neither now nor old has a quiz, that alone means
// Old, without a look at the views.
Outcome OutcomeOf(const State& now, const State& old, const State& next) {
    if (now.hasQuiz != old.hasQuiz && now.hasQuiz != next.hasQuiz)
        return Outcome::Neither;
    if (now.hasQuiz == old.hasQuiz && (!now.hasQuiz || now.view == old.view))
        return Outcome::Old;
    if (now.hasQuiz == next.hasQuiz && now.view == next.view)
        return Outcome::New;
    return Outcome::Neither;
}

std::string Describe(const QuizView& view) {
    // A reader that threw may have filled the view only in part, so counts taken from it would
    // mislead.
    if (!view.error.empty())
        return "the quiz's reader fails: " + view.error;
    int fruits = 0;
    int missing = 0;
    for (const TFruit& fruit : view.fruits)
        fruits += fruit.Name.empty() ? 0 : 1;
    for (const auto& [path, bytes] : view.pictures)
        missing += bytes.empty() ? 1 : 0;
    return std::to_string(fruits) + " fruits, " + std::to_string(missing) +
           " named pictures missing, neither the old nor the new table and pictures";
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs pruefen on the folder; "" when it finds no error. A kill mostly leaves
// one of a few folders, and pruefen's verdict depends only on what the folder
// holds: each content is checked once, by the real program.
std::string CheckFailure(const fs::path& root, const Files& files, const std::string& katalog) {
    // Kept for the whole process and shared by all runs; an empty string is stored too, so a
    // passed check is not repeated either.
    static std::map<std::string, std::string> checked;
    std::string content;
    // Files is sorted by path, so equal folders give equal keys. The zero bytes and the size mark
    // where each path and content ends, so that bytes moving from one entry to the next cannot
    // give the same key.
    for (const auto& [path, bytes] : files)
        if (path.rfind("quiz/", 0) == 0)
            content += path + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
    if (const auto known = checked.find(content); known != checked.end())
        return known->second;
    // No folder is watched and no kill is given, so Run just waits for the end. If it has to stop
    // a hanging check, the exit code stays -1 and counts as a failure here.
    Launch check;
    check.arguments = {katalog, "pruefen", (root / "quiz").string()};
    check.output = root / "log" / "pruefen.txt";
    const RunResult result = Run(check, std::nullopt);
    std::string failure;
    if (result.exitCode != 0)
        failure =
            "pruefen exits with " + std::to_string(result.exitCode) + ": " + ReadText(check.output);
    return checked[content] = failure;
}

// The pictures of the states whose bytes are nowhere below data/ or ersetzt/
// now, each named once by where it was.
void FindLost(const std::vector<const State*>& states, const Files& now,
              std::vector<std::string>& failures) {
    // Pictures are matched by content alone, so one that was renamed or moved to ersetzt/ still
    // counts as present.
    std::set<std::string> present;
    for (const auto& [path, bytes] : now)
        if (path.rfind("quiz/data/", 0) == 0 || path.rfind("quiz/ersetzt/", 0) == 0)
            present.insert(bytes);
    std::set<std::string> told;
    for (const State* state : states)
        for (const auto& [path, bytes] : state->files)
            if (fs::path(path).extension() == ".jpg" && present.count(bytes) == 0 &&
                told.insert(bytes).second)
                failures.push_back("picture lost: the bytes of " + path +
                                   " are nowhere below data/ or ersetzt/");
}

// Names the staging folder a save left, with its mark.
std::string Staging(const Files& files) {
    const std::string staging = std::string("quiz/") + editor::StagingFolderName;
    if (files.count(staging) == 0)
        return "";
    // The mark tells whether the folder left behind holds the old data, which helps to explain a
    // lost picture.
    const bool old = files.count(staging + "/" + editor::OldDataMarkName) > 0;
    return "the editor's opening left " + staging +
           (old ? " (the old data, marked)" : " (unmarked)");
}

// The top entry of a left-over path, with the numbers and random letters of
// temporary names left out, so that left-overs of one kind count together.
std::string KindOfLeftOver(const std::string& path) {
    const fs::path relative(path);
    auto part = relative.begin();
    std::string kind = part->string();
    // Goes one level below the known folders and stops: "quiz/data/obst.txt.AbCdEf" grows from
    // "quiz" to "quiz/data" to the full path, and its two dots then make it
    // "quiz/data/obst.txt.*". Anything deeper inside an unknown folder is counted under that
    // folder's name.
    for (; (kind == "quiz" || kind == "quiz/data" || kind == "quiz/ersetzt") &&
           ++part != relative.end();)
        kind += "/" + part->string();
    const std::string name = fs::path(kind).filename().string();
    const std::size_t dash = kind.find_last_of('-');
    if (name.find('.') != std::string::npos && name.find('-') != std::string::npos)
        kind = kind.substr(0, dash + 1) + "*"; // .lumivora-probe-123
    else if (std::count(name.begin(), name.end(), '.') >= 2)
        kind = kind.substr(0, kind.find_last_of('.') + 1) + "*"; // obst.txt.AbCdEf
    return kind;
}

} // namespace

State StateOf(const fs::path& root) {
    State state;
    for (auto& [path, bytes] : FilesBelow(root))
        if (!Private(path))
            state.files.emplace(path, std::move(bytes));
    std::error_code error;
    // The table file decides whether there is a quiz; a quiz folder without it counts as none, and
    // the view stays empty.
    state.hasQuiz = fs::exists(root / "quiz" / "data" / "obst.txt", error);
    if (state.hasQuiz)
        state.view = ReadAsTheQuiz(root / "quiz");
    return state;
}

Verdict Judge(const fs::path& root, const State& old, const State& next,
              const std::string& katalog) {
    Verdict verdict;
    const State killed = StateOf(root);
    // Any difference from both states is During, even a single extra file, while the outcome may
    // still be Old or New.
    verdict.phase = killed.files == old.files    ? Phase::Before
                    : killed.files == next.files ? Phase::After
                                                 : Phase::During;
    verdict.outcome = OutcomeOf(killed, old, next);
    if (verdict.outcome == Outcome::Neither)
        verdict.failures.push_back("before the folder is opened: " + Describe(killed.view));
    std::error_code error;
    verdict.menuEntry = fs::exists(root / "home" / "share" / "applications", error) &&
                        !fs::is_empty(root / "home" / "share" / "applications", error);
    // Without a table there is nothing to open or check, so every remaining entry is reported as
    // left over.
    if (!killed.hasQuiz) {
        for (const auto& [path, bytes] : killed.files)
            verdict.leftOver.insert(KindOfLeftOver(path));
        return verdict; // nothing made yet (anlegen)
    }

    try {
        // The document itself is dropped; what counts is whether opening throws and what it does
        // to the folder, which the next capture shows.
        editor::QuizDocument::Open((root / "quiz").string());
    } catch (const std::exception& failure) {
        verdict.failures.push_back(std::string("the editor does not open the folder: ") +
                                   failure.what());
    }
    const State opened = StateOf(root);
    if (const std::string failure = CheckFailure(root, opened.files, katalog); !failure.empty())
        verdict.failures.push_back(failure);
    const Outcome reopened = OutcomeOf(opened, old, next);
    if (reopened == Outcome::Neither)
        verdict.failures.push_back("after the editor opened it: " + Describe(opened.view));
    else if (verdict.outcome != Outcome::Neither && reopened != verdict.outcome)
        verdict.failures.push_back(std::string("the editor's opening turned the ") +
                                   (verdict.outcome == Outcome::Old ? "old" : "new") +
                                   " state into the other");
    // Remembers the count so that the staging folder is mentioned only when FindLost added a
    // failure.
    const std::size_t before = verdict.failures.size();
    // The old pictures must survive in either case, replaced ones included. The new ones are
    // demanded only once the new state is in place, as a run killed earlier need not have written
    // them.
    if (reopened == Outcome::New)
        FindLost({&old, &next}, opened.files, verdict.failures);
    else
        FindLost({&old}, opened.files, verdict.failures);
    if (verdict.failures.size() > before && !Staging(opened.files).empty())
        verdict.failures.push_back(Staging(opened.files));
    // The run is then counted under the state that opening restored, but the failure noted before
    // opening remains.
    if (verdict.outcome == Outcome::Neither)
        verdict.outcome = reopened;
    // What neither state holds: a staging folder, a temporary file.
    for (const auto& [path, bytes] : opened.files)
        if (old.files.count(path) == 0 && next.files.count(path) == 0)
            verdict.leftOver.insert(KindOfLeftOver(path));
    return verdict;
}

} // namespace crash
