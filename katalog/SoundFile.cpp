/*
 * Turns a sound file into a mono 16-bit recording, trimmed, levelled and short enough for a spoken
 * name. The bytes are read once and offered to the WAV reader first; what it refuses for reasons
 * other than damage or emptiness goes through Qt's decoder, whose buffers are mixed to mono
 * doubles and then converted to 16 bits. Both ways meet again before trimming, so silence and
 * length are judged alike for every format. Refusals leave as errors::Error with the path in the
 * message.
 */
#include "katalog/SoundFile.h"

#include "errors/Error.h"
#include "files/FileBytes.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace katalog {
namespace {

using errors::Error;
using errors::Kind;

// A sound file may be longer than a recording: its silence is cut off later.
// A minute of it is read at most, and a file of more than 64 MiB not at all.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
constexpr int kMaxDecodedSeconds = 60;
// Used only for decoded sound whose own rate lies outside 8000 to 48000.
constexpr int kResampledRate = 22050;
// A decoder that neither finishes nor fails in this time is given up.
constexpr int kDecodeTimeoutMs = 30000;

std::string Quoted(const std::string& path) {
    return "„" + path + "“";
}

// Qt Multimedia decodes inside an event loop, which needs an application
// object; the command line has none of its own.
void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    // The FFmpeg backend decodes from memory without further packages.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    // The object is never deleted, and later calls find it through instance().
    static int argc = 1;
    static char name[] = "lumivora-katalog";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
}

// One frame of a buffer as a value from -1 to 1, the channels mixed.
template <typename Sample>
void MixDown(const QAudioBuffer& buffer, double scale, double offset, std::vector<double>& into) {
    const int channels = buffer.format().channelCount();
    const Sample* data = buffer.constData<Sample>();
    for (qsizetype frame = 0; frame < buffer.frameCount(); ++frame) {
        double sum = 0;
        // The channels lie interleaved: frame 3 of a stereo buffer is at 6 and 7. With 16-bit
        // samples of 16384 and 0 the frame becomes (0.5 + 0) / 2 = 0.25.
        for (int channel = 0; channel < channels; ++channel)
            sum += (static_cast<double>(data[frame * channels + channel]) - offset) * scale;
        into.push_back(sum / channels);
    }
}

// Adds a buffer's frames to `into`; false means that nothing was added, because the buffer has no
// channels or a sample format not listed here.
bool Append(const QAudioBuffer& buffer, std::vector<double>& into) {
    if (buffer.format().channelCount() < 1)
        return false;
    switch (buffer.format().sampleFormat()) {
    case QAudioFormat::UInt8:
        // Unsigned 8-bit sound has its silence at 128: 0 becomes -1, 128 becomes 0 and 255 just
        // under 1.
        MixDown<quint8>(buffer, 1.0 / 128, 128, into);
        return true;
    case QAudioFormat::Int16:
        MixDown<qint16>(buffer, 1.0 / 32768, 0, into);
        return true;
    case QAudioFormat::Int32:
        MixDown<qint32>(buffer, 1.0 / 2147483648.0, 0, into);
        return true;
    case QAudioFormat::Float:
        MixDown<float>(buffer, 1.0, 0, into);
        return true;
    default:
        return false;
    }
}

struct Decoded {
    int rate = 0;
    std::vector<double> samples; // mono, -1 to 1
};

// Drops Qt's own messages while it decodes: its backends print debugging
// lines and English warnings, and the tool's refusal says what went wrong.
class QuietQt {
public:
    // The handler is global to the process, so the earlier one is kept and put back by the
    // destructor, also when Decode throws. A copy would put it back a second time, hence no
    // copying.
    QuietQt()
        : previous_(
              qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {
    }
    ~QuietQt() { qInstallMessageHandler(previous_); }
    QuietQt(const QuietQt&) = delete;
    QuietQt& operator=(const QuietQt&) = delete;

private:
    QtMessageHandler previous_;
};

// Runs Qt's asynchronous decoder to its end inside a local event loop. The handlers only note the
// outcome in local variables and quit the loop; the exceptions are thrown after it, since none may
// pass through Qt's signal delivery.
Decoded Decode(const std::string& path, const std::string& bytes) {
    EnsureApplication();
    const QuietQt quiet;
    const std::string refusal = Quoted(path) + " lässt sich nicht als Ton lesen: ";
    QByteArray data = QByteArray::fromStdString(bytes);
    // The buffer refers to `data` without copying it, and the decoder reads from the buffer.
    // Declared in this order, each outlives its user.
    QBuffer source(&data);
    source.open(QIODevice::ReadOnly);
    QAudioDecoder decoder;
    if (!decoder.isSupported())
        throw Error(Kind::Refused,
                    refusal + "auf diesem System fehlt ein Decoder für Töne (Qt Multimedia). "
                              "Bitte die Aufnahme als WAV-Datei (PCM) speichern.");
    decoder.setSourceDevice(&source);
    Decoded decoded;
    QString failure;
    bool tooLong = false;
    // Declared after the variables the handlers capture and used as their context object, the loop
    // is destroyed first and takes the connections with it.
    QEventLoop loop;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer buffer = decoder.read();
        if (!buffer.isValid() || tooLong)
            return;
        decoded.rate = buffer.format().sampleRate();
        if (!Append(buffer, decoded.samples))
            failure = QStringLiteral("unbekanntes Abtastformat");
        // The samples are mono by now, so their number divided by the rate is the time: at 44100
        // the limit is 2646000 samples. Checking after each buffer keeps a long file from filling
        // the memory.
        if (decoded.samples.size() > std::size_t(std::max(decoded.rate, 1)) * kMaxDecodedSeconds)
            tooLong = true;
        if (tooLong || !failure.isEmpty()) {
            decoder.stop();
            loop.quit();
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop,
                     [&](QAudioDecoder::Error) {
                         failure = decoder.errorString();
                         if (failure.isEmpty())
                             failure = QStringLiteral("unbekanntes Format");
                         loop.quit();
                     });
    // Tied to the loop as well, so the timer does nothing once Decode has returned.
    QTimer::singleShot(kDecodeTimeoutMs, &loop, [&] {
        failure = QStringLiteral("der Decoder antwortet nicht");
        loop.quit();
    });
    decoder.start();
    loop.exec();
    // After a timeout or an error the decoder may still be at work.
    decoder.stop();
    // Asked first, because stopping early for length sets no failure text and leaves samples
    // behind that look like a complete sound.
    if (tooLong)
        throw Error(Kind::Refused, Quoted(path) + " dauert über eine Minute; ein gesprochener "
                                                  "Name darf höchstens 10 Sekunden dauern.");
    // A decoder can finish without an error and still have delivered no sound; then `failure` is
    // empty and the message says so.
    if (!failure.isEmpty() || decoded.samples.empty() || decoded.rate <= 0)
        throw Error(Kind::Refused,
                    refusal +
                        (failure.isEmpty() ? std::string("sie enthält keinen Ton")
                                           : "„" + failure.toStdString() + "“") +
                        ". Lumivora nimmt WAV-Dateien und, je nach System, MP3, OGG, FLAC und "
                        "andere Tonformate.");
    return decoded;
}

// Linear interpolation to `rate`: enough for a spoken name.
std::vector<double> Resample(const std::vector<double>& in, int from, int to) {
    const auto count = static_cast<std::size_t>(static_cast<double>(in.size()) * to / from);
    std::vector<double> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The place of output sample i on the input's scale: from 96000 to 22050, sample 1 lies at
        // about 4.35, so it takes 65% of in[4] and 35% of in[5].
        const double at = static_cast<double>(i) * from / to;
        const auto left = static_cast<std::size_t>(at);
        // The last input sample has no right neighbour and stands in for it.
        const double right = left + 1 < in.size() ? in[left + 1] : in[left];
        out[i] = in[left] + (right - in[left]) * (at - static_cast<double>(left));
    }
    return out;
}

// Keeps a rate from 8000 to 48000 and resamples others. The rate must be above 0, which Decode
// ensures.
sounds::Recording ToRecording(Decoded decoded) {
    if (decoded.rate < 8000 || decoded.rate > 48000) {
        decoded.samples = Resample(decoded.samples, decoded.rate, kResampledRate);
        decoded.rate = kResampledRate;
    }
    sounds::Recording recording;
    recording.sampleRate = decoded.rate;
    recording.samples.reserve(decoded.samples.size());
    // A full-scale 1.0 gives 32768, one more than 16 bits can hold, and float sound may go beyond
    // 1; both are clamped before the cast.
    for (const double value : decoded.samples)
        recording.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(value * 32768, -32768.0, 32767.0))));
    return recording;
}

} // namespace

sounds::Recording ReadSoundFile(const std::string& path) {
    std::string bytes;
    try {
        bytes = files::ReadRegularFileOrFail(path, kMaxFileBytes);
    } catch (const errors::Error& error) {
        // The kind of the error is kept, so callers can still tell the causes apart; only the path
        // is put in front.
        throw Error(error.kind(), Quoted(path) + " " + error.what() + ".");
    }
    sounds::Recording recording;
    try {
        recording = sounds::ReadWav(bytes);
    } catch (const sounds::WavRefusal& refusal) {
        // A WAV that is broken is not guessed at; other formats, and a WAV of
        // another format or length, go to the decoder.
        const bool wav = bytes.starts_with("RIFF");
        if (wav && (refusal.fault() == sounds::WavFault::Damaged ||
                    refusal.fault() == sounds::WavFault::Empty))
            throw Error(Kind::Refused, Quoted(path) + " " + refusal.reason() +
                                           " Bitte eine andere Aufnahme nennen.");
        recording = ToRecording(Decode(path, bytes));
    }
    // Length is judged only after trimming, so a long file with a short name in it is accepted.
    const sounds::Recording levelled = sounds::TrimAndLevel(recording);
    if (levelled.samples.empty())
        throw Error(Kind::Refused, Quoted(path) + " ist still: es ist nichts zu hören.");
    // Exactly the limit still passes. The message rounds the seconds up, so 10.2 seconds are
    // reported as 11 and not as an allowed 10.
    if (levelled.samples.size() >
        static_cast<std::size_t>(levelled.sampleRate) * sounds::kMaxRecordingSeconds)
        throw Error(Kind::Refused,
                    Quoted(path) + " dauert auch ohne die Stille am Anfang und Ende " +
                        std::to_string((levelled.samples.size() + levelled.sampleRate - 1) /
                                       levelled.sampleRate) +
                        " Sekunden; ein gesprochener Name darf höchstens 10 Sekunden dauern. Bitte "
                        "kürzer aufnehmen.");
    return levelled;
}

} // namespace katalog
