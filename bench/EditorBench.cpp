// The quiz editor against its floors, in one run (offscreen):
//  - opening the bundled quiz until all 50 cards are painted, against decoding
//    those 50 first pictures with libjpeg at the size a card shows them (and,
//    for comparison, at the size the quiz shows them);
//  - the window's event loop while an 8000 x 6000 photo is imported: a 10 ms
//    timer measures how late it fires, so the longest wait of any event shows.
// Usage: lumivora_editor_bench [RUNS]
#include "editor/model/QuizDocument.h"
#include "editor/window/CardDelegate.h"
#include "editor/window/CardModel.h"
#include "editor/window/EditorWindow.h"
#include "pictures/JpegDecoder.h"
#include "quiz/PicturePath.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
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

// The floor: the 50 first pictures read and decoded by libjpeg as the quiz
// shows them (its 200 x 300 box), or at a card's size (half of it, which
// libjpeg decodes at 4/8).
void DecodeFirstPictures(const std::string& folder, const TFruits& fruits, QSize size) {
    for (const TFruit& fruit : fruits) {
        QFile file(QString::fromStdString(PicturePath(folder, fruit.Name, 1)));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        DecodeJpegForBox(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())),
                         size, BoxScaling::Cover);
    }
}

// The editor: the folder opened, its cards made and painted in a view set up
// as the window's, tall enough to show them all.
void OpenAndPaint(const std::string& folder) {
    auto document = editor::QuizDocument::Open(folder);
    editor::CardModel cards;
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setIconSize(editor::CardModel::CardSize);
    const QSize grid =
        editor::CardModel::CardSize + QSize(24, 2 * view.fontMetrics().height() + 20);
    view.setGridSize(grid);
    view.setWordWrap(true);
    view.setUniformItemSizes(true);
    const int perRow = 800 / grid.width();
    view.resize(800, (FruitSlots + perRow - 1) / perRow * grid.height() + 10);
    view.setItemDelegate(new editor::CardDelegate(&view));
    view.setModel(&cards);
    QEventLoop loop;
    QObject::connect(&cards, &editor::CardModel::BusyChanged, &loop, [&](bool busy) {
        if (!busy)
            loop.quit();
    });
    cards.SetDocument(document.get());
    if (cards.Busy())
        loop.exec();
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

    const QSize quizBox(200, 300);
    const QSize card = editor::CardModel::CardSize;
    std::vector<double> quizWall, quizCpu, cardWall, cardCpu, openWall, openCpu;
    DecodeFirstPictures(folder, fruits, quizBox); // warm the caches
    OpenAndPaint(folder);
    for (int run = 0; run < runs; ++run) {
        const Cost quiz = Measure([&] { DecodeFirstPictures(folder, fruits, quizBox); });
        const Cost small = Measure([&] { DecodeFirstPictures(folder, fruits, card); });
        const Cost open = Measure([&] { OpenAndPaint(folder); });
        quizWall.push_back(quiz.wall);
        quizCpu.push_back(quiz.cpu);
        cardWall.push_back(small.wall);
        cardCpu.push_back(small.cpu);
        openWall.push_back(open.wall);
        openCpu.push_back(open.cpu);
    }
    const double wall = Median(openWall);
    const double cpu = Median(openCpu);
    std::printf("opening the bundled quiz until its 50 cards are painted, median of %d runs\n",
                runs);
    std::printf(
        "| measured | wall ms | CPU ms | ratio wall | ratio CPU |\n|---|---|---|---|---|\n");
    std::printf("| editor: open, cards made and painted | %.1f | %.1f | | |\n", wall, cpu);
    std::printf(
        "| floor: 50 first pictures decoded at a card's size | %.1f | %.1f | %.2f | %.2f |\n",
        Median(cardWall), Median(cardCpu), wall / Median(cardWall), cpu / Median(cardCpu));
    std::printf(
        "| floor: 50 first pictures decoded at the quiz's size | %.1f | %.1f | %.2f | %.2f |\n\n",
        Median(quizWall), Median(quizCpu), wall / Median(quizWall), cpu / Median(quizCpu));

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
