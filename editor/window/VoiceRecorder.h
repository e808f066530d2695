#pragma once

#include "sounds/Recording.h"

#include <QObject>
#include <QString>
#include <memory>

class QAudioSource;
class QIODevice;

namespace editor {

// Records from the computer's default microphone: 16-bit mono, at most as
// long as the quiz plays a recording, so it stops by itself after that. The
// level of what comes in is told as it comes, for a meter.
class VoiceRecorder : public QObject {
    Q_OBJECT

public:
    explicit VoiceRecorder(QObject* parent = nullptr);
    ~VoiceRecorder() override;

    // Why there is nothing to record with, in German; empty when there is a
    // microphone.
    static QString WhyNoMicrophone();

    // Starts recording; returns why it cannot, in German, or an empty text.
    QString Start();
    bool Recording() const { return source_ != nullptr; }
    // Ends the recording and hands over what came in with Finished().
    void Stop();
    // Ends it without handing anything over.
    void Cancel();
    // Seconds recorded so far.
    double Seconds() const;

signals:
    // The loudness of what came in last, from 0 (silence) to 1 (the loudest).
    void Level(double level);
    void Finished(const sounds::Recording& recording);
    // The microphone stopped delivering, in German.
    void Failed(const QString& why);

private:
    // Reads what came in; true when the recording is as long as it may be.
    bool Take();
    void End();

    std::unique_ptr<QAudioSource> source_;
    QIODevice* input_ = nullptr; // the source's, while recording
    sounds::Recording recording_;
};

} // namespace editor
