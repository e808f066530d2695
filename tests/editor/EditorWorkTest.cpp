// The editor window's work off its thread and its calls that may fail: a
// photo import and the problem check belong to the quiz they were started
// for, and a failure in a worker, a start menu call or a save becomes a
// German message while the window lives on. Workers are held at a gate, so
// "while it runs" needs no timing.
#include "support/ScopedEnv.h"
#include "QuizFolder.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/PhotoImporter.h"
#include "editor/window/ProblemCheck.h"
#include "errors/Error.h"
#include "quizfolder/MenuEntry.h"
#include "support/JpegWriter.h"
#include "support/ModalDialogProbe.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFutureWatcher>
#include <QListWidget>
#include <QStatusBar>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <new>
#include <stdexcept>

using editor::EditorWindow;

// Named: the unity build puts the editor's window tests into one file.
namespace editor_work_test {

// Holds a worker until the test opens it; open at the latest when the test
// ends, so no worker waits for ever.
class Gate {
public:
    ~Gate() { Open(); }
    // On the worker: says it is here and waits.
    void Enter() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        opened_.wait(lock, [this] { return open_; });
    }
    bool Entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool entered_ = false;
    bool open_ = false;
};

// Every modal dialog while alive: a message box is recorded by its text and
// closed; any other dialog (the photo's preview) is recorded and accepted.
class DialogWatch : public QObject {
public:
    DialogWatch() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                messages << box->text();
                box->done(0);
            } else {
                ++previews;
                dialog->accept();
            }
        });
        timer_.start(10);
    }
    QStringList messages;
    int previews = 0;

private:
    QTimer timer_;
};

class EditorWorkTest : public testing::Test {
protected:
    void SetUp() override {
        // A worker held at a gate must leave threads for the others.
        QThreadPool::globalInstance()->setMaxThreadCount(
            std::max(4, QThreadPool::globalInstance()->maxThreadCount()));
        first.lines[7] = EntryLine("Sorteah", 2, 1); // its second picture is missing
        first.WriteCatalogue();
        first.Write("foto.jpg", EncodeJpeg(640, 480, [](int, int) { return QColor(Qt::red); }));
        window.show();
        Open(first);
    }

    void Open(const QuizFolder& folder) {
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
        ASSERT_TRUE(WaitFor([&] { return window.Document()->KnownProblems().has_value(); }));
    }
    QString Photo() const { return QString::fromStdString(first.Dir() + "/foto.jpg"); }
    void ImportInto(int slot) {
        window.ImportPhoto(Photo(), [this, slot](const QImage& picture) {
            return window.Document()->AddPicture(slot, picture);
        });
    }
    // Until every worker the window started, cancelled ones too, has ended
    // and been handled.
    bool WorkersDone() {
        return WaitFor([&] {
            return window.Importer().findChildren<QFutureWatcherBase*>().isEmpty() &&
                   window.Checker().findChildren<QFutureWatcherBase*>().isEmpty();
        });
    }
    QStringList Problems() const {
        QStringList shown;
        auto* list = window.findChild<QListWidget*>(QStringLiteral("problemList"));
        for (int i = 0; list && i < list->count(); ++i)
            shown << list->item(i)->text();
        return shown;
    }

    QuizFolder first;
    QuizFolder second;
    EditorWindow window;
};

// A photo read for the first quiz while the parent leaves it never lands
// anywhere: no preview, nothing in the quiz opened next, and the next import
// need not wait for it.
TEST_F(EditorWorkTest, APhotoBeingReadIsDroppedWhenTheParentLeavesItsQuiz) {
    const struct {
        const char* leave;
        std::function<void()> how;
    } cases[] = {
        {"another quiz opened", [this] { Open(second); }},
        {"the start page", [this] { window.ShowStart(); }},
        {"the window closed", [this] { EXPECT_TRUE(window.close()); }},
    };
    for (const auto& leaving : cases) {
        SCOPED_TRACE(leaving.leave);
        Open(first);
        window.show();
        Gate gate;
        std::atomic<int> reads = 0;
        window.Importer().SetReader([&](const std::string& path) {
            if (reads++ == 0)
                gate.Enter();
            return editor::ImportPhoto(path);
        });
        DialogWatch dialogs;
        window.SelectSlot(4);
        ImportInto(4);
        ASSERT_TRUE(WaitFor([&] { return gate.Entered(); }));
        leaving.how();
        EXPECT_FALSE(window.Importing());
        if (window.Document()) {
            // The new quiz takes a photo at once, while the old read still runs.
            window.SelectSlot(5);
            ImportInto(5);
            ASSERT_TRUE(WaitFor([&] { return window.Document()->Pictures(5).size() == 2; }));
        }
        gate.Open();
        ASSERT_TRUE(WorkersDone());
        EXPECT_EQ(dialogs.previews, window.Document() ? 1 : 0);
        EXPECT_EQ(dialogs.messages, QStringList());
        if (window.Document()) {
            EXPECT_EQ(window.Document()->Folder(), second.Dir());
            EXPECT_EQ(window.Document()->Pictures(4).size(), 1u);
            window.Document()->UndoStack().setClean(); // nothing to ask when the next case opens
        }
        window.Importer().SetReader(&editor::ImportPhoto);
    }
}

// A check of the first quiz that is still running when the second opens is
// dropped: the second is checked at once, and the first's problems never show.
TEST_F(EditorWorkTest, ACheckStillRunningIsDroppedWhenAnotherQuizOpens) {
    Gate gate;
    std::atomic<int> checks = 0;
    window.Checker().SetHook([&] {
        if (checks++ == 0)
            gate.Enter();
    });
    ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(first.Dir())));
    ASSERT_TRUE(WaitFor([&] { return gate.Entered(); }));
    Open(second); // while the first's check is held
    EXPECT_EQ(Problems().filter("Sorteah"), QStringList());
    gate.Open();
    ASSERT_TRUE(WorkersDone());
    EXPECT_EQ(window.Document()->Folder(), second.Dir());
    EXPECT_EQ(Problems(), QStringList("Keine Probleme – das Quiz läuft."));
}

TEST_F(EditorWorkTest, AWorkerThatFailsGivesAGermanMessageAndTheWindowGoesOn) {
    const struct {
        const char* failure;
        std::function<void()> raise;
        QString photoMessage;
        QString checkProblem;
    } cases[] = {
        {"runtime_error", [] { throw std::runtime_error("directory iterator failed"); },
         "Das Foto ließ sich nicht lesen: ein unerwarteter Fehler.",
         "Fehler – Die Prüfung des Quiz brach mit einem unerwarteten Fehler ab. Das "
         "Quiz wird nach der nächsten Änderung wieder geprüft."},
        {"bad_alloc", [] { throw std::bad_alloc(); },
         "Für dieses Foto reicht der Speicher nicht. Bitte ein kleineres wählen.",
         "Fehler – Für die Prüfung des Quiz reichte der Speicher nicht. Speichern geht "
         "trotzdem; das Quiz wird nach der nächsten Änderung wieder geprüft."},
    };
    for (const auto& failing : cases) {
        SCOPED_TRACE(failing.failure);
        DialogWatch dialogs;
        window.Importer().SetReader([&](const std::string&) -> editor::ImportedPhoto {
            failing.raise();
            return {};
        });
        ImportInto(4);
        ASSERT_TRUE(WaitFor([&] { return !dialogs.messages.isEmpty(); }));
        EXPECT_EQ(dialogs.messages.join("\n").toStdString(), failing.photoMessage.toStdString());
        EXPECT_FALSE(window.Importing());
        EXPECT_EQ(window.Document()->Pictures(4).size(), 1u);

        window.Checker().SetHook(failing.raise);
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(first.Dir())));
        ASSERT_TRUE(WaitFor([&] { return window.Document()->KnownProblems().has_value(); }));
        EXPECT_EQ(Problems().join("\n").toStdString(), failing.checkProblem.toStdString());
        window.Checker().SetHook({});
        window.Importer().SetReader(&editor::ImportPhoto);
        EXPECT_EQ(dialogs.messages.size(), 1);
    }
}

// Each call on the start menu, failing in each way, is told in German: while
// the window shows the quiz (in the status bar), and when the parent switches
// the entry (in a message); the window goes on.
TEST_F(EditorWorkTest, AFailingStartMenuCallIsToldInGermanAndTheWindowGoesOn) {
    TempDir data;
    ScopedEnv dataHome("XDG_DATA_HOME", data.path().string());
    auto* entry = window.findChild<QAction*>(QStringLiteral("actionMenuEntry"));
    ASSERT_NE(entry, nullptr);
    const struct {
        const char* failure;
        std::function<void()> raise;
        QString ending; // of the message, after what could not be done
    } failures[] = {
        {"runtime_error", [] { throw std::runtime_error("boom"); }, ": ein unerwarteter Fehler."},
        {"bad_alloc", [] { throw std::bad_alloc(); }, ": dafür reicht der Arbeitsspeicher nicht."},
        {"errors::Error",
         [] { throw errors::Error(errors::Kind::NotWritten, "Der Ordner ist voll."); }, ""},
    };
    const QString changing = "Der Eintrag im Startmenü ließ sich nicht ändern";
    for (const auto& failing : failures) {
        SCOPED_TRACE(failing.failure);
        const auto expected = [&](const QString& what) {
            return failing.ending.isEmpty() ? QString("Der Ordner ist voll.")
                                            : what + failing.ending;
        };
        editor::MenuEntrySwitch::Calls& calls = window.MenuEntryCalls();
        const editor::MenuEntrySwitch::Calls real = calls;
        const auto fail = [&] { failing.raise(); };
        DialogWatch dialogs;

        // Looking for the entry, as every refresh does, and switching it.
        calls.path = [&](const std::filesystem::path&) -> std::filesystem::path {
            fail();
            return {};
        };
        window.SelectSlot(3);
        EXPECT_EQ(window.statusBar()->currentMessage(),
                  expected("Der Eintrag im Startmenü lässt sich nicht finden"));
        EXPECT_FALSE(entry->isChecked());
        entry->trigger();
        calls = real;
        // Writing it, when there is none.
        calls.write = [&](const std::filesystem::path&,
                          const std::string&) -> std::filesystem::path {
            fail();
            return {};
        };
        entry->trigger();
        EXPECT_FALSE(entry->isChecked());
        calls = real;
        // Reading its title and removing it, when it is there.
        quizfolder::WriteMenuEntry(first.Dir(), "Mein Quiz");
        window.SelectSlot(4);
        ASSERT_TRUE(entry->isChecked());
        calls.title = [&](const std::filesystem::path&) -> std::optional<std::string> {
            fail();
            return {};
        };
        entry->trigger();
        calls = real;
        calls.remove = [&](const std::filesystem::path&) {
            fail();
            return false;
        };
        entry->trigger();
        EXPECT_TRUE(entry->isChecked());
        calls = real;
        EXPECT_EQ(dialogs.messages, QStringList(4, expected(changing)));
        quizfolder::RemoveMenuEntry(first.Dir());
        ASSERT_NE(window.Document(), nullptr);
    }
}

TEST_F(EditorWorkTest, AFailingSaveIsToldInGermanAndTheChangesStay) {
    const struct {
        const char* failure;
        std::function<void()> raise;
        QString message;
    } cases[] = {
        {"runtime_error", [] { throw std::runtime_error("boom"); },
         "Das Quiz ließ sich nicht speichern; die Änderungen sind noch im Editor: ein "
         "unerwarteter Fehler."},
        {"bad_alloc", [] { throw std::bad_alloc(); },
         "Das Quiz ließ sich nicht speichern; die Änderungen sind noch im Editor: dafür reicht "
         "der Arbeitsspeicher nicht."},
    };
    ASSERT_FALSE(window.Document()->SetName(2, "Quitte"));
    for (const auto& failing : cases) {
        SCOPED_TRACE(failing.failure);
        DialogWatch dialogs;
        window.SaveSettings().hook = [&](editor::SaveStep) { failing.raise(); };
        window.findChild<QAction*>(QStringLiteral("actionSave"))->trigger();
        EXPECT_EQ(dialogs.messages, QStringList(failing.message));
        EXPECT_TRUE(window.Document()->Modified());
        EXPECT_EQ(window.Document()->Fruit(2).Name, "Quitte");
    }
    window.SaveSettings().hook = {};
    window.findChild<QAction*>(QStringLiteral("actionSave"))->trigger();
    EXPECT_FALSE(window.Document()->Modified());
    EXPECT_TRUE(first.Exists("data/quitte.jpg"));
}

} // namespace editor_work_test
