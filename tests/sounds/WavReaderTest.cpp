// The WAV reader on good files and on every kind of bad one a parent's
// recorder, a converter or a broken copy can leave: each bad file is refused
// with a German reason that names what is wrong.
#include "errors/Error.h"
#include "sounds/Recording.h"
#include "support/HangGuard.h"
#include "support/TempDir.h"
#include "support/WavBuilder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace wavbuilder;
using sounds::ReadWav;
using sounds::ReadWavFile;

// Covers both signs and both ends of the 16-bit range, so a swapped byte or a lost sign shows. As
// data it is 8 bytes.
const std::vector<std::int16_t> kFour = {1, -2, 32767, -32768};

// Two zero bytes make one 16-bit mono sample: Silence(80000) is 160000 bytes, ten seconds at 8000
// samples a second.
std::string Silence(std::size_t samples) {
    return std::string(samples * 2, '\0');
}

struct GoodCase {
    const char* name;
    std::string bytes;
    int rate;
    std::vector<std::int16_t> samples;
};

// Each case must yield exactly the expected rate and samples, so a chunk skipped by one byte too
// few or too many shows up. Ten seconds is the longest recording here: 80000 samples at 8000 a
// second are still accepted, and the refusals below begin one sample later.
TEST(ReadWav, AcceptsWholePcmMonoFiles) {
    const std::string data = Samples(kFour);
    const std::string fmt = Chunk("fmt ", FmtBody({}));
    const GoodCase cases[] = {
        {"plain", Wav({}, data), 8000, kFour},
        {"highest rate", Wav({.rate = 48000}, data), 48000, kFour},
        {"extensible PCM", Riff(Chunk("fmt ", ExtensibleBody({}, 1)) + Chunk("data", data)), 8000,
         kFour},
        // Unknown chunks are skipped, an odd-sized one with its padding byte.
        {"odd chunk first", Riff(Chunk("LIST", "abc") + fmt + Chunk("data", data)), 8000, kFour},
        {"chunk between", Riff(fmt + Chunk("fact", "12345") + Chunk("data", data)), 8000, kFour},
        {"data before fmt", Riff(Chunk("data", data) + fmt), 8000, kFour},
        {"bytes after RIFF", Wav({}, data) + "junk", 8000, kFour},
        {"ten seconds", Wav({}, Silence(80000)), 8000, std::vector<std::int16_t>(80000)},
    };
    for (const GoodCase& c : cases) {
        // Names the case in a failure message, as all cases share the same expectations.
        SCOPED_TRACE(c.name);
        const sounds::Recording read = ReadWav(c.bytes);
        EXPECT_EQ(read.sampleRate, c.rate);
        EXPECT_EQ(read.samples, c.samples);
    }
}

// A case that gives no fault expects Damaged. Files that are whole but unsuitable have to name
// WrongFormat, Empty or TooLong.
struct BadCase {
    const char* name;
    std::string bytes;
    const char* reason; // part of the message
    sounds::WavFault fault = sounds::WavFault::Damaged;
};

// Each case is meant to differ from an acceptable file in one respect, so the reason found is the
// one under test. The 24-bit and float cases therefore carry whole samples: Silence(3) is 6 bytes,
// two samples of 3 bytes, and Silence(4) is 8 bytes, two of 4.
TEST(ReadWav, RefusesEveryOtherFileSayingWhy) {
    const std::string data = Samples(kFour);
    const std::string good = Wav({}, data);
    const std::string fmt = Chunk("fmt ", FmtBody({}));
    // Sizes are chosen at the limits. 0xFFFFFFFF plus a padding byte would wrap to 0 in 32 bits
    // and seem to fit. Format 0x1234 is reported in decimal as 4660. 80001 samples at 8000 a
    // second are just over ten seconds, and the message rounds up to 11. 800000 samples are
    // 1600000 bytes, more than 1 MiB (1048576), so the size is named and not the duration.
    const BadCase cases[] = {
        {"empty", "", "keine WAV-Datei"},
        {"no RIFF", "RIFX" + good.substr(4), "keine WAV-Datei"},
        {"RIFF but no WAVE", "RIFF" + Le32(4) + "AVI ", "keine WAV-Datei"},
        {"header only", good.substr(0, 12), "unvollständig"},
        {"nothing in RIFF", Riff(""), "keine Formatangabe"},
        {"truncated", good.substr(0, good.size() - 3), "unvollständig"},
        {"RIFF size too large", Riff(fmt + Chunk("data", data), 1000), "unvollständig"},
        {"data size too large", Riff(fmt + Chunk("data", data, 1000)), "unvollständig"},
        {"data size wraps", Riff(fmt + Chunk("data", data, 0xFFFFFFFF)), "unvollständig"},
        {"cut in a chunk header", Riff(fmt + "dat"), "mitten in einem Abschnitt"},
        {"no data", Riff(fmt), "keine Tonspur"},
        {"no fmt", Riff(Chunk("data", data)), "keine Formatangabe"},
        {"short fmt", Riff(Chunk("fmt ", FmtBody({}).substr(0, 14)) + Chunk("data", data)),
         "zu kurze Formatangabe"},
        {"two fmt", Riff(fmt + fmt + Chunk("data", data)), "zwei Formatangaben"},
        {"two data", Riff(fmt + Chunk("data", data) + Chunk("data", data)), "zwei Tonspuren"},
        {"stereo", Wav({.channels = 2}, data), "Stereo-Aufnahme; Lumivora braucht Mono",
         sounds::WavFault::WrongFormat},
        {"no channel", Wav({.channels = 0, .byteRate = 16000, .blockAlign = 2}, data), "0 Kanäle",
         sounds::WavFault::WrongFormat},
        {"8-bit", Wav({.bits = 8}, data), "8 Bit je Abtastwert; Lumivora braucht 16 Bit",
         sounds::WavFault::WrongFormat},
        {"24-bit", Wav({.bits = 24}, Silence(3)), "24 Bit", sounds::WavFault::WrongFormat},
        {"float", Wav({.format = 3, .bits = 32}, Silence(4)), "Format Gleitkomma",
         sounds::WavFault::WrongFormat},
        {"MP3 in RIFF", Wav({.format = 85}, "\xFF\xFB\x90\x00"), "Format MP3",
         sounds::WavFault::WrongFormat},
        {"unknown codec", Wav({.format = 0x1234}, data), "Format Nr. 4660",
         sounds::WavFault::WrongFormat},
        {"extensible float",
         Riff(Chunk("fmt ", ExtensibleBody({.bits = 32}, 3)) + Chunk("data", data)),
         "Format Gleitkomma", sounds::WavFault::WrongFormat},
        {"extensible, foreign GUID",
         Riff(Chunk("fmt ", ExtensibleBody({}, 1).substr(0, 39) + "X") + Chunk("data", data)),
         "unbekannten Format", sounds::WavFault::WrongFormat},
        {"rate too low", Wav({.rate = 7999}, data), "7999 Abtastwerte je Sekunde",
         sounds::WavFault::WrongFormat},
        {"rate too high", Wav({.rate = 96000}, data), "96000 Abtastwerte je Sekunde",
         sounds::WavFault::WrongFormat},
        {"byte rate lies", Wav({.byteRate = 1}, data), "widersprüchliche Formatangaben"},
        {"block size lies", Wav({.byteRate = 16000, .blockAlign = 4}, data),
         "widersprüchliche Formatangaben"},
        {"half a sample", Wav({}, data + "x"), "mitten in einem Abtastwert"},
        {"0 seconds", Wav({}, ""), "0 Sekunden", sounds::WavFault::Empty},
        {"a sample over ten seconds", Wav({}, Silence(80001)), "dauert 11 Sekunden",
         sounds::WavFault::TooLong},
        {"eleven seconds", Wav({}, Silence(88000)), "dauert 11 Sekunden",
         sounds::WavFault::TooLong},
        {"100 seconds", Wav({}, Silence(800000)), "größer als 1 MiB", sounds::WavFault::TooLong},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadWav(c.bytes);
            // Reached when ReadWav returns instead of throwing. ADD_FAILURE records this and lets
            // the loop go on, so one accepted file does not hide the results of the others.
            ADD_FAILURE() << "accepted";
        } catch (const errors::Error& error) {
            EXPECT_EQ(error.kind(), errors::Kind::Refused);
            // The caught type is the general one, so the cast checks that the refusal also carries
            // a fault. A plain errors::Error gives null here, and the ASSERT leaves the test
            // before the pointer is used.
            const auto* refusal = dynamic_cast<const sounds::WavRefusal*>(&error);
            ASSERT_NE(refusal, nullptr);
            EXPECT_EQ(refusal->fault(), c.fault);
            const std::string message = error.what();
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            // With a start position of 0, rfind can match at the very beginning and nowhere else,
            // so 0 means that the message starts with these words.
            EXPECT_EQ(message.rfind("Die Aufnahme ", 0), 0u) << message;
        }
    }
}

// A refusal of the contents also says how to get a file the quiz can play.
TEST(ReadWav, SaysHowToConvert) {
    try {
        // Two samples of silence are 4 bytes, one whole stereo frame, so the channel count is what
        // gets refused and not the length of the data.
        ReadWav(Wav({.channels = 2}, Silence(2)));
        FAIL() << "accepted";
    } catch (const errors::Error& error) {
        EXPECT_NE(std::string(error.what()).find("lumivora-katalog ton NAME DATEI"),
                  std::string::npos);
    }
}

// Bad paths and bad contents differ in kind: a folder or a FIFO is Unreadable, a missing file
// NotFound, and a regular file with unsuitable contents Refused. The guard lives until the end of
// the test, so its alarm covers the loop below too.
TEST(ReadWavFile, ReadsAFileAndRefusesWhatIsNone) {
    const HangGuard guard(20); // a FIFO must not block the reading
    TempDir dir;
    const std::string good = dir.Write("gut.wav", Wav({}, Samples(kFour)));
    EXPECT_EQ(ReadWavFile(good).samples, kFour);

    const auto folder = dir.path() / "zitrone.wav";
    // The folder and the FIFO have names ending in .wav, so the name cannot be what gives them
    // away.
    std::filesystem::create_directory(folder);
    const std::string fifo = dir.File("banane.wav");
    // An ASSERT, because without the FIFO its case would meet a missing file and fail for another
    // reason.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // 600000 samples are 1200000 bytes, above the limit of 1048576.
    const std::string large = dir.Write("gross.wav", Wav({}, Silence(600000)));
    const std::string stereo = dir.Write("stereo.wav", Wav({.channels = 2}, Samples(kFour)));

    // Each reason begins with the file's name and its closing quotation mark, so the message has
    // to say which file it means.
    const struct {
        std::filesystem::path file;
        errors::Kind kind;
        const char* reason;
    } cases[] = {
        {folder, errors::Kind::Unreadable, "zitrone.wav“ ist ein Ordner"},
        {fifo, errors::Kind::Unreadable, "banane.wav“ ist keine gewöhnliche Datei"},
        {dir.File("fehlt.wav"), errors::Kind::NotFound, "fehlt.wav“ gibt es nicht"},
        {large, errors::Kind::Refused, "gross.wav“ ist größer als 1 MiB"},
        {stereo, errors::Kind::Refused, "stereo.wav“ ist eine Stereo-Aufnahme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        try {
            ReadWavFile(c.file);
            ADD_FAILURE() << "accepted";
        } catch (const errors::Error& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST(WavBytes, WritesTheCanonicalHeader) {
    // Numbers are little-endian: 0x28 = 40 is the 36 header bytes after the size field plus 4
    // bytes of data, 0x5622 = 22050 the rate, 0xAC44 = 44100 the bytes a second (22050 * 2). The
    // length 48 (44 + 4) is given because the text contains zero bytes, at which the constructor
    // would otherwise stop. "data" starts a literal of its own, since d and a are hex digits and
    // would be read as part of the escape before them.
    const std::string expected =
        std::string("RIFF\x28\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
                    "\x22\x56\x00\x00\x44\xAC\x00\x00\x02\x00\x10\x00"
                    "data\x04\x00\x00\x00\x01\x00\xFF\xFF",
                    48);
    EXPECT_EQ(sounds::WavBytes({22050, {1, -1}}), expected);
    // The way back through the reader, with the extremes of the range, which the four data bytes
    // above do not contain.
    const sounds::Recording again = ReadWav(sounds::WavBytes({22050, kFour}));
    EXPECT_EQ(again.sampleRate, 22050);
    EXPECT_EQ(again.samples, kFour);
}

} // namespace
