// The modal message dialog: title, text, icon, its one button; CR LF breaks.
#include "toolkit/MessageDialog.h"

#include "support/ModalDialogProbe.h"

#include <gtest/gtest.h>

// Opens the message dialog under a ModalDialogProbe, which closes it and keeps what it showed,
// since ShowMessageDialog returns only after an answer. The tests cover the dialog's parts, the
// ways of closing it and how line breaks in the text are drawn.
TEST(MessageDialog, ShowsTitleTextIconAndOneOkButton) {
    const QString text = QStringLiteral("Lumivora für Kinder:\r\nErraten, welches Bild.\r\n\r\n"
                                        "Version 1.0.1");
    ModalDialogProbe probe(ModalDialogProbe::Press(QStringLiteral("&OK")));
    ShowMessageDialog(nullptr, QStringLiteral("Über \"Lumivora\""), text);
    ASSERT_EQ(probe.seen().size(), 1u);
    const SeenDialog& box = probe.seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Über \"Lumivora\""));
    EXPECT_EQ(box.text, text); // as given, CR LF included
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("&OK")});
    EXPECT_EQ(box.defaultButton, QStringLiteral("&OK"));
    EXPECT_EQ(box.escapeButton, QStringLiteral("&OK"));
}

TEST(MessageDialog, EscapeAndCloseBoxReturnToo) {
    for (const auto& answer : {ModalDialogProbe::PressEscape(), ModalDialogProbe::CloseBox()}) {
        // A new probe for each answer, so its list holds the dialog of this round alone.
        ModalDialogProbe probe(answer);
        ShowMessageDialog(nullptr, QStringLiteral("\"Lumivora\" Hilfe"), QStringLiteral("Hilfe"));
        EXPECT_EQ(probe.seen().size(), 1u);
    }
}

TEST(MessageDialog, CrLfBreaksLinesLikeLf) {
    // The first two texts differ only in their line break and must give the same image. The third
    // has a space there instead; its different size proves that the others really break, as two
    // unbroken texts could match as well.
    QImage drawn[3];
    const QString texts[] = {QStringLiteral("Erste Zeile\r\nZweite Zeile"),
                             QStringLiteral("Erste Zeile\nZweite Zeile"),
                             QStringLiteral("Erste Zeile Zweite Zeile")};
    for (int i = 0; i < 3; ++i) {
        ModalDialogProbe probe(ModalDialogProbe::Press(QStringLiteral("&OK")));
        ShowMessageDialog(nullptr, QStringLiteral("t"), texts[i]);
        ASSERT_EQ(probe.seen().size(), 1u);
        drawn[i] = probe.seen()[0].textImage;
    }
    EXPECT_EQ(drawn[0], drawn[1]); // no glyph for the CR, no extra empty line
    EXPECT_NE(drawn[1].size(), drawn[2].size());
}
