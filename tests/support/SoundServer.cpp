#include "support/SoundServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr uid_t Nobody = 65534;

// The server's end of the fork: drop root, then become pulseaudio with an
// environment of its own (home, runtime and state all in `folder`).
[[noreturn]] void RunServer(const std::filesystem::path& folder,
                            const std::vector<std::string>& arguments) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
        _exit(126);
    // A test that dies takes its server with it (set after the change of user,
    // which clears it).
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int log = ::open((folder / "server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
    }
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing >= 0)
        ::dup2(nothing, STDIN_FILENO);
    if (::chdir(folder.c_str()) != 0)
        _exit(126);
    const std::string dir = folder.string();
    std::vector<std::string> environment = {"HOME=" + dir, "XDG_RUNTIME_DIR=" + dir,
                                            "PULSE_RUNTIME_PATH=" + dir, "PULSE_STATE_PATH=" + dir,
                                            "PATH=/usr/bin:/bin"};
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    ::execve("/usr/bin/pulseaudio", argv.data(), envp.data());
    _exit(127);
}

// Runs a command of the server's client tools, quietly; true when it succeeds.
bool Client(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

SoundServer::SoundServer(Options options) : options_(options) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumivora-sound-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no folder for the sound server");
    folder_ = pattern;
    if (geteuid() == 0 && ::chown(folder_.c_str(), Nobody, Nobody) != 0)
        throw std::runtime_error("cannot give the sound server's folder to nobody");

    const std::string rate = std::to_string(options_.rate);
    std::vector<std::string> arguments = {"pulseaudio",
                                          "-n",
                                          "--daemonize=no",
                                          "--use-pid-file=no",
                                          "--exit-idle-time=-1",
                                          "--log-target=stderr",
                                          "--log-level=error",
                                          "-L",
                                          std::string("module-null-sink sink_name=") + SinkName +
                                              " rate=" + rate + " channels=1 format=s16le",
                                          "-L",
                                          "module-native-protocol-unix auth-anonymous=1 socket=" +
                                              (folder_ / "native").string()};
    if (options_.pipeSource) {
        arguments.push_back("-L");
        arguments.push_back(std::string("module-pipe-source source_name=") + PipeSourceName +
                            " file=" + PipeSourceFile().string() + " format=s16le rate=" + rate +
                            " channels=1");
    }
    std::fflush(nullptr);
    server_ = fork();
    if (server_ < 0)
        throw std::runtime_error("cannot start the sound server");
    if (server_ == 0)
        RunServer(folder_, arguments);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Answers()) {
        int status = 0;
        if (waitpid(server_, &status, WNOHANG) == server_ ||
            std::chrono::steady_clock::now() > deadline) {
            const std::string log = Log();
            Stop();
            throw std::runtime_error("the sound server did not start:\n" + log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (options_.pipeSource)
        Client("pactl -s '" + Address() + "' set-default-source " + PipeSourceName);
    KeepSinkRunning();
}

// A null sink renders only while a stream plays, and renders ahead by as much
// as no stream objects to: its monitor then delivers in bursts, and a new
// stream waits behind silence rendered long before. A sound card runs all the
// time with a short latency; a silent stream of 10 ms latency makes the sink
// do the same, and adds nothing to what it plays.
void SoundServer::KeepSinkRunning() {
    std::fflush(nullptr);
    keeper_ = fork();
    if (keeper_ < 0)
        throw std::runtime_error("cannot start the silent stream");
    if (keeper_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(nothing, STDERR_FILENO);
        const std::string server = "--server=" + Address();
        const std::string rate = "--rate=" + std::to_string(options_.rate);
        ::execlp("pacat", "pacat", server.c_str(), "--playback", "--raw", "--format=s16le",
                 rate.c_str(), "--channels=1", "--latency-msec=10", "/dev/zero", nullptr);
        _exit(127);
    }
    // Until the stream plays, what the sink renders comes late.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Client("pactl -s '" + Address() + "' list short sink-inputs | grep -q ."))
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the silent stream did not start");
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

SoundServer::~SoundServer() {
    Stop();
}

void SoundServer::Stop() {
    if (keeper_ > 0) {
        ::kill(keeper_, SIGKILL);
        waitpid(keeper_, nullptr, 0);
        keeper_ = -1;
    }
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(server_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(server_, SIGKILL);
                waitpid(server_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        server_ = -1;
    }
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
}

bool SoundServer::Answers() const {
    return std::filesystem::exists(folder_ / "native") &&
           Client("pactl -s '" + Address() + "' info");
}

std::string SoundServer::Log() const {
    std::ifstream log(folder_ / "server.log");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}
