// Guarded handlers, the application object's last-resort catch, the error
// dialog and its Abort.
// Runs under the program's own Application (support/ApplicationGTestMain.cpp).
#include "toolkit/Application.h"

#include "pictures/PictureErrors.h"
#include "errors/Exceptions.h"
#include "support/ModalDialogProbe.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks how an error thrown in a signal handler, in an event or in a step given to RunGuarded
// turns into a modal error dialog, after which the program carries on. The tests that open the
// dialog first set up an AbortSeam, so that Abort is only counted, and a ModalDialogProbe, which
// answers the dialog and records what it showed. Both have to be in place before the throw, since
// the modal dialog would otherwise wait for a person. Prompt is the fixed tail that the expected
// texts share.
const QString Prompt = QStringLiteral(
    "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");

// Replaces the process end for one test and counts the calls.
struct AbortSeam {
    int ends = 0;
    AbortSeam() {
        // The hook holds a pointer to this object, so the seam has to outlive each dialog that may
        // call it.
        SetProcessEnd([this] { ++ends; });
    }
    // Takes the hook out before the counter goes; left in place, it would count into a dead object
    // at the next Abort.
    ~AbortSeam() { SetProcessEnd({}); }
};

} // namespace

TEST(ErrorDialogText, AddsAFullStopAndThePrompt) {
    struct Case {
        const char* message;
        const char* expected;
    };
    // A full stop is added unless the message is empty or already ends in one: "Fertig!" becomes
    // "Fertig!.", while "Ende.." and "" gain only the prompt.
    const Case cases[] = {
        {"File not found", "File not found."},
        {"JPEG error.", "JPEG error."},
        {"", ""},
        {"Unable to open file \"data/äpfel.jpg\"", "Unable to open file \"data/äpfel.jpg\"."},
        {"Fertig!", "Fertig!."},
        {"Ende..", "Ende.."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorDialogText(QString::fromUtf8(c.message)),
                  QString::fromUtf8(c.expected) + Prompt)
            << c.message;
    }
}

TEST(Application, ExceptionFromAGuardedHandlerShowsTheErrorDialogEachTime) {
    AbortSeam seam;
    QPushButton button(QStringLiteral("Frage"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, Guarded([&] {
        ++clicks;
        throw EFOpenError("Unable to open file \"data/kiwi.jpg\"");
    }));
    button.show();
    ModalDialogProbe probe(ModalDialogProbe::Press(QStringLiteral("&OK")));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton); // the program went on
    // Caught where the signal calls the handler: a click from code, which
    // passes no event through the application, returns normally too.
    EXPECT_NO_THROW(button.click());

    EXPECT_EQ(clicks, 3);
    // ASSERT leaves the test on a wrong count, so that the next line never indexes an empty list.
    ASSERT_EQ(probe.seen().size(), 3u);
    const SeenDialog& box = probe.seen()[0];
    EXPECT_EQ(box.title, QCoreApplication::applicationName());
    EXPECT_EQ(box.text, QStringLiteral("Unable to open file \"data/kiwi.jpg\".") + Prompt);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, (QStringList{QStringLiteral("&OK"), QStringLiteral("Abort")}));
    EXPECT_EQ(box.roles, (std::vector{QMessageBox::AcceptRole, QMessageBox::RejectRole}));
    EXPECT_EQ(box.defaultButton, QStringLiteral("&OK"));
    EXPECT_EQ(box.escapeButton, QStringLiteral("&OK"));
    EXPECT_EQ(seam.ends, 0);
}

TEST(Application, AnythingThrownIsCaught) {
    AbortSeam seam;
    QPushButton button;
    // An int carries no message, so the dialog has to come up with a fixed text of its own.
    QObject::connect(&button, &QPushButton::clicked, Guarded([] { throw 42; }));
    ModalDialogProbe probe(ModalDialogProbe::Press(QStringLiteral("&OK")));
    button.click();
    ASSERT_EQ(probe.seen().size(), 1u);
    EXPECT_EQ(probe.seen()[0].text, QStringLiteral("Unknown error.") + Prompt);
}

// An exception that a handler lets through into the event dispatch is still
// reported by the application object, which then drops the event.
TEST(Application, NotifyReportsWhatSlipsThroughAsALastResort) {
    struct Thrower : QObject {
        // Throws from event() itself, with no Guarded wrapper in between; sendEvent reaches it
        // through the application's notify, the only place left to catch it.
        bool event(QEvent*) override { throw EInOutError("Disk full"); }
    } thrower;
    AbortSeam seam;
    ModalDialogProbe probe(ModalDialogProbe::Press(QStringLiteral("&OK")));
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    ASSERT_EQ(probe.seen().size(), 1u);
    EXPECT_EQ(probe.seen()[0].text, QStringLiteral("Disk full.") + Prompt);
}

TEST(Application, OnlyAbortEndsTheProcess) {
    struct Case {
        ModalDialogProbe::Answer answer;
        int ends;
    };
    const Case cases[] = {
        {ModalDialogProbe::Press(QStringLiteral("&OK")), 0},
        {ModalDialogProbe::PressEscape(), 0},
        {ModalDialogProbe::CloseBox(), 0},
        {ModalDialogProbe::Press(QStringLiteral("Abort")), 1},
    };
    for (const Case& c : cases) {
        // Made anew for each answer, so ends starts at 0 again. Escape and the close box must act
        // like OK.
        AbortSeam seam;
        ModalDialogProbe probe(c.answer);
        ShowErrorDialog(QStringLiteral("File not found"));
        EXPECT_EQ(probe.seen().size(), 1u);
        EXPECT_EQ(seam.ends, c.ends);
    }
}

TEST(RunGuarded, ShowsTheErrorOfAFailedStepAndReturns) {
    AbortSeam seam;
    ModalDialogProbe probe(ModalDialogProbe::Press(QStringLiteral("&OK")));
    bool ran = false;
    // A step that succeeds opens nothing, so the dialog counted further down can only come from
    // the failing step.
    RunGuarded([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(probe.seen().empty());

    RunGuarded([] { throw EInOutError("File not found"); });
    ASSERT_EQ(probe.seen().size(), 1u);
    EXPECT_EQ(probe.seen()[0].text, QStringLiteral("File not found.") + Prompt);
}
