// The fruits' spoken names in the document: read when the quiz is opened,
// changed by undoable edits, and saved beside the first picture, with what
// leaves going to ersetzt/ like a picture.
#include "QuizFolder.h"
#include "editor/model/QuizDocument.h"
#include "support/WavBuilder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;
using editor::QuizDocument;

namespace {

// A short sound at 8000 Hz whose samples tell it apart from the others.
sounds::Recording Sound(std::int16_t mark, std::size_t length = 800) {
    sounds::Recording sound;
    sound.sampleRate = 8000;
    for (std::size_t i = 0; i < length; ++i)
        sound.samples.push_back(static_cast<std::int16_t>(i % 2 ? mark : -mark));
    return sound;
}

// The file of `sound` as the quiz expects it: one fmt chunk, PCM mono 16 bits.
std::string WavFile(const sounds::Recording& sound) {
    wavbuilder::Fmt format;
    format.rate = static_cast<std::uint32_t>(sound.sampleRate);
    return wavbuilder::Wav(format, wavbuilder::Samples(sound.samples));
}

class DocumentRecordingTest : public testing::Test {
protected:
    std::unique_ptr<QuizDocument> Open() { return QuizDocument::Open(folder.Dir()); }

    QuizFolder folder;
};

TEST_F(DocumentRecordingTest, OpeningReadsEachFruitsRecordingAndNamesABadOne) {
    folder.Write("data/sorteaa.wav", WavFile(Sound(1000)));
    folder.Write("data/sorteab.wav", "RIFF und sonst nichts");
    fs::create_directories(fs::path(folder.Dir()) / "data/sorteac.wav");
    auto document = Open();
    ASSERT_TRUE(document->RecordingOf(0) && document->RecordingOf(0)->sound);
    EXPECT_EQ(document->RecordingOf(0)->sound->samples, Sound(1000).samples);
    for (int slot : {1, 2}) {
        ASSERT_TRUE(document->RecordingOf(slot)) << slot;
        EXPECT_FALSE(document->RecordingOf(slot)->sound) << slot;
        EXPECT_NE(document->RecordingOf(slot)->problem.find(".wav"), std::string::npos)
            << document->RecordingOf(slot)->problem;
    }
    EXPECT_FALSE(document->RecordingOf(3));
}

// Set, undo, redo; only the state the document shows is saved.
TEST_F(DocumentRecordingTest, ARecordingIsAnUndoableEditThatTheSaveWrites) {
    auto document = Open();
    ASSERT_FALSE(document->SetRecording(0, Sound(1000)));
    ASSERT_FALSE(document->SetRecording(0, Sound(2000)));
    EXPECT_EQ(document->RecordingOf(0)->sound->samples, Sound(2000).samples);
    document->UndoStack().undo();
    EXPECT_EQ(document->RecordingOf(0)->sound->samples, Sound(1000).samples);
    document->UndoStack().undo();
    EXPECT_FALSE(document->RecordingOf(0));
    EXPECT_FALSE(document->Modified());
    document->UndoStack().redo();
    ASSERT_TRUE(document->Modified());
    EXPECT_EQ(document->Save(), "");
    EXPECT_EQ(folder.Read("data/sorteaa.wav"), WavFile(Sound(1000)));
    EXPECT_FALSE(folder.Exists("ersetzt"));
    // The saved quiz opens with it.
    document.reset();
    EXPECT_EQ(Open()->RecordingOf(0)->sound->samples, Sound(1000).samples);
}

// A recording that leaves (deleted, replaced, or its fruit replaced) goes to
// ersetzt/; one whose fruit is renamed moves with it; an undo brings a
// deleted one back even after the save moved its file.
TEST_F(DocumentRecordingTest, WhatLeavesIsSetAsideAndARenameTakesItAlong) {
    for (const char* name : {"sorteaa", "sorteab", "sorteac", "sorteae"})
        folder.Write(std::string("data/") + name + ".wav",
                     WavFile(Sound(static_cast<std::int16_t>(name[6] * 10))));
    auto document = Open();
    ASSERT_FALSE(document->RemoveRecording(0));
    ASSERT_FALSE(document->SetRecording(1, Sound(5)));
    ASSERT_FALSE(document->ReplaceFruit(2, "Quitte", 1, OneColourPhoto(Qt::yellow)));
    ASSERT_FALSE(document->SetName(4, "Mirabelle"));
    EXPECT_FALSE(document->RecordingOf(2));
    EXPECT_EQ(document->Save(), "");
    EXPECT_FALSE(folder.Exists("data/sorteaa.wav"));
    EXPECT_EQ(folder.Read("data/sorteab.wav"), WavFile(Sound(5)));
    EXPECT_FALSE(folder.Exists("data/quitte.wav"));
    EXPECT_EQ(folder.Read("data/mirabelle.wav"), WavFile(Sound('e' * 10)));
    std::map<std::string, std::string> replaced;
    for (const auto& [file, bytes] : FilesBelow(folder.Dir(), "ersetzt"))
        if (fs::path(file).extension() == ".wav")
            replaced[file] = bytes;
    EXPECT_EQ(replaced, (std::map<std::string, std::string>{
                            {"sorteaa.wav", WavFile(Sound('a' * 10))},
                            {"sorteab.wav", WavFile(Sound('b' * 10))},
                            {"sorteac.wav", WavFile(Sound('c' * 10))},
                        }));
    // Back to the start: every file as it was opened.
    while (document->UndoStack().canUndo())
        document->UndoStack().undo();
    EXPECT_EQ(document->Save(), "");
    for (const char* name : {"sorteaa", "sorteab", "sorteac", "sorteae"})
        EXPECT_EQ(folder.Read(std::string("data/") + name + ".wav"),
                  WavFile(Sound(static_cast<std::int16_t>(name[6] * 10))))
            << name;
}

// A file the document cannot use is the parent's to replace: another edit's
// save leaves it as it is, a new recording sets it aside.
TEST_F(DocumentRecordingTest, AnUnusableRecordingStaysUntilReplaced) {
    folder.Write("data/sorteaa.wav", "kaputt");
    folder.Write("data/sorteab.wav", "auch kaputt");
    auto document = Open();
    ASSERT_FALSE(document->SetOtherNames(0, "Mirabelle", ""));
    ASSERT_FALSE(document->SetRecording(1, Sound(7)));
    EXPECT_EQ(document->Save(), "");
    EXPECT_EQ(folder.Read("data/sorteaa.wav"), "kaputt");
    EXPECT_EQ(folder.Read("data/sorteab.wav"), WavFile(Sound(7)));
    EXPECT_EQ(folder.Read("ersetzt/sorteab.wav"), "auch kaputt");
}

// A file lying where a new fruit's recording would be is no recording the
// parent made for it: the quiz would play it, so the save sets it aside.
TEST_F(DocumentRecordingTest, AStrayFileWhereANewFruitsRecordingGoesIsSetAside) {
    folder.Write("data/quitte.wav", WavFile(Sound(9)));
    auto document = Open();
    ASSERT_FALSE(document->ReplaceFruit(3, "Quitte", 1, OneColourPhoto(Qt::yellow)));
    EXPECT_EQ(document->Save(), "");
    EXPECT_FALSE(folder.Exists("data/quitte.wav"));
    EXPECT_EQ(folder.Read("ersetzt/quitte.wav"), WavFile(Sound(9)));
}

// The quiz's limits hold for a recording made in the editor, too.
TEST_F(DocumentRecordingTest, ARecordingTheQuizWouldRefuseIsRefused) {
    auto document = Open();
    const struct {
        const char* what;
        sounds::Recording sound;
    } cases[] = {
        {"empty", Sound(1, 0)},
        {"11 s", Sound(1, 11 * 8000)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(document->SetRecording(0, c.sound)) << c.what;
        EXPECT_FALSE(document->RecordingOf(0)) << c.what;
    }
    EXPECT_EQ(document->UndoStack().count(), 0);
    EXPECT_TRUE(document->RemoveRecording(0));
}

// The computer voice fills in every fruit without a usable recording as one
// edit; a voice that fails changes nothing.
TEST_F(DocumentRecordingTest, TheComputerVoiceSpeaksTheMissingNamesInOneEdit) {
    folder.Write("data/sorteaa.wav", WavFile(Sound(1000)));
    folder.Write("data/sorteab.wav", "kaputt");
    auto document = Open();
    std::vector<std::string> spoken;
    const auto voice = [&](const std::string& name) {
        spoken.push_back(name);
        return Sound(static_cast<std::int16_t>(spoken.size()));
    };
    ASSERT_FALSE(document->SpeakMissingNames(voice));
    EXPECT_EQ(spoken.size(), 49u);
    EXPECT_EQ(spoken.front(), "Sorteab");
    EXPECT_EQ(document->RecordingOf(0)->sound->samples, Sound(1000).samples);
    EXPECT_EQ(document->RecordingOf(1)->sound->samples, Sound(1).samples);
    EXPECT_EQ(document->UndoStack().count(), 1);
    document->UndoStack().undo();
    EXPECT_FALSE(document->RecordingOf(2));
    EXPECT_EQ(document->RecordingOf(1)->problem.empty(), false);

    const auto mute = [](const std::string&) -> sounds::Recording {
        throw errors::Error(errors::Kind::NotFound, "Die Computerstimme fehlt.");
    };
    EXPECT_EQ(document->SpeakMissingNames(mute), "Die Computerstimme fehlt.");
    EXPECT_EQ(document->UndoStack().index(), 0);
}

} // namespace
