// Passing the bundled quiz on and taking it in, against bsdtar (libarchive's
// own command) on the same folder: packing data/ into a ZIP, and unpacking
// that ZIP into a new folder. Each run is a fresh process, ours this program
// run again for one step, so start-up counts on both sides as it does for
// a user; wall and CPU time (the children's), median of interleaved runs,
// and each side's peak memory.
//   lumivora_archive_bench [RUNS]
#include "quizfolder/QuizArchive.h"
#include "quizfolder/QuizFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Cost of one child process: wall and cpu in seconds, peakMiB its largest resident memory.
struct Run {
    double wall = 0, cpu = 0, peakMiB = 0;
};

// Runs argv as a child process and waits for it. A child that fails ends the whole benchmark, so a
// broken step never reaches the medians.
Run Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // execvp finds the end of the arguments by this null pointer; the others borrow from argv,
    // which outlives the call.
    args.push_back(nullptr);
    // Taken before fork, so creating the process counts as well.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(args[0], args.data());
        // Reached only if execvp could not start the program. _exit leaves the stdio buffers
        // copied from the parent unflushed, and the parent sees 127 as a failure.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, whereas RUSAGE_CHILDREN would add up the CPU time
    // of all children so far.
    wait4(child, &status, 0, &usage);
    Run run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child killed by a signal has no exit status, hence WIFEXITED first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
        std::exit(1);
    }
    run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    // Linux gives ru_maxrss in KiB: 51200 becomes 50 MiB.
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

// Sorts its own copy, so the caller's order stays. Needs at least one value; of 11 it takes index
// 5, of an even count the upper middle one.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    std::vector<double> wall, cpu, peak;
    void Add(const Run& run) {
        wall.push_back(run.wall);
        cpu.push_back(run.cpu);
        peak.push_back(run.peakMiB);
    }
};

// `less`: our program's start-up, taken off our side (0 for none).
void Row(const char* what, const Figures& ours, const Figures& floor,
         const Figures* less = nullptr) {
    // The difference of two medians, not the median of differences. With 30 ms for us, 20 ms
    // start-up and 5 ms for bsdtar, the row shows 10 ms and ratio 2.00.
    const double w = Median(ours.wall) - (less ? Median(less->wall) : 0), fw = Median(floor.wall);
    const double c = Median(ours.cpu) - (less ? Median(less->cpu) : 0), fc = Median(floor.cpu);
    const double p = Median(ours.peak) - (less ? Median(less->peak) : 0), fp = Median(floor.peak);
    std::printf(
        "| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.1f ms | %.2f | %.1f MiB | %.1f MiB |\n",
        what, w * 1e3, fw * 1e3, w / fw, c * 1e3, fc * 1e3, c / fc, p, fp);
}

} // namespace

int main(int argc, char** argv) {
    // The child's side of Spawn: these step arguments are handled before argv[1] is read as RUNS.
    if (argc == 4 && std::strcmp(argv[1], "--pack") == 0) {
        quizfolder::PassOnQuiz(argv[2], "Obst", argv[3]);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--idle") == 0)
        return 0; // the libraries loaded, nothing done
    if (argc == 4 && std::strcmp(argv[1], "--unpack") == 0) {
        quizfolder::UnpackQuizArchive(argv[2], argv[3]);
        return 0;
    }
    // Text that is no number counts as 0 and is raised to 1, so the medians have a value.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const std::string self = fs::canonical("/proc/self/exe").string();
    // The process id keeps benchmarks running at the same time apart.
    const fs::path dir =
        fs::temp_directory_path() / ("lumivora_archive_bench." + std::to_string(getpid()));
    const fs::path quiz = dir / "quiz";
    fs::create_directories(quiz);
    fs::copy(quizfolder::BundledDataFolder(), quiz / "data", fs::copy_options::recursive);

    const std::string ours = (dir / "ours.lumivora").string();
    const std::string theirs = (dir / "bsdtar.zip").string();
    Figures packOurs, packFloor, unpackOurs, unpackFloor, idle;
    // One pass more than asked for: 11 runs make 12 passes, and pass 0 is dropped below.
    for (int run = 0; run <= runs; ++run) {
        const Run a = Spawn({self, "--pack", quiz.string(), ours});
        // Has bsdtar write a new file each time; on the first pass there is none, which remove
        // accepts.
        fs::remove(theirs);
        const Run b =
            Spawn({"bsdtar", "--format", "zip", "-cf", theirs, "-C", quiz.string(), "data"});
        const fs::path into = dir / ("ours-" + std::to_string(run));
        const Run c = Spawn({self, "--unpack", ours, into.string()});
        const fs::path floorInto = dir / ("bsdtar-" + std::to_string(run));
        // bsdtar changes into this folder and needs it to exist; made here, it stays out of the
        // measured time.
        fs::create_directories(floorInto);
        const Run d = Spawn({"bsdtar", "-xf", theirs, "-C", floorInto.string()});
        const Run e = Spawn({self, "--idle"});
        fs::remove_all(into);
        fs::remove_all(floorInto);
        if (run == 0)
            continue; // warms the caches
        packOurs.Add(a);
        packFloor.Add(b);
        unpackOurs.Add(c);
        unpackFloor.Add(d);
        idle.Add(e);
    }
    // The sizes are those of the last pass's archives, so this must come before the folder is
    // removed.
    std::printf("quiz: %ju bytes packed by us, %ju by bsdtar; median of %d runs\n",
                static_cast<std::uintmax_t>(fs::file_size(ours)),
                static_cast<std::uintmax_t>(fs::file_size(theirs)), runs);
    std::printf("| step | wall | bsdtar | ratio | CPU | bsdtar | ratio | peak RSS | bsdtar |\n"
                "|---|---|---|---|---|---|---|---|---|\n");
    Row("pack", packOurs, packFloor);
    Row("unpack", unpackOurs, unpackFloor);
    Row("pack, less our start-up", packOurs, packFloor, &idle);
    Row("unpack, less our start-up", unpackOurs, unpackFloor, &idle);
    std::printf("our program's start-up alone: %.1f ms wall, %.1f ms CPU, %.1f MiB\n",
                Median(idle.wall) * 1e3, Median(idle.cpu) * 1e3, Median(idle.peak));
    fs::remove_all(dir);
    return 0;
}
