// A long random session in the main window: clicks on "Frage", on the eight
// pictures and beside them, and choices in the menu, with every dialog
// answered (OK, Abort, Escape or its close box), over three data sets. After
// every event the window must show what a child and a parent rely on.
//
// Reproducible: LUMIVORA_SESSION_SEED=<n> replays a session (the seed is
// printed at its start and in every failure); LUMIVORA_SESSION_EVENTS sets
// the number of events per data set (by default 3400, over 10000 in all; 1000
// in the sanitizer build).
#include "quiz/PicturePath.h"
#include "quiz/QuestionDrawing.h"
#include "quiz/QuizState.h"
#include "support/EntryLine.h"
#include "support/JpegWriter.h"
#include "support/ModalDialogProbe.h"
#include "support/TempWorkingDir.h"
#include "toolkit/Application.h"
#include "toolkit/MenuItem.h"
#include "toolkit/Picture.h"
#include "toolkit/Shape.h"
#include "toolkit/StringGrid.h"
#include "ui_TfLumivora.h"
#include "window/TfLumivora.h"
#include "window/WindowControls.h"

#include <QHash>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::uint32_t SessionSeed() {
    if (const QByteArray seed = qgetenv("LUMIVORA_SESSION_SEED"); !seed.isEmpty())
        return seed.toUInt();
    return std::random_device{}();
}

int SessionEvents() {
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("LUMIVORA_SESSION_EVENTS", &ok);
    return ok ? events : LUMIVORA_SESSION_DEFAULT_EVENTS;
}

// The window's generator, seeded by the session and deaf to the tick count
// that the window's creation seeds it with, so that a seed replays it all.
class SessionRandom : public RandomSource {
public:
    explicit SessionRandom(std::uint32_t seed) : random_(seed) {}
    void Seed(std::uint32_t) override {}
    int Below(int n) override { return random_.Below(n); }

private:
    TwisterRandom random_;
};

enum class Kind { Frage, Picture, Outside, New, Group, Help, About };

struct Event {
    Kind kind;
    int value = 0; // picture position, group, or the point beside the pictures

    std::string Describe() const {
        const char* names[] = {"Frage", "picture", "beside", "Neu", "group", "Hilfe", "Über"};
        return names[int(kind)] + (kind == Kind::Frage || kind == Kind::New || kind == Kind::Help ||
                                           kind == Kind::About
                                       ? std::string()
                                       : " " + std::to_string(value));
    }
};

// What the window shows and holds after an event.
struct Snapshot {
    int iGroupSel, iGroup, iFruitsMax, iQuestion, iCorrect, iImage;
    bool bQuestion;
    std::array<bool, FruitSlots> aDone;
    QString question, counter;
    bool counterShown;
    QStringList scores;
    std::array<bool, 4> barShown;
    std::array<QPoint, 4> barPlace;
    std::array<std::uint32_t, 4> barColour;
    bool frageEnabled;
    std::array<qint64, 8> pictures; // QImage::cacheKey: changes with every new picture
    std::array<bool, 3> groupChecked;

    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << "{question " << s.iQuestion << "/" << s.iFruitsMax << " of group " << s.iGroup
         << " (chosen " << s.iGroupSel << "), right " << s.iCorrect << ", open " << s.bQuestion
         << " at " << s.iImage << ", Frage " << (s.frageEnabled ? "enabled" : "disabled")
         << ", counter \"" << s.counter.toStdString() << "\" "
         << (s.counterShown ? "shown" : "hidden") << ", frame "
         << (s.barShown[0] ? "shown" : "hidden") << ", scores \""
         << s.scores.join(u'|').toStdString() << "\", question \"" << s.question.toStdString()
         << "\"}";
}

// One catalogue line, ended as a Windows editor ends it.
std::string CatalogueLine(const std::string& name, int pictures, int group,
                          const std::string& extras = "") {
    return EntryLine(name, pictures, group, extras) + "\r\n";
}

// The quiz size of each group, as the menu names them: Gruppe 1 (15) ...
constexpr std::array<int, 4> QuizSizes{0, 15, 30, 50};

// What a data set promises, written out from its catalogue by hand.
struct Expected {
    // One character per entry: the smallest group whose quiz asks the entry
    // (its own group, or 1 for group 0; every larger group's quiz too), '-'
    // for an entry that no quiz asks.
    std::string firstGroup;
    // Per entry, the names a question about it may use, in capitals.
    std::vector<std::vector<std::string>> askedAs;
    // {shown, asked}: the first looks like the second, so it never appears
    // among the second's pictures.
    std::set<std::pair<int, int>> lookAlike;
};

QColor PictureColour(int entry, int number) {
    return QColor::fromRgb(40 + entry * 4, 60 * number, 250 - entry * 4);
}

class RandomSession : public testing::Test {
protected:
    ~RandomSession() override { SetProcessEnd({}); }

    TempWorkingDir& dir() { return dir_; }

    // The bundled catalogue and pictures, exactly as they ship.
    void UseBundledData() {
        fs::create_directory_symlink(fs::path(LUMIVORA_SOURCE_DIR) / "data", dir_.Path() / "data");
    }

    // Writes a picture of its own colour for each of `pictures` of `entry`.
    void WritePictures(int entry, const std::string& stem, int pictures) {
        for (int number = 1; number <= pictures; ++number) {
            const QColor colour = PictureColour(entry, number);
            const std::string file = stem + (number > 1 ? std::to_string(number) : "") + ".jpg";
            dir_.Write("data/" + file, EncodeJpeg(200, 300, [colour](int, int) { return colour; }));
        }
    }

    // Plays `events` random events over the data in the working directory.
    // `picturesLoad`: every picture of the catalogue loads.
    void Play(const char* dataSet, const Expected& expected, bool picturesLoad) {
        ASSERT_EQ(expected.firstGroup.size(), std::size_t(FruitSlots));
        expected_ = expected;
        expected_.askedAs.resize(FruitSlots);
        picturesLoad_ = picturesLoad;
        const std::uint32_t seed = SessionSeed();
        std::cout << "[ session  ] " << dataSet << ": seed " << seed
                  << " (LUMIVORA_SESSION_SEED=" << seed << " replays it)" << std::endl;
        events_.seed(seed);
        SetProcessEnd([this] { ++processEnds_; });
        ModalDialogProbe probe([this](QMessageBox& box) { Answer(box); }, 0);
        probe_ = &probe;
        window_ = std::make_unique<TfLumivora>(std::make_unique<SessionRandom>(seed));
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(probe.seen().empty()) << "the catalogue reads without error";
        LearnPictures();
        ASSERT_FALSE(HasFailure());
        started_ = true; // the window's creation opened a quiz over group 1
        groupSel_ = group_ = 1;
        size_ = QuizSizes[1];
        last_ = Take();

        const int events = SessionEvents();
        for (int n = 0; n < events; ++n) {
            const Event event = Next();
            Step(event);
            if (HasFailure()) {
                ADD_FAILURE() << dataSet << ": seed " << seed << ", event " << n << " ("
                              << event.Describe() << ")";
                return;
            }
        }
        std::cout << "[ session  ] " << events << " events: " << asked_ << " questions, "
                  << answers_ << " answers, " << quizEnds_ << " ends of a quiz, " << failures_
                  << " failed pictures, " << pastSize_ << " questions past the quiz size, "
                  << aborts_ << " aborts" << std::endl;
        EXPECT_EQ(processEnds_, aborts_) << "Abort ends the process, nothing else does";
        // A long session reaches what it is meant to check; a short one, such
        // as valgrind's, may not.
        if (events >= 1000) {
            EXPECT_GT(quizEnds_, 0);
            EXPECT_GT(answers_, 0);
            if (!picturesLoad) {
                EXPECT_GT(aborts_, 0);
            }
        }
    }

private:
    Ui::TfLumivora& ui() { return window_->Controls(); }
    const QuizState& state() { return window_->State(); }
    std::array<Picture*, 8> Pictures() { return PictureControls(ui()); }
    const TFruits& fruits() { return state().aFruits; }

    static std::size_t HashOf(const QImage& image) {
        return qHashBits(image.constBits(), std::size_t(image.sizeInBytes()), image.width());
    }

    // Loads every picture of every entry once into a picture control of its
    // own, so that a picture shown later tells which entry it belongs to.
    void LearnPictures() {
        Picture probe;
        for (int entry = 0; entry < FruitSlots; ++entry) {
            const TFruit& fruit = fruits()[entry];
            if (fruit.Name.empty())
                continue;
            for (int number = 1; number <= std::max(1, fruit.Pictures); ++number) {
                const std::string path = PicturePath(WorkingDirectory(), fruit.Name, number);
                try {
                    probe.LoadFromFile(path);
                } catch (const std::exception&) {
                    continue; // a failing picture is never shown
                }
                const auto [known, added] = entryOf_.emplace(HashOf(probe.image()), entry);
                EXPECT_TRUE(added || known->second == entry)
                    << path << " looks exactly like a picture of entry " << known->second;
            }
        }
    }

    // Answers a dialog as a user might; Abort only where there is one.
    void Answer(QMessageBox& box) {
        const bool error = box.icon() == QMessageBox::Critical;
        switch (std::uniform_int_distribution<>(0, error ? 5 : 2)(events_)) {
        case 0:
            ModalDialogProbe::PressEscape()(box);
            break;
        case 1:
            ModalDialogProbe::CloseBox()(box);
            break;
        case 2:
        case 3:
            ModalDialogProbe::Press(QStringLiteral("&OK"))(box);
            break;
        default:
            ++aborts_;
            ModalDialogProbe::Press(QStringLiteral("Abort"))(box);
        }
    }

    // Mostly what a child would do next, now and then anything at all.
    Event Next() {
        const Snapshot& now = *last_;
        if (std::bernoulli_distribution(0.75)(events_)) {
            if (now.bQuestion) {
                const bool right = std::bernoulli_distribution(0.4)(events_);
                return {Kind::Picture, right ? now.iImage : Below(8)};
            }
            return {now.frageEnabled ? Kind::Frage : Kind::New};
        }
        // Frage, picture, beside, Neu, group, Hilfe, Über
        std::discrete_distribution<> kinds({6, 6, 4, 1, 3, 1, 1});
        const Kind kind = Kind(kinds(events_));
        switch (kind) {
        case Kind::Picture:
            return {kind, Below(8)};
        case Kind::Outside:
            return {kind, Below(1 << 20)};
        case Kind::Group:
            return {kind, 1 + Below(3)};
        default:
            return {kind};
        }
    }

    int Below(int n) { return std::uniform_int_distribution<>(0, n - 1)(events_); }

    void Perform(const Event& event) {
        switch (event.kind) {
        case Kind::Frage:
            QTest::mouseClick(ui().btStart, Qt::LeftButton);
            break;
        case Kind::Picture:
            QTest::mouseClick(Pictures()[event.value], Qt::LeftButton);
            break;
        case Kind::Outside:
            ClickBeside(event.value);
            break;
        // The menu's own way: the item is triggered, as a choice in the menu does.
        case Kind::New:
            ui().mQuizNew->trigger();
            break;
        case Kind::Group:
            (event.value == 1   ? ui().mOptionsFruits1
             : event.value == 2 ? ui().mOptionsFruits2
                                : ui().mOptionsFruits3)
                ->trigger();
            break;
        case Kind::Help:
            ui().mHelpHelp->trigger();
            break;
        case Kind::About:
            ui().mHelpAbout->trigger();
            break;
        }
    }

    // A click somewhere in the window that is neither a picture nor "Frage".
    void ClickBeside(int value) {
        QWidget* client = window_->centralWidget();
        std::mt19937 place(value);
        for (;;) {
            const QPoint point(int(place() % client->width()), int(place() % client->height()));
            const auto hits = [&](QWidget* widget) { return widget->geometry().contains(point); };
            const auto pictures = Pictures();
            if (hits(ui().btStart) || std::any_of(pictures.begin(), pictures.end(), hits))
                continue;
            QWidget* target = client->childAt(point);
            if (target == nullptr)
                target = client;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(client, point));
            return;
        }
    }

    Snapshot Take() {
        const QuizState& s = state();
        Snapshot shot{s.iGroupSel,
                      s.iGroup,
                      s.iFruitsMax,
                      s.iQuestion,
                      s.iCorrect,
                      s.iImage,
                      s.bQuestion,
                      s.aDone,
                      ui().laFruit->text(),
                      ui().laFruits->text(),
                      ui().laFruits->isVisible(),
                      {},
                      {},
                      {},
                      {},
                      ui().btStart->isEnabled(),
                      {},
                      {MenuItemChecked(*ui().mOptionsFruits1),
                       MenuItemChecked(*ui().mOptionsFruits2),
                       MenuItemChecked(*ui().mOptionsFruits3)}};
        for (int row = 0; row < 4; ++row)
            shot.scores << ui().sgEval->Cell(1, row);
        const auto bars = FrameBarControls(ui());
        for (int bar = 0; bar < 4; ++bar) {
            shot.barShown[bar] = bars[bar]->isVisible();
            shot.barPlace[bar] = bars[bar]->pos();
            shot.barColour[bar] = bars[bar]->BrushColorValue();
        }
        const auto pictures = Pictures();
        for (int p = 0; p < 8; ++p)
            shot.pictures[p] = pictures[p]->image().cacheKey();
        return shot;
    }

    void Step(const Event& event) {
        const Snapshot before = *last_;
        const std::size_t seenBefore = probe_->seen().size();
        Perform(event);
        const Snapshot after = Take();
        last_ = after;
        const std::vector<SeenDialog> dialogs(probe_->seen().begin() + seenBefore,
                                              probe_->seen().end());
        switch (event.kind) {
        case Kind::Frage:
            CheckFrage(before, after, dialogs);
            break;
        case Kind::Picture:
            CheckAnswer(event.value, before, after, dialogs);
            break;
        case Kind::Outside:
            EXPECT_EQ(after, before) << "a click beside the pictures changes nothing";
            EXPECT_TRUE(dialogs.empty());
            break;
        case Kind::New:
            CheckNewQuiz(after, dialogs);
            break;
        case Kind::Group:
            CheckGroupChoice(event.value, before, after, dialogs);
            break;
        case Kind::Help:
        case Kind::About:
            EXPECT_EQ(after, before) << "help and about leave the quiz as it was";
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].title, event.kind == Kind::Help
                                            ? QStringLiteral("\"Lumivora\" Hilfe")
                                            : QStringLiteral("Über \"Lumivora\""));
            break;
        }
        CheckAlways(after);
    }

    // Whether the running quiz's group asks the entry.
    bool TakesPart(int entry) const {
        const char first = expected_.firstGroup[std::size_t(entry)];
        return first != '-' && first - '0' <= group_;
    }

    int EligibleCount() const {
        int count = 0;
        for (int entry = 0; entry < FruitSlots; ++entry)
            count += TakesPart(entry);
        return count;
    }

    bool LooksLike(int shown, int asked) const {
        return expected_.lookAlike.count({shown, asked}) > 0;
    }

    static bool IsEndMessage(const SeenDialog& dialog) {
        return dialog.title == QStringLiteral("Lumivora") &&
               dialog.text ==
                   QStringLiteral("Alle Früchte dieser Gruppe wurden gezeigt. Ende des Quizes.") &&
               dialog.icon == QMessageBox::Information;
    }

    void CheckFrage(const Snapshot& before, const Snapshot& after,
                    const std::vector<SeenDialog>& dialogs) {
        if (!before.frageEnabled) {
            EXPECT_EQ(after, before) << "a disabled \"Frage\" does nothing";
            EXPECT_TRUE(dialogs.empty());
            return;
        }
        if (questions_ == EligibleCount()) {
            // Every fruit of the group was asked, the last one's picture failed:
            // the quiz ends here.
            EXPECT_TRUE(!picturesLoad_ || EligibleCount() < size_)
                << "with every picture loading and fruits enough, the last answer ends the quiz";
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_TRUE(IsEndMessage(dialogs[0]));
            Snapshot expected = before;
            expected.frageEnabled = false;
            EXPECT_EQ(after, expected);
            over_ = true;
            ++quizEnds_;
            return;
        }
        ++questions_;
        ++asked_;
        pastSize_ += questions_ > size_;
        frameAt_.reset();
        int asked = -1;
        for (int slot = 0; slot < FruitSlots; ++slot) {
            if (after.aDone[slot] == before.aDone[slot])
                continue;
            EXPECT_EQ(asked, -1) << "one fruit a question";
            EXPECT_FALSE(before.aDone[slot]);
            asked = slot;
        }
        ASSERT_NE(asked, -1) << "the question asks a fruit not asked before in this quiz";
        EXPECT_TRUE(TakesPart(asked)) << "entry " << asked << " in group " << group_;
        const auto& names = expected_.askedAs[std::size_t(asked)];
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const std::string& name) {
                                    return after.question ==
                                           QString::fromStdString(
                                               "Welches dieser Bilder zeigt die Frucht " + name +
                                               "?");
                                }))
            << after.question.toStdString() << " asks for entry " << asked;
        if (!dialogs.empty()) {
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].icon, QMessageBox::Critical) << dialogs[0].text.toStdString();
            EXPECT_FALSE(picturesLoad_) << dialogs[0].text.toStdString();
            ++failures_;
            return; // the question stays closed; "Frage" asks the next one
        }
        open_ = true;
        CheckPictures(after, asked);
    }

    // Eight places: the asked fruit at iImage, the others distinct entries
    // of the quiz's group that do not look like it. A place stays empty only
    // when the catalogue has too few such entries.
    void CheckPictures(const Snapshot& after, int asked) {
        int offerable = 0;
        for (int slot = 0; slot < FruitSlots; ++slot)
            offerable += slot != asked && TakesPart(slot) && !LooksLike(slot, asked);
        std::vector<int> shown;
        for (int p = 0; p < 8; ++p) {
            const QImage& image = Pictures()[p]->image();
            if (image.isNull()) {
                EXPECT_LT(offerable, 8) << "place " << p << " is empty";
                EXPECT_NE(p, after.iImage);
                continue;
            }
            const auto known = entryOf_.find(HashOf(image));
            ASSERT_NE(known, entryOf_.end()) << "place " << p << " shows no picture of the quiz";
            const int entry = known->second;
            if (p == after.iImage) {
                EXPECT_EQ(entry, asked) << "the asked fruit at its place";
                continue;
            }
            EXPECT_NE(entry, asked) << "place " << p;
            EXPECT_TRUE(TakesPart(entry)) << "entry " << entry << " is not in group " << group_;
            EXPECT_FALSE(LooksLike(entry, asked)) << entry << " looks like " << asked;
            EXPECT_EQ(std::count(shown.begin(), shown.end(), entry), 0) << entry << " twice";
            shown.push_back(entry);
        }
        EXPECT_GE(int(shown.size()), std::min(offerable, 8) - 1);
    }

    void CheckAnswer(int clicked, const Snapshot& before, const Snapshot& after,
                     const std::vector<SeenDialog>& dialogs) {
        if (!before.bQuestion) {
            EXPECT_EQ(after, before) << "a click without an open question does nothing";
            EXPECT_TRUE(dialogs.empty());
            return;
        }
        const bool right = clicked == before.iImage;
        ++answers_;
        right_ += right;
        open_ = false;
        frameAt_ = clicked;
        frameRight_ = right;
        scored_ = {questions_, right_};
        EXPECT_EQ(after.pictures, before.pictures);
        if (questions_ >= size_) {
            ASSERT_EQ(dialogs.size(), 1u) << "the answer to the last question ends the quiz";
            EXPECT_TRUE(IsEndMessage(dialogs[0]));
            over_ = true;
            ++quizEnds_;
        } else {
            EXPECT_TRUE(dialogs.empty());
        }
    }

    void CheckNewQuiz(const Snapshot& after, const std::vector<SeenDialog>& dialogs) {
        EXPECT_TRUE(dialogs.empty());
        group_ = groupSel_;
        size_ = QuizSizes[std::size_t(group_)];
        started_ = true;
        open_ = over_ = false;
        questions_ = right_ = 0;
        frameAt_.reset();
        scored_.reset();
        EXPECT_EQ(after.question, QStringLiteral("Welches dieser Bilder zeigt ...?"));
        for (Picture* picture : Pictures())
            EXPECT_TRUE(picture->image().isNull());
    }

    void CheckGroupChoice(int group, const Snapshot& before, const Snapshot& after,
                          const std::vector<SeenDialog>& dialogs) {
        EXPECT_TRUE(dialogs.empty());
        groupSel_ = group;
        Snapshot expected = before;
        expected.iGroupSel = group;
        expected.groupChecked = {group == 1, group == 2, group == 3};
        EXPECT_EQ(after, expected) << "the running quiz goes on unchanged";
    }

    static QString Padded(int value) { return QStringLiteral("%1").arg(value, 5); }

    // What holds after every event, whatever it was.
    void CheckAlways(const Snapshot& now) {
        EXPECT_EQ(now.iGroupSel, groupSel_);
        EXPECT_EQ(now.groupChecked, (std::array{groupSel_ == 1, groupSel_ == 2, groupSel_ == 3}));
        EXPECT_EQ(now.iGroup, group_);
        EXPECT_EQ(now.iFruitsMax, size_);
        EXPECT_EQ(now.iQuestion, questions_);
        EXPECT_EQ(now.iCorrect, right_);
        EXPECT_EQ(now.bQuestion, open_);
        EXPECT_EQ(now.frageEnabled, started_ && !open_ && !over_)
            << "\"Frage\" is usable exactly when a question may be asked";
        // Every question asked another fruit of the group, none twice.
        EXPECT_EQ(std::count(now.aDone.begin(), now.aDone.end(), true), questions_);
        EXPECT_LE(questions_, EligibleCount());
        if (picturesLoad_) {
            EXPECT_LE(questions_, size_) << "never more questions than the quiz has";
        }

        EXPECT_EQ(now.counterShown, questions_ > 0);
        if (questions_ > 0) {
            EXPECT_EQ(now.counter, QStringLiteral("Frucht %1/%2").arg(questions_).arg(size_));
        }

        for (int bar = 0; bar < 4; ++bar)
            EXPECT_EQ(now.barShown[bar], frameAt_.has_value()) << "frame bar " << bar;
        if (frameAt_) {
            const QRect picture = Pictures()[*frameAt_]->geometry();
            const std::array<QPoint, 4> places = {
                picture.topLeft(), picture.topLeft() + QPoint(0, picture.height() - 5),
                picture.topLeft(), picture.topLeft() + QPoint(picture.width() - 5, 0)};
            EXPECT_EQ(now.barPlace, places) << "the frame lies around the clicked picture";
            const std::uint32_t colour = frameRight_ ? 65280u : 255u;
            EXPECT_EQ(now.barColour, (std::array{colour, colour, colour, colour}));
        }

        // The score column counts what was answered; the counts add up.
        if (scored_) {
            const auto [questions, right] = *scored_;
            // The share of right answers in whole percent: the double quotient
            // times 100, a half to the even number (1 of 8 is 12 %); dividing
            // first, 23 of 40 is 57 %, not 58 %.
            const int rating = int(std::nearbyint(double(right) / questions * 100.0));
            EXPECT_EQ(now.scores,
                      (QStringList{Padded(questions), Padded(right), Padded(questions - right),
                                   QStringLiteral("%1%").arg(rating, 4)}));
        } else {
            EXPECT_EQ(now.scores, QStringList({"", "", "", ""}));
        }
    }

    TempWorkingDir dir_;
    std::unique_ptr<TfLumivora> window_;
    ModalDialogProbe* probe_ = nullptr;
    std::mt19937 events_;
    std::map<std::size_t, int> entryOf_; // picture contents -> entry
    std::optional<Snapshot> last_;
    Expected expected_;
    bool picturesLoad_ = true;

    // What the window must show, followed event by event.
    bool started_ = false, open_ = false, over_ = false;
    int groupSel_ = 0, group_ = 0, size_ = 0;
    int questions_ = 0, right_ = 0;
    std::optional<int> frameAt_;
    bool frameRight_ = false;
    std::optional<std::pair<int, int>> scored_; // questions, right answers

    // What the session went through.
    int asked_ = 0, answers_ = 0, quizEnds_ = 0, failures_ = 0, pastSize_ = 0, aborts_ = 0;
    int processEnds_ = 0;
};

TEST_F(RandomSession, OverTheBundledData) {
    UseBundledData();
    Expected expected{"11111111111111122222222222222233333333333333333333",
                      {{"APFEL", "ÄPFEL"},
                       {"BIRNE", "BIRNEN"},
                       {"BANANE", "BANANEN"},
                       {"ERDBEERE", "ERDBEEREN"},
                       {"KIRSCHE", "KIRSCHEN"},
                       {"ORANGE"},
                       {"ZITRONE", "ZITRONEN"},
                       {"WEINTRAUBE", "TRAUBEN", "WEINTRAUBEN"},
                       {"PFLAUME", "ZWETSCHGE", "ZWETSCHKE"},
                       {"PFIRSICH"},
                       {"WASSERMELONE"},
                       {"HIMBEERE", "HIMBEEREN"},
                       {"HEIDELBEERE", "BLAUBEERE", "HEIDELBEEREN"},
                       {"ANANAS"},
                       {"KIWI", "KIWIS"},
                       {"MANDARINE"},
                       {"APRIKOSE"},
                       {"LIMETTE"},
                       {"BROMBEERE"},
                       {"MELONE", "HONIGMELONE", "ZUCKERMELONE"},
                       {"MANGO", "MANGOS"},
                       {"KOKOSNUSS", "KOKOS"},
                       {"GRAPEFRUIT", "PAMPELMUSE"},
                       {"AVOCADO", "AVOCADOS"},
                       {"JOHANNISBEERE", "RIBISEL", "JOHANNISBEEREN"},
                       {"STACHELBEERE", "STACHELBEEREN"},
                       {"FEIGE", "FEIGEN"},
                       {"GRANATAPFEL", "GRANATÄPFEL"},
                       {"TOMATE", "PARADEISER", "TOMATEN"},
                       {"KÜRBIS", "KÜRBISSE"},
                       {"NEKTARINE"},
                       {"QUITTE"},
                       {"MIRABELLE"},
                       {"PAPAYA"},
                       {"OLIVE", "OLIVEN"},
                       {"KAKAOFRUCHT", "KAKAO"},
                       {"STERNFRUCHT", "KARAMBOLE"},
                       {"LITSCHI", "LYCHEE"},
                       {"DATTEL", "DATTELN"},
                       {"PHYSALIS", "ANDENBEERE"},
                       {"KAKI"},
                       {"DRACHENFRUCHT", "PITAYA"},
                       {"MARACUJA", "PASSIONSFRUCHT"},
                       {"WALNUSS", "WALNÜSSE"},
                       {"KASTANIE", "MARONE", "ESSKASTANIE"},
                       {"ERDNUSS", "ERDNÜSSE"},
                       {"PAPRIKA", "PAPRIKASCHOTE"},
                       {"GURKE", "GURKEN"},
                       {"AUBERGINE", "MELANZANI"},
                       {"MAIS", "MAISKOLBEN"}},
                      // Orange and Mandarine, Pfirsich and Nektarine both ways; Aprikose
                      // like Pfirsich, Limette like Zitrone, Brombeere like Himbeere, Quitte
                      // like Birne, Mirabelle like Pflaume, Kaki like Tomate.
                      {{5, 15},
                       {15, 5},
                       {9, 30},
                       {30, 9},
                       {16, 9},
                       {17, 6},
                       {18, 11},
                       {31, 1},
                       {32, 8},
                       {40, 28}}};
    Play("bundled data", expected, true);
}

// Nine fruits in a quiz of 15 and more: too few to ask, and too few to fill
// eight places beside the asked one, the more so as two look like Apfel.
TEST_F(RandomSession, OverACatalogueThatBreaksBothDataLimits) {
    std::string catalogue;
    const std::pair<const char*, int> fruits[] = {
        {"Apfel", 1},  {"Birne", 1},   {"Banane", 1}, {"Kiwi", 1},       {"Pflaume", 1},
        {"Traube", 1}, {"Walnuss", 0}, {"Quitte", 2}, {"Sternfrucht", 3}};
    int entry = 0;
    for (const auto& [name, group] : fruits) {
        catalogue += CatalogueLine(name, 1, group, entry == 1 ? "Birnen,Williams" : "");
        WritePictures(entry++, QString::fromUtf8(name).toLower().toStdString(), 1);
    }
    catalogue += CatalogueLine("Boskop", 1, 2, "*Apfel");
    catalogue += CatalogueLine("Holzapfel", 1, 3, "*Apfel");
    WritePictures(entry++, "boskop", 1);
    WritePictures(entry++, "holzapfel", 1);
    // The rest of the table is in no quiz at all.
    for (; entry < FruitSlots; ++entry)
        catalogue += CatalogueLine("Reserve" + std::to_string(entry), 1, 4 + entry % 6);
    dir().Write("data/obst.txt", catalogue);
    // Walnuss (group 0) is in every quiz; the reserves in none.
    const Expected expected{"1111111"
                            "23"
                            "23" +
                                std::string(39, '-'),
                            {{"APFEL"},
                             {"BIRNE", "BIRNEN", "WILLIAMS"},
                             {"BANANE"},
                             {"KIWI"},
                             {"PFLAUME"},
                             {"TRAUBE"},
                             {"WALNUSS"},
                             {"QUITTE"},
                             {"STERNFRUCHT"},
                             {"BOSKOP"},
                             {"HOLZAPFEL"}},
                            {{9, 0}, {10, 0}}};
    Play("catalogue breaking both limits", expected, true);
}

// Seventeen fruits of group 1 for a quiz of 15, so that failed questions can
// push the count past the size. One picture is missing, one is no JPEG, and
// two fruits lack their second picture.
TEST_F(RandomSession, OverPicturesThatPartlyFail) {
    std::string catalogue;
    Expected expected;
    expected.lookAlike = {{20, 0}, {31, 0}};
    for (int entry = 0; entry < FruitSlots; ++entry) {
        // A letter after the number keeps "obst1" + picture 2 apart from "obst12".
        const std::string name = entry == 5 ? "Süßkirsche" : "Obst" + std::to_string(entry) + "x";
        const std::string stem = entry == 5 ? "süßkirsche" : "obst" + std::to_string(entry) + "x";
        const int group = entry < 17 ? 1 : entry < 30 ? 2 : 3;
        expected.firstGroup += char('0' + group);
        expected.askedAs.push_back(
            {entry == 5 ? "SÜSSKIRSCHE" : "OBST" + std::to_string(entry) + "X"});
        const int pictures = 1 + entry % 2;
        const std::string extras = entry == 20 || entry == 31 ? "*Obst0x" : "";
        catalogue += CatalogueLine(name, pictures, group, extras);
        if (entry == 23)
            continue; // missing
        if (entry == 41) {
            dir().Write("data/" + stem + ".jpg", "no picture, only text");
            continue;
        }
        WritePictures(entry, stem, entry == 3 || entry == 33 ? 1 : pictures);
    }
    dir().Write("data/obst.txt", catalogue);
    Play("partly failing pictures", expected, false);
}

} // namespace
