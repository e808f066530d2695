// The quiz editor against its floors, in one run (offscreen):
//  - opening the bundled quiz until all 50 cards are painted, against decoding
//    those 50 first pictures with libjpeg at the size the quiz shows them;
//  - the window's event loop while an 8000 x 6000 photo is imported: a 10 ms
//    timer measures how late it fires, so the longest wait of any event shows.
// Usage: lumivora_editor_bench [RUNS]
#include "editor/CardModel.h"
#include "editor/EditorWindow.h"
#include "editor/QuizDocument.h"
#include "quiz/PicturePath.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"
#include "toolkit/JpegDecoder.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <span>
#include <vector>

namespace {

struct Cost {
    double wall = 0; // ms
    double cpu = 0;  // ms, all threads of the process
};

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <typename F> Cost Measure(F&& work) {
    QElapsedTimer wall;
    const double cpu = ProcessCpuMs();
    wall.start();
    work();
    return {static_cast<double>(wall.nsecsElapsed()) / 1e6, ProcessCpuMs() - cpu};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor: the 50 first pictures read and decoded as the quiz shows them.
void DecodeFirstPictures(const std::string& folder, const TFruits& fruits) {
    for (const TFruit& fruit : fruits) {
        QFile file(QString::fromStdString(PicturePath(folder, fruit.Name, 1)));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        DecodeJpeg(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size())),
                   QSize(200, 300));
    }
}

// The editor: the folder opened, its cards made and painted in their view.
void OpenAndPaint(const std::string& folder) {
    auto document = editor::QuizDocument::Open(folder);
    editor::CardModel cards;
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setIconSize(editor::CardModel::CardSize);
    view.resize(800, 3000);
    view.setModel(&cards);
    cards.SetDocument(document.get());
    while (cards.Busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    view.grab(); // paints every card
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::string folder = LUMIVORA_SOURCE_DIR;
    const auto document = editor::QuizDocument::Open(folder);
    const TFruits fruits = document->Listing().fruits;

    std::vector<double> floorWall, floorCpu, openWall, openCpu;
    DecodeFirstPictures(folder, fruits); // warm the caches
    OpenAndPaint(folder);
    for (int run = 0; run < runs; ++run) {
        const Cost floor = Measure([&] { DecodeFirstPictures(folder, fruits); });
        const Cost open = Measure([&] { OpenAndPaint(folder); });
        floorWall.push_back(floor.wall);
        floorCpu.push_back(floor.cpu);
        openWall.push_back(open.wall);
        openCpu.push_back(open.cpu);
    }
    std::printf("opening the bundled quiz until its 50 cards are painted, median of %d runs\n",
                runs);
    std::printf("| measured | wall ms | CPU ms |\n|---|---|---|\n");
    std::printf("| 50 first pictures decoded (floor) | %.1f | %.1f |\n", Median(floorWall),
                Median(floorCpu));
    std::printf("| editor: open, cards painted | %.1f | %.1f |\n", Median(openWall),
                Median(openCpu));
    std::printf("| ratio | %.3f | %.3f |\n\n", Median(openWall) / Median(floorWall),
                Median(openCpu) / Median(floorCpu));

    // An 8000 x 6000 camera photo, imported while a 10 ms timer runs.
    TempDir dir;
    const std::string photo = dir.Write(
        "foto.jpg", EncodeJpeg(
                        8000, 6000, [](int x, int y) { return QColor(x % 256, y % 256, 90); },
                        JpegOptions{JpegKind::Colour, 90, true}));
    editor::EditorWindow window;
    window.OpenQuiz(QString::fromStdString(folder));
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 latest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        latest = std::max(latest, now - last - 10'000'000);
        last = now;
    });
    // The preview is answered as soon as it is shown.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    answer.start(20);
    clock.start();
    probe.start(10);
    const Cost import = Measure([&] {
        window.ImportPhoto(QString::fromStdString(photo),
                           [](const QImage&) { return editor::Refusal{}; });
        while (window.Importing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    });
    probe.stop();
    std::printf("importing an 8000 x 6000 photo: %.0f ms wall, %.0f ms CPU; the event loop's "
                "10 ms timer fired at most %.1f ms late\n",
                import.wall, import.cpu, static_cast<double>(latest) / 1e6);
    return 0;
}
