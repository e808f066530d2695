// Runs the quiz-folder benchmarks and prints, after Google Benchmark's own
// table, every figure "Name/Kind" as a ratio to "Name/Floor" of the same run:
// CPU time (what a shared machine disturbs little) and wall time (what a save
// that waits for the disk costs), medians where repeated.
#include "FolderBench.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

std::string SourceRoot() {
    return LUMIVORA_SOURCE_DIR;
}

namespace {

class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            const auto perIteration = [&](double seconds) {
                return seconds / static_cast<double>(run.iterations);
            };
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_[name].cpu.push_back(perIteration(run.cpu_accumulated_time));
                times_[name].wall.push_back(perIteration(run.real_accumulated_time));
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name].medianCpu = perIteration(run.cpu_accumulated_time);
                times_[name].medianWall = perIteration(run.real_accumulated_time);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n| measured | CPU | floor CPU | ratio | wall | floor wall | ratio |\n"
                    "|---|---|---|---|---|---|---|\n");
        for (auto& [name, times] : times_) {
            const std::size_t slash = name.rfind('/');
            if (slash == std::string::npos || name.substr(slash) == "/Floor")
                continue;
            const auto floor = times_.find(name.substr(0, slash) + "/Floor");
            if (floor == times_.end())
                continue;
            const double cpu = times.Cpu();
            const double wall = times.Wall();
            const double floorCpu = floor->second.Cpu();
            const double floorWall = floor->second.Wall();
            std::printf("| %s | %.2f ms | %.2f ms | %.2f | %.2f ms | %.2f ms | %.2f |\n",
                        name.c_str(), cpu * 1e3, floorCpu * 1e3, cpu / floorCpu, wall * 1e3,
                        floorWall * 1e3, wall / floorWall);
        }
        std::fflush(stdout);
    }

private:
    static double Median(std::vector<double> values) {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    struct Times {
        std::vector<double> cpu;
        std::vector<double> wall;
        double medianCpu = 0;
        double medianWall = 0;
        double Cpu() const { return medianCpu > 0 ? medianCpu : Median(cpu); }
        double Wall() const { return medianWall > 0 ? medianWall : Median(wall); }
    };
    std::map<std::string, Times> times_;
};

} // namespace

int main(int argc, char** argv) {
    // Large buffers stay with the process between iterations instead of going
    // back to the system: a fresh mapping of 16 MiB costs thousands of page
    // faults, which on a shared virtual machine scatter the figures tenfold
    // from run to run, for the floor and the program alike.
    mallopt(M_MMAP_THRESHOLD, 512 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // The editor's document encodes pictures with Qt's image classes.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterCheckBenchmarks();
    RegisterSaveBenchmarks();
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
