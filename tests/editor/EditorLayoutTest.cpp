// The editor on the screens parents have, each a full-HD screen at another
// density (see CMakeLists.txt): the window fits the screen, no control is
// cut, and the cards have as many pixels as the screen shows.
#include "editor/window/CardModel.h"
#include "editor/window/EditorWindow.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Why a control's text would not be shown whole at its present size and
// place; "" when it is. Controls in a panel that scrolls up and down may be
// out of view above or below, never beside it.
std::string CutText(const QWidget& widget) {
    const bool control =
        qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
        qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget);
    const QRegion shown = widget.visibleRegion();
    if (control && !shown.isEmpty() && shown.boundingRect().width() < widget.width())
        return "cut at the side: " + widget.objectName().toStdString();
    const QSize wanted = widget.sizeHint();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->wordWrap() || label->text().isEmpty())
            return {};
        if (label->width() < wanted.width())
            return "label " + label->text().toStdString();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        if (!button->text().isEmpty() && button->width() < wanted.width())
            return "button " + button->text().toStdString();
    } else if (qobject_cast<const QLineEdit*>(&widget)) {
        if (widget.width() < widget.minimumSizeHint().width())
            return "field " + widget.objectName().toStdString();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        if (combo->width() < wanted.width())
            return "choice " + combo->currentText().toStdString();
    }
    return {};
}

class EditorLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(std::filesystem::path(LUMIVORA_SOURCE_DIR) / "data",
                              folder.path() / "data", std::filesystem::copy_options::recursive);
        window.show();
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.path().string())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(WaitFor([&] { return window.Document()->KnownProblems().has_value(); }, 60000));
    }

    TempDir folder;
    editor::EditorWindow window;
};

TEST_F(EditorLayoutTest, TheWindowFitsTheScreenAndShowsEveryTextWhole) {
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_LE(window.frameGeometry().width(), screen.width());
    EXPECT_LE(window.frameGeometry().height(), screen.height());
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isVisible()) {
            EXPECT_EQ(CutText(*widget), "") << widget->objectName().toStdString();
        }
    }
}

TEST_F(EditorLayoutTest, CardsHaveAsManyPixelsAsTheScreenShowsAndRoomForTwoLines) {
    const qreal ratio = window.devicePixelRatio();
    const auto* view = window.findChild<QListView*>(QStringLiteral("cardView"));
    ASSERT_NE(view, nullptr);
    const QListView& cards = *view;
    const auto picture =
        qvariant_cast<QPixmap>(cards.model()->index(0, 0).data(Qt::DecorationRole));
    EXPECT_EQ(picture.size(), editor::CardModel::CardSize * ratio);
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_GE(cards.gridSize().height(),
              editor::CardModel::CardSize.height() + 2 * cards.fontMetrics().lineSpacing());
    EXPECT_GE(cards.gridSize().width(), editor::CardModel::CardSize.width());
}

} // namespace
