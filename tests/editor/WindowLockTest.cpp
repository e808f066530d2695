// The window tells at opening, calmly on the quiz page and not in a dialog,
// that another program holds the quiz, and reopening its own quiz keeps it
// editable.
#include "QuizFolder.h"
#include "editor/model/QuizDocument.h"
#include "editor/window/EditorWindow.h"
#include "support/LeftLock.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>
#include <unistd.h>

using editor::EditorWindow;

namespace {

bool SaveEnabled(EditorWindow& window) {
    return window.findChild<QAction*>("actionSave")->isEnabled();
}

TEST(WindowLockTest, AQuizOpenInAnotherWindowIsOnlyLookedAtAndThePageSaysWhoHasIt) {
    QuizFolder folder;
    const QString dir = QString::fromStdString(folder.Dir());
    EditorWindow first;
    first.show();
    ASSERT_TRUE(first.OpenQuiz(dir));
    EXPECT_FALSE(first.findChild<QLabel*>("readOnlyHint")->isVisible());
    EXPECT_TRUE(SaveEnabled(first));

    EditorWindow second;
    second.show();
    ASSERT_TRUE(second.OpenQuiz(dir)); // no dialog waits for an answer
    const QLabel* hint = second.findChild<QLabel*>("readOnlyHint");
    EXPECT_TRUE(hint->isVisible());
    const QString expected =
        QStringLiteral("Dieses Quiz wird gerade mit dem Programm „editor_window_tests“ auf dem "
                       "Computer „%1“ bearbeitet (seit ")
            .arg(QString::fromStdString(HostName()));
    EXPECT_TRUE(hint->text().startsWith(expected)) << hint->text().toStdString();
    EXPECT_TRUE(hint->text().endsWith(QStringLiteral(
        "Solange es dort bearbeitet wird, lässt es sich hier nur ansehen, nicht ändern.")))
        << hint->text().toStdString();
    EXPECT_FALSE(SaveEnabled(second));

    // Opened again in the window that holds it, the quiz stays editable.
    ASSERT_TRUE(first.OpenQuiz(dir));
    EXPECT_FALSE(first.Document()->ReadOnly()) << first.Document()->ReadOnlyReason();
    EXPECT_TRUE(SaveEnabled(first));
}

} // namespace
