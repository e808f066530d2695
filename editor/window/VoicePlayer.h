#pragma once

#include "sounds/Recording.h"

#include <QBuffer>
#include <QObject>
#include <memory>

class QAudioSink;

namespace editor {

// Plays a recording once on the computer's default speakers. Without any,
// or when the sound fails, it is silent: listening in is a help, not a step
// the parent depends on.
class VoicePlayer : public QObject {
    Q_OBJECT

public:
    explicit VoicePlayer(QObject* parent = nullptr);
    ~VoicePlayer() override;

    // Starts playing `recording`, ending one that still plays; false when
    // there is nothing to play it on.
    bool Play(const sounds::Recording& recording);
    void Stop();
    bool Playing() const { return sink_ != nullptr; }

signals:
    void Finished();

private:
    std::unique_ptr<QAudioSink> sink_;
    QBuffer buffer_;
};

} // namespace editor
