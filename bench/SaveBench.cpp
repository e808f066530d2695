// Saving one changed picture of a large quiz: 50 fruits with 9 pictures each
// (450 pictures of 200 x 300, the bundled ones copied round), one picture
// replaced in the editor's document, then its Save with every file synced.
// The floor writes what changed itself: that picture's bytes and the
// catalogue, each into a new file, each synced. Besides the times, each
// figure counts the bytes it sent to the disk (/proc/self/io: write_bytes)
// and the bytes it handed to write() (wchar).
#include "FolderBench.h"
#include "editor/model/QuizDocument.h"
#include "pictures/JpegEncoder.h"
#include "support/EntryLine.h"
#include "support/TempDir.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Fruits = 50;
constexpr int PicturesPerFruit = 9;

// Two letters count in base 26: 0 gives Sorteaa, 27 gives Sortebb and 49 gives Sortebx. Names stay
// distinct up to index 675.
std::string FruitName(int index) {
    return std::string("Sorte") + static_cast<char>('a' + index / 26) +
           static_cast<char>('a' + index % 26);
}

std::vector<std::string> BundledJpegs() {
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(SourceRoot() + "/data"))
        if (entry.path().extension() == ".jpg") {
            std::ifstream in(entry.path(), std::ios::binary);
            pictures.emplace_back(std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>());
        }
    if (pictures.empty())
        throw std::runtime_error("no pictures in " + SourceRoot() + "/data");
    return pictures;
}

// The quiz: its catalogue and 450 pictures; returns the catalogue's bytes.
std::string MakeLargeQuiz(const fs::path& folder, const std::vector<std::string>& jpegs) {
    fs::create_directories(folder / "data");
    std::string catalogue;
    std::size_t next = 0;
    for (int fruit = 0; fruit < Fruits; ++fruit) {
        const std::string name = FruitName(fruit);
        // The last argument stays within 1 to 3: fruits 0 to 14 get 1, 15 to 29 get 2, 30 to 44
        // get 3, and for 45 to 49 the subtraction holds it at 3 (1 + 3 - 1).
        catalogue += EntryLine(name, PicturesPerFruit, 1 + fruit / 15 - fruit / 45) + "\n";
        std::string file = name;
        // File names start in lower case, unlike the catalogue's names: Sorteaa has its pictures
        // in sorteaa.jpg, sorteaa2.jpg and so on to sorteaa9.jpg. The first carries no number.
        file[0] = 's';
        for (int number = 1; number <= PicturesPerFruit; ++number) {
            const std::string suffix = number == 1 ? "" : std::to_string(number);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the next one begins. The running index wraps round the bundled pictures.
            std::ofstream(folder / "data" / (file + suffix + ".jpg"), std::ios::binary)
                << jpegs[next++ % jpegs.size()];
        }
    }
    std::ofstream(folder / "data" / "obst.txt", std::ios::binary) << catalogue;
    return catalogue;
}

// This process's I/O counters (/proc/self/io).
std::map<std::string, double> ProcessIo() {
    std::map<std::string, double> counters;
    std::ifstream in("/proc/self/io");
    std::string key;
    double value = 0;
    // The keys arrive with a trailing colon, as in "wchar:", which is cut off here.
    while (in >> key >> value)
        counters[key.substr(0, key.size() - 1)] = value;
    return counters;
}

// Adds up the counters' growth between Start and Stop over the iterations, leaving out what is
// written outside those pairs. A counter the system does not report makes at() throw instead of
// counting as zero.
class IoCount {
public:
    void Start() { before_ = ProcessIo(); }
    void Stop() {
        const auto after = ProcessIo();
        for (const char* key : {"write_bytes", "wchar"})
            totals_[key] += after.at(key) - before_.at(key);
    }
    void Report(benchmark::State& state) const {
        // kAvgIterations divides the sum by the iteration count, so the table shows bytes per
        // save.
        for (const auto& [key, total] : totals_)
            state.counters[key] = benchmark::Counter(total, benchmark::Counter::kAvgIterations,
                                                     benchmark::Counter::kIs1024);
    }

private:
    std::map<std::string, double> before_;
    std::map<std::string, double> totals_;
};

// The two pictures the document takes turns to put in place.
std::vector<QImage> Replacements(const std::vector<std::string>& jpegs) {
    // Takes entries 1 and 2, so jpegs must hold at least three. Entry 0 already went into the quiz
    // as its first picture, and alternating between two others gives every save a different image
    // from the one before.
    std::vector<QImage> images;
    for (std::size_t i = 0; i < 2; ++i)
        images.push_back(QImage::fromData(reinterpret_cast<const uchar*>(jpegs[i + 1].data()),
                                          static_cast<int>(jpegs[i + 1].size())));
    return images;
}

void SaveFloor(benchmark::State& state) {
    const std::vector<std::string> jpegs = BundledJpegs();
    TempDir dir;
    const std::string catalogue = MakeLargeQuiz(dir.path() / "quiz", jpegs);
    const std::vector<QImage> images = Replacements(jpegs);
    const fs::path target = dir.path() / "floor";
    fs::create_directories(target);
    IoCount io;
    int turn = 0;
    const auto write = [](const fs::path& path, const std::string& bytes) {
        // O_EXCL insists on a new file, which is why the loop removes both targets before writing
        // them again.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // The conditions run left to right: open, write, sync, close. A short write counts as a
        // failure, so a figure never stands for a partly written file.
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0)
            throw std::runtime_error("floor write failed: " + path.string());
    };
    for (auto _ : state) {
        state.PauseTiming();
        // The bytes the editor writes for the picture: its own encoding.
        const std::string jpeg =
            pictures::EncodeBaselineJpeg(images[static_cast<std::size_t>(turn++ % 2)]);
        // Nothing is there to remove in the first iteration; remove then just returns false.
        fs::remove(target / "sorteaa.jpg");
        fs::remove(target / "obst.txt");
        // Counters are read while the clock stands still, here and at Stop, so reading them costs
        // no measured time.
        io.Start();
        state.ResumeTiming();
        write(target / "sorteaa.jpg", jpeg);
        write(target / "obst.txt", catalogue);
        state.PauseTiming();
        io.Stop();
        // The clock must be running again when the iteration ends, since the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
    io.Report(state);
}

void SaveEditor(benchmark::State& state) {
    const std::vector<std::string> jpegs = BundledJpegs();
    TempDir dir;
    const fs::path folder = dir.path() / "quiz";
    MakeLargeQuiz(folder, jpegs);
    const std::vector<QImage> images = Replacements(jpegs);
    // Opened once for all iterations, so the timed part holds saving but not loading the quiz.
    const std::unique_ptr<editor::QuizDocument> document =
        editor::QuizDocument::Open(folder.string());
    IoCount io;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A result that tests true carries the reason for refusal. Stopping there keeps a save
        // without a change out of the figures.
        if (const auto refused =
                document->ReplacePicture(0, 0, images[static_cast<std::size_t>(turn++ % 2)]))
            throw std::runtime_error(*refused);
        io.Start();
        state.ResumeTiming();
        const std::string warning = document->Save(); // fsync on
        state.PauseTiming();
        io.Stop();
        // A save that returns a warning ends the benchmark instead of being counted.
        if (!warning.empty())
            throw std::runtime_error(warning);
        state.ResumeTiming();
    }
    io.Report(state);
}

} // namespace

// FloorRatioReporter pairs the two by the text before the last slash and looks for "/Floor" after
// it, so a renamed prefix loses its ratio row. UseRealTime lets wall time decide the number of
// iterations, as waiting for fsync uses little CPU time.
void RegisterSaveBenchmarks() {
    benchmark::RegisterBenchmark("SaveOnePicture/Floor", SaveFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("SaveOnePicture/Editor", SaveEditor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
