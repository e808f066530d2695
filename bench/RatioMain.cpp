// Runs the floor benchmarks next to the program's and prints, after Google
// Benchmark's own table, each program figure as a ratio to its floor measured
// in the same run. The window benchmarks need the application object; they
// run offscreen at the design density unless the environment says otherwise.
#include "toolkit/Application.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The console table, and the CPU time per iteration of every benchmark (the
// median where it was repeated). CPU time, not wall time: on a shared machine
// the wall clock also counts the other processes' turns.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                seconds_[name].push_back(run.cpu_accumulated_time /
                                         static_cast<double>(run.iterations));
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> ratios[] = {
            {"Load_Program", "Load_Floor"},
            {"Load_Program", "Load_FloorWithFileRead"},
            {"Load_QtImageReader", "Load_Floor"},
            {"Question_Window", "Question_Floor"},
            {"Catalogue50_Program", "Catalogue50_Floor"},
            {"Catalogue100k_Program", "Catalogue100k_Floor"},
            {"Photo_Program", "Photo_Floor"},
        };
        std::printf(
            "\n| measured | floor | CPU time | floor CPU time | ratio |\n|---|---|---|---|---|\n");
        for (const auto& [measured, floor] : ratios) {
            const double a = Median(measured);
            const double b = Median(floor);
            if (a > 0 && b > 0) {
                std::printf("| %s | %s | %.1f us | %.1f us | %.3f |\n", measured, floor, a * 1e6,
                            b * 1e6, a / b);
            }
        }
        std::fflush(stdout);
    }

private:
    double Median(const std::string& name) {
        if (const auto found = medians_.find(name); found != medians_.end()) {
            return found->second;
        }
        std::vector<double>& values = seconds_[name];
        if (values.empty()) {
            return 0;
        }
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    std::map<std::string, std::vector<double>> seconds_;
    std::map<std::string, double> medians_; // Google Benchmark's own, over repetitions
};

} // namespace

int main(int argc, char** argv) {
    for (const auto& [name, value] :
         {std::pair{"QT_QPA_PLATFORM", "offscreen"}, std::pair{"QT_FONT_DPI", "120"},
          std::pair{"QT_ENABLE_HIGHDPI_SCALING", "0"}}) {
        if (qEnvironmentVariableIsEmpty(name)) {
            qputenv(name, value);
        }
    }
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
