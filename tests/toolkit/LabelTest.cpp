// Labels size themselves to their text on one line, growing to the right.
#include "toolkit/Label.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// The label is as wide as its text (a pixel more where a glyph overhangs).
void ExpectFitsText(const Label& label) {
    const int text = QFontMetrics(label.font()).horizontalAdvance(label.text());
    EXPECT_GE(label.width(), text);
    EXPECT_LE(label.width(), text + 2);
}

} // namespace

TEST(Label, MeasuresItsTextOnSetTextAndFontChange) {
    QWidget window;
    auto* label = new Label(&window);
    QFont font;
    font.setPixelSize(17);
    label->setFont(font);
    label->setGeometry(10, 56, 227, 23);

    label->setText(QStringLiteral("Welches dieser Bilder zeigt ...?"));
    EXPECT_EQ(label->pos(), QPoint(10, 56));
    ExpectFitsText(*label);
    const int oneLine = label->height();
    EXPECT_EQ(oneLine, QFontMetrics(font).height());

    const QString longQuestion = QStringLiteral(
        "Welches dieser Bilder zeigt die Frucht \"Kapstachelbeere oder Andenbeere\"?");
    label->SetCaption(longQuestion);
    EXPECT_EQ(label->text(), longQuestion);
    ExpectFitsText(*label);
    EXPECT_GT(label->width(), 500);
    EXPECT_EQ(label->height(), oneLine) << "never wraps";
    EXPECT_EQ(label->pos(), QPoint(10, 56));

    const int before = label->width();
    font.setPixelSize(14);
    label->setFont(font);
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
    ExpectFitsText(*label);
    EXPECT_EQ(label->font().pixelSize(), 30);
}
