// Settings texts, modal instances, window disabling, frozen contents and
// resizable dialogs.

#include "toolkit/dialogs/dialog_settings.h"
#include "dialog_test_support.h"
#include "platform/controls/controls_api.h"
#include "platform/message_box.h"
#include "platform/robot/robot.h"
#include "platform/window/scroll_api.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/modal_state.h"

namespace tk::test {
namespace {

using win::robot::Script;

// The comparison runs only as far as the shorter of the two texts: "[Menus] " has an extra
// trailing space and "[Men" stops early, yet both give 0, while "[Fonts]" sorts below "[Menus]" at
// 'F' against 'M'.
TEST_F(DialogTest, HeaderMatchIsAPrefixMatch) {
    EXPECT_EQ(SettingsHeaderMatch("[Menus]", "[Menus] "), 0);
    EXPECT_EQ(SettingsHeaderMatch("[Menus]", "[Men"), 0);
    EXPECT_LT(SettingsHeaderMatch("[Fonts]", "[Menus]"), 0);
}

TEST_F(DialogTest, LengthsLimitWhatCanBeTyped) {
    DlgLoad(IDD_TKFIELDS);
    // The loaded template sets a limit of 5 on this field; a field with no limit of its own gets
    // kEditTextLimit.
    EXPECT_EQ(fieldRecordOf(field(IDC_TKLIMITED))->maximumLength, 5);
    EXPECT_EQ(fieldRecordOf(field(IDC_TKNAME))->maximumLength, kEditTextLimit);
    // The third argument names the field that takes the focus, so the scripted keys land in
    // IDC_TKLIMITED.
    DlgShow(-1, -1, IDC_TKLIMITED);
    win::robot::play(Script().text("abcdefgh"));
    // DlgShow returns without waiting here, so messages are pumped until the script has delivered
    // every key; only then is the text final. Of the eight typed characters, the five that fit
    // remain.
    pumpUntilScriptDone();
    EXPECT_EQ(text(IDC_TKLIMITED), "abcde");
}

TEST_F(DialogTest, FormatsAreUsedByRealPuts) {
    DlgLoad(IDD_TKFIELDS);
    EXPECT_EQ(fieldRecordOf(field(IDC_TKCOUNT))->formatText, "(F10.1)");
    // A plain edit field does not take the field's own format.
    DlgPutReal(IDC_TKCOUNT, 2.25F);
    EXPECT_EQ(fieldRecordOf(field(IDC_TKCOUNT))->formatText, "(G15.5E2)");
}

TEST_F(DialogTest, ModalDisableOthersDisablesShownDialogsAndFramesAndEnablesThemAgain) {
    DlgLoad(IDD_TKSMALL, 1);
    DlgShow(10, 10);
    win::HWND modeless = currentDialog();
    win::HWND root = slot(0).frame;
    // Called with no dialog to spare, so every shown dialog and slot 0's frame are affected; the
    // enable call below with the same arguments must undo exactly this.
    ModalDisableOthers(nullptr, true);
    EXPECT_FALSE(win::IsWindowEnabled(modeless));
    EXPECT_FALSE(win::IsWindowEnabled(root));
    ModalEnableOthers(nullptr, true);
    EXPECT_TRUE(win::IsWindowEnabled(modeless));
    EXPECT_TRUE(win::IsWindowEnabled(root));
}

TEST_F(DialogTest, AModalDialogDisablesAModelessOneWhileItRuns) {
    DlgLoad(IDD_TKSMALL, 1);
    DlgShow(10, 10);
    win::HWND modeless = currentDialog();
    DlgLoad(IDD_TKFIELDS);
    bool disabledMeanwhile = false;
    // A modal DlgShow does not return until the dialog closes, so the script is queued first and
    // runs inside its loop. The check sees the modeless dialog while the modal one is up, and
    // Escape then closes it.
    win::robot::play(Script()
                         .check([&] { disabledMeanwhile = !win::IsWindowEnabled(modeless); })
                         .key(win::VK_ESCAPE));
    DlgShow(-1, -1, 0, ShowModal);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(win::IsWindowEnabled(modeless));
    // DialogInfoQuery(1) reports the button that ended the modal run; Escape gives IDCANCEL.
    EXPECT_EQ(DialogInfoQuery(1), win::IDCANCEL);
}

TEST_F(DialogTest, SemiModelessDisablesTheOthersUntilHidden) {
    DlgLoad(IDD_TKSMALL, 1);
    DlgShow(10, 10);
    win::HWND first = currentDialog();
    DlgLoad(IDD_TKSMALL, 2);
    // The semi-modeless dialog returns at once, unlike a modal one, but still disables the earlier
    // dialog and the root frame.
    DlgShow(300, 10, 0, ShowSemiModeless);
    EXPECT_FALSE(win::IsWindowEnabled(first));
    EXPECT_FALSE(win::IsWindowEnabled(slot(0).frame));
    // Modeless while a semi-modeless dialog is up becomes semi-modeless.
    DlgLoad(IDD_TKSMALL, 3);
    DlgShow(500, 10, 0, ShowModeless);
    // The request for a modeless dialog is not refused: it reports 1014 and is shown semi-modeless
    // instead.
    EXPECT_EQ(takeError(), 1014);
    EXPECT_EQ(currentDialogRecord()->showType(), ShowSemiModeless);
    // Dialog 3 is current and is hidden first; dialog 2 must be selected before it can be hidden.
    // The others are checked only after both semi-modeless dialogs are gone.
    DlgHide();
    DlgSelect(2);
    DlgHide();
    EXPECT_EQ(dialogTable().semiModelessCount, 0);
    EXPECT_TRUE(win::IsWindowEnabled(first));
    EXPECT_TRUE(win::IsWindowEnabled(slot(0).frame));
}

// A modeless dialog and a window hidden while a semi-modeless dialog is up
// are enabled again with the others when it hides: shown again, they take
// the user's input.
TEST_F(DialogTest, WhatHidesUnderASemiModelessDialogIsEnabledAgainWithTheOthers) {
    DlgLoad(IDD_TKSMALL, 1);
    DlgShow(10, 10);
    win::HWND modeless = currentDialog();
    DlgLoad(IDD_TKSMALL, 2);
    DlgShow(300, 10, 0, ShowSemiModeless);
    ASSERT_FALSE(win::IsWindowEnabled(modeless));
    OutputWindowSelect(0);
    WindowPlacementSet({{}, {}, {}, {}, 3});
    // The placement call above has hidden the root frame while the semi-modeless dialog still
    // keeps it disabled.
    ASSERT_FALSE(win::IsWindowVisible(slot(0).frame));
    DlgSelect(1);
    // Hiding the modeless dialog and then the semi-modeless one means both the dialog and the
    // frame were hidden while disabled.
    DlgHide();
    DlgSelect(2);
    DlgHide();
    DlgSelect(1);
    // The same position as before; what is tested is only whether the reshown windows take input
    // again.
    DlgShow(10, 10);
    OutputWindowSelect(0);
    WindowPlacementSet({{}, {}, {}, {}, 1});
    ASSERT_TRUE(win::IsWindowVisible(slot(0).frame));
    EXPECT_TRUE(win::IsWindowEnabled(modeless));
    EXPECT_TRUE(win::IsWindowEnabled(slot(0).frame));
}

TEST_F(DialogTest, ModalCopyKeepsListSelectionsAndDisabledFields) {
    DlgLoad(IDD_TKFIELDS);
    const std::array<std::string, 4> options{"a", "b", "c", "d"};
    win::HWND mlist = field(IDC_TKMLIST);
    for (const std::string& o : options)
        win::SendMessageA(mlist, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(o.c_str()));
    int f = IDC_TKMLIST;
    // List positions here count from 1: positions 2 and 4 are list indexes 1 and 3, which
    // LB_GETSEL reads in the check.
    ListBoxSelectedPut(f, 2, 1);
    ListBoxSelectedPut(f, 4, 1);
    // Four entries with the third one selected; DlgGetMenu later reads it back as 3.
    DlgPutMenu(IDC_TKLIST, options, 4, 3);
    DlgFieldState(IDC_TKNAME, StateDisabled);
    bool copiedIn = false;
    win::robot::play(Script()
                         .check([&] {
                             // The modal run shows its own instance in slot 0 of the table, so the
                             // check reads that window's controls rather than those returned by
                             // field().
                             win::HWND m = dialogTable().slots[0];
                             win::HWND l = win::GetDlgItem(m, IDC_TKMLIST);
                             copiedIn = win::SendMessageA(l, win::LB_GETSEL, 1, 0) > 0 &&
                                        win::SendMessageA(l, win::LB_GETSEL, 3, 0) > 0 &&
                                        !win::IsWindowEnabled(win::GetDlgItem(m, IDC_TKNAME));
                         })
                         .key(win::VK_RETURN));
    DlgShow(-1, -1, 0, ShowModal);
    EXPECT_TRUE(copiedIn);
    int state = 0;
    // After Return closes the instance, the loaded dialog still holds position 4 selected and
    // position 1 unselected, as they were put before the run.
    ListBoxSelectedGet(f, 4, state);
    EXPECT_EQ(state, 1);
    ListBoxSelectedGet(f, 1, state);
    EXPECT_EQ(state, 0);
    int selected = 0;
    DlgGetMenu(IDC_TKLIST, selected);
    EXPECT_EQ(selected, 3);
    EXPECT_FALSE(win::IsWindowEnabled(field(IDC_TKNAME)));
}

// The user scrolls a modal dialog's grid to its last column and closes the
// dialog; shown again, with the focus in another field, the grid shows the
// cells of the columns it is scrolled to, and its scroll bar stands there.
TEST_F(DialogTest, AModalGridScrolledRightShowsItsCellsWhenShownAgain) {
    // GridDialogHooksBind replaces the table's hooks for this test; the saved copy is written back
    // after the second run so later tests see their own.
    const DialogPartHooks saved = dialogPartHooks();
    GridDialogHooksBind();
    DlgLoad(IDD_TKWIDEGRID);
    ASSERT_EQ(takeError(), 0);
    GrdRows(IDC_TKWIDEGRID, 5);
    // The grid is looked up in the running instance each time, because the instance exists only
    // while a modal run is on.
    const auto instanceGrid = [] {
        return gridRecordOfWindow(win::GetDlgItem(dialogTable().slots[0], IDC_TKWIDEGRID));
    };
    Script first;
    // Tab moves the focus into the grid; three Right presses take the current column from 0 to 3,
    // which scrolls the first visible column past 0.
    first.key(win::VK_TAB).key(win::VK_RIGHT).key(win::VK_RIGHT).key(win::VK_RIGHT);
    first.check([&] {
        const GridRecord* g = instanceGrid();
        ASSERT_TRUE(g);
        ASSERT_EQ(g->currentColumn, 3);
        ASSERT_GT(g->firstColumn, 0);
    });
    // The OK button is found when the click is played, not now, since the instance does not exist
    // yet.
    first.clickOn([] { return win::GetDlgItem(dialogTable().slots[0], win::IDOK); });
    win::robot::play(first);
    // The focus goes to IDC_TKNAME, so the grid is redrawn without its editor holding the focus.
    DlgShow(-1, -1, IDC_TKNAME, ShowModal);
    EXPECT_EQ(DialogInfoQuery(1), win::IDOK);

    int shownFirst = -1, thumb = -1;
    win::COLORREF line = 0;
    Script again;
    again.check([&] {
        const GridRecord* g = instanceGrid();
        ASSERT_TRUE(g);
        EXPECT_NE(win::GetFocus(), g->editor ? g->editor->window() : nullptr);
        shownFirst = g->firstColumn;
        win::SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = win::SIF_POS;
        win::GetScrollInfo(g->window, win::SB_HORZ, &si);
        thumb = si.nPos;
        // The grid line after the first column in view, below the editor's row.
        win::UpdateWindow(g->cellArea);
        win::HDC dc = win::GetDC(g->cellArea);
        // x is the first visible column's width minus one, the right edge of that column when the
        // cell area starts with it; y is four pixels below the top row.
        line = win::GetPixel(dc, g->columns[static_cast<std::size_t>(g->firstColumn)].width - 1,
                             g->rowHeight + 4);
        win::ReleaseDC(g->cellArea, dc);
    });
    again.key(win::VK_ESCAPE);
    win::robot::play(again);
    DlgShow(-1, -1, IDC_TKNAME, ShowModal);
    dialogPartHooks() = saved;
    EXPECT_GT(shownFirst, 0);
    // The scroll position counts in columns, so it must equal firstColumn; for example, a grid
    // scrolled to column 2 has its thumb at 2.
    EXPECT_EQ(thumb, shownFirst);
    EXPECT_EQ(line, win::RGB(0, 0, 0));
}

TEST_F(DialogTest, NestedFreezesRestoreOnlyOnTheLastRelease) {
    int result = -1;
    // A first argument of 1 takes the window's contents, and 0 releases them; a result of 0 means
    // success.
    FreezeWindowContents(1, -1, result);
    EXPECT_EQ(result, 0);
    FreezeWindowContents(1, -1, result);
    ASSERT_NE(slot(0).frozenBitmap, nullptr);
    EXPECT_EQ(slot(0).frozenUseCount, 2);
    // After two freezes, one release only lowers the use count from 2 to 1, so the bitmap and
    // freezeActive stay in place.
    FreezeWindowContents(0, -1, result);
    EXPECT_NE(slot(0).frozenBitmap, nullptr);
    EXPECT_TRUE(dialogTable().freezeActive);
    FreezeWindowContents(0, -1, result);
    EXPECT_EQ(slot(0).frozenBitmap, nullptr);
    EXPECT_FALSE(dialogTable().freezeActive);
}

TEST_F(DialogTest, StretchFieldGrowsAndOthersFollowTheEdges) {
    DlgLoad(IDD_TKSTRETCH);
    win::HWND d = currentDialog();
    // The template marks this dialog as resizable and names the list as the field that absorbs any
    // size change.
    EXPECT_EQ(currentDialogRecord()->resizable(), 1);
    EXPECT_EQ(currentDialogRecord()->stretchField, field(IDC_TKSTRETCHLIST));
    auto rectOf = [d](int id) {
        win::RECT r{};
        win::GetWindowRect(win::GetDlgItem(d, id), &r);
        // The screen rectangle is passed as two POINTs, turning it into the dialog's client
        // coordinates, so the positions compare regardless of where the dialog sits.
        win::MapWindowPoints(nullptr, d, reinterpret_cast<win::POINT*>(&r), 2);
        return r;
    };
    const win::RECT list0 = rectOf(IDC_TKSTRETCHLIST), ok0 = rectOf(win::IDOK),
                    note0 = rectOf(IDC_TKSTRETCHNOTE);
    win::RECT w{};
    win::GetWindowRect(d, &w);
    // The outer size grows by 40 by 30 while the position stays fixed. The list must grow by the
    // same amounts, OK must move right 40 only, and the note must move down 30 only.
    win::SetWindowPos(d, nullptr, 0, 0, w.right - w.left + 40, w.bottom - w.top + 30,
                      win::SWP_NOMOVE | win::SWP_NOZORDER);
    const win::RECT list1 = rectOf(IDC_TKSTRETCHLIST), ok1 = rectOf(win::IDOK),
                    note1 = rectOf(IDC_TKSTRETCHNOTE);
    EXPECT_EQ(list1.right - list0.right, 40);
    EXPECT_EQ(list1.bottom - list0.bottom, 30);
    EXPECT_EQ(list1.left, list0.left);
    EXPECT_EQ(ok1.left - ok0.left, 40);
    EXPECT_EQ(ok1.top, ok0.top);
    EXPECT_EQ(note1.top - note0.top, 30);
    EXPECT_EQ(note1.left, note0.left);
}

TEST_F(DialogTest, ResizingTheClientHidesFieldsOutsideAndGivesThemBackTheirState) {
    DlgLoad(IDD_TKFIELDS);
    DlgFieldState(IDC_TKCHECK, StateDisabled);
    int result = -1;
    // The client area shrinks to 140 by 55; fields that no longer fit are hidden.
    DialogResizeClient(140, 55, result);
    EXPECT_EQ(result, 0);
    auto visible = [](int id) {
        // The style bit is read rather than IsWindowVisible, which would be false for every field
        // while the dialog itself is only loaded and not shown.
        return (win::GetWindowLongPtrA(field(id), win::GWL_STYLE) & win::WS_VISIBLE) != 0;
    };
    EXPECT_TRUE(visible(IDC_TKNAME));
    EXPECT_FALSE(visible(IDC_TKCHECK));
    EXPECT_FALSE(visible(win::IDOK));
    // Hiding leaves the field record's state alone, and that is what the regrowth below restores:
    // the check comes back visible but still disabled.
    EXPECT_EQ(fieldRecordOf(field(IDC_TKCHECK))->state, StateDisabled);
    DialogResizeClient(250, 170, result);
    EXPECT_TRUE(visible(win::IDOK));
    EXPECT_TRUE(visible(IDC_TKCHECK));
    EXPECT_FALSE(win::IsWindowEnabled(field(IDC_TKCHECK)));
}

TEST_F(DialogTest, ARefusedNumberBlocksOkAndCancelRestoresTheLastValidText) {
    DlgLoad(IDD_TKREAL);
    // The format "(F4.1)" is why the text restored after Cancel reads "5.0".
    DlgPutReal(IDC_TKREAL, 5.0F, "(F4.1)");
    bool stillOpen = false;
    // Earlier tests' message boxes are cleared so that size() == 1 counts only the box raised by
    // this test's refusal.
    win::testing::resetMessageBoxes();
    win::robot::play(Script()
                         .chord({win::VK_CONTROL, 'A'})
                         .text("1e99")
                         .answerMessageBox(win::IDOK)
                         .key(win::VK_RETURN)
                         .check([&] {
                             // Return did not close the dialog: slot 0 still holds the instance
                             // after the refused number.
                             stillOpen = dialogTable().slots[0] != nullptr;
                             // Told once what the field takes.
                             ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
                             EXPECT_EQ(win::testing::lastMessageBox()->text,
                                       "Please enter a number from 0 to 10 instead of \"1E99\"");
                         })
                         .key(win::VK_ESCAPE));
    DlgShow(-1, -1, IDC_TKREAL, ShowModal);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(DialogInfoQuery(1), win::IDCANCEL);
    // Cancel puts back the last text that was accepted, and DlgGetReal below reads the matching
    // value.
    EXPECT_EQ(text(IDC_TKREAL), "5.0");
    float value = 0.0F;
    DlgGetReal(IDC_TKREAL, value);
    EXPECT_FLOAT_EQ(value, 5.0F);
}

// A number out of the field's range holds back every button but Cancel:
// the modal dialog stays with the typing, which Cancel alone puts back.
TEST_F(DialogTest, ARangeRefusalHoldsBackEveryButtonButCancel) {
    DlgLoad(IDD_TKREAL);
    DlgPutReal(IDC_TKREAL, 5.0F, "(F4.1)");
    const auto button = [](int id) {
        // The window titled "Real" is found at click time, because it exists only while the modal
        // run lasts.
        return [id] { return win::GetDlgItem(win::robot::findTopLevelByTitle("Real"), id); };
    };
    std::string typed;
    win::robot::play(Script()
                         .chord({win::VK_CONTROL, 'A'})
                         .text("99")
                         .answerMessageBox(win::IDOK)
                         .clickOn(button(IDC_TKAPPLY))
                         .check([&] {
                             win::HWND d = win::robot::findTopLevelByTitle("Real");
                             ASSERT_TRUE(d);
                             // Told once: by the click, not also by the focus
                             // the press took.
                             ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
                             EXPECT_EQ(win::testing::lastMessageBox()->text,
                                       "Please enter a number from 0 to 10 instead of \"99\"");
                             typed = win::robot::windowText(win::GetDlgItem(d, IDC_TKREAL));
                         })
                         .clickOn(button(win::IDCANCEL)));
    DlgShow(-1, -1, IDC_TKREAL, ShowModal);
    // While the dialog stayed open after the refusal, the field still showed the rejected "99";
    // only Cancel replaced it with "5.0".
    EXPECT_EQ(typed, "99");
    EXPECT_EQ(DialogInfoQuery(1), win::IDCANCEL);
    EXPECT_EQ(text(IDC_TKREAL), "5.0");
}

}  // namespace
}  // namespace tk::test
