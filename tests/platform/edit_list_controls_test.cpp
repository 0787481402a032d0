// Edit fields and lists outside dialogs: limits, read-only, clipboard, undo,
// lines of a multi-line field, and list searching.

#include <algorithm>

#include "dialog_test_support.h"
#include "platform/window/clipboard_api.h"

using namespace win;
using namespace wintest;
using namespace dlgtest;

namespace {

// Tests edit and list box controls made as children of a plain visible host window rather than a
// dialog, driving them partly with robot keystrokes and partly with direct messages. make creates
// each control at a fixed place with the given id, editCodes gathers the notification codes of the
// WM_COMMAND messages returned by seenOf, and text reads a control's text. SetUp clears seen after
// creating the host, so only what follows is counted.
class EditListTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        host = topLevel("Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
        seen().clear();
    }
    HWND make(const char* cls, DWORD style, int id, int h = 24) {
        // The id travels in the menu parameter, as for any child window.
        return CreateWindowExA(
            WS_EX_CLIENTEDGE, cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 200, h,
            host, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    }
    static std::vector<WORD> editCodes() {
        std::vector<WORD> out;
        // Keeps the high word of wParam, the notification code.
        for (const Seen& s : seenOf(WM_COMMAND))
            out.push_back(HIWORD(s.wParam));
        return out;
    }
    static std::string text(HWND h) { return robot::windowText(h); }
    HWND host = nullptr;
};

}  // namespace

TEST_F(EditListTest, LimitReadOnlyUndoAndTheClipboard) {
    HWND e = make("Edit", ES_AUTOHSCROLL, 5);
    // Limit of 5 characters: of the 7 typed, 5 go in and 2 are refused.
    SendMessageA(e, EM_LIMITTEXT, 5, 0);
    SetFocus(e);
    robot::Script s;
    s.text("abcdefg");
    // No dialog loop runs here, so the script is played and the pending messages are handled
    // before the checks.
    robot::play(std::move(s));
    pumpUntilIdle();
    EXPECT_EQ(text(e), "abcde");
    // Each accepted character changes the text; the refused ones report the limit.
    const auto codes = editCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 5);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2);
    EXPECT_TRUE(SendMessageA(e, EM_GETMODIFY, 0, 0));
    // Selects characters 1 to 3, "bc", which the cut puts on the clipboard.
    SendMessageA(e, EM_SETSEL, 1, 3);
    SendMessageA(e, WM_CUT, 0, 0);
    EXPECT_EQ(text(e), "ade");
    // Caret at the end of "ade"; the paste appends "bc".
    SendMessageA(e, EM_SETSEL, 3, 3);
    SendMessageA(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text(e), "adebc");
    EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
    SendMessageA(e, WM_UNDO, 0, 0);
    EXPECT_EQ(text(e), "ade");
    SendMessageA(e, WM_UNDO, 0, 0);  // the undo of the undo
    EXPECT_EQ(text(e), "adebc");
    // Read-only blocks clearing and typing alike, so the text stays "adebc".
    SendMessageA(e, EM_SETREADONLY, TRUE, 0);
    SendMessageA(e, EM_SETSEL, 0, -1);
    SendMessageA(e, WM_CLEAR, 0, 0);
    SendMessageA(e, WM_CHAR, 'x', 0);
    EXPECT_EQ(text(e), "adebc");
    // Setting the text forgets the undo and the modified flag.
    SetWindowTextA(e, "new");
    EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessageA(e, EM_GETMODIFY, 0, 0));
}

// A paste with no text on the clipboard leaves the selection as it was; an
// empty text on it replaces the selection with nothing.
TEST_F(EditListTest, APasteWithoutTextOnTheClipboardKeepsTheSelection) {
    HWND e = make("Edit", ES_AUTOHSCROLL, 5);
    SetWindowTextA(e, "0.1");
    // An empty clipboard, with no text format on it.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    SendMessageA(e, EM_SETSEL, 0, -1);
    SendMessageA(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text(e), "0.1");
    EXPECT_FALSE(SendMessageA(e, EM_GETMODIFY, 0, 0));
    OpenClipboard(nullptr);
    EmptyClipboard();
    // A one-byte block holding only the terminator, an empty CF_TEXT; after SetClipboardData the
    // clipboard owns the block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1);
    *static_cast<char*>(GlobalLock(block)) = '\0';
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    // The whole text is still selected from before, so the empty paste removes it.
    SendMessageA(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text(e), "");
}

TEST_F(EditListTest, MultiLineFieldsKeepLinesWithCarriageReturns) {
    HWND e = make("Edit", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 6, 80);
    SetFocus(e);
    robot::Script s;
    // The caret goes up to the first line and to its end before "!" is typed.
    s.text("one").key(VK_RETURN).text("two").key(VK_UP).key(VK_END).text("!");
    robot::play(std::move(s));
    pumpUntilIdle();
    EXPECT_EQ(text(e), "one!\r\ntwo");
    EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 1, 0), 6);
    EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, 7, 0), 1);
    // EM_LINELENGTH takes a character index, 6, and gives the length of its line: 3 for "two".
    EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, 6, 0), 3);
    char line[16] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    EXPECT_EQ(SendMessageA(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3);
    EXPECT_EQ(std::string(line, 3), "two");
    // A single-line field keeps the first line of what it is given.
    HWND single = make("Edit", ES_UPPERCASE, 7);
    // With ES_UPPERCASE the kept first line is also turned to capitals.
    SetWindowTextA(single, "first\r\nsecond");
    EXPECT_EQ(text(single), "FIRST");
    const LRESULT pos = SendMessageA(e, EM_POSFROMCHAR, 6, 0);
    EXPECT_GT(GET_Y_LPARAM(pos), 0);  // the second line is lower
    // Tab stops in dialog units place what follows a tab.
    SetWindowTextA(e, "a\tb");
    const int stops[1] = {16};
    SendMessageA(e, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    const int near = GET_X_LPARAM(SendMessageA(e, EM_POSFROMCHAR, 2, 0));
    const int wide[1] = {64};
    SendMessageA(e, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(wide));
    const int far = GET_X_LPARAM(SendMessageA(e, EM_POSFROMCHAR, 2, 0));
    // Stops of 16 and 64 dialog units put "b" one and four stop widths from the line start, so the
    // second gap is three times the first.
    EXPECT_EQ(far - near, (near - GET_X_LPARAM(SendMessageA(e, EM_POSFROMCHAR, 0, 0))) * 3);
}

TEST_F(EditListTest, ListsSortFindAndAnswerForSingleSelection) {
    HWND list = make("ListBox", LBS_SORT | LBS_NOTIFY | WS_VSCROLL, 8, 60);
    // Sorted ignoring case: Apple, apricot, fig, pear.
    for (const char* s : {"pear", "Apple", "fig", "apricot"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    char buf[16];
    SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, "Apple");
    EXPECT_EQ(
        SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("AP")),
        0);
    // A start index of 0 searches after item 0, so "ap" finds apricot at 1.
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("ap")), 1);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("FIG")),
              2);
    // An exact search needs the whole string, so "fi" matches nothing.
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("fi")),
              LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    // -1 clears the selection; the call answers -1, and GETCURSEL then reports LB_ERR.
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), -1);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // Typing a letter selects the next item that starts with it.
    SetFocus(list);
    robot::Script s;
    // With nothing selected, the first "a" selects Apple and the second moves on to apricot.
    s.text("a").text("a");
    robot::play(std::move(s));
    pumpUntilIdle();
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    const int tabs[1] = {40};
    EXPECT_TRUE(SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(tabs)));
    // Deleting returns the count that is left: 3 of 4.
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
}
