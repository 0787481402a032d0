// Loading, selecting, showing, hiding and unloading dialogs by identifier.

#include <filesystem>
#include <vector>
#include "dialog_test_support.h"

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/robot/robot.h"
#include "platform/robot/screenshot.h"

namespace tk::test {
namespace {

using win::robot::Script;

// A template that cannot be found leaves the table empty and no dialog current, so a show that
// follows fails with 1005.
TEST_F(DialogTest, LoadOfAMissingTemplateReportsAndLoadsNothing) {
    DlgLoad(IDD_TKMISSING);
    EXPECT_EQ(takeError(), 1007);
    EXPECT_EQ(dialogTable().count, 0);
    EXPECT_EQ(toolkitState().CurrentDialogNumber, 0);
    DlgShow();
    EXPECT_EQ(takeError(), 1005);
}

TEST_F(DialogTest, LoadKeepsTheDialogHiddenAndCurrentAndReloadOnlySelects) {
    DlgLoad(IDD_TKFIELDS);
    ASSERT_EQ(takeError(), 0);
    EXPECT_EQ(toolkitState().CurrentDialogNumber, IDD_TKFIELDS);
    win::HWND d = currentDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(win::IsWindowVisible(d));
    // The second argument is the number under which the dialog is kept, so it becomes current as
    // 77 rather than as its template's number.
    DlgLoad(IDD_TKSMALL, 77);
    EXPECT_EQ(toolkitState().CurrentDialogNumber, 77);
    // Loading an already loaded number creates nothing new: the count stays 2, the old window
    // comes back, and it is only selected.
    DlgLoad(IDD_TKFIELDS);
    EXPECT_EQ(dialogTable().count, 2);
    EXPECT_EQ(currentDialog(), d);
    DlgSelect(77);
    EXPECT_EQ(win::robot::windowText(currentDialog()), "Small");
    // Selecting a number that is not loaded fails with 1008 and keeps the previous current dialog.
    DlgSelect(12345);
    EXPECT_EQ(takeError(), 1008);
    EXPECT_EQ(toolkitState().CurrentDialogNumber, 77);
}

TEST_F(DialogTest, TheHundredAndFirstLoadFails) {
    // Every slot is filled, each under its own number, so the next load has no room left and fails
    // with 1087 without changing the count.
    for (int i = 1; i <= kDialogSlots; ++i)
        DlgLoad(IDD_TKSMALL, 5000 + i);
    ASSERT_EQ(takeError(), 0);
    DlgLoad(IDD_TKSMALL, 6000);
    EXPECT_EQ(takeError(), 1087);
    EXPECT_EQ(dialogTable().count, kDialogSlots);
}

TEST_F(DialogTest, ModalShowReturnsTheClosingButtonAndCopiesTheFieldsBack) {
    DlgLoad(IDD_TKSMALL);
    DlgPutString(IDC_TKNAME, "before");
    struct Case {
        int key;
        int closing;
    };
    for (Case c : {Case{win::VK_RETURN, win::IDOK}, Case{win::VK_ESCAPE, win::IDCANCEL}}) {
        // The script is queued before the show and runs inside the modal wait: first the check,
        // while the dialog is up, then the typing, then the closing key.
        Script s;
        s.check([] {
             ASSERT_NE(dialogTable().slots[0], nullptr);
             EXPECT_TRUE(win::IsWindowVisible(dialogTable().slots[0]));
         })
            .text("typed")
            .key(c.key);
        win::robot::play(s);
        // The modal show returns only once the dialog is closed. DialogInfoQuery(1) then gives the
        // button that closed it, and (5) the dialog's number. The shown instance is gone from slot
        // 0, while the loaded dialog stays hidden and keeps the typed text.
        DlgShow(-1, -1, IDC_TKNAME, ShowModal);
        EXPECT_EQ(takeError(), 0);
        EXPECT_EQ(DialogInfoQuery(1), c.closing);
        EXPECT_EQ(DialogInfoQuery(5), IDD_TKSMALL);
        EXPECT_EQ(dialogTable().slots[0], nullptr);
        // Cancel too leaves the edited text in the loaded dialog.
        EXPECT_EQ(text(IDC_TKNAME), "typed");
        EXPECT_FALSE(win::IsWindowVisible(currentDialog()));
    }
}

TEST_F(DialogTest, ModalShowOfADialogLoadedUnderAnotherIdentifierUsesItsTemplate) {
    DlgLoad(IDD_TKSMALL, 77);
    DlgPutString(IDC_TKNAME, "kept");
    win::robot::play(Script().key(win::VK_RETURN));
    DlgShow(-1, -1, 0, ShowModal);
    EXPECT_EQ(takeError(), 0);
    EXPECT_EQ(DialogInfoQuery(1), win::IDOK);
    // The number reported is 77, the one used at load, even though the window was built from the
    // IDD_TKSMALL template.
    EXPECT_EQ(DialogInfoQuery(5), 77);
    EXPECT_EQ(text(IDC_TKNAME), "kept");
}

// A failure inside the modal wait (here: no input is left) leaves the show
// through the exception, and nothing of it stays: no instance, no window
// disabled or frozen.
TEST_F(DialogTest, ModalShowLeftByAnExceptionLeavesNothingBehind) {
    DlgLoad(IDD_TKSMALL);
    // The script holds only a check, so after it the modal wait runs out of input and throws.
    win::robot::play(Script().check([] { ASSERT_NE(dialogTable().slots[0], nullptr); }));
    EXPECT_THROW(DlgShow(-1, -1, 0, ShowModal), win::IdleWithoutInput);
    EXPECT_EQ(dialogTable().slots[0], nullptr);
    EXPECT_FALSE(dialogTable().creating);
    EXPECT_FALSE(dialogTable().freezeActive);
    // The first window's frame must be enabled and active again once the modal state has been
    // undone.
    EXPECT_TRUE(win::IsWindowEnabled(windowSystem().slots[0].frame));
    EXPECT_EQ(win::GetActiveWindow(), windowSystem().slots[0].frame);
}

TEST_F(DialogTest, ModelessTypingThenTabPostsFieldChangedWithLeftAndEnteredFields) {
    // FieldChanged events are posted only once their type has been enabled.
    EventTypeEnable(FieldChanged, 1);
    DlgLoad(IDD_TKFIELDS);
    DlgShow(-1, -1, IDC_TKNAME);
    ASSERT_EQ(takeError(), 0);
    EXPECT_TRUE(win::IsWindowVisible(currentDialog()));
    win::robot::play(Script().text("Ann").key(win::VK_TAB));
    EventRecord rec{};
    // Expose events are skipped, so the first remaining event is the one caused by the Tab.
    int type = waitSkippingExpose(rec);
    ASSERT_EQ(type, FieldChanged);
    EXPECT_EQ(rec[0], IDD_TKFIELDS);
    // rec[1] is the field that was left and rec[2] the one entered, which is the count field, next
    // after the name in tab order.
    EXPECT_EQ(rec[1], IDC_TKNAME);
    EXPECT_EQ(rec[2], IDC_TKCOUNT);
    EXPECT_EQ(text(IDC_TKNAME), "Ann");
}

TEST_F(DialogTest, PushButtonsOfAModelessDialogPostEvents) {
    DlgLoad(IDD_TKFIELDS);
    DlgShow();
    win::HWND d = currentDialog();
    // A click on the Apply button posts PushButton with the dialog's number and the button's
    // identifier.
    win::robot::play(Script().clickControl(d, IDC_TKAPPLY));
    EventRecord rec{};
    ASSERT_EQ(waitSkippingExpose(rec), PushButton);
    EXPECT_EQ(rec[0], IDD_TKFIELDS);
    EXPECT_EQ(rec[1], IDC_TKAPPLY);
    // Escape gives Cancel, F1 the help button 9.
    win::robot::play(Script().key(win::VK_ESCAPE));
    ASSERT_EQ(waitSkippingExpose(rec), PushButton);
    EXPECT_EQ(rec[1], win::IDCANCEL);
    win::robot::play(Script().key(win::VK_F1));
    ASSERT_EQ(waitSkippingExpose(rec), PushButton);
    EXPECT_EQ(rec[1], 9);
}

TEST_F(DialogTest, ShowCentresAndReshowOnlyBringsToFront) {
    DlgLoad(IDD_TKSMALL);
    // An x of -1 centres the dialog across the screen, so left = (screen width - dialog width) /
    // 2; for example a 300-pixel dialog on a 1024-pixel screen starts at 362. The top is the 100
    // given.
    DlgShow(-1, 100);
    win::HWND d = currentDialog();
    win::RECT r{};
    win::GetWindowRect(d, &r);
    const int screen = win::GetSystemMetrics(win::SM_CXSCREEN);
    EXPECT_EQ(r.left, (screen - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, 100);
    // Showing a dialog that is already visible only brings it to the front: the new position and
    // show type are ignored, and it stays at top 100 and modeless.
    DlgShow(10, 10, 0, ShowSemiModeless);
    EXPECT_EQ(takeError(), 0);
    win::GetWindowRect(d, &r);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(dialogRecordOf(d)->showType(), ShowModeless);
}

TEST_F(DialogTest, HideReturnsTheFocusAlongTheChainSkippingHiddenDialogs) {
    DlgLoad(IDD_TKSMALL, 1);
    DlgShow(10, 10);
    win::HWND first = currentDialog();
    DlgLoad(IDD_TKSMALL, 2);
    DlgShow(200, 10);
    win::HWND second = currentDialog();
    DlgLoad(IDD_TKSMALL, 3);
    DlgShow(400, 10);
    // Each show remembers the dialog shown before it as its return window: for the third dialog
    // that is the second.
    EXPECT_EQ(dialogRecordOf(currentDialog())->returnWindow, second);
    DlgSelect(2);
    DlgHide();
    DlgSelect(3);
    // Hiding the third would hand the focus back to the second, but that one is hidden, so it goes
    // on to the first.
    DlgHide();
    EXPECT_EQ(takeError(), 0);
    win::HWND focus = win::GetFocus();
    EXPECT_TRUE(focus == first || win::IsChild(first, focus));
    EXPECT_EQ(dialogTable().activeDialog, first);
}

TEST_F(DialogTest, HideWithoutCurrentDialogIsQuietButUnloadReports) {
    // With no current dialog, a hide does nothing and reports nothing, while an unload reports
    // 1005.
    DlgHide();
    EXPECT_EQ(takeError(), 0);
    DlgUnload();
    EXPECT_EQ(takeError(), 1005);
}

TEST_F(DialogTest, UnloadFreesTheSlotAndItsPagesAndFieldRoutinesThenReport) {
    DlgLoad(IDD_TKSMALL, 50);
    DlgLoad(IDD_TKTABS);
    // 4 = the small dialog kept as 50, the tab dialog, and its two pages.
    ASSERT_EQ(dialogTable().count, 4);  // the tab pages are loaded with it
    win::HWND tabs = currentDialog();
    DlgUnload();
    EXPECT_EQ(takeError(), 0);
    EXPECT_EQ(dialogTable().count, 1);
    EXPECT_FALSE(win::IsWindow(tabs));
    // An unloaded number is no longer found, so the search gives -1.
    EXPECT_EQ(DialogSlotFind(IDD_TKPAGE1), -1);
    EXPECT_EQ(toolkitState().CurrentDialogNumber, 0);
    DlgPutString(IDC_TKNAME, "x");
    EXPECT_EQ(takeError(), 1005);
    // The dialog kept as 50 survives the unload and can be selected and used again.
    DlgSelect(50);
    EXPECT_EQ(takeError(), 0);
    DlgPutString(IDC_TKNAME, "still here");
    EXPECT_EQ(text(IDC_TKNAME), "still here");
}

TEST_F(DialogTest, UnloadWithAnOptionKeepsThePagesLoaded) {
    DlgLoad(IDD_TKTABS);
    // Option 1 unloads only the tab dialog, so its two pages remain as the count of 2.
    DlgUnload(1);
    EXPECT_EQ(dialogTable().count, 2);
    EXPECT_GT(DialogSlotFind(IDD_TKPAGE2), 0);
}

TEST_F(DialogTest, TabPagesBecomeChildrenAtShowAndTabSwitchesPages) {
    EventTypeEnable(TabChanged, 1);
    DlgLoad(IDD_TKTABS);
    DlgShow();
    win::HWND d = currentDialog();
    win::HWND page1 = dialogWindowOf(IDD_TKPAGE1), page2 = dialogWindowOf(IDD_TKPAGE2);
    // After the show, each page is a child window of the tab dialog.
    EXPECT_EQ(win::GetParent(page1), d);
    EXPECT_TRUE(win::IsWindowVisible(page2));  // the settings select the second page
    EXPECT_FALSE(win::IsWindowVisible(page1));
    // The field and page are kept in variables because the tab calls take them that way, and
    // TabSelectedPage writes the page number back into pageId.
    int pageId = IDD_TKPAGE1, f = IDC_TKTABS;
    TabSelectPage(f, pageId);
    EXPECT_TRUE(win::IsWindowVisible(page1));
    EXPECT_FALSE(win::IsWindowVisible(page2));
    TabSelectedPage(f, pageId);
    EXPECT_EQ(pageId, IDD_TKPAGE1);
    // A page cannot be hidden or unloaded on its own.
    DlgSelect(IDD_TKPAGE1);
    DlgHide();
    // A page belongs to its tab dialog, so a hide of the page alone fails with 1069.
    EXPECT_EQ(takeError(), 1069);
    // Reads the label of tab item i into a zeroed 32-byte buffer.
    auto itemText = [d](int i) {
        win::TCITEMA item;
        char buf[32] = {};
        item.mask = win::TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = 32;
        win::SendMessageA(win::GetDlgItem(d, IDC_TKTABS), win::TCM_GETITEMA,
                          static_cast<win::WPARAM>(i), reinterpret_cast<win::LPARAM>(&item));
        return std::string(buf);
    };
    // The settings line "  3005  Northing " gives the text without its blank.
    EXPECT_EQ(itemText(1), "Northing");
    // Page 1 is still current from the select above, so the title goes to its tab item 0 rather
    // than to a caption.
    DlgTitle("Start");
    EXPECT_EQ(itemText(0), "Start");
}

// A field set on a page behind another brings its page forward, as a click
// on its tab would, and has the focus there.
TEST_F(DialogTest, SettingAFieldOfAPageBehindAnotherShowsThatPage) {
    DlgLoad(IDD_TKTABS);
    DlgShow();
    win::HWND page1 = dialogWindowOf(IDD_TKPAGE1), page2 = dialogWindowOf(IDD_TKPAGE2);
    ASSERT_FALSE(win::IsWindowVisible(page1));
    DlgSelect(IDD_TKPAGE1);
    DlgSetField(IDC_TKPAGEEDIT);
    EXPECT_EQ(takeError(), 0);
    EXPECT_TRUE(win::IsWindowVisible(page1));
    EXPECT_FALSE(win::IsWindowVisible(page2));
    EXPECT_EQ(win::GetFocus(), win::GetDlgItem(page1, IDC_TKPAGEEDIT));
    int pageId = 0, f = IDC_TKTABS;
    DlgSelect(IDD_TKTABS);
    TabSelectedPage(f, pageId);
    EXPECT_EQ(pageId, IDD_TKPAGE1);
}

// A disabled page's tab item looks engraved: its text in the shadow colour
// over a highlight copy, where an enabled item's text is in the text colour.
TEST_F(DialogTest, DisabledTabItemsAreDrawnEmbossed) {
    DlgLoad(IDD_TKTABS);
    DlgShow(20, 20);
    win::HWND tab = win::GetDlgItem(currentDialog(), IDC_TKTABS);
    int f = IDC_TKTABS;
    // The page is disabled, and UpdateWindow forces the repaint before any pixels are read.
    TabPageEnable(f, IDD_TKPAGE1, 0);
    win::UpdateWindow(tab);
    // Counts the pixels of one system colour inside the item, inset by 2 pixels to leave out the
    // item's border.
    auto count = [tab](int item, int sysColour) {
        win::RECT r{};
        win::SendMessageA(tab, win::TCM_GETITEMRECT, static_cast<win::WPARAM>(item),
                          reinterpret_cast<win::LPARAM>(&r));
        win::HDC dc = win::GetDC(tab);
        int n = 0;
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x)
                n += win::GetPixel(dc, x, y) == win::GetSysColor(sysColour) ? 1 : 0;
        win::ReleaseDC(tab, dc);
        return n;
    };
    EXPECT_GT(count(0, win::COLOR_BTNSHADOW), 10);
    EXPECT_GT(count(0, win::COLOR_BTNHIGHLIGHT), 10);
    EXPECT_EQ(count(0, win::COLOR_BTNTEXT), 0);
    EXPECT_GT(count(1, win::COLOR_BTNTEXT), 10);
    EXPECT_EQ(count(1, win::COLOR_BTNSHADOW), 0);
    // The picture is kept for inspection; its folder is created first so that the save does not
    // fail.
    const std::string dir = PELK_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(win::robot::saveWindowPng(currentDialog(), dir + "/toolkit_tab_disabled_page.png"));
    // Enabled again, it is drawn as usual.
    TabPageEnable(f, IDD_TKPAGE1, 1);
    win::UpdateWindow(tab);
    EXPECT_GT(count(0, win::COLOR_BTNTEXT), 10);
}

TEST_F(DialogTest, TitleSetsTheCaptionWithoutTrailingBlanks) {
    DlgLoad(IDD_TKSMALL);
    DlgTitle("New title   ");
    EXPECT_EQ(win::robot::windowText(currentDialog()), "New title");
    // An omitted title for number 4242, which is not loaded, fails with 1015.
    DlgTitle({}, 4242);
    EXPECT_EQ(takeError(), 1015);
}

TEST_F(DialogTest, ScreenshotOfALoadedDialog) {
    DlgLoad(IDD_TKFIELDS);
    DlgPutString(IDC_TKNAME, "Profile 1");
    DlgShow(20, 20);
    // The screenshot goes to the test framework's temporary folder.
    const std::string path = ::testing::TempDir() + "tk_dialog_fields.png";
    ASSERT_TRUE(win::robot::saveWindowPng(currentDialog(), path));
    // The name put into the field is drawn: inside its border, pixels other
    // than the white of an empty field.
    win::RECT field{};
    win::GetWindowRect(win::GetDlgItem(currentDialog(), IDC_TKNAME), &field);
    const win::Surface& screen = win::robot::screen();
    int drawn = 0;
    // The 3-pixel inset keeps the border out of the count, and contains() skips any part that lies
    // off the screen.
    for (int y = field.top + 3; y < field.bottom - 3; ++y)
        for (int x = field.left + 3; x < field.right - 3; ++x)
            drawn += screen.contains(x, y) && screen.at(x, y) != 0xFFFFFF;
    EXPECT_GT(drawn, 20);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

using win::robot::Script;

// Plays the script through the polling event wait until it has run out,
// collecting the FieldChanged events (value 1, value 2).
std::vector<std::pair<int, int>> fieldChangesOf(Script script) {
    std::vector<std::pair<int, int>> seen;
    win::robot::play(script);
    // The guard caps the loop. A peek of -1 means no event is waiting; the loop then lets the
    // robot run its next step, and stops once the script has none left.
    for (int guard = 0; guard < 10000; ++guard) {
        EventRecord rec{};
        int type = 0;
        EventPeek(type, rec);
        if (type == FieldChanged) seen.emplace_back(rec[1], rec[2]);
        if (type == -1 && !win::robot::step()) break;
    }
    return seen;
}

TEST_F(DialogTest, TypingPostsNothingUnlessTheFieldReportsTyping) {
    EventTypeEnable(FieldChanged, 1);
    DlgLoad(IDD_TKFIELDS);
    DlgShow(-1, -1, IDC_TKNAME);
    // The focus arriving in the first field at the show is one change.
    auto seen = fieldChangesOf(Script().text("ab"));
    EXPECT_TRUE(seen.empty() || seen == (std::vector<std::pair<int, int>>{{0, IDC_TKNAME}}));
    // With option 3 set, typing in the field posts a change, so the single character gives exactly
    // one event; with the option cleared again, typing posts nothing.
    DlgFieldOptions(IDC_TKNAME, 3, 1);
    seen = fieldChangesOf(Script().text("c"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second, IDC_TKNAME);
    DlgFieldOptions(IDC_TKNAME, 3, 0);
    EXPECT_TRUE(fieldChangesOf(Script().text("d")).empty());
    // All four characters arrive whether changes are reported or not.
    EXPECT_EQ(text(IDC_TKNAME), "abcd");
}

TEST_F(DialogTest, FocusReturningToTheLastChangedFieldPostsNothing) {
    EventTypeEnable(FieldChanged, 1);
    DlgLoad(IDD_TKFIELDS);
    DlgShow(-1, -1, IDC_TKNAME);
    // An empty script drains the events left from the show, so the next count starts clean.
    fieldChangesOf(Script());
    win::HWND d = currentDialog();
    auto seen = fieldChangesOf(Script().clickControl(d, IDC_TKLIMITED));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(IDC_TKNAME, IDC_TKLIMITED));
    // The focus leaves the dialog and comes back to the same field: no
    // other field notified in between, so nothing is posted.
    win::SetFocus(slot(0).client);
    ASSERT_NE(win::GetFocus(), field(IDC_TKLIMITED));
    EXPECT_TRUE(fieldChangesOf(Script().clickControl(d, IDC_TKLIMITED)).empty());
    EXPECT_EQ(win::GetFocus(), field(IDC_TKLIMITED));
    // Another field again is a change.
    seen = fieldChangesOf(Script().clickControl(d, IDC_TKNAME));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(IDC_TKLIMITED, IDC_TKNAME));
}

TEST_F(DialogTest, CtrlASelectsTheWholeTextAndInsertsNothing) {
    DlgLoad(IDD_TKFIELDS);
    DlgPutString(IDC_TKNAME, "select me");
    DlgShow(-1, -1, IDC_TKNAME);
    // The caret is placed at 2 first, and the start is primed with 1, so that a Ctrl+A that did
    // nothing could not pass. Afterwards the selection must run from 0 to 9, the whole of "select
    // me", with no letter inserted.
    win::SendMessageA(field(IDC_TKNAME), win::EM_SETSEL, 2, 2);
    fieldChangesOf(Script().chord({win::VK_CONTROL, 'A'}));
    EXPECT_EQ(text(IDC_TKNAME), "select me");
    win::DWORD start = 1, end = 0;
    win::SendMessageA(field(IDC_TKNAME), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                      reinterpret_cast<win::LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

// Plays the script through the polling wait; the events it produced.
std::vector<EventRecord> eventsOf(win::robot::Script script, std::vector<int>& types) {
    std::vector<EventRecord> seen;
    win::robot::play(script);
    for (int guard = 0; guard < 10000; ++guard) {
        EventRecord rec{};
        int type = 0;
        EventPeek(type, rec);
        if (type == -1 && !win::robot::step()) break;
        // Only real events are kept: no-event and Expose results are dropped, and the types are
        // appended to the caller's vector.
        if (type > 0 && type != Expose) {
            types.push_back(type);
            seen.push_back(rec);
        }
    }
    return seen;
}

TEST_F(DialogTest, DrawingTargetDialogsPostMouseEventsAndOthersDoNot) {
    EventTypeEnable(MouseButtonUp, 1);
    DlgLoad(IDD_TKSMALL);
    DlgShow(50, 50);
    win::HWND d = currentDialog();
    // A blank spot of the client area, below the check box.
    auto blank = win::robot::clientPoint([d] { return d; }, 5, 75);
    std::vector<int> types;
    eventsOf(win::robot::Script().clickAt(blank), types);
    // A left click on a dialog that is not a drawing target posts nothing.
    EXPECT_TRUE(types.empty());
    // Once marked as a drawing target, the same spot is expected to post both a button-down and a
    // button-up event for a right click.
    dialogRecordOf(d)->isDrawingTarget() = 1;
    auto seen = eventsOf(win::robot::Script().clickAt(blank, win::robot::Button::Right), types);
    ASSERT_EQ(types, (std::vector<int>{MouseButtonDown, MouseButtonUp}));
    for (const EventRecord& rec : seen) {
        EXPECT_EQ(rec[0], IDD_TKSMALL);
        EXPECT_EQ(rec[1], 3);  // right button
        EXPECT_EQ(rec[4], 0);  // the dialog's own client area
    }
}

}  // namespace
}  // namespace tk::test
