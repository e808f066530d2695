#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

// A private PulseAudio server for tests that play or record real sound: a
// null sink (whose monitor a test captures with parec) and, when asked, a
// pipe source fed from a FIFO, reached through an anonymous native socket in
// a folder of its own. A silent stream keeps the sink running like a sound
// card's, with a short latency. The server refuses to run as root, so a test run as
// root starts it as the user nobody. Programs reach it through PULSE_SERVER
// set to Address(); nothing else on the machine sees or uses it.
class SoundServer {
public:
    struct Options {
        int rate = 16000;        // sample rate of the sink and the source (mono, s16le)
        bool pipeSource = false; // also a source read from PipeSourceFile(), the default one
    };

    static constexpr const char* SinkName = "lumivora_sink";
    static constexpr const char* PipeSourceName = "lumivora_pipe";

    // Starts the server and waits until it answers. Throws std::runtime_error
    // with the server's log when it does not start within ten seconds.
    explicit SoundServer(Options options);
    SoundServer() : SoundServer(Options{}) {}
    // Stops the server and removes its folder.
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // For PULSE_SERVER, or pactl/parec -s: "unix:<folder>/native".
    std::string Address() const { return "unix:" + (folder_ / "native").string(); }
    // The sink's monitor, what a test records to hear what was played.
    std::string SinkMonitor() const { return std::string(SinkName) + ".monitor"; }
    // The FIFO whose s16le mono samples the pipe source delivers.
    std::filesystem::path PipeSourceFile() const { return folder_ / "source.fifo"; }
    const Options& Settings() const { return options_; }

private:
    void KeepSinkRunning();
    void Stop();
    bool Answers() const;
    std::string Log() const;

    Options options_;
    std::filesystem::path folder_;
    pid_t server_ = -1;
    pid_t keeper_ = -1; // the silent stream
};
