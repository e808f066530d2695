// A whole question as the child sees it: "Frage" in the offscreen main window
// on the bundled data draws the question, loads the eight pictures and paints
// them, against eight decodes at the floor. Between questions a new quiz
// starts (not timed), so no quiz ever reaches its end message.
#include "FloorDecode.h"
#include "toolkit/MenuItem.h"
#include "toolkit/Picture.h"
#include "ui_TfLumivora.h"
#include "window/TfLumivora.h"
#include "window/WindowControls.h"

#include <QCoreApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Counts the paint events of the pictures: proof that the timed part paints.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

void Question_Floor(benchmark::State& state) {
    const std::vector<BundledPicture>& pictures = BundledPictures();
    std::vector<std::uint8_t> pixels;
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) {
            benchmark::DoNotOptimize(FloorDecode(pictures[next].bytes, pixels));
            next = (next + 1) % pictures.size();
        }
    }
}
BENCHMARK(Question_Floor)->Unit(benchmark::kMicrosecond);

void Question_Window(benchmark::State& state) {
    std::filesystem::current_path(SourceRoot()); // the program looks for data/ here
    TfLumivora window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    Ui::TfLumivora& ui = window.Controls();
    PaintCounter counter;
    for (Picture* picture : PictureControls(ui)) {
        picture->installEventFilter(&counter);
    }
    long questionPaints = 0;
    for (auto _ : state) {
        const int before = counter.paints;
        ui.btStart->click();
        QCoreApplication::processEvents(); // layout and paint, as the event loop would
        state.PauseTiming();
        questionPaints += counter.paints - before;
        ClickMenuItem(*ui.mQuizNew);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["picture_paints"] =
        benchmark::Counter(static_cast<double>(questionPaints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Question_Window)->Unit(benchmark::kMicrosecond);

} // namespace
