// Kills the editor's save and the catalogue tool's writing commands with
// SIGKILL at random moments, and checks after each kill that no state between
// the old and the new quiz is seen and no picture is lost (see Verdict.h).
//
//   lumivora_crash_test WAY [--kills N] [--seed S] [--first A]
//
// WAY: editor, hinzufuegen, ersetzen or anlegen, killed N times (200), the
// kills shared out among its variants. A kill comes a random number of
// microseconds after the start, or after the program's first change (the
// editor: the start of its save), spread over what unkilled runs took, so
// that kills land before, during and after the writing. A failure names the
// seed and attempt; --seed and --first repeat the same delays (where each
// lands varies with the machine's load). The last line per way sums it up.
#include "KillRun.h"
#include "Verdict.h"
#include "Ways.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace crash;

namespace {

struct Options {
    std::string way;
    int kills = 200;
    std::uint64_t seed = std::random_device{}();
    int first = 0;
};

Options ReadOptions(int argc, char* argv[]) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--kills" && i + 1 < argc)
            options.kills = std::stoi(argv[++i]);
        else if (argument == "--seed" && i + 1 < argc)
            options.seed = std::stoull(argv[++i]);
        else if (argument == "--first" && i + 1 < argc)
            options.first = std::stoi(argv[++i]);
        else
            options.way = argument;
    }
    return options;
}

// What a run starts from, made once: the quiz folder and the photo.
struct Template {
    TempDir dir;
    fs::path quiz = dir.path() / "quiz";
    fs::path photo = dir.path() / "foto.jpg";
    Template() {
        MakeQuizFolder(quiz);
        MakePhoto(photo);
    }
};

// A run's own folder: root/quiz (unless the call makes it), root/home, root/log.
void Prepare(const fs::path& root, const Variant& variant, const Template& from) {
    fs::create_directories(root / "home");
    fs::create_directories(root / "log");
    fs::create_directories(root / "mark");
    if (!variant.createsQuiz)
        fs::copy(from.quiz, root / "quiz", fs::copy_options::recursive);
}

struct Counts {
    int runs = 0, notKilled = 0, before = 0, during = 0, after = 0, old = 0, next = 0;
    int leftOver = 0, withoutMenuEntry = 0, failed = 0;
    std::map<std::string, int> failures;  // by its first words
    std::map<std::string, int> leftOvers; // by kind

    void Add(const Counts& other) {
        runs += other.runs, notKilled += other.notKilled, before += other.before;
        during += other.during, after += other.after, old += other.old, next += other.next;
        leftOver += other.leftOver, withoutMenuEntry += other.withoutMenuEntry;
        failed += other.failed;
        for (const auto& [kind, count] : other.failures)
            failures[kind] += count;
        for (const auto& [kind, count] : other.leftOvers)
            leftOvers[kind] += count;
    }
    std::string Line(const std::string& name, bool createsQuiz) const {
        std::ostringstream line;
        line << name << ": " << runs << " runs, " << runs - notKilled << " killed (" << before
             << " before the write, " << during << " during, " << after << " after), " << notKilled
             << " ended before the kill; outcome old " << old << ", new " << next << "; "
             << leftOver << " with files of neither state left";
        if (!leftOvers.empty()) {
            line << " (";
            for (auto kind = leftOvers.begin(); kind != leftOvers.end(); ++kind)
                line << (kind == leftOvers.begin() ? "" : ", ") << kind->first << " "
                     << kind->second << "x";
            line << ")";
        }
        if (createsQuiz)
            line << ", " << withoutMenuEntry << " quizzes without a menu entry";
        line << "; " << failed << " failed";
        for (const auto& [kind, count] : failures)
            line << " [" << count << "x " << kind << "]";
        return line.str();
    }
};

std::string Kind(const std::string& failure) {
    return failure.substr(0, std::min(failure.find_first_of(":("), std::size_t{60}));
}

// The old and the new state, and how long runs that are not killed take.
struct Calibration {
    State old, next;
    long total = 0, writing = 0; // microseconds: the whole run, from the first change to the end
    std::string firstChange;
};

// Five runs without a kill, which must leave the same new state. Their
// median times count: on a busy machine one run may be slowed down, or its
// first change seen late.
Calibration Calibrate(const Variant& variant, const Template& from) {
    Calibration calibration;
    std::vector<long> totals, writings;
    for (int run = 0; run < 5; ++run) {
        TempDir root;
        Prepare(root.path(), variant, from);
        const State old = StateOf(root.path());
        const Launch launch = LaunchOf(variant, root.path(), from.photo);
        const RunResult result = Run(launch, std::nullopt);
        const State next = StateOf(root.path());
        if (result.exitCode != 0 || result.firstWrite < 0 || next.files == old.files) {
            std::ostringstream output;
            output << std::ifstream(launch.output).rdbuf();
            throw std::runtime_error(variant.name + " without a kill: exit code " +
                                     std::to_string(result.exitCode) + ", output: " + output.str());
        }
        if (run > 0 && next.files != calibration.next.files)
            throw std::runtime_error(variant.name + " leaves another folder each time");
        totals.push_back(result.total);
        writings.push_back(result.total - result.firstWrite);
        calibration.firstChange = result.firstChange;
        calibration.old = old;
        calibration.next = next;
    }
    std::sort(totals.begin(), totals.end());
    std::sort(writings.begin(), writings.end());
    calibration.total = totals[2];
    calibration.writing = writings[2];
    return calibration;
}

// Runs `variant`, number `index` of its way, until `target` runs were killed
// (or four times as many attempts ended before their kill).
Counts KillRepeatedly(const Variant& variant, const Template& from, const Options& options,
                      int index, int target) {
    const Calibration calibration = Calibrate(variant, from);
    std::cout << variant.name << ": an unkilled run takes " << calibration.total << " µs, "
              << calibration.writing << " µs of them from the first change on ("
              << calibration.firstChange << ")" << std::endl;
    Counts counts;
    int shown = 0;
    for (int attempt = options.first;
         counts.runs - counts.notKilled < target && counts.runs < 4 * target; ++attempt) {
        std::mt19937_64 random(options.seed + 0x9E3779B97F4A7C15ULL *
                                                  static_cast<std::uint64_t>(attempt * 8 + index));
        KillTime kill;
        // A quarter of the kills anywhere in the run, the rest while it
        // writes: as many in its first 10 µs as in the 10 ms after 1 ms, as
        // the writing itself is over in a few hundred microseconds and the
        // rest of the time is spent ending the program.
        kill.afterFirstWrite = std::uniform_int_distribution<int>(0, 3)(random) != 0;
        if (kill.afterFirstWrite)
            kill.delay = std::lround(
                std::exp(std::uniform_real_distribution<double>(
                    0, std::log(static_cast<double>(calibration.writing) + 1))(random)) -
                1);
        else
            kill.delay = std::uniform_int_distribution<long>(0, calibration.total)(random);

        TempDir root;
        Prepare(root.path(), variant, from);
        const RunResult result = Run(LaunchOf(variant, root.path(), from.photo), kill);
        Verdict verdict =
            Judge(root.path(), calibration.old, calibration.next, LUMIVORA_KATALOG_PROGRAM);
        ++counts.runs;
        if (!result.killed) {
            ++counts.notKilled;
            if (result.exitCode != 0)
                verdict.failures.push_back("ended by itself with exit code " +
                                           std::to_string(result.exitCode));
        } else {
            // Before the first change was seen, or after it even where the
            // folder shows none yet (a file being written has no name yet).
            if (result.firstWrite < 0)
                verdict.phase = Phase::Before;
            else if (verdict.phase == Phase::Before)
                verdict.phase = Phase::During;
            ++(verdict.phase == Phase::Before   ? counts.before
               : verdict.phase == Phase::During ? counts.during
                                                : counts.after);
        }
        counts.old += verdict.outcome == Outcome::Old ? 1 : 0;
        counts.next += verdict.outcome == Outcome::New ? 1 : 0;
        counts.leftOver += verdict.leftOver.empty() ? 0 : 1;
        for (const std::string& kind : verdict.leftOver)
            ++counts.leftOvers[kind];
        counts.withoutMenuEntry +=
            variant.createsQuiz && verdict.outcome == Outcome::New && !verdict.menuEntry ? 1 : 0;
        if (verdict.failures.empty())
            continue;
        ++counts.failed;
        for (const std::string& failure : verdict.failures)
            ++counts.failures[Kind(failure)];
        if (shown++ < 5) {
            std::cout << "FAILED " << variant.name << " --seed " << options.seed << " --first "
                      << attempt << " --kills 1: killed " << kill.delay << " µs after "
                      << (kill.afterFirstWrite ? "the first change" : "the start") << " ("
                      << (result.killed ? "landed" : "ended before") << ", first change at "
                      << result.firstWrite << " µs: " << result.firstChange << ")\n";
            for (const std::string& failure : verdict.failures)
                std::cout << "  " << failure << "\n";
        }
    }
    return counts;
}

} // namespace

// The runs' folders go to memory where it can: a kill does not depend on the
// disk, and a thousand saves with their syncs would slow everything else that
// uses it.
void PreferMemoryForTemporaryFolders() {
    if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK | X_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
}

int main(int argc, char* argv[]) {
    const Options options = ReadOptions(argc, argv);
    PreferMemoryForTemporaryFolders();
    try {
        const Way& way = FindWay(options.way);
        std::cout << "seed " << options.seed << std::endl;
        const Template from;
        Counts total;
        const int variants = static_cast<int>(way.variants.size());
        for (int index = 0; index < variants; ++index) {
            const Variant& variant = way.variants[static_cast<std::size_t>(index)];
            const int target = (options.kills + variants - 1) / variants;
            const Counts counts = KillRepeatedly(variant, from, options, index, target);
            std::cout << "crash " << counts.Line(variant.name, variant.createsQuiz) << std::endl;
            total.Add(counts);
        }
        if (way.variants.size() > 1)
            std::cout << "crash " << total.Line(way.name, false) << std::endl;
        return total.failed == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cout << "cannot run the crash test: " << error.what() << std::endl;
        return 2;
    }
}
