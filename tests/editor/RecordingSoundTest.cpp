// The editor's recorder with real sound: a private sound server whose
// default microphone is a pipe. A known signal (a tone burst with silence
// around it) goes in; the recording the save writes must be that burst, its
// silence cut off.
#include "QuizFolder.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/FruitPanel.h"
#include "editor/window/QuizPage.h"
#include "editor/window/VoiceRecorder.h"
#include "support/ScopedEnv.h"
#include "support/SoundServer.h"
#include "support/WaitFor.h"

#include <QPushButton>
#include <cmath>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Rate = 16000;
constexpr double Pi = 3.14159265358979323846;

// One second of 440 Hz, faded in and out over 10 ms so it has no clicks.
std::vector<std::int16_t> ToneBurst() {
    std::vector<std::int16_t> tone(Rate);
    const int fade = Rate / 100;
    for (int i = 0; i < Rate; ++i) {
        const double envelope = std::min({1.0, double(i) / fade, double(Rate - 1 - i) / fade});
        tone[std::size_t(i)] =
            std::int16_t(std::lround(12000 * envelope * std::sin(2 * Pi * 440 * i / Rate)));
    }
    return tone;
}

// The largest normalised cross-correlation of `a` and `b` over all shifts of
// up to `maxShift` samples.
double BestCorrelation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b,
                       int maxShift) {
    double energyA = 0, energyB = 0;
    for (std::int16_t s : a)
        energyA += double(s) * s;
    for (std::int16_t s : b)
        energyB += double(s) * s;
    double best = 0;
    for (int shift = -maxShift; shift <= maxShift; ++shift) {
        double sum = 0;
        for (long i = 0; i < long(a.size()); ++i) {
            const long j = i + shift;
            if (j >= 0 && j < long(b.size()))
                sum += double(a[std::size_t(i)]) * b[std::size_t(j)];
        }
        best = std::max(best, sum / std::sqrt(energyA * energyB));
    }
    return best;
}

// Writes `samples` as s16le into the pipe the sound server reads as its
// microphone; blocks while the pipe is full.
void Feed(const std::filesystem::path& pipe, const std::vector<std::int16_t>& samples) {
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const char* bytes = reinterpret_cast<const char*>(samples.data());
    std::size_t left = samples.size() * 2, done = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, bytes + done, left);
        if (n <= 0)
            break;
        done += std::size_t(n);
        left -= std::size_t(n);
    }
    ::close(fd);
}

TEST(RecordingSoundTest, ATonePlayedIntoTheMicrophoneIsSavedAsTheFruitsRecording) {
    SoundServer server({Rate, true});
    ScopedEnv pulse("PULSE_SERVER", server.Address());
    QuizFolder folder;
    editor::EditorWindow window;
    window.show();
    ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
    window.SelectSlot(0);
    auto* record = window.findChild<QPushButton*>("recordButton");
    auto* stop = window.findChild<QPushButton*>("stopRecordingButton");
    ASSERT_TRUE(record && stop);
    ASSERT_TRUE(WaitFor([&] { return record->isEnabled(); }))
        << editor::VoiceRecorder::WhyNoMicrophone().toStdString();

    const std::vector<std::int16_t> tone = ToneBurst();
    std::vector<std::int16_t> signal(Rate / 2); // half a second of silence
    signal.insert(signal.end(), tone.begin(), tone.end());
    signal.resize(signal.size() + Rate, 0); // a second of silence after it
    record->click();
    editor::VoiceRecorder& recorder = window.Quiz().Panel().Recorder();
    ASSERT_TRUE(recorder.Recording());
    std::thread feeder(Feed, server.PipeSourceFile(), signal);
    const bool heard = WaitFor([&] { return recorder.Seconds() >= 2.3; }, 30000);
    feeder.join();
    ASSERT_TRUE(heard) << recorder.Seconds() << " s recorded";
    stop->click();
    ASSERT_TRUE(window.Document()->RecordingOf(0));
    EXPECT_EQ(window.Document()->Save(), "");

    const sounds::Recording saved = sounds::ReadWavFile(folder.Dir() + "/data/sorteaa.wav");
    ASSERT_EQ(saved.sampleRate, Rate);
    const double seconds = double(saved.samples.size()) / Rate;
    EXPECT_GE(seconds, 0.9);
    EXPECT_LE(seconds, 1.3);
    const double correlation = BestCorrelation(tone, saved.samples, Rate / 2);
    EXPECT_GE(correlation, 0.9);
    RecordProperty("correlation", std::to_string(correlation));
    std::cout << std::fixed << std::setprecision(4) << "saved " << seconds
              << " s, cross-correlation " << correlation << "\n";
}

} // namespace
