/*
 * Plays 16-bit mono samples through an audio sink that pulls them from a buffer. There is at most
 * one sink, and a new Play, the end of the sound and the destructor all clear up through Stop.
 */
#include "editor/window/VoicePlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace editor {

VoicePlayer::VoicePlayer(QObject* parent) : QObject(parent) {}

VoicePlayer::~VoicePlayer() {
    Stop();
}

bool VoicePlayer::Play(const sounds::Recording& recording) {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || recording.samples.empty())
        return false;
    QAudioFormat format;
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(recording.sampleRate);
    // QBuffer copies these bytes, so the recording need not outlive the call. It takes new data
    // only while closed, which Stop has seen to. Two bytes a sample: 8000 samples are 16000 bytes.
    buffer_.setData(reinterpret_cast<const char*>(recording.samples.data()),
                    static_cast<qsizetype>(recording.samples.size() * 2));
    buffer_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle: everything is played; Stopped: the device failed.
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            // Stopped first, so Playing() is already false for whoever hears Finished.
            Stop();
            emit Finished();
        }
    });
    sink_->start(&buffer_);
    if (sink_->error() != QAudio::NoError) {
        Stop();
        return false;
    }
    return true;
}

void VoicePlayer::Stop() {
    if (sink_) {
        std::unique_ptr<QAudioSink> sink = std::move(sink_);
        // Disconnected before stop(), whose change of state would otherwise come back here and
        // emit Finished.
        sink->disconnect(this);
        sink->stop();
        sink.release()->deleteLater(); // Stop may run inside the sink's own signal
    }
    buffer_.close();
}

} // namespace editor
