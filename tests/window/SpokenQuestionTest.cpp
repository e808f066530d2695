// The quiz speaks the asked fruit's recorded name through its player, and a
// quiz without recordings neither plays nor loads the sound libraries.
#include "QuizFixture.h"
#include "support/ScopedEnv.h"
#include "toolkit/MenuItem.h"

#include <QFile>
#include <sys/stat.h>

namespace {

// Every call the window makes on its player, in order: "play <first sample>"
// or "stop".
struct VoiceLog {
    int loads = 0;
    std::vector<std::string> calls;
};

class FakeVoice : public QuestionVoice {
public:
    explicit FakeVoice(VoiceLog& log) : log_(log) {}
    void Play(const sounds::Recording& recording) override {
        log_.calls.push_back("play " + std::to_string(recording.samples.at(0)) + " at " +
                             std::to_string(recording.sampleRate));
    }
    void Stop() override { log_.calls.push_back("stop"); }

private:
    VoiceLog& log_;
};

class SpokenQuestionTest : public QuizFixture {
protected:
    void SetUp() override { WriteCatalogue(); }

    // A recording whose first sample tells which one the player got.
    void Record(const std::string& file, std::int16_t mark) {
        sounds::Recording recording;
        recording.sampleRate = 16000;
        recording.samples = {mark, 0, static_cast<std::int16_t>(-mark), 0};
        dir.Write("data/" + file, sounds::WavBytes(recording));
    }

    void OpenWithFake(std::deque<int> script = {}) {
        Open(std::move(script), [this] {
            ++log.loads;
            return std::make_unique<FakeVoice>(log);
        });
    }
    void ClickQuestion() { Click(ui().laFruit); }

    VoiceLog log;
};

bool SoundLibraryLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return maps.readAll().contains("libQt6Multimedia");
}

} // namespace

TEST_F(SpokenQuestionTest, TheAskedFruitsRecordingPlaysOnceAndAgainOnAClickOnTheQuestion) {
    Record("süßkirsche.wav", 111); // the name in lower case, as its picture's
    Record("obst3.wav", 333);
    OpenWithFake({0});
    EXPECT_EQ(log.loads, 1);
    EXPECT_TRUE(log.calls.empty()) << "nothing plays before the first question";
    Click(ui().btStart);
    EXPECT_EQ(log.calls, std::vector<std::string>({"play 111 at 16000"}));
    ClickQuestion();
    EXPECT_EQ(log.calls.back(), "play 111 at 16000");
    Click(PictureAt(state().iImage)); // after the answer the question still shows
    ClickQuestion();
    EXPECT_EQ(log.calls.size(), 3u);

    // A new quiz stops the voice; its design text has nothing to say.
    ClickMenuItem(*ui().mQuizNew);
    EXPECT_EQ(log.calls.back(), "stop");
    const std::size_t before = log.calls.size();
    ClickQuestion();
    EXPECT_EQ(log.calls.size(), before);
}

TEST_F(SpokenQuestionTest, AFruitWithoutAGoodRecordingIsAskedInSilence) {
    Record("süßkirsche.wav", 111);
    dir.Write("data/obst1.wav", "RIFF\x24\x00\x00\x00WAVE"); // cut off after its header
    for (int fruit : {1, 2}) {
        SCOPED_TRACE(fruit);
        log = {};
        OpenWithFake({fruit});
        Click(ui().btStart);
        ASSERT_EQ(state().sFruit, NameOf(fruit));
        ClickQuestion();
        EXPECT_EQ(log.loads, 1);
        EXPECT_TRUE(log.calls.empty());
        EXPECT_FALSE(ui().btStart->isEnabled()) << "the question is open as without sound";
    }
}

TEST_F(SpokenQuestionTest, WithoutRecordingsNoPlayerIsLoaded) {
    // Only regular files count: a folder or a FIFO with a recording's name is none.
    std::filesystem::create_directory(dir.Path() / "data" / "süßkirsche.wav");
    ASSERT_EQ(mkfifo((dir.Path() / "data" / "obst1.wav").c_str(), 0600), 0);
    Record("keine-frucht.wav", 7);
    OpenWithFake({1});
    Click(ui().btStart);
    ClickQuestion();
    EXPECT_EQ(log.loads, 0);
    EXPECT_TRUE(log.calls.empty());
}

// Each test runs in a process of its own (ctest), so the maps show what this
// window alone has loaded.
TEST_F(SpokenQuestionTest, AQuizWithoutRecordingsDoesNotLoadTheSoundLibrary) {
    Open();
    Click(ui().btStart);
    EXPECT_FALSE(SoundLibraryLoaded());
}

TEST_F(SpokenQuestionTest, AQuizWithARecordingLoadsThePlayerAndIsSilentWithoutASoundServer) {
    // No sound server to reach, and none started on demand.
    const ScopedEnv server("PULSE_SERVER", "unix:" + (dir.Path() / "kein-server").string());
    Record("süßkirsche.wav", 111);
    ASSERT_FALSE(SoundLibraryLoaded());
    Open({0});
    EXPECT_TRUE(SoundLibraryLoaded());
    Click(ui().btStart);
    ClickQuestion();
    EXPECT_EQ(ui().laFruit->text(),
              QStringLiteral("Welches dieser Bilder zeigt die Frucht SÜSSKIRSCHE?"));
    EXPECT_FALSE(ui().btStart->isEnabled());
}
