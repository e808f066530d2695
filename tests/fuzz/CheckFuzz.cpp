// The catalogue tool's check on arbitrary catalogue bytes, run the way
// `lumivora-katalog pruefen` runs it: the bytes are data/obst.txt of a quiz
// folder of the target's own, with a file apfel.jpg beside it that is no
// JPEG. Besides surviving every input, the check must never hand a
// byte of the file raw to the terminal: what it prints holds no control byte
// but the line ends. Its time must stay linear in the line's length, which
// the fuzzer's timeout watches on inputs of up to a mebibyte.
#include "katalog/CheckCommand.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

void Require(bool condition, const char* what, const std::string& output) {
    if (!condition) {
        std::cerr << "check invariant broken: " << what << "\n--- output ---\n" << output << '\n';
        std::abort();
    }
}

// The folder lives as long as the process; libFuzzer ends it with exit().
class QuizFolder {
public:
    QuizFolder() {
        char name[] = "/tmp/lumivora-check-fuzz-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        dir_ = name;
        std::filesystem::create_directories(dir_ / "data");
        // Not a JPEG: the check decodes it and says so, without a decoder's cost.
        std::ofstream(dir_ / "data" / "apfel.jpg", std::ios::binary) << "kein Bild";
    }
    ~QuizFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

bool IsRawControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n') || byte == 0x7F;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QuizFolder folder;
    {
        std::ofstream catalogue(folder.Dir() / "data" / "obst.txt",
                                std::ios::binary | std::ios::trunc);
        catalogue.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    katalog::CheckCommand command;
    command.directory = folder.Dir().string();
    std::ostringstream out;
    const int exit = katalog::RunCheck(command, out);
    const std::string printed = out.str();
    Require(exit == 0 || exit == 1, "exit code 0 or 1", printed);
    for (const char c : printed)
        Require(!IsRawControl(c), "no raw control byte in the output", printed);
    Require(!printed.empty() && printed.back() == '\n', "ends with the summary line", printed);
    return 0;
}
