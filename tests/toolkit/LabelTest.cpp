// Labels size themselves to their text on one line, growing to the right.
#include "toolkit/Label.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The label is as wide as its text (a pixel more where a glyph overhangs).
void ExpectFitsText(const Label& label) {
    const int text = QFontMetrics(label.font()).horizontalAdvance(label.text());
    EXPECT_GE(label.width(), text);
    EXPECT_LE(label.width(), text + 2);
}

} // namespace

TEST(Label, MeasuresEveryTextChangeAndFontChangeBeforeTheNextPaint) {
    QWidget window;
    auto* label = new Label(&window);
    QFont font;
    font.setPixelSize(17);
    label->setFont(font);
    label->setGeometry(10, 56, 227, 23);

    // Set before the window shows: measured when it does.
    label->setText(QStringLiteral("Welches dieser Bilder zeigt ...?"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(label->pos(), QPoint(10, 56));
    ExpectFitsText(*label);
    const int oneLine = label->height();
    EXPECT_EQ(oneLine, QFontMetrics(font).height());

    // Every way of changing the text, QLabel's own non-virtual setText and
    // the property included, is measured before the next paint.
    const QString longQuestion = QStringLiteral(
        "Welches dieser Bilder zeigt die Frucht \"Kapstachelbeere oder Andenbeere\"?");
    static_cast<QLabel*>(label)->setText(longQuestion);
    QCoreApplication::sendPostedEvents();
    ExpectFitsText(*label);
    EXPECT_GT(label->width(), 500);
    EXPECT_EQ(label->height(), oneLine) << "never wraps";
    EXPECT_EQ(label->pos(), QPoint(10, 56));

    label->setProperty("text", QStringLiteral("Frucht 1/15"));
    QCoreApplication::sendPostedEvents();
    ExpectFitsText(*label);
    EXPECT_LT(label->width(), 200);

    // A hidden label measures when it shows again.
    label->hide();
    label->setText(longQuestion);
    label->show();
    ExpectFitsText(*label);

    const int before = label->width();
    font.setPixelSize(14);
    label->setFont(font);
    QCoreApplication::sendPostedEvents();
    EXPECT_LT(label->width(), before);
    ExpectFitsText(*label);
}

TEST(Label, FollowsAnInheritedFont) {
    QWidget window;
    auto* label = new Label(&window);
    label->setText(QStringLiteral("Frucht 12 / 50"));
    QFont big;
    big.setPixelSize(30);
    window.setFont(big);
    window.show(); // measured when it shows, not before
    ExpectFitsText(*label);
    EXPECT_EQ(label->font().pixelSize(), 30);
}
