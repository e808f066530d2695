/*
 * Records from the default microphone as 16-bit mono samples. Start opens the source, and Take
 * moves what arrives into recording_ until Stop is called or the longest time is reached; Stop
 * then hands the recording on with Finished. Cancel and a failing device end it without Finished.
 * There is at most one source, and each way out goes through End.
 */
#include "editor/window/VoiceRecorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace editor {
namespace {

// Enough for speech, and ten seconds of it stay far below the quiz's size limit.
constexpr int PreferredRate = 16000;

// Only the rate gives way when the device refuses the preferred one: 44100 is kept, 96000 becomes
// 48000. The result may still be unsupported, so Start asks the device again.
QAudioFormat FormatFor(const QAudioDevice& device) {
    QAudioFormat format;
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(PreferredRate);
    if (!device.isFormatSupported(format))
        format.setSampleRate(std::clamp(device.preferredFormat().sampleRate(), 8000, 48000));
    return format;
}

} // namespace

VoiceRecorder::VoiceRecorder(QObject* parent) : QObject(parent) {}

VoiceRecorder::~VoiceRecorder() {
    Cancel();
}

QString VoiceRecorder::WhyNoMicrophone() {
    if (!QMediaDevices::audioInputs().isEmpty())
        return {};
    return QStringLiteral("Aufnehmen geht nicht: Dieser Computer hat kein Mikrofon, oder es ist "
                          "ausgeschaltet. Bitte ein Mikrofon oder Headset anschließen und das "
                          "Quiz neu öffnen – oder „Computerstimme für Früchte ohne Aufnahme“ "
                          "im Menü „Quiz“ nehmen.");
}

// Gives an empty text when the recording runs, else the reason to show. A recording still running
// is dropped first.
QString VoiceRecorder::Start() {
    Cancel();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return WhyNoMicrophone();
    const QAudioFormat format = FormatFor(device);
    if (!device.isFormatSupported(format))
        return QStringLiteral("Das Mikrofon „%1“ nimmt nicht in 16 Bit Mono auf.")
            .arg(device.description());
    // The rate has to be known before the first Take, which works out its limit from it.
    recording_ = {};
    recording_.sampleRate = format.sampleRate();
    source_ = std::make_unique<QAudioSource>(device, format);
    // The source owns the device it returns, so input_ must be cleared whenever the source goes.
    input_ = source_->start();
    if (!input_ || source_->error() != QAudio::NoError) {
        source_.reset();
        input_ = nullptr;
        return QStringLiteral("Das Mikrofon „%1“ lässt sich nicht öffnen. Nimmt ein anderes "
                              "Programm gerade auf?")
            .arg(device.description());
    }
    connect(input_, &QIODevice::readyRead, this, [this] {
        if (Take())
            Stop(); // the quiz plays no more than this
    });
    connect(source_.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        // End disconnects before it stops the source, so this hears only a stop that came from the
        // device.
        if (state == QAudio::StoppedState && source_ && source_->error() != QAudio::NoError) {
            Cancel();
            emit Failed(QStringLiteral("Das Mikrofon liefert nichts mehr; die Aufnahme ist "
                                       "abgebrochen."));
        }
    });
    return {};
}

// 24000 samples at 16000 a second are 1.5 seconds; a rate of 0 gives 0 instead of a division by
// zero.
double VoiceRecorder::Seconds() const {
    return recording_.sampleRate > 0
               ? static_cast<double>(recording_.samples.size()) / recording_.sampleRate
               : 0.0;
}

// Moves the waiting samples into the recording and reports their loudest as the level; true once
// the recording is full.
bool VoiceRecorder::Take() {
    if (!input_)
        return false;
    const QByteArray bytes = input_->readAll();
    const std::size_t limit = static_cast<std::size_t>(sounds::kMaxRecordingSeconds) *
                              static_cast<std::size_t>(recording_.sampleRate);
    // Never takes more than still fits, so the recording cannot pass the limit and the subtraction
    // cannot wrap below zero.
    const std::size_t count =
        std::min(static_cast<std::size_t>(bytes.size()) / 2, limit - recording_.samples.size());
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.constData() + 2 * i, 2); // the machine's order, as asked
        recording_.samples.push_back(sample);
        // Widened to int first, as the amount of -32768 does not fit into 16 bits. A peak of 16384
        // gives level 0.5, and 32768 gives 1.0.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    emit Level(peak / 32768.0);
    return recording_.samples.size() >= limit;
}

void VoiceRecorder::Stop() {
    if (!source_)
        return;
    // Fetches what came in since the last readyRead. When the limit led here, no room is left and
    // nothing is added.
    Take();
    End();
    emit Finished(recording_);
}

void VoiceRecorder::Cancel() {
    End();
}

void VoiceRecorder::End() {
    if (!source_)
        return;
    if (input_)
        disconnect(input_, nullptr, this, nullptr);
    input_ = nullptr;
    // Taking the source out of source_ first makes a second End during stop() return at once.
    std::unique_ptr<QAudioSource> source = std::move(source_);
    source->disconnect(this);
    source->stop();
    source.release()->deleteLater(); // End may run inside the source's own signal
    // Sets the level shown back to silence; in Stop this comes before Finished.
    emit Level(0.0);
}

} // namespace editor
