// The module lumivora_voice: the quiz's player on Qt Multimedia. The program
// loads it only for a quiz with recordings (QuestionVoiceLoader.cpp).
#include "window/QuestionVoice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

namespace {

class QtQuestionVoice final : public QuestionVoice {
public:
    // Asking for the device now opens the connection to the sound server, so
    // that the first question does not wait for it.
    QtQuestionVoice() { QMediaDevices::defaultAudioOutput(); }
    ~QtQuestionVoice() override { Stop(); }

    void Play(const sounds::Recording& recording) override {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || recording.sampleRate <= 0 || recording.samples.empty())
            return;
        QAudioFormat format;
        format.setSampleRate(recording.sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        bytes_ = QByteArray(reinterpret_cast<const char*>(recording.samples.data()),
                            static_cast<qsizetype>(recording.samples.size() * 2));
        buffer_.setBuffer(&bytes_);
        buffer_.open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        // All of it to the sound server at once: a busy window cannot then
        // leave gaps in the name.
        sink_->setBufferSize(bytes_.size());
        // Left open when played out: stopping it then would drop what the
        // sound server still holds. A failure stays silent.
        sink_->start(&buffer_);
    }

    void Stop() override {
        if (sink_) {
            sink_->stop();
            sink_.reset();
        }
        buffer_.close();
    }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace

extern "C" Q_DECL_EXPORT QuestionVoice* lumivora_make_question_voice() {
    return new QtQuestionVoice;
}
