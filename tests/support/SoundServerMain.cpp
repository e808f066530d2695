// lumivora_sound_server [--rate N] [--pipe-source]: a private sound server
// for tests written as scripts. Prints "PULSE_SERVER=...", "SINK_MONITOR=..."
// and "PIPE_SOURCE=..." lines once it answers, and stops it when its standard
// input ends (the script closes it, or ends).
#include "support/SoundServer.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    SoundServer::Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rate") == 0 && i + 1 < argc)
            options.rate = std::stoi(argv[++i]);
        else if (std::strcmp(argv[i], "--pipe-source") == 0)
            options.pipeSource = true;
        else {
            std::cerr << "usage: lumivora_sound_server [--rate N] [--pipe-source]\n";
            return 2;
        }
    }
    try {
        SoundServer server(options);
        std::cout << "PULSE_SERVER=" << server.Address() << "\n"
                  << "SINK_MONITOR=" << server.SinkMonitor() << "\n";
        if (options.pipeSource)
            std::cout << "PIPE_SOURCE=" << server.PipeSourceFile().string() << "\n";
        std::cout << std::flush;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
