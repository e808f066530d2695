// Menu items: handlers run on choice; check marks change only when set.
#include "toolkit/MenuItem.h"

#include "errors/Exceptions.h"
#include "support/ModalDialogProbe.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

// Checks what happens when a menu item is chosen, from code with ClickMenuItem or through Qt with
// a mouse click or trigger. BindMenuItem attaches the handler; a choice runs it but leaves the
// check mark alone, which only SetMenuItemChecked moves. The two ways differ when the handler
// throws: ClickMenuItem hands the error to its caller, while a choice through Qt ends in the error
// dialog.
TEST(MenuItem, ChoosingRunsTheHandlerAndLeavesTheCheckMark) {
    QAction group1(QStringLiteral("Gruppe 1 (15)"));
    group1.setCheckable(true);
    group1.setChecked(true);
    QAction group2(QStringLiteral("Gruppe 2 (30)"));
    group2.setCheckable(true);
    int chosen1 = 0;
    int chosen2 = 0;
    BindMenuItem(group1, [&] { ++chosen1; });
    BindMenuItem(group2, [&] {
        ++chosen2;
        EXPECT_FALSE(MenuItemChecked(group2)) << "the handler sees the mark as it was";
    });

    // Qt toggles a checkable action when it is triggered; here an unchecked and a checked item
    // must both keep their state.
    ClickMenuItem(group2);
    EXPECT_EQ(chosen2, 1);
    EXPECT_FALSE(MenuItemChecked(group2));
    ClickMenuItem(group1);
    EXPECT_EQ(chosen1, 1);
    EXPECT_TRUE(MenuItemChecked(group1));

    SetMenuItemChecked(group1, false);
    SetMenuItemChecked(group2, true);
    EXPECT_FALSE(MenuItemChecked(group1));
    EXPECT_TRUE(MenuItemChecked(group2));
}

TEST(MenuItem, AChoiceInAnOpenMenuDoesNotToggleEither) {
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("Gruppe 3 (50)"));
    item->setCheckable(true);
    int chosen = 0;
    BindMenuItem(*item, [&] { ++chosen; });
    // popup returns at once, where exec would block the test; the menu has to be on the screen
    // before the click is aimed at the item.
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(MenuItemChecked(*item));
}

TEST(MenuItem, ClickFromCodeOnlyWhenEnabledAndPassesErrorsOn) {
    QAction item(QStringLiteral("Neu"));
    int runs = 0;
    BindMenuItem(item, [&] {
        ++runs;
        // The disabled click does not count, so the first enabled click is run 1 and succeeds, and
        // the next is run 2 and throws.
        if (runs == 2) {
            throw EInOutError("File not found");
        }
    });
    item.setEnabled(false);
    ClickMenuItem(item);
    EXPECT_EQ(runs, 0);
    item.setEnabled(true);
    ClickMenuItem(item);
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(ClickMenuItem(item), EInOutError);
    // A plain item set checked shows the mark.
    SetMenuItemChecked(item, true);
    // Nothing here made this item checkable, unlike the group items above.
    EXPECT_TRUE(MenuItemChecked(item));
}

// A choice in the menu passes through Qt, so its error is shown right there.
TEST(MenuItem, AnErrorFromAChoiceInTheMenuIsShownNotThrown) {
    QAction item(QStringLiteral("Neu"));
    BindMenuItem(item, [] { throw EInOutError("File not found"); });
    ModalDialogProbe probe(ModalDialogProbe::Press(QStringLiteral("&OK")));
    EXPECT_NO_THROW(item.trigger());
    ASSERT_EQ(probe.seen().size(), 1u);
    EXPECT_TRUE(probe.seen()[0].text.startsWith(QStringLiteral("File not found.\n\n")));
}
