// Recorded names through the catalogue tool: the check finds recordings the
// quiz cannot play and recordings of no fruit, `ton` takes, converts, removes
// and speaks them, and replacing a fruit sets its recording aside.
#include "sounds/Recording.h"

#include "CatalogueFixture.h"
#include "PhotoFixture.h"
#include "support/HangGuard.h"
#include "support/WavBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using namespace wavbuilder;

// A tone of `seconds` between half a second of silence at either end, the
// same in every channel.
std::string Tone(unsigned channels, std::uint32_t rate, double seconds, int amplitude = 8000) {
    // The extra second is the silence, half at each end: at 8000 Hz, one second of tone makes
    // 16000 frames, of which 4000 to 11999 sound.
    const auto total = static_cast<std::size_t>(rate * (seconds + 1));
    std::string data;
    for (std::size_t i = 0; i < total; ++i) {
        const bool sounding = i >= rate / 2 && i < total - rate / 2;
        const auto value = static_cast<std::int16_t>(
            sounding ? std::lround(amplitude * std::sin(2 * M_PI * 440.0 * i / rate)) : 0);
        // Samples are interleaved, one for each channel within a frame.
        for (unsigned c = 0; c < channels; ++c)
            data += Le16(static_cast<std::uint16_t>(value));
    }
    return Wav({.channels = channels, .rate = rate}, data);
}

// Leaves off the last line of output, which reports no single problem. The empty case is handled
// apart because end() - 1 needs at least one line.
std::vector<std::string> ProblemLines(const ToolRun& run) {
    return run.outLines.empty()
               ? std::vector<std::string>{}
               : std::vector<std::string>(run.outLines.begin(), run.outLines.end() - 1);
}

// One state of the data folder and what the check says about it. Errors go with exit code 1;
// warnings alone leave it at 0.
struct CheckCase {
    const char* name;
    std::function<void(CatalogueFixture&)> setUp;
    std::vector<std::string> problems; // the start of each problem line
    int exit;
};

// Each expected text starts with the line and column of the fruit in the catalogue, so sorteab,
// the second fruit, gives 2:1. A recording of no fruit has no such line and is reported at 51,
// just after the fifty fruits. The length reported here includes silence: 11 seconds of tone make
// a file of 12.
TEST(RecordingCheck, ReportsRecordingsTheQuizCannotPlayAndRecordingsOfNoFruit) {
    const HangGuard guard(60); // a FIFO must not block the check
    const CheckCase cases[] = {
        {"good", [](auto& q) { q.Write("data/sorteab.wav", Tone(1, 8000, 1)); }, {}, 0},
        {"stereo",
         [](auto& q) { q.Write("data/sorteab.wav", Tone(2, 8000, 1)); },
         {"2:1: Fehler: „data/sorteab.wav“ ist eine Stereo-Aufnahme; Lumivora braucht Mono. Das "
          "Quiz spielt sie nicht ab. Umwandeln und übernehmen: lumivora-katalog ton Sorteab "
          "DATEI."},
         1},
        {"truncated",
         [](auto& q) {
             // Half the file ends long before the 32000 bytes of samples that the whole tone has.
             const std::string tone = Tone(1, 8000, 1);
             q.Write("data/sorteac.wav", tone.substr(0, tone.size() / 2));
         },
         {"3:1: Fehler: „data/sorteac.wav“ ist unvollständig"},
         1},
        {"0 seconds",
         [](auto& q) { q.Write("data/sorteac.wav", Wav({}, "")); },
         {"3:1: Fehler: „data/sorteac.wav“ ist leer (0 Sekunden)."},
         1},
        {"too long",
         [](auto& q) { q.Write("data/sortead.wav", Tone(1, 8000, 11)); },
         {"4:1: Fehler: „data/sortead.wav“ dauert 12 Sekunden; eine Aufnahme darf höchstens 10 "
          "Sekunden dauern."},
         1},
        {"MP3 inside RIFF",
         [](auto& q) { q.Write("data/sortead.wav", Wav({.format = 85}, "\xFF\xFB\x90\x00")); },
         {"4:1: Fehler: „data/sortead.wav“ ist im Format MP3 gespeichert"},
         1},
        {"a folder",
         [](auto& q) { fs::create_directory(q.Dir() + "/data/sorteaa.wav"); },
         {"1:1: Fehler: „data/sorteaa.wav“ ist ein Ordner, keine Aufnahme."},
         1},
        {"a FIFO",
         [](auto& q) { ASSERT_EQ(::mkfifo((q.Dir() + "/data/sorteaa.wav").c_str(), 0600), 0); },
         {"1:1: Fehler: „data/sorteaa.wav“ ist keine gewöhnliche Datei."},
         1},
        {"of no fruit",
         [](auto& q) {
             // One name matches no fruit, the other matches Sorteab except for its capitals, and
             // each gets its own advice. The upper-case name is expected first although it is
             // written second.
             q.Write("data/zitrone.wav", Tone(1, 8000, 1));
             q.Write("data/Sorteab.WAV", Tone(1, 8000, 1));
         },
         {"51:1: Warnung: „data/Sorteab.WAV“ gehört zu keiner Frucht des Katalogs: die Aufnahme "
          "von „Sorteab“ heißt „data/sorteab.wav“, klein geschrieben.",
          "51:1: Warnung: „data/zitrone.wav“ gehört zu keiner Frucht des Katalogs; die Aufnahme "
          "einer Frucht heißt wie ihr erstes Bild, mit .wav statt .jpg."},
         0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh quiz for each case, so a recording from one cannot add a problem line to the
        // next.
        CatalogueFixture quiz;
        c.setUp(quiz);
        const ToolRun run = RunKatalog({"pruefen"}, quiz.Dir());
        const std::vector<std::string> lines = ProblemLines(run);
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(lines.size(), c.problems.size()) << run.out;
        const std::string file = "data/obst.txt:";
        // Compares only as many characters as the expected text has, so a case may give just the
        // beginning of a long message.
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].substr(0, file.size() + c.problems[i].size()), file + c.problems[i])
                << lines[i];
        EXPECT_EQ(run.exit, c.exit) << run.out;
    }
}

// Decodes with the sounds library's own reader; the path is relative to the quiz folder.
sounds::Recording Saved(const CatalogueFixture& quiz, const std::string& file) {
    return sounds::ReadWav(quiz.Read(file));
}

// The largest distance from zero, in either direction; 0 for a recording without samples. Widening
// to int lets -32768 count as 32768.
int Peak(const sounds::Recording& recording) {
    int peak = 0;
    for (const std::int16_t s : recording.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundCommand, TakesAWavConvertingWhatTheQuizCannotPlay) {
    // Shared by all cases on purpose: the second and third run each find the recording of the run
    // before and have to set it aside.
    CatalogueFixture quiz;
    const struct {
        const char* name;
        std::string wav;
        int rate; // of the saved recording
    } cases[] = {
        {"as the quiz plays it", Tone(1, 16000, 2), 16000},
        {"stereo", Tone(2, 44100, 2), 44100},
        // A rate the quiz does not play is resampled.
        {"96 kHz", Tone(1, 96000, 2), 22050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quiz.Write("ton.wav", c.wav);
        const ToolRun run = RunKatalog({"ton", "sorteab", "ton.wav"}, quiz.Dir());
        ASSERT_EQ(run.exit, 0) << run.err;
        ASSERT_FALSE(run.outLines.empty());
        // Two seconds of tone and 50 ms kept of the silence at either end.
        EXPECT_EQ(run.outLines[0], "data/sorteab.wav: Aufnahme von „Sorteab“, 2,1 Sekunden.");
        const sounds::Recording saved = Saved(quiz, "data/sorteab.wav");
        EXPECT_EQ(saved.sampleRate, c.rate);
        // 2.1 is the two seconds of tone plus twice 0.05. The tolerance of 0.01 seconds is about
        // 220 samples at 22050 Hz.
        EXPECT_NEAR(static_cast<double>(saved.samples.size()) / c.rate, 2.1, 0.01);
        // The input peaks at about 8000, so this also proves that a quiet recording is made
        // louder.
        EXPECT_NEAR(Peak(saved), 29491, 300); // levelled
    }
    // Each earlier recording went to ersetzt/.
    EXPECT_TRUE(quiz.Exists("ersetzt/sorteab.wav"));
    // The second recording set aside finds its name taken by the first and gets a number instead
    // of overwriting it.
    EXPECT_TRUE(quiz.Exists("ersetzt/sorteab-2.wav"));
    EXPECT_EQ(RunKatalog({"pruefen"}, quiz.Dir()).exit, 0);
}

// One quiz serves all cases, since a refused command must leave it as it was for the next.
TEST(SoundCommand, RefusesWhatItCannotTakeAndChangesNothing) {
    const HangGuard guard(60); // neither a FIFO nor the decoder may block
    CatalogueFixture quiz;
    // A recording that can be used, so the case with Zitrone can fail only on the fruit's name.
    quiz.Write("gut.wav", Tone(1, 8000, 1));
    quiz.Write("text.wav", "kein Ton, nur Text");
    quiz.Write("kaputt.wav", Tone(1, 8000, 1).substr(0, 100));
    quiz.Write("still.wav", Wav({}, std::string(16000, '\0')));
    // With its silence the file lasts 13 seconds. The expected message says 12, because this
    // command measures the length after trimming the ends, unlike the check.
    quiz.Write("lang.wav", Tone(1, 8000, 12));
    fs::create_directory(quiz.Dir() + "/ordner.wav");
    ASSERT_EQ(::mkfifo((quiz.Dir() + "/fifo.wav").c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"ton", "Zitrone", "gut.wav"}, "Eine Frucht „Zitrone“ gibt es nicht im Katalog."},
        {{"ton", "Sorteaa", "fehlt.wav"}, "„fehlt.wav“ gibt es nicht"},
        {{"ton", "Sorteaa", "ordner.wav"}, "„ordner.wav“ ist ein Ordner, keine Datei."},
        {{"ton", "Sorteaa", "fifo.wav"}, "„fifo.wav“ ist keine gewöhnliche Datei."},
        {{"ton", "Sorteaa", "text.wav"}, "„text.wav“ lässt sich nicht als Ton lesen"},
        {{"ton", "Sorteaa", "kaputt.wav"}, "„kaputt.wav“ ist unvollständig"},
        {{"ton", "Sorteaa", "still.wav"}, "„still.wav“ ist still"},
        {{"ton", "Sorteaa", "lang.wav"},
         "„lang.wav“ dauert auch ohne die Stille am Anfang und Ende 12 Sekunden"},
        {{"ton", "Sorteaa", "--entfernen"}, "„Sorteaa“ hat keine Aufnahme"},
    };
    for (const auto& c : cases) {
        // The third argument, a file or an option, is what tells most cases apart.
        SCOPED_TRACE(c.args[2]);
        ExpectRefusedUnchanged(quiz, c.args, c.says);
    }
}

// The name is typed in capitals to show that the fruit is found in any letters, while the message
// and the file keep their usual spelling.
TEST(SoundCommand, RemovesARecordingIntoTheSetAsideFolder) {
    CatalogueFixture quiz;
    const std::string tone = Tone(1, 8000, 1);
    quiz.Write("data/sorteac.wav", tone);
    const ToolRun run = RunKatalog({"ton", "SORTEAC", "--entfernen"}, quiz.Dir());
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.out, "Die Aufnahme von „Sorteac“ liegt jetzt in „ersetzt/sorteac.wav“; das "
                       "Quiz fragt wieder ohne Ton.\n");
    EXPECT_FALSE(quiz.Exists("data/sorteac.wav"));
    // The same bytes as before: the recording is moved, not encoded again.
    EXPECT_EQ(quiz.Read("ersetzt/sorteac.wav"), tone);
}

TEST(SoundCommand, SpeaksTheNameWithTheComputerVoice) {
    CatalogueFixture quiz;
    const ToolRun run = RunKatalog({"ton", "Sorteaa", "--computerstimme"}, quiz.Dir());
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("(Computerstimme)"), std::string::npos) << run.out;
    const sounds::Recording saved = Saved(quiz, "data/sorteaa.wav");
    // Asks only for more than a fifth of a second, 4410 samples at 22050 Hz, because the exact
    // length depends on the voice.
    EXPECT_GT(saved.samples.size(), static_cast<std::size_t>(saved.sampleRate / 5));
}

// A wrong combination of arguments ends with exit code 2 and the usage line. The WAV file exists
// and is usable, so it cannot be the reason for the refusal.
TEST(SoundCommand, WantsExactlyOneOfAFileAndItsOptions) {
    CatalogueFixture quiz;
    quiz.Write("gut.wav", Tone(1, 8000, 1));
    // The first element has to name its type: inner braces alone would give the loop nothing to
    // deduce the list from.
    for (const std::vector<std::string> args :
         {std::vector<std::string>{"ton", "Sorteaa"},
          {"ton", "Sorteaa", "gut.wav", "--entfernen"},
          {"ton", "Sorteaa", "--entfernen", "--computerstimme"}}) {
        const ToolRun run = RunKatalog(args, quiz.Dir());
        EXPECT_EQ(run.exit, 2) << run.err;
        EXPECT_NE(run.err.find("Aufruf: lumivora-katalog ton NAME [DATEI]"), std::string::npos)
            << run.err;
    }
}

// The old name is typed in small letters and the new fruit gets no recording of its own.
TEST(ReplaceCommand, SetsTheOldFruitsRecordingAside) {
    CatalogueFixture quiz;
    const std::string tone = Tone(1, 8000, 1);
    quiz.Write("data/sortead.wav", tone);
    quiz.Write("foto.jpg", QuarterJpeg(80, 120));
    const ToolRun run = RunKatalog({"ersetzen", "sortead", "Holunder", "foto.jpg"}, quiz.Dir());
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("Die Aufnahme von „Sortead“ aufgehoben in: ersetzt/sortead.wav\n"),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(quiz.Exists("data/sortead.wav"));
    // The old recording must not be carried over to the new name, or the quiz would say Sortead
    // for a Holunder.
    EXPECT_FALSE(quiz.Exists("data/holunder.wav"));
    // Setting aside keeps the recording byte for byte, so it can be put back later.
    EXPECT_EQ(quiz.Read("ersetzt/sortead.wav"), tone);
}

} // namespace
