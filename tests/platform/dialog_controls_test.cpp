// The dialog manager and the standard and common controls, driven by the
// robot on a dialog that holds one control of every kind.

#include <algorithm>
#include <limits>

#include "dialog_test_ids.h"
#include "dialog_test_support.h"

using namespace win;
using namespace wintest;
using namespace dlgtest;

namespace {

// Runs a dialog holding one control of each kind, with the robot playing a queued script of keys,
// clicks and checks while the dialog is up, and checks focus order, notifications and control
// state. allProc fills the controls at WM_INITDIALOG, stores the dialog in theDialog for the check
// lambdas, refuses a tab switch while refuseThirdTab is set, and ends the dialog with the pressed
// button's id, or 42 for Apply. The three globals are shared by the procedure, the checks and the
// fixture, which resets them before each test. The modeless cases create the same template with
// CreateDialogParamA and drive it directly.
HWND theDialog = nullptr;
// Read by allProc at each TCN_SELCHANGING; while it is true, leaving the tab at index 1 is
// refused.
bool refuseThirdTab = false;
// Read only at WM_INITDIALOG, so it must be set before the dialog is created; the edit is then
// greyed before the dialog hands out the first focus.
bool greyEditAtOpen = false;

// Dialog procedure for the IDD_ALL template, used by both the modal and the modeless tests;
// returning FALSE leaves a message to the dialog manager.
INT_PTR allProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // Every message goes to hear before the switch, so messages the switch ignores are logged too.
    hear(msg, wp, lp);
    switch (msg) {
        case WM_INITDIALOG: {
            theDialog = h;
            // Four items: the drop-down test counts on Gamma at index 2 and Delta last at index 3.
            for (const char* s : {"Alpha", "Beta", "Gamma", "Delta"})
                SendDlgItemMessageA(h, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
            // Six items, so a range of 0 to 5 covers the whole list.
            for (const char* s : {"one", "two", "three", "four", "five", "six"})
                SendDlgItemMessageA(h, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
            for (const char* s : {"First", "Second", "Third"}) {
                TCITEMA item;
                item.mask = TCIF_TEXT;
                item.pszText = const_cast<char*>(s);
                // Index 99 lies past the last tab, so each insert lands at the end and the tabs
                // keep the listed order, First at 0 and Third at 2.
                SendDlgItemMessageA(h, IDC_TABS, TCM_INSERTITEMA, 99,
                                    reinterpret_cast<LPARAM>(&item));
            }
            // Range 0 to 1000 with position 10; the up-down test steps from 10, e.g. 10 + 4×1 +
            // 2×5 = 24.
            SendDlgItemMessageA(h, IDC_SPIN, UDM_SETRANGE32, 0, 1000);
            SendDlgItemMessageA(h, IDC_SPIN, UDM_SETPOS32, 0, 10);
            SendDlgItemMessageA(h, IDC_PROGRESS, PBM_SETPOS, 40, 0);
            // Red starts checked so the group holds exactly one choice from the start, which
            // checkedRadios counts.
            CheckRadioButton(h, IDC_RED, IDC_BLUE, IDC_RED);
            if (greyEditAtOpen) EnableWindow(GetDlgItem(h, IDC_EDIT), FALSE);
            // TRUE lets the dialog manager put the keys on the first control that takes them.
            return TRUE;
        }
        case WM_NOTIFY: {
            // Only TCN_SELCHANGING is answered; the header's code says which notification came.
            const auto* n = reinterpret_cast<const NMHDR*>(lp);
            // The current tab is read before the change happens, so any switch away from index 1
            // is blocked, whatever tab was clicked.
            if (n->code == TCN_SELCHANGING && refuseThirdTab &&
                SendMessageA(n->hwndFrom, TCM_GETCURSEL, 0, 0) == 1) {
                // A dialog procedure passes a notification's answer through DWLP_MSGRESULT; TRUE
                // here keeps the current tab.
                SetWindowLongPtrA(h, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND:
            // OK and Cancel end the dialog with their own ids, which run returns; Apply ends with
            // 42 so its way out can be told apart.
            if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(h, LOWORD(wp));
            if (LOWORD(wp) == IDC_APPLY) EndDialog(h, 42);
            // Other commands, such as the controls' notifications, are marked handled with no
            // action.
            return TRUE;
        default:
            return FALSE;
    }
}

// Fixture whose tests queue a robot script and then run the dialog modally over an owner window.
class DialogTest : public WindowTest {
  protected:
    // Clears the logs and globals left by an earlier test, since allProc and the checks read them
    // across tests.
    void SetUp() override {
        WindowTest::SetUp();
        heard().clear();
        deltas().clear();
        theDialog = nullptr;
        refuseThirdTab = false;
        greyEditAtOpen = false;
        owner = topLevel("Owner");
    }
    // The script is handed over before DialogBoxParamA because that call blocks until EndDialog;
    // its steps, including the key that ends the dialog, must play while the dialog is up. The
    // result is EndDialog's value.
    INT_PTR run(robot::Script s) {
        robot::play(std::move(s));
        return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_ALL), owner, allProc, 0);
    }
    // Owner of the modal dialog; tests check that it is disabled while the dialog runs and enabled
    // after.
    HWND owner = nullptr;
};

// Counts the checked buttons among red, green and blue in theDialog; a proper radio group gives 1.
int checkedRadios() {
    int n = 0;
    for (int id : {IDC_RED, IDC_GREEN, IDC_BLUE})
        n += IsDlgButtonChecked(theDialog, id) == BST_CHECKED ? 1 : 0;
    return n;
}

}  // namespace

// Samples the focus at opening and after each of 11 Tabs, then after 3 Shift+Tabs. The radio group
// is one stop, at the checked red; after Apply the twelfth sample wraps back to the edit, and
// Shift+Tab from the edit goes to Apply, Cancel, OK.
TEST_F(DialogTest, TabAndShiftTabFollowTheTemplateAndEscapeCancels) {
    std::vector<int> forward, backward;
    robot::Script s;
    s.check([&] { forward.push_back(focusedId()); });
    for (int i = 0; i < 11; ++i)
        s.key(VK_TAB).check([&] { forward.push_back(focusedId()); });
    s.keyDown(VK_SHIFT);
    for (int i = 0; i < 3; ++i)
        s.key(VK_TAB).check([&] { backward.push_back(focusedId()); });
    s.keyUp(VK_SHIFT).key(VK_ESCAPE);
    // Escape yields IDCANCEL through allProc's WM_COMMAND case.
    EXPECT_EQ(run(std::move(s)), IDCANCEL);
    const std::vector<int> order{IDC_EDIT, IDC_RED,   IDC_CHECK, IDC_COMBO, IDC_LIST,  IDC_NUMBER,
                                 IDC_TABS, IDC_TRACK, IDOK,      IDCANCEL,  IDC_APPLY, IDC_EDIT};
    EXPECT_EQ(forward, order);
    EXPECT_EQ(backward, (std::vector<int>{IDC_APPLY, IDCANCEL, IDOK}));
    // The owner was disabled while the dialog ran and is enabled again.
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The dialog window is gone once the modal loop returns.
    EXPECT_FALSE(IsWindow(theDialog));
}

TEST_F(DialogTest, TypingIntoAnEditPostsChangesAndEnterPressesTheDefaultButton) {
    robot::Script s;
    s.text("Tq9");
    s.check([] {
        char buf[32];
        GetDlgItemTextA(theDialog, IDC_EDIT, buf, sizeof buf);
        EXPECT_STREQ(buf, "Tq9");
        // One EN_CHANGE per typed character: three for "Tq9".
        EXPECT_EQ(countOf(IDC_EDIT, WM_COMMAND, EN_CHANGE), 3);
        // High word DC_HASDEFID says a default exists and the low word names it, so the later
        // Enter presses OK.
        EXPECT_EQ(SendMessageA(theDialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    });
    s.key(VK_BACK).check(
        [] { EXPECT_EQ(GetWindowTextLengthA(GetDlgItem(theDialog, IDC_EDIT)), 2); });
    // Ctrl+Z undoes the Backspace, taking the length from 2 back to 3.
    s.chord({VK_CONTROL, 'Z'}).check([] {
        EXPECT_EQ(GetWindowTextLengthA(GetDlgItem(theDialog, IDC_EDIT)), 3);
    });
    s.key(VK_RETURN);
    EXPECT_EQ(run(std::move(s)), IDOK);
    // EN_SETFOCUS came before the first EN_CHANGE.
    const auto codes = codesFrom(IDC_EDIT, WM_COMMAND);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), EN_SETFOCUS);
}

TEST_F(DialogTest, ARadioGroupKeepsOneChoiceByMouseAndArrows) {
    robot::Script s;
    // clickAt takes a function, so the point is computed when the step plays, after the dialog
    // exists.
    clickAt(s, [] { return centreOfControl(theDialog, IDC_GREEN); });
    s.check([] {
        EXPECT_EQ(IsDlgButtonChecked(theDialog, IDC_GREEN), BST_CHECKED);
        EXPECT_EQ(checkedRadios(), 1);
        EXPECT_EQ(countOf(IDC_GREEN, WM_COMMAND, BN_CLICKED), 1);
    });
    // Down in an automatic radio group moves the focus and checks the new button at once.
    s.key(VK_DOWN).check([] {
        EXPECT_EQ(focusedId(), IDC_BLUE);
        EXPECT_EQ(IsDlgButtonChecked(theDialog, IDC_BLUE), BST_CHECKED);
        EXPECT_EQ(checkedRadios(), 1);
    });
    // Arrows wrap round within the group and never leave it.
    s.key(VK_DOWN).check([] {
        EXPECT_EQ(focusedId(), IDC_RED);
        EXPECT_EQ(checkedRadios(), 1);
    });
    // Tab leaves the group from the checked button; Shift+Tab comes back to it.
    s.key(VK_TAB).check([] { EXPECT_EQ(focusedId(), IDC_CHECK); });
    s.chord({VK_SHIFT, VK_TAB}).check([] { EXPECT_EQ(focusedId(), IDC_RED); });
    // A mnemonic presses its button.
    s.chord({VK_MENU, 'U'}).check([] {
        EXPECT_EQ(IsDlgButtonChecked(theDialog, IDC_BLUE), BST_CHECKED);
    });
    s.key(VK_ESCAPE);
    EXPECT_EQ(run(std::move(s)), IDCANCEL);
}

TEST_F(DialogTest, ADropDownListSelectsByMouseAndByKeys) {
    robot::Script s;
    // A click opens the combo; the first check sees the focus arrive before the drop-down.
    clickAt(s, [] { return centreOfControl(theDialog, IDC_COMBO); });
    s.check([] {
        EXPECT_TRUE(SendDlgItemMessageA(theDialog, IDC_COMBO, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(codesFrom(IDC_COMBO, WM_COMMAND),
                  (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN}));
        // Cleared so the next check sees only the codes from choosing an item.
        heard().clear();
    });
    // The open list is a separate top-level window of class ComboLBox; item 2 is Gamma.
    clickAt(s, [] { return listItemCentre(robot::findTopLevelByClass("ComboLBox"), 2); });
    s.check([] {
        EXPECT_FALSE(SendDlgItemMessageA(theDialog, IDC_COMBO, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_COMBO, CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(codesFrom(IDC_COMBO, WM_COMMAND),
                  (std::vector<UINT>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
        char buf[16];
        GetDlgItemTextA(theDialog, IDC_COMBO, buf, sizeof buf);
        EXPECT_STREQ(buf, "Gamma");
        heard().clear();
    });
    // Down on the closed list moves from Gamma to Delta and sends one SELCHANGE.
    s.key(VK_DOWN).check([] {
        EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_COMBO, CB_GETCURSEL, 0, 0), 3);
        EXPECT_EQ(countOf(IDC_COMBO, WM_COMMAND, CBN_SELCHANGE), 1);
    });
    s.key(VK_DOWN).check([] {
        // Already at the end: no change, no notification.
        EXPECT_EQ(countOf(IDC_COMBO, WM_COMMAND, CBN_SELCHANGE), 1);
    });
    // Typing a letter selects the item that starts with it: "b" gives Beta at 1.
    s.text("b").check(
        [] { EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_COMBO, CB_GETCURSEL, 0, 0), 1); });
    // F4 opens the list, arrows move in it, Enter chooses (and does not end the dialog).
    s.key(VK_F4).key(VK_UP).key(VK_RETURN).check([] {
        EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_COMBO, CB_GETCURSEL, 0, 0), 0);
        EXPECT_FALSE(SendDlgItemMessageA(theDialog, IDC_COMBO, CB_GETDROPPEDSTATE, 0, 0));
    });
    // Escape closes an open list without choosing.
    s.key(VK_F4).key(VK_DOWN).key(VK_ESCAPE).check([] {
        EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_COMBO, CB_GETCURSEL, 0, 0), 0);
        // The first Escape was spent closing the list, so the dialog is still up.
        EXPECT_TRUE(IsWindowVisible(theDialog));
    });
    s.key(VK_ESCAPE);
    EXPECT_EQ(run(std::move(s)), IDCANCEL);
}

TEST_F(DialogTest, AMultipleSelectionListReportsItsSelections) {
    robot::Script s;
    // Click 0, Shift+click 2 to select 0 through 2, Ctrl+click 4 to add 4: four selected, one
    // SELCHANGE per click.
    clickAt(s, [] { return listItemCentre(GetDlgItem(theDialog, IDC_LIST), 0); });
    s.keyDown(VK_SHIFT);
    clickAt(s, [] { return listItemCentre(GetDlgItem(theDialog, IDC_LIST), 2); });
    s.keyUp(VK_SHIFT).keyDown(VK_CONTROL);
    clickAt(s, [] { return listItemCentre(GetDlgItem(theDialog, IDC_LIST), 4); });
    s.keyUp(VK_CONTROL).check([] {
        HWND list = GetDlgItem(theDialog, IDC_LIST);
        int items[8] = {};
        // Asks for up to 8 indices; n is how many were written.
        const auto n = SendMessageA(list, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items));
        EXPECT_EQ(std::vector<int>(items, items + n), (std::vector<int>{0, 1, 2, 4}));
        EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 4);
        EXPECT_EQ(countOf(IDC_LIST, WM_COMMAND, LBN_SELCHANGE), 3);
        // A single-selection call answers LB_ERR here; a range can be set.
        EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 1, 0), LB_ERR);
        // Deselects 0 through 5, the whole six-item list.
        SendMessageA(list, LB_SELITEMRANGE, FALSE, MAKELPARAM(0, 5));
        EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 0);
    });
    s.key(VK_ESCAPE);
    EXPECT_EQ(run(std::move(s)), IDCANCEL);
}

TEST_F(DialogTest, TheUpDownStepsItsBuddyFasterAfterTwoSeconds) {
    robot::Script s;
    // Shared so that the point filled in by the first check is the one the later steps read, since
    // they capture by value.
    auto upArrow = std::make_shared<POINT>();
    s.check([=] {
        // Three pixels below the top falls within the up arrow.
        const RECT r = robot::screenRect(GetDlgItem(theDialog, IDC_SPIN));
        *upArrow = {(r.left + r.right) / 2, r.top + 3};
        // Aligned to the right of its buddy, which shows the position.
        EXPECT_EQ(r.left, robot::screenRect(GetDlgItem(theDialog, IDC_NUMBER)).right);
    });
    // Raw steps keep the press and the release apart, so the button stays down through the waits
    // between them.
    s.steps.push_back([=] {
        injectMouseMove(upArrow->x, upArrow->y);
        injectMouseButton(upArrow->x, upArrow->y, 0, true);
    });
    // Five waits of 600 ms hold the arrow down for three seconds.
    for (int i = 0; i < 5; ++i)
        s.wait(600);
    s.steps.push_back([=] { injectMouseButton(upArrow->x, upArrow->y, 0, false); });
    // Four steps of 1 and two of 5 sum to 14, so the position goes from 10 to 24.
    s.check([] {
        // One step at the press, one per repeat: 1 at first, 5 after two seconds held.
        ASSERT_EQ(deltas().size(), 6u);
        EXPECT_EQ(deltas()[0], 1);
        EXPECT_EQ(deltas()[3], 1);
        EXPECT_EQ(deltas()[4], 5);
        EXPECT_EQ(deltas()[5], 5);
        const int pos =
            static_cast<int>(SendDlgItemMessageA(theDialog, IDC_SPIN, UDM_GETPOS32, 0, 0));
        EXPECT_EQ(pos, 10 + 4 + 10);
        char buf[16];
        GetDlgItemTextA(theDialog, IDC_NUMBER, buf, sizeof buf);
        EXPECT_STREQ(buf, "24");
        deltas().clear();
    });
    // The arrow keys in the buddy step it too.
    s.key(VK_DOWN).check(
        [] { EXPECT_EQ(GetDlgItemInt(theDialog, IDC_NUMBER, nullptr, FALSE), 23u); });
    s.key(VK_ESCAPE);
    EXPECT_EQ(run(std::move(s)), IDCANCEL);
}

// A number typed into the buddy beyond what the control holds is no
// position: the control says so and keeps its own, and the arrows step from
// there. At the end of the widest range an arrow stays there.
TEST_F(DialogTest, TheUpDownTakesNoBuddyNumberBeyondWhatItHolds) {
    robot::Script s;
    s.clickOn([] { return GetDlgItem(theDialog, IDC_NUMBER); });
    // Ctrl+A selects the buddy's text so the typed number replaces it.
    s.chord({VK_CONTROL, 'A'}).text("4294967306");
    s.check([] {
        // UDM_GETPOS32's lParam receives the error flag, set because the buddy's text is not a
        // position the control holds; the value returned is the kept 10.
        BOOL error = FALSE;
        const auto pos = SendDlgItemMessageA(theDialog, IDC_SPIN, UDM_GETPOS32, 0,
                                             reinterpret_cast<LPARAM>(&error));
        EXPECT_TRUE(error);
        EXPECT_EQ(pos, 10);
    });
    // Up steps from the kept 10, not from the typed text, and writes 11 back to the buddy.
    s.key(VK_UP).check([] {
        EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_SPIN, UDM_GETPOS32, 0, 0), 11);
        char buf[16];
        GetDlgItemTextA(theDialog, IDC_NUMBER, buf, sizeof buf);
        EXPECT_STREQ(buf, "11");
        HWND spin = GetDlgItem(theDialog, IDC_SPIN);
        // Range and position moved to the top of int, so the next Up tests the end of the widest
        // range.
        SendMessageA(spin, UDM_SETRANGE32, 0, std::numeric_limits<int>::max());
        SendMessageA(spin, UDM_SETPOS32, 0, std::numeric_limits<int>::max());
    });
    s.key(VK_UP).check([] {
        // Up at the maximum stays there instead of wrapping.
        EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_SPIN, UDM_GETPOS32, 0, 0),
                  std::numeric_limits<int>::max());
    });
    s.key(VK_ESCAPE);
    EXPECT_EQ(run(std::move(s)), IDCANCEL);
}

TEST_F(DialogTest, ATabControlAsksBeforeItSwitchesPages) {
    robot::Script s;
    // Returns a point-getter for a tab's centre, so the rectangle is read when the step plays; it
    // is taken in the tab control's coordinates and turned into screen coordinates.
    auto tabCentre = [](int index) {
        return [index] {
            HWND tabs = GetDlgItem(theDialog, IDC_TABS);
            RECT r;
            SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&r));
            POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            ClientToScreen(tabs, &p);
            return p;
        };
    };
    clickAt(s, tabCentre(1));
    s.check([] {
        // A first click on the tab control sends the focus notification, then asks, then reports
        // the change.
        EXPECT_EQ(
            codesFrom(IDC_TABS, WM_NOTIFY),
            (std::vector<UINT>{static_cast<UINT>(NM_SETFOCUS), TCN_SELCHANGING, TCN_SELCHANGE}));
        EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_TABS, TCM_GETCURSEL, 0, 0), 1);
        // Set from inside the step, so the next click meets allProc's refusal.
        refuseThirdTab = true;
        heard().clear();
    });
    clickAt(s, tabCentre(2));
    s.check([] {
        // Refused: asked, not changed.
        EXPECT_EQ(codesFrom(IDC_TABS, WM_NOTIFY), (std::vector<UINT>{TCN_SELCHANGING}));
        EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_TABS, TCM_GETCURSEL, 0, 0), 1);
        refuseThirdTab = false;
    });
    // With the refusal off, Right moves from tab 1 to tab 2.
    s.key(VK_RIGHT).check(
        [] { EXPECT_EQ(SendDlgItemMessageA(theDialog, IDC_TABS, TCM_GETCURSEL, 0, 0), 2); });
    s.key(VK_ESCAPE);
    EXPECT_EQ(run(std::move(s)), IDCANCEL);
}

TEST_F(DialogTest, TheModalLoopReturnsEndDialogsValueWhileOtherWindowsRepaint) {
    // A visible window that is not the owner: the modal loop must leave it enabled and keep
    // painting it.
    HWND other = topLevel("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    robot::Script s;
    s.check([&] {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_TRUE(IsWindowEnabled(other));
        // seen() is cleared before the invalidation, so a WM_PAINT found in the next step came
        // while the dialog was up.
        seen().clear();
        InvalidateRect(other, nullptr, TRUE);
    });
    s.check([&] {
        EXPECT_GE(indexOf(other, WM_PAINT), 0);
        // The dialog is centred on the screen (DS_CENTER) and drawn.
        const RECT r = robot::screenRect(theDialog);
        // Within 1 because halving the rectangle and halving the screen width in integers can
        // differ by one pixel.
        EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
        robot::saveWindowPng(theDialog, screenshotPath("test_dialog"));
    });
    clickAt(s, [] { return centreOfControl(theDialog, IDC_APPLY); });
    // Apply ends the dialog with 42, and afterwards the owner is enabled again.
    EXPECT_EQ(run(std::move(s)), 42);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(std::filesystem::exists(screenshotPath("test_dialog")));
}

TEST_F(DialogTest, DialogHelpersAndUnitsWorkOnAModelessDialog) {
    // Created modeless with the same procedure, so WM_INITDIALOG fills the controls as in the
    // modal tests.
    HWND h = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_ALL), owner, allProc, 0);
    ASSERT_TRUE(h);
    EXPECT_FALSE(IsWindowVisible(h));  // the template has no WS_VISIBLE
    // 4 by 8 dialog units is one base unit across and one down, so the mapped rectangle equals the
    // low and high words of GetDialogBaseUnits.
    RECT r{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(h, &r));
    const LONG base = GetDialogBaseUnits();
    EXPECT_EQ(r.right, LOWORD(static_cast<DWORD>(base)));
    EXPECT_EQ(r.bottom, HIWORD(static_cast<DWORD>(base)));
    // Controls are placed in dialog units from the template.
    RECT e;
    GetWindowRect(GetDlgItem(h, IDC_EDIT), &e);
    POINT o{0, 0};
    ClientToScreen(h, &o);
    // The edit's template rectangle in dialog units, mapped to pixels and compared with the edit's
    // offset from the client origin.
    RECT want{40, 7, 130, 20};
    MapDialogRect(h, &want);
    EXPECT_EQ(e.left - o.x, want.left);
    EXPECT_EQ(e.bottom - o.y, want.bottom);
    // -25 passed as unsigned with bSigned TRUE writes "-25".
    EXPECT_TRUE(SetDlgItemInt(h, IDC_EDIT, static_cast<UINT>(-25), TRUE));
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(h, IDC_EDIT, &ok, TRUE)), -25);
    EXPECT_TRUE(ok);
    // Read as unsigned, the minus sign makes the conversion fail, and ok comes back FALSE.
    GetDlgItemInt(h, IDC_EDIT, &ok, FALSE);
    EXPECT_FALSE(ok);
    CheckDlgButton(h, IDC_CHECK, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_CHECK), BST_CHECKED);
    // Moving the default to Apply changes which button reports DLGC_DEFPUSHBUTTON; OK drops to
    // DLGC_UNDEFPUSHBUTTON.
    SendMessageA(h, DM_SETDEFID, IDC_APPLY, 0);
    EXPECT_EQ(SendMessageA(h, DM_GETDEFID, 0, 0), MAKELONG(IDC_APPLY, DC_HASDEFID));
    EXPECT_TRUE(SendDlgItemMessageA(h, IDC_APPLY, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(SendDlgItemMessageA(h, IDOK, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    // LB_SETCURSEL(-1) answers -1; a single-selection combo keeps one selection.
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_COMBO, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    // The exact search ignores case, so "gamma" finds Gamma at 2; CB_SELECTSTRING matches a
    // prefix, so "De" selects Delta at 3.
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_COMBO, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>("gamma")),
              2);
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_COMBO, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>("De")),
              3);
    ShowWindow(h, SW_SHOW);
    // WM_NEXTDLGCTL moves the focus on and selects an edit control's text.
    SendMessageA(h, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(h, IDC_EDIT)), TRUE);
    EXPECT_EQ(GetFocus(), GetDlgItem(h, IDC_EDIT));
    DWORD a = 0, b = 0;
    SendDlgItemMessageA(h, IDC_EDIT, EM_GETSEL, reinterpret_cast<WPARAM>(&a),
                        reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 3u);
    // wParam 0 with lParam FALSE moves to the next control in Tab order, from the edit to red.
    SendMessageA(h, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetFocus(), GetDlgItem(h, IDC_RED));
    DestroyWindow(h);
}

// A box over a dialog, whether owned by it or keeping every window off while
// it is up, gives the keys back to the control that had them, not to the
// dialog's first field.
TEST_F(DialogTest, AfterABoxTheControlThatHadTheKeysHasThemAgain) {
    struct Case {
        bool owned;
        UINT type;
    };
    // First an OK box owned by the dialog, then an unowned task-modal box; after each one the keys
    // must return to the list.
    for (const Case c : {Case{true, MB_OK}, Case{false, MB_OK | MB_TASKMODAL}}) {
        HWND h = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_ALL), owner, allProc, 0);
        ASSERT_TRUE(h);
        ShowWindow(h, SW_SHOW);
        SetActiveWindow(h);
        HWND list = GetDlgItem(h, IDC_LIST);
        // The keys go to the list, not the first control, so a return to the first field would
        // show.
        SendMessageA(h, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
        ASSERT_EQ(GetFocus(), list);
        bool shown = false;
        robot::Script s;
        // Runs while the box is up: the dialog is disabled and the list has lost the keys.
        s.check([&] {
            shown = !IsWindowEnabled(h);
            EXPECT_NE(GetFocus(), list);
        });
        // Enter presses the box's OK.
        s.key(VK_RETURN);
        // Queued before MessageBoxA because that call blocks until the box is answered.
        robot::play(std::move(s));
        EXPECT_EQ(MessageBoxA(c.owned ? h : nullptr, "t", "c", c.type), IDOK) << c.owned;
        EXPECT_TRUE(shown) << c.owned;
        EXPECT_TRUE(IsWindowEnabled(h)) << c.owned;
        EXPECT_EQ(GetActiveWindow(), h) << c.owned;
        EXPECT_EQ(GetFocus(), list) << c.owned;
        DestroyWindow(h);
    }
}

// A greyed control never has the keys: greyed while it has them, it hands
// them to the next control Tab reaches; it cannot be given them back, by
// the program, Tab, Shift+Tab or a click; and a dialog whose first control
// is greyed at opening starts at the next.
TEST_F(DialogTest, AGreyedControlHandsTheKeysOnAndNeverTakesThemAgain) {
    for (const bool atOpen : {false, true}) {
        greyEditAtOpen = atOpen;
        // Counts the runs of the last check, so a script that stops early fails the test.
        auto played = std::make_shared<int>(0);
        robot::Script s;
        // When the edit is greyed during the run, two keys land in it first to show it held the
        // keys, and then it is greyed.
        if (!atOpen)
            s.text("ab").check([] {
                ASSERT_EQ(focusedId(), IDC_EDIT);
                EnableWindow(GetDlgItem(theDialog, IDC_EDIT), FALSE);
            });
        s.check([] {
            EXPECT_EQ(focusedId(), IDC_RED);
            // SetFocus on a disabled window returns null and leaves the focus on red.
            EXPECT_EQ(SetFocus(GetDlgItem(theDialog, IDC_EDIT)), nullptr);
            EXPECT_EQ(focusedId(), IDC_RED);
        });
        clickAt(s, [] { return centreOfControl(theDialog, IDC_EDIT); });
        s.check([] { EXPECT_EQ(focusedId(), IDC_RED); });
        // Shift+Tab from red skips the greyed edit and wraps to Apply.
        s.chord({VK_SHIFT, VK_TAB}).check([] { EXPECT_EQ(focusedId(), IDC_APPLY); });
        s.key(VK_TAB).check([] { EXPECT_EQ(focusedId(), IDC_RED); });
        // Typed text must not reach the edit: its text holds no "z".
        s.text("zz").check([played] {
            char buf[32];
            GetDlgItemTextA(theDialog, IDC_EDIT, buf, sizeof buf);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(theDialog, IDC_EDIT)));
            EXPECT_EQ(std::string(buf).find('z'), std::string::npos) << buf;
            ++*played;
        });
        s.key(VK_ESCAPE);
        EXPECT_EQ(run(std::move(s)), IDCANCEL) << atOpen;
        EXPECT_EQ(*played, 1) << atOpen;
    }
}

namespace {

// The edit's earlier procedure, saved when refusingEdit is installed; refusingEdit forwards every
// message to it.
WNDPROC editProcedure = nullptr;

// An edit that refuses to be left, as a field holding a number out of its
// range does: it takes the keys back while losing them.
LRESULT refusingEdit(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // Only a loss of focus to another window is refused; with a null wParam, when no window gets
    // the focus, the message passes through untouched.
    if (msg == WM_KILLFOCUS && reinterpret_cast<HWND>(wp) != nullptr) {
        const LRESULT r = CallWindowProcA(editProcedure, h, msg, wp, lp);
        // The focus is taken back only after the earlier procedure has handled the loss.
        SetFocus(h);
        return r;
    }
    return CallWindowProcA(editProcedure, h, msg, wp, lp);
}

}  // namespace

// While a field keeps the keys by refusing to be left, a radio button or a
// check box clicked, or pressed by its mnemonic, is not chosen: the field
// stays in front with what was typed. Escape still cancels.
TEST_F(DialogTest, AFieldRefusingToBeLeftKeepsARadioOrCheckBoxFromActing) {
    auto played = std::make_shared<int>(0);
    robot::Script s;
    s.text("ab").check([] {
        HWND edit = GetDlgItem(theDialog, IDC_EDIT);
        // Subclassed only after "ab" is typed, so the edit first gets the keys in the usual way.
        editProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(refusingEdit)));
    });
    // Two clicks and then a mnemonic, each trying to take the keys away from the edit.
    clickAt(s, [] { return centreOfControl(theDialog, IDC_GREEN); });
    clickAt(s, [] { return centreOfControl(theDialog, IDC_CHECK); });
    s.chord({VK_MENU, 'U'});
    // The "c" lands in the edit, which shows it kept the keys through all three tries.
    s.text("c").check([played] {
        EXPECT_EQ(focusedId(), IDC_EDIT);
        EXPECT_EQ(IsDlgButtonChecked(theDialog, IDC_RED), BST_CHECKED);
        EXPECT_EQ(checkedRadios(), 1);
        EXPECT_EQ(IsDlgButtonChecked(theDialog, IDC_CHECK), BST_UNCHECKED);
        for (int id : {IDC_GREEN, IDC_BLUE, IDC_CHECK})
            EXPECT_EQ(countOf(id, WM_COMMAND, BN_CLICKED), 0) << id;
        char buf[32];
        GetDlgItemTextA(theDialog, IDC_EDIT, buf, sizeof buf);
        EXPECT_STREQ(buf, "abc");
        ++*played;
    });
    s.key(VK_ESCAPE);
    EXPECT_EQ(run(std::move(s)), IDCANCEL);
    EXPECT_EQ(*played, 1);
}
