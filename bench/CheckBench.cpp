// The check of a hostile catalogue, as `lumivora-katalog pruefen` runs it and
// as the editor runs it for its problem list, against the quiz's own read of
// the same file (ReadFruits). Each catalogue lies alone in data/ of a folder
// of its own, without pictures: the figure is the catalogue's, not a
// decoder's. Names end in /Floor (the quiz's read), /Pruefen and /Editor.
#include "FolderBench.h"
#include "editor/model/QuizDocument.h"
#include "errors/Exceptions.h"
#include "katalog/CheckCommand.h"
#include "quiz/Fruits.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// 16 MiB; LUMIVORA_CHECK_LINE_BYTES sets another length, e.g. to see how the
// time grows with it.
const std::size_t LongLine = [] {
    const char* bytes = std::getenv("LUMIVORA_CHECK_LINE_BYTES");
    return bytes ? std::strtoul(bytes, nullptr, 10) : std::size_t{16} << 20;
}();

std::string BundledLines() {
    std::ifstream in(SourceRoot() + "/data/obst.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The two files of docs/performance.md, and lines that reach the other
// branches of the check: a link to no fruit, names of umlauts, blanks and
// digits where a shifted column is searched for.
struct Hostile {
    const char* name;
    std::function<std::string()> bytes;
};

std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

const std::vector<Hostile>& HostileFiles() {
    static const std::vector<Hostile> files{
        {"OneLongLine", [] { return std::string(LongLine, 'x'); }},
        {"FiftyLinesThenLongLine", [] { return BundledLines() + std::string(LongLine, 'x'); }},
        {"LongLinkToNoFruit",
         [] { return BundledLines() + "Nuss           1 1 *" + Repeat("Ä", LongLine) + "\n"; }},
        {"LongRejectedUmlauts", [] { return Repeat("ä", LongLine) + "\n"; }},
        {"LongRejectedBlanks",
         [] { return "Nuss           x 1" + Repeat(" x\t\xC2\xA0", LongLine) + "\n"; }},
    };
    return files;
}

// A quiz folder whose data/ holds only the catalogue.
class CatalogueFolder {
public:
    explicit CatalogueFolder(const std::string& bytes) {
        std::filesystem::create_directories(dir_.path() / "data");
        std::ofstream(dir_.path() / "data" / "obst.txt", std::ios::binary) << bytes;
    }
    std::string Path() const { return dir_.path().string(); }

private:
    TempDir dir_;
};

void Floor(benchmark::State& state, const std::string& folder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    for (auto _ : state) {
        TFruits fruits{};
        try {
            ReadFruits(fruits);
        } catch (const Exception&) {
            // A rejected line: the quiz shows the message and stops here.
        }
        benchmark::DoNotOptimize(fruits);
    }
    std::filesystem::current_path(previous);
}

void Pruefen(benchmark::State& state, const std::string& folder) {
    std::ofstream null("/dev/null");
    for (auto _ : state) {
        katalog::CheckCommand command;
        command.directory = folder;
        benchmark::DoNotOptimize(katalog::RunCheck(command, null));
    }
}

// Opening the quiz (its catalogue read) and the problem check the editor
// starts right after.
void Editor(benchmark::State& state, const std::string& folder) {
    for (auto _ : state) {
        const std::unique_ptr<editor::QuizDocument> document =
            editor::QuizDocument::Open(folder, true);
        const quizfolder::Problems problems = document->ProblemCheck()();
        benchmark::DoNotOptimize(problems.data());
    }
}

} // namespace

void RegisterCheckBenchmarks() {
    for (const Hostile& file : HostileFiles()) {
        // Written when a benchmark of the file first runs, kept for the others.
        const auto folder = std::make_shared<std::unique_ptr<CatalogueFolder>>();
        const std::string name = std::string("Check_") + file.name;
        for (const auto& [kind, run] :
             {std::pair{"/Floor", &Floor}, std::pair{"/Pruefen", &Pruefen},
              std::pair{"/Editor", &Editor}})
            benchmark::RegisterBenchmark((name + kind).c_str(), [run, folder,
                                                                 &file](benchmark::State& state) {
                if (!*folder)
                    *folder = std::make_unique<CatalogueFolder>(file.bytes());
                run(state, (*folder)->Path());
            })->Unit(benchmark::kMillisecond);
    }
}
