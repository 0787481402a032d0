// The grid as windows on the headless desktop: painting, the in-place editor
// and its keys, the mouse, scrolling and the clipboard, driven by the robot.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/gdi/gdi.h"
#include "platform/robot/robot.h"
#include "platform/robot/screenshot.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/clock.h"
#include "platform/window/scroll_api.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "platform/window/window_system.h"
#include "toolkit/core/event_queue.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/grid_cells.h"
#include "toolkit/dialogs/grid_check_glyph.h"
#include "toolkit/dialogs/grid_clipboard.h"
#include "toolkit/dialogs/grid_editor.h"
#include "toolkit/dialogs/grid_print_defaults.h"
#include "toolkit/dialogs/grid_public.h"
#include "toolkit/dialogs/grid_rows.h"
#include "toolkit/dialogs/grid_selection.h"
#include "toolkit/dialogs/grid_sort.h"
#include "toolkit/dialogs/grid_template.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/dialogs/numeric_edit.h"

namespace tk::test {
namespace {

using namespace win;

constexpr int kGridId = 100;

LRESULT hostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProcA(h, m, w, l);
}

class GridWindowTest : public ::testing::Test {
  protected:
    FakeClock clock;
    HWND host = nullptr;
    HWND gridWindow = nullptr;
    GridRecord* g = nullptr;

    void SetUp() override {
        resetWindowSystem();
        robot::stop();
        setClock(&clock);
        toolkitState().reset();
        resetEventQueue();
        gridLookupReset();
        GridRedrawEnabled() = 1;
        GridClassRegister(nullptr);
        WNDCLASSA wc;
        wc.lpfnWndProc = hostProc;
        wc.lpszClassName = "GRIDHOST";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
        RegisterClassA(&wc);
        host = CreateWindowExA(0, "GRIDHOST", "Grid",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 420, 300,
                               nullptr, nullptr, nullptr, nullptr);
        toolkitState().CurrentDialogNumber = 1;
    }
    void TearDown() override {
        EXPECT_EQ(robot::stop(), 0u) << "robot steps were never played";
        if (host) DestroyWindow(host);
        gridLookupReset();
        resetWindowSystem();
        setClock(nullptr);
    }

    void makeGrid(int style, int rows = 20) {
        gridWindow = CreateWindowExA(
            0, "VORARIZ", "",
            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | static_cast<DWORD>(style), 10, 10, 380,
            200, host, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kGridId)), nullptr,
            nullptr);
        ASSERT_TRUE(gridWindow);
        std::vector<GridColumnSpec> specs(4);
        specs[0].kind = KindText;
        specs[0].width = 90;
        specs[0].settings.label = "Name";
        specs[1].kind = KindInteger;
        specs[1].width = 70;
        specs[1].settings.label = "Count";
        specs[1].settings.alignment = 2;
        specs[2].kind = KindCheckBox;
        specs[2].width = 50;
        specs[2].settings.label = "Free?";
        specs[3].kind = KindMenu;
        specs[3].width = 90;
        specs[3].settings.label = "Colour";
        specs[3].settings.options = {"Red", "Green", "Blue"};
        GridDefineColumnsInWindow(gridWindow, specs, rows, 40);
        g = gridRecordOfWindow(gridWindow);
        ASSERT_TRUE(g);
        gridLookupRegister(1, kGridId, g);
    }
    // A real column edited through the numeric edit class, and a text column.
    void makeRealGrid(std::string_view format, int rows) {
        NumericEditClassesRegister();
        gridWindow = CreateWindowExA(
            0, "VORARIZ", "", WS_CHILD | WS_VISIBLE | WS_BORDER | GRS_HEADER, 10, 10, 380, 200,
            host, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kGridId)), nullptr, nullptr);
        std::vector<GridColumnSpec> specs(2);
        specs[0].kind = KindReal;
        specs[0].width = 100;
        specs[0].settings.className = "REALEDIT";
        specs[0].settings.format = std::string(format);
        specs[1].kind = KindText;
        specs[1].width = 100;
        GridDefineColumnsInWindow(gridWindow, specs, rows, 0);
        g = gridRecordOfWindow(gridWindow);
        ASSERT_TRUE(g);
        gridLookupRegister(1, kGridId, g);
    }
    HWND editor() const { return g->editor ? g->editor->window() : nullptr; }
    // A paste by Ctrl+V into the current cell's emptied editor: the text it
    // leaves there, and the "Nothing Pasted" box holding TOLD (nullptr: no box).
    struct EditorPaste {
        const char* pasted;
        const char* text;
        const char* told;
    };
    void expectEditorPastes(std::initializer_list<EditorPaste> cases) {
        for (const EditorPaste& c : cases) {
            SCOPED_TRACE(c.pasted);
            win::testing::resetMessageBoxes();
            SetWindowTextA(editor(), "");
            setClipboard(c.pasted);
            SendMessageA(editor(), WM_CHAR, 22, 0);  // Ctrl+V
            char text[32] = {};
            GetWindowTextA(editor(), text, sizeof text);
            EXPECT_STREQ(text, c.text);
            ASSERT_EQ(win::testing::lastMessageBox().has_value(), c.told != nullptr);
            if (!c.told) continue;
            EXPECT_EQ(win::testing::lastMessageBox()->caption, "Nothing Pasted");
            EXPECT_NE(win::testing::lastMessageBox()->text.find(c.told), std::string::npos);
        }
    }
    void pump() {
        MSG m;
        for (;;) {
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
            if (!robot::step()) break;
        }
    }
    std::string cell(int column, int row) {
        std::string text(30, ' ');
        GrdGetCellString(kGridId, column, row, text);
        return trimmed(text);
    }
    // A client point of the cell area over a cell (0-based, visible).
    POINT cellPoint(int column, int row) {
        int x = 1;
        for (int c = g->firstColumn; c < column; ++c)
            x += g->columns[static_cast<std::size_t>(c)].width - 1;
        POINT p{x + 5, (row - g->firstRow) * (g->rowHeight - 1) + 4};
        return p;
    }
};

TEST_F(GridWindowTest, TypingAndMovingKeysCommitTheEditor) {
    makeGrid(GRS_HEADER | GRS_ROWLABELS | GRS_TABCELLS | GRS_WRAP);
    robot::Script s;
    s.check([&] { SetFocus(gridWindow); });
    s.text("hello").key(VK_TAB).text("42").key(VK_DOWN);
    s.check([&] {
        EXPECT_EQ(cell(1, 1), "hello");
        EXPECT_EQ(cell(2, 1), "42");
        EXPECT_EQ(GridInfo(kGridId, 4), 2);
        EXPECT_EQ(GridInfo(kGridId, 5), 2);
        EXPECT_EQ(GetFocus(), editor());
    });
    // Tab at the last column wraps to the next row; Shift+Tab goes back.
    s.key(VK_TAB).key(VK_TAB).key(VK_TAB);
    s.check([&] {
        EXPECT_EQ(GridInfo(kGridId, 4), 1);
        EXPECT_EQ(GridInfo(kGridId, 5), 3);
    });
    s.chord({VK_SHIFT, VK_TAB});
    s.check([&] {
        EXPECT_EQ(GridInfo(kGridId, 4), 4);
        EXPECT_EQ(GridInfo(kGridId, 5), 2);
    });
    // Shift+Down extends a selection; Shift+Up back to the anchor removes it.
    s.chord({VK_SHIFT, VK_DOWN}).chord({VK_SHIFT, VK_DOWN});
    s.check([&] {
        EXPECT_EQ(GridInfo(kGridId, 11), 2);
        EXPECT_EQ(GridInfo(kGridId, 13), 4);
        EXPECT_EQ(GridInfo(kGridId, 10), 4);
    });
    s.chord({VK_SHIFT, VK_UP}).chord({VK_SHIFT, VK_UP});
    s.check([&] { EXPECT_EQ(GridInfo(kGridId, 10), 0); });
    // Space toggles the check box of the current cell.
    s.key(VK_LEFT).key(VK_SPACE).key(VK_UP);
    s.check([&] {
        int state = 0;
        GrdGetCellCheckBox(kGridId, 3, 2, state);
        EXPECT_EQ(state, 1);
    });
    robot::play(std::move(s));
    pump();
    EXPECT_FALSE(robot::playing());
}

TEST_F(GridWindowTest, PutsReachTheOpenEditorAndReadsSeeItsText) {
    makeGrid(GRS_HEADER);
    GrdPutCellInteger(kGridId, 1, 1, 7);  // a number into the text column, under the editor
    EXPECT_EQ(g->editor->text(), "7");
    SetFocus(gridWindow);
    SendMessageA(editor(), EM_SETSEL, 1, 1);
    SendMessageA(editor(), WM_CHAR, 'x', 0);
    EXPECT_EQ(cell(1, 1), "7x");  // the live editor text, before it is stored
    GrdSetCell(kGridId, 2, 3);
    EXPECT_EQ(g->columns[0].texts[0], "7x");
    SendMessageA(editor(), WM_CHAR, '5', 0);
    int v = 0;
    GrdGetCellInteger(kGridId, 2, 3, v);
    EXPECT_EQ(v, 5);
    // Sorting the rows keeps the typed, unstored number with its row.
    GrdPutCellInteger(kGridId, 2, 1, 9);
    GrdSort(kGridId, 2, 1);
    GrdGetCellInteger(kGridId, 2, 1, v);
    EXPECT_EQ(v, 9);
    GrdGetCellInteger(kGridId, 2, 2, v);
    EXPECT_EQ(v, 5);
}

TEST_F(GridWindowTest, ClickMovesTheCurrentCellAndShiftClickSelects) {
    makeGrid(GRS_HEADER | GRS_SELECTEVENTS);
    EventTypeEnable(FieldChanged, 1);
    const POINT p = cellPoint(1, 2);
    SendMessageA(g->cellArea, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    SendMessageA(g->cellArea, WM_LBUTTONUP, 0,
                 MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    EXPECT_EQ(GridInfo(kGridId, 4), 2);
    EXPECT_EQ(GridInfo(kGridId, 5), 3);
    EXPECT_EQ(GetFocus(), editor());
    const POINT q = cellPoint(3, 4);
    SendMessageA(g->cellArea, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT,
                 MAKELPARAM(static_cast<WORD>(q.x), static_cast<WORD>(q.y)));
    EXPECT_EQ(GridInfo(kGridId, 10), 2);
    EXPECT_EQ(GridInfo(kGridId, 12), 4);
    EXPECT_EQ(GridInfo(kGridId, 13), 5);
    // The selection was reported as a FieldChanged event with sub-code 2.
    const StoredEvent& e = eventQueue().current;
    EXPECT_EQ(e.type, FieldChanged);
    EXPECT_EQ(e.values[2], 2);
    EXPECT_EQ(e.x, GridCellRef(2, 3));
    EXPECT_EQ(e.y, GridCellRef(4, 5));
}

TEST_F(GridWindowTest, ScrollingKeepsTheCurrentCellVisible) {
    makeGrid(GRS_HEADER, 100);
    const int visible = g->visibleRows;
    ASSERT_GT(visible, 2);
    SendMessageA(gridWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(GridInfo(kGridId, 9), visible + 1);
    EXPECT_EQ(GridInfo(kGridId, 5), visible + 1);
    SendMessageA(gridWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(GridInfo(kGridId, 9), visible + 3);
    SendMessageA(gridWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
    SendMessageA(gridWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
    EXPECT_EQ(GridInfo(kGridId, 9), visible + 4);
    for (int i = 0; i < 20; ++i)
        SendMessageA(gridWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(GridInfo(kGridId, 9), 100 - visible + 1);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(gridWindow, SB_VERT, &si);
    EXPECT_EQ(si.nPos, 100 - visible);
    EXPECT_EQ(si.nMax, 99);
}

TEST_F(GridWindowTest, CopyAndPasteBlocksAsTabSeparatedText) {
    makeGrid(GRS_HEADER | GRS_CHANGEEVENTS);
    int f = kGridId;
    GridCellPut(f, 0, 0, 0.0, "a", "");
    GrdPutCellInteger(kGridId, 2, 1, 12);
    GrdPutCellCheckBox(kGridId, 3, 1, 1);
    GridCellPut(f, 0, 1, 0.0, "b", "");
    GridSelectRange(f, 0, 0, 2, 1);
    SetFocus(gridWindow);
    SendMessageA(editor(), WM_CHAR, 3, 0);  // Ctrl+C
    EXPECT_EQ(clipboardText(), "a\t12\tYes\r\nb\t\tNo\r\n");

    GrdSetCell(kGridId, 3, 4);
    GrdPutCellCheckBox(kGridId, 3, 5, 1);
    setClipboard("yes\tRe\textra\r\nx\r\n");
    EventTypeEnable(FieldChanged, 1);
    SendMessageA(editor(), WM_CHAR, 22, 0);  // Ctrl+V
    int state = 0, option = 0;
    GrdGetCellCheckBox(kGridId, 3, 4, state);
    GrdGetCellMenu(kGridId, 4, 4, option);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(option, 1);
    // "x" is neither Yes nor No: the cell stays as it was, and is told.
    GrdGetCellCheckBox(kGridId, 3, 5, state);
    EXPECT_EQ(state, 1);
    ASSERT_TRUE(win::testing::lastMessageBox());
    EXPECT_NE(win::testing::lastMessageBox()->text.find("neither Yes nor No: 1, such as \"x\""),
              std::string::npos);
    EXPECT_EQ(eventQueue().current.values[2], 1);
    EXPECT_EQ(eventQueue().current.y, GridCellRef(4, 5));

    // Numbers are checked: 2.5E1 is no integer, nor is 7.9, which would be
    // stored as another number; 3.0 is 3.
    GrdSetCell(kGridId, 2, 6);
    setClipboard("7.9\r\n2.5E1\r\n3.0\r\n");
    win::testing::resetMessageBoxes();
    SendMessageA(editor(), WM_CHAR, 22, 0);
    EXPECT_EQ(cell(2, 6), "");
    EXPECT_EQ(cell(2, 7), "");
    EXPECT_EQ(cell(2, 8), "3");
    ASSERT_TRUE(win::testing::lastMessageBox());
    EXPECT_NE(win::testing::lastMessageBox()->text.find("beyond what their cells hold: 2"),
              std::string::npos)
        << win::testing::lastMessageBox()->text;
    // Delete clears a selected block; Ctrl+X cuts it.
    GridSelectRange(f, 1, 5, 1, 5);
    SendMessageA(editor(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(cell(2, 6), "");
}

// A menu piece names the option it spells before one it only begins, and
// an empty piece (a cell without option, copied) names none: the cell keeps
// its own option, not the first, and the paste says what it left out.
TEST_F(GridWindowTest, MenuCellsPastedAsCopiedKeepTheirOption) {
    makeGrid(GRS_HEADER);
    int f = kGridId;
    GridMenuClearOptions(f, 3, 0);
    for (const char* option : {"Blue green", "Blue", "Red"})
        GridMenuAddOption(f, 3, 0, option);
    GrdPutCellOption(kGridId, 4, 1, 2);  // Blue
    GrdPutCellOption(kGridId, 4, 2, 0);  // none
    GrdPutCellOption(kGridId, 4, 3, 3);  // Red
    GrdPutCellOption(kGridId, 4, 5, 3);
    GrdPutCellOption(kGridId, 4, 6, 3);
    SetFocus(gridWindow);
    GridSelectRange(f, 3, 0, 3, 2);
    SendMessageA(editor(), WM_CHAR, 3, 0);  // Ctrl+C
    EXPECT_EQ(clipboardText(), "Blue\r\n\r\nRed\r\n");
    GrdSetCell(kGridId, 4, 5);
    win::testing::resetMessageBoxes();
    SendMessageA(editor(), WM_CHAR, 22, 0);  // Ctrl+V
    const std::pair<int, int> expected[] = {{5, 2}, {6, 3}, {7, 3}};  // Blue, Red kept, Red
    for (const auto& [row, option] : expected) {
        int pasted = -1;
        GrdGetCellMenu(kGridId, 4, row, pasted);
        EXPECT_EQ(pasted, option) << row;
    }
    ASSERT_TRUE(win::testing::lastMessageBox());
    EXPECT_EQ(win::testing::lastMessageBox()->text,
              "Left out of the paste:\r\npieces that are no option of their column: 1");
}

TEST_F(GridWindowTest, PaintedGridShowsLinesTextAndSelection) {
    makeGrid(GRS_HEADER | GRS_ROWLABELS);
    int f = kGridId;
    GridCellPut(f, 0, 0, 0.0, "Alpha", "");
    GrdPutCellInteger(kGridId, 2, 2, 1234);
    GrdPutCellCheckBox(kGridId, 3, 2, 1);
    GrdPutCellOption(kGridId, 4, 3, 2);
    GrdLabelRow(kGridId, 1, "one");
    GrdSetCell(kGridId, 1, 4);
    SetFocus(gridWindow);
    GridSelectRange(f, 1, 4, 2, 5);
    pump();
    HDC dc = GetDC(g->cellArea);
    EXPECT_EQ(GetPixel(dc, 0, 5), RGB(0, 0, 0));                  // the left grid line
    EXPECT_EQ(GetPixel(dc, 30, g->rowHeight - 1), RGB(0, 0, 0));  // the line under row 1
    const POINT sel = cellPoint(2, 4);
    EXPECT_EQ(GetPixel(dc, sel.x + 40, sel.y + 8), GetSysColor(COLOR_HIGHLIGHT));
    ReleaseDC(g->cellArea, dc);
    TempDir dir;
    ASSERT_TRUE(robot::saveWindowPng(host, dir.file("grid.png")));
    EXPECT_GT(std::filesystem::file_size(dir.file("grid.png")), 500u);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

TEST_F(GridWindowTest, PrintDefaultsAreReadOnceUntilTheClassesAreRegisteredAgain) {
    gridPrintDefaultsRead() = 0;
    GridPrintDefaults();
    auto& records = gridPageSetupRecords();
    EXPECT_EQ(gridPrintDefaultsRead(), 1);
    for (const PageSetupRecord& r : records) {
        EXPECT_EQ(r.scalePercent, 100);
        EXPECT_EQ(r.pageSetup.lStructSize, 84u);
        EXPECT_EQ(r.printSwitches[0] + r.printSwitches[1] + r.printSwitches[2], 3);
        EXPECT_EQ(r.printSwitches[3], records[0].printSwitches[3]);
        EXPECT_TRUE(r.marginUnits == 4 || r.marginUnits == 8 || r.marginUnits == 0);
    }
    records[1].scalePercent = 50;
    GridPrintDefaults();
    EXPECT_EQ(records[1].scalePercent, 50);  // not asked again
    UnregisterClassA("VORARIZ", nullptr);
    UnregisterClassA("REZODUZIVOVUV", nullptr);
    GridClassRegister(nullptr);
    EXPECT_EQ(gridPrintDefaultsRead(), 0);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

TEST_F(GridWindowTest, ColumnsComeFromTheTemplateDialogAndTheGridsLine) {
    gridWindow = CreateWindowExA(
        0, "VORARIZ", "", WS_CHILD | WS_VISIBLE | WS_BORDER | GRS_HEADER | GRS_ROWLABELS, 10, 10,
        380, 200, host, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kGridId)), nullptr,
        nullptr);
    const std::string_view line = "4 8 3401\n 30\nfirst\n  second  \n";
    EXPECT_EQ(GridDefineFromTemplate(gridWindow, line), static_cast<int>(line.size()));
    g = gridRecordOfWindow(gridWindow);
    ASSERT_TRUE(g);
    gridLookupRegister(1, kGridId, g);
    EXPECT_EQ(GridInfo(kGridId, 1), 4);
    EXPECT_EQ(GridInfo(kGridId, 2), 8);
    EXPECT_EQ(InfoGridCell(kGridId, 1, 1, 2), 4);
    EXPECT_EQ(InfoGridCell(kGridId, 2, 1, 2), 9);
    EXPECT_EQ(InfoGridCell(kGridId, 3, 1, 2), 11);
    EXPECT_EQ(GridColumnLabelGet(kGridId, 2), "Free?");
    EXPECT_EQ(GridColumnLabelGet(kGridId, 3), "Color");  // the combo's first item
    EXPECT_EQ(GridMenuOptionText(kGridId, 2, 2), "Green");
    EXPECT_EQ(GridRowLabelGet(kGridId, 1), "  second");  // trailing blanks go, leading ones stay
    EXPECT_GT(g->rowLabelWidth, 0);
    // The text column keeps four characters; the read-only template locks its column.
    int f = kGridId;
    GridCellPut(f, 0, 0, 0.0, "abcdefg", "");
    EXPECT_EQ(g->columns[0].texts[0], "abcd");
    EXPECT_TRUE(g->columns[3].flags[5] & CellLocked);
    int alignment = 0;
    GridColumnAlignment(kGridId, 3, alignment);
    EXPECT_EQ(alignment, 2);
    // Applied again, the line only changes the rows, and the storage with them.
    GridDefineFromTemplate(gridWindow, "4 12 3401");
    EXPECT_EQ(GridInfo(kGridId, 2), 12);
    GrdPutCellCheckBox(kGridId, 2, 12, 1);
    EXPECT_EQ(g->columns[1].integers.size(), 12u);
}

TEST_F(GridWindowTest, TheGridsLineColumnCountTakesThatManyTemplateControls) {
    gridWindow = CreateWindowExA(
        0, "VORARIZ", "", WS_CHILD | WS_VISIBLE | WS_BORDER | GRS_HEADER, 10, 10, 380, 200, host,
        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kGridId)), nullptr, nullptr);
    GridDefineFromTemplate(gridWindow, "2 6 3401");
    g = gridRecordOfWindow(gridWindow);
    ASSERT_TRUE(g);
    gridLookupRegister(1, kGridId, g);
    EXPECT_EQ(GridInfo(kGridId, 1), 2);
    EXPECT_EQ(GridColumnLabelGet(kGridId, 2), "Free?");
}

TEST_F(GridWindowTest, AModalCopyTakesTheGridAndGivesItBack) {
    makeGrid(GRS_HEADER);
    int f = kGridId;
    GridCellPut(f, 0, 2, 0.0, "kept", "");
    HWND copy = CreateWindowExA(0, "VORARIZ", "", WS_CHILD | WS_VISIBLE | GRS_HEADER, 10, 10, 380,
                                200, host, nullptr, nullptr, nullptr);
    GridCopyState(copy, gridWindow);
    GridRecord* c = gridRecordOfWindow(copy);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->columnCount, 4);
    EXPECT_EQ(c->columns[0].texts[2], "kept");
    c->columns[0].texts[2] = "edited";
    GridCopyState(gridWindow, copy);
    EXPECT_EQ(cell(1, 3), "edited");
    DestroyWindow(copy);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

TEST_F(GridWindowTest, RedefiningTakesTheChosenTemplateControls) {
    gridWindow = CreateWindowExA(
        0, "VORARIZ", "", WS_CHILD | WS_VISIBLE | WS_BORDER | GRS_HEADER, 10, 10, 380, 200, host,
        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kGridId)), nullptr, nullptr);
    GridDefineFromTemplate(gridWindow, "4 6 3401");
    g = gridRecordOfWindow(gridWindow);
    ASSERT_TRUE(g);
    gridLookupRegister(1, kGridId, g);
    GrdRows(kGridId, 5);
    GrdSetCell(kGridId, 2, 4);
    int f = kGridId;
    GridRedefineColumns(f, 2, {3, 2});
    EXPECT_EQ(f, kGridId);
    EXPECT_EQ(GridInfo(kGridId, 1), 2);
    EXPECT_EQ(GridInfo(kGridId, 3), 5);
    EXPECT_EQ(GridInfo(kGridId, 4), 1);
    EXPECT_EQ(GridInfo(kGridId, 5), 1);
    EXPECT_EQ(InfoGridCell(kGridId, 1, 1, 2), 11);
    EXPECT_EQ(InfoGridCell(kGridId, 2, 1, 2), 9);
    EXPECT_EQ(GridColumnLabelGet(kGridId, 1), "Color");
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

TEST_F(GridWindowTest, ContextMenuCopiesTheSelectedBlock) {
    makeGrid(GRS_HEADER);
    int f = kGridId;
    GridCellPut(f, 0, 0, 0.0, "x", "");
    GridCellPut(f, 0, 1, 0.0, "y", "");
    SetFocus(gridWindow);
    GridSelectRange(f, 0, 0, 0, 1);
    robot::Script s;
    s.clickMenuItem("Copy");
    robot::play(std::move(s));
    POINT p{40, 40};
    ClientToScreen(g->cellArea, &p);
    SendMessageA(g->cellArea, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(editor()),
                 MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    pump();
    EXPECT_EQ(clipboardText(), "x\r\ny\r\n");
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

// A paste into a real cell being edited (Ctrl+V, Shift+Insert, the context
// menu's Paste all come as WM_PASTE) is read as the cell reads typing: a
// comma that may mark decimals or thousands is refused with its reason as
// the paste happens, a thousands mark beside a point is read as one, and
// letters the cell's keys refuse are refused.
TEST_F(GridWindowTest, APasteIntoACellBeingEditedIsReadAsItsTyping) {
    makeRealGrid("", 6);
    expectEditorPastes({
        {"512,345", "", ""},
        {"1,002.50", "1002.50", nullptr},
        {"10,5", "10.5", nullptr},
        {"abc", "", ""},        // letters the cell's keys never let in
        {"-", "-", nullptr},    // a piece of a number: judged as typing is, when the cell is left
    });
}

// A whole-number column edited by a plain edit control takes a paste as a
// field of whole numbers does, whatever class edits it: a fraction is
// refused with why, a whole number goes in as one.
TEST_F(GridWindowTest, APasteIntoAWholeNumberCellTakesOnlyAWholeNumber) {
    makeGrid(GRS_HEADER);
    SetFocus(gridWindow);
    GrdSetCell(kGridId, 2, 2);
    expectEditorPastes({{"2.5", "", "whole numbers"}, {"3.0", "3", nullptr}, {"-7", "-7", nullptr}});
}

TEST_F(GridWindowTest, ANumericColumnEditsThroughTheNumericEditClass) {
    makeRealGrid("(F6.2)", 6);
    char name[16] = {};
    GetClassNameA(editor(), name, sizeof name);
    EXPECT_STREQ(name, "REALEDIT");
    robot::Script s;
    s.check([&] { SetFocus(gridWindow); });
    s.text("2.5").key(VK_DOWN);
    s.check([&] {
        float v = 0.0f;
        GrdGetCellReal(kGridId, 1, 1, v);
        EXPECT_FLOAT_EQ(v, 2.5f);
        EXPECT_EQ(cell(1, 1), "2.50");
        EXPECT_EQ(GridInfo(kGridId, 5), 2);
    });
    robot::play(std::move(s));
    pump();
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

// A cell holding typing that is no number refuses every scroll that would
// move it, and says why once a gesture: a thumb dragged over many pointer
// moves, an arrow or the track held, three wheel notches in one turn. The
// scroll bar's end of the gesture lets the next one say it again.
TEST_F(GridWindowTest, AScrollRefusedByTheCellsTypingIsToldOnceAGesture) {
    makeRealGrid("", 40);
    NumericEditHooksBind();
    SetFocus(gridWindow);
    pump();
    ASSERT_TRUE(editor());
    ASSERT_EQ(GetFocus(), editor());
    SetWindowTextA(editor(), "-");
    const auto v = [](WORD code, int position = 0) {
        return std::pair<UINT, WPARAM>{WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position))};
    };
    struct Gesture {
        const char* what;
        std::vector<std::pair<UINT, WPARAM>> messages;
    };
    const std::vector<Gesture> gestures = {
        {"the thumb dragged",
         {v(SB_THUMBTRACK, 3), v(SB_THUMBTRACK, 5), v(SB_THUMBTRACK, 7), v(SB_THUMBPOSITION, 7),
          v(SB_ENDSCROLL)}},
        {"the thumb dragged again", {v(SB_THUMBTRACK, 4), v(SB_THUMBTRACK, 9), v(SB_ENDSCROLL)}},
        {"the arrow held", {v(SB_LINEDOWN), v(SB_LINEDOWN), v(SB_LINEDOWN), v(SB_ENDSCROLL)}},
        {"the track held", {v(SB_PAGEDOWN), v(SB_PAGEDOWN), v(SB_ENDSCROLL)}},
        {"three wheel notches", {{WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360))}}},
    };
    for (const Gesture& gesture : gestures) {
        win::testing::resetMessageBoxes();
        for (const auto& [message, wp] : gesture.messages)
            SendMessageA(gridWindow, message, wp, 0);
        pump();
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << gesture.what;
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "Please enter a valid number instead of \"-\"")
            << gesture.what;
        EXPECT_EQ(g->firstRow, 0) << gesture.what << ": the grid scrolled";
        EXPECT_EQ(GetFocus(), editor()) << gesture.what;
        char typed[8] = {};
        GetWindowTextA(editor(), typed, sizeof typed);
        EXPECT_STREQ(typed, "-") << gesture.what;
    }
}

// Each press of a key that scrolls the grid is a gesture of its own, as is
// a thumb drag after it: every one refused by the cell's typing says why,
// none passes in silence.
TEST_F(GridWindowTest, EveryKeyPressThatScrollsIsAGestureThatSaysWhy) {
    makeRealGrid("", 40);
    NumericEditHooksBind();
    SetFocus(gridWindow);
    pump();
    ASSERT_EQ(GetFocus(), editor());
    SetWindowTextA(editor(), "-");
    const auto v = [this](WORD code, int position = 0) {
        SendMessageA(gridWindow, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
    };
    struct Gesture {
        const char* what;
        std::function<void()> play;
    };
    const std::vector<Gesture> gestures = {
        {"Page Down", [this] { SendMessageA(editor(), WM_KEYDOWN, VK_NEXT, 0); }},
        {"Page Down pressed again", [this] { SendMessageA(editor(), WM_KEYDOWN, VK_NEXT, 0); }},
        {"the thumb dragged after the key",
         [v] {
             v(SB_THUMBTRACK, 3);
             v(SB_THUMBTRACK, 6);
             v(SB_ENDSCROLL);
         }},
    };
    for (const Gesture& gesture : gestures) {
        win::testing::resetMessageBoxes();
        gesture.play();
        pump();
        EXPECT_EQ(win::testing::messageBoxes().size(), 1u) << gesture.what;
        EXPECT_EQ(g->firstRow, 0) << gesture.what << ": the grid scrolled";
    }
}

// A real cell judges a number against its column's range as a real field
// judges its own: in the single precision that keeps the number and the
// range's ends. 0.7 and 10.3 are the ends of a range from 0.7 to 10.3 (there
// 0.699999988 and 10.3000002, a little beyond them in double precision),
// whether put by the program, pasted, or typed and left; 0.69 and 10.31 lie
// beyond it for each.
TEST_F(GridWindowTest, ARealCellJudgesItsRangeAsARealFieldDoes) {
    makeRealGrid("", 12);
    NumericEditHooksBind();
    int f = kGridId;
    GridColumnRangeSet(f, 0, 0.7, 10.3);
    HWND field = CreateWindowExA(0, "REALEDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 220,
                                 80, 20, host, nullptr, nullptr, nullptr);
    FieldRangeSet(field, 0.7, 10.3);
    const auto held = [](int row) {
        float v = 0.0f;
        toolkitState().LastErrorNumber = 0;
        GrdGetCellReal(kGridId, 1, row, v);
        return toolkitState().LastErrorNumber == 0 ? std::optional<float>(v) : std::nullopt;
    };
    struct Case {
        const char* text;
        float number;
        bool taken;
    };
    const Case cases[] = {{"0.7", 0.7f, true},
                          {"10.3", 10.3f, true},
                          {"0.69", 0.69f, false},
                          {"10.31", 10.31f, false}};
    std::string pasted;
    for (int k = 0; k < 4; ++k) {
        const Case& c = cases[k];
        EXPECT_EQ(FieldRangeCheck(field, c.number), c.taken) << c.text << ": the field";
        toolkitState().LastErrorNumber = 0;
        GrdPutCellReal(kGridId, 1, k + 1, c.number);
        EXPECT_EQ(toolkitState().LastErrorNumber, c.taken ? 0 : 1009) << c.text << ": put";
        pasted += std::string(c.text) + "\r\n";
    }
    // Pasted from row 5: the ends are taken, the two beyond told.
    GrdSetCell(kGridId, 2, 5);
    GrdSetCell(kGridId, 1, 5);
    setClipboard(pasted);
    win::testing::resetMessageBoxes();
    SetFocus(gridWindow);
    SendMessageA(editor(), WM_CHAR, 22, 0);  // Ctrl+V
    ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
    EXPECT_NE(win::testing::messageBoxes()[0].text.find("beyond what their cells hold: 2"),
              std::string::npos)
        << win::testing::messageBoxes()[0].text;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(held(k + 5), cases[k].taken ? std::optional<float>(cases[k].number) : std::nullopt)
            << cases[k].text << ": pasted";
    // Typed from row 9 and left by Down: an end moves on, a number beyond
    // keeps the cell.
    robot::Script s;
    s.check([&] {
        GrdSetCell(kGridId, 1, 9);
        SetFocus(gridWindow);
    });
    for (int k = 0; k < 4; ++k) {
        const Case& c = cases[k];
        s.check([] {
            win::testing::resetMessageBoxes();
            win::testing::queueMessageBoxAnswer(IDOK);
        });
        s.chord({VK_CONTROL, 'A'}).text(c.text).key(VK_DOWN);
        s.check([&, k] {
            EXPECT_EQ(g->currentRow, 8 + (k < 2 ? k + 1 : 2)) << cases[k].text << ": typed";
            // The cell kept says why, in its column's range.
            const std::string told = k < 2 ? std::string()
                                           : "Please enter a number from 0.7 to 10.3 instead of \"" +
                                                 std::string(cases[k].text) + "\"";
            EXPECT_EQ(win::testing::messageBoxes().size(), k < 2 ? 0u : 1u) << cases[k].text;
            if (k >= 2 && !win::testing::messageBoxes().empty())
                EXPECT_EQ(win::testing::lastMessageBox()->text, told);
        });
    }
    s.check([&] {
        EXPECT_EQ(held(9), 0.7f);
        EXPECT_EQ(held(10), 10.3f);
    });
    robot::play(std::move(s));
    pump();
    EXPECT_FALSE(robot::playing());
    dialogPartHooks() = DialogPartHooks{};
}

// A number typed into an empty real cell and not yet stored travels with
// its row when the rows are sorted, as a stored number does: the sort that
// places the row by it moves it along.
TEST_F(GridWindowTest, ASortCarriesANumberTypedIntoAnEmptyRealCellWithItsRow) {
    makeRealGrid("", 3);
    GrdPutCellReal(kGridId, 1, 1, 9.0f);
    GrdPutCellReal(kGridId, 1, 2, 3.0f);
    for (int row = 1; row <= 3; ++row) {
        int f = kGridId;
        GridCellPut(f, 1, row - 1, 0.0, std::string(1, static_cast<char>('a' + row - 1)), "");
    }
    robot::Script s;
    s.check([&] {
        GrdSetCell(kGridId, 1, 3);
        SetFocus(gridWindow);
    });
    s.text("5");
    s.check([&] {
        GrdSort(kGridId, 1);
        EXPECT_EQ(cell(2, 1) + cell(2, 2) + cell(2, 3), "bca");
        for (int row = 1; row <= 3; ++row) {
            float v = 0.0f;
            toolkitState().LastErrorNumber = 0;
            GrdGetCellReal(kGridId, 1, row, v);
            EXPECT_EQ(toolkitState().LastErrorNumber, 0) << "row " << row;
            EXPECT_EQ(v, row == 1 ? 3.0f : row == 2 ? 5.0f : 9.0f) << "row " << row;
        }
        EXPECT_EQ(g->columns[0].flags[1] & CellHasValue, CellHasValue);
    });
    robot::play(std::move(s));
    pump();
    EXPECT_FALSE(robot::playing());
}

// The cell being edited shows its number as its neighbours show theirs
// after a put changed the column's format: left as loaded, and typed and
// left for a button (which rewrites the typing in the column's form).
TEST_F(GridWindowTest, TheCellBeingEditedShowsItsNumberInTheFormItsColumnTook) {
    makeRealGrid("", 3);
    constexpr float kReading = 0.03663128f;
    for (int row = 1; row <= 3; ++row)
        GrdPutCellReal(kGridId, 1, row, kReading);
    HWND button = CreateWindowExA(0, "Button", "Add", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10,
                                  220, 80, 20, host, nullptr, nullptr, nullptr);
    robot::Script s;
    s.check([&] {
        GrdSetCell(kGridId, 1, 1);
        SetFocus(gridWindow);
        ASSERT_EQ(g->editor->text(), GridCellText(*g, 0, 1, 1));
        // Another row put in a wide form: the column takes it.
        GrdPutCellReal(kGridId, 1, 3, kReading, "(F11.1)");
        EXPECT_EQ(GridCellText(*g, 0, 1, 1), "0.03663128");
        EXPECT_EQ(g->editor->text(), "0.03663128") << "left as loaded";
    });
    s.chord({VK_CONTROL, 'A'}).text("0.03663128");
    s.check([&] { SetFocus(button); });
    s.check([&] {
        ASSERT_TRUE(g->editor);
        EXPECT_EQ(g->editor->text(), GridCellText(*g, 0, 1, 1)) << "typed and left for a button";
    });
    robot::play(std::move(s));
    pump();
    EXPECT_FALSE(robot::playing());
}

TEST_F(GridWindowTest, AGridIsFoundAsAFieldOfTheCurrentDialog) {
    makeGrid(GRS_HEADER);
    gridLookupReset();  // no registration: the dialog table finds the grid
    DialogTable& t = dialogTable();
    t.slots[1] = host;
    t.count = 1;
    t.currentSlot = 1;
    GrdPutCellInteger(kGridId, 2, 2, 31);
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    EXPECT_EQ(g->columns[1].integers[1], 31);
    GrdPutCellInteger(kGridId + 1, 2, 2, 31);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1006);
    resetDialogTable();
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

TEST_F(GridWindowTest, CheckGlyphMasksTurnOnlyTheButtonFaceIntoTheHighlight) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF kept[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(200, 30, 30),
                             GetSysColor(COLOR_WINDOW)};
    HDC screen = GetDC(nullptr);
    HBITMAP glyph = CreateCompatibleBitmap(screen, 8, 2);
    HBITMAP highlighted = CreateCompatibleBitmap(screen, 8, 2);
    HBITMAP work = CreateBitmap(8, 2, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, glyph);
    // Row 0 alternates the face with the other colours; row 1 is all face.
    for (int x = 0; x < 8; ++x) {
        SetPixel(dc, x, 0, x % 2 ? kept[x / 2] : face);
        SetPixel(dc, x, 1, face);
    }
    SelectObject(dc, old);
    GridCheckGlyphMasks(glyph, highlighted, work);
    old = SelectObject(dc, highlighted);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(GetPixel(dc, x, 0), x % 2 ? kept[x / 2] : light) << x;
        EXPECT_EQ(GetPixel(dc, x, 1), light) << x;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    for (HBITMAP b : {glyph, highlighted, work})
        DeleteObject(b);
    ReleaseDC(nullptr, screen);
}

TEST_F(GridWindowTest, ACheckBoxEditorInsideTheSelectionShowsNoButtonFace) {
    makeGrid(GRS_HEADER);
    GrdPutCellCheckBox(kGridId, 3, 2, 1);
    SetFocus(gridWindow);
    GrdSetCell(kGridId, 3, 2);
    int f = kGridId;
    GridSelectRange(f, 1, 0, 3, 2);
    pump();
    ASSERT_EQ(g->currentColumn, 2);
    ASSERT_TRUE(editor());
    // A pressed box paints its well in the button face.
    SendMessageA(editor(), BM_SETSTATE, TRUE, 0);
    UpdateWindow(editor());
    RECT rc;
    GetClientRect(editor(), &rc);
    HDC dc = GetDC(editor());
    int face = 0, light = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            face += c == GetSysColor(COLOR_BTNFACE);
            light += c == GetSysColor(COLOR_HIGHLIGHT);
        }
    ReleaseDC(editor(), dc);
    EXPECT_EQ(face, 0);
    EXPECT_GT(light, (rc.right - rc.left) * (rc.bottom - rc.top) / 2);
    // Outside the selection the pressed well keeps its face colour.
    GridSelectionClear(*g);
    InvalidateRect(editor(), nullptr, TRUE);
    UpdateWindow(editor());
    dc = GetDC(editor());
    face = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            face += GetPixel(dc, x, y) == GetSysColor(COLOR_BTNFACE);
    ReleaseDC(editor(), dc);
    EXPECT_GT(face, 50);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

// The editor's top-left corner in cell-area pixels.
POINT editorCorner(HWND editor, HWND cellArea) {
    RECT r;
    GetWindowRect(editor, &r);
    POINT p{r.left, r.top};
    ScreenToClient(cellArea, &p);
    return p;
}

TEST_F(GridWindowTest, ScrolledContentsCarryTheEditorWithTheirRowsAndColumns) {
    makeGrid(GRS_HEADER, 100);
    GridTrackColumn(*g, 0, 200);
    GrdSetCell(kGridId, 2, 6);
    SetFocus(gridWindow);
    pump();
    ASSERT_TRUE(editor());
    const int step = g->rowHeight - 1;
    EXPECT_EQ(editorCorner(editor(), g->cellArea).y, 5 * step);
    // The current cell stays visible: the editor goes up with its row.
    SendMessageA(gridWindow, WM_VSCROLL, SB_LINEDOWN, 0);
    pump();
    EXPECT_EQ(g->currentRow, 5);
    EXPECT_EQ(editorCorner(editor(), g->cellArea).y, 4 * step);
    SendMessageA(gridWindow, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageA(gridWindow, WM_VSCROLL, SB_LINEUP, 0);
    pump();
    EXPECT_EQ(editorCorner(editor(), g->cellArea).y, 4 * step);
    // And left with its column when the first column scrolls off.
    const int x = editorCorner(editor(), g->cellArea).x;
    EXPECT_EQ(x, 199);
    SendMessageA(gridWindow, WM_HSCROLL, SB_LINERIGHT, 0);
    pump();
    ASSERT_EQ(g->firstColumn, 1);
    EXPECT_EQ(g->currentColumn, 1);
    EXPECT_EQ(editorCorner(editor(), g->cellArea).x, 0);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

TEST_F(GridWindowTest, OnlyTheUsersTypingMarksTheGridChanged) {
    makeGrid(GRS_HEADER);
    EXPECT_EQ(GridInfo(kGridId, 6), 1);  // a fresh grid is unchanged
    EXPECT_EQ(GridInfo(kGridId, 7), 0);
    int f = kGridId;
    GridSelectRange(f, 0, 0, 1, 1);
    // The grid filling its editor again, and a modal copy given back, are
    // no change; the selection stays.
    GridLoadEditorValue(*g);
    HWND copy = CreateWindowExA(0, "VORARIZ", "", WS_CHILD | WS_VISIBLE | GRS_HEADER, 10, 10, 380,
                                200, host, nullptr, nullptr, nullptr);
    GridCopyState(copy, gridWindow);
    EXPECT_EQ(gridRecordOfWindow(copy)->changedFlagA, 0);
    GridCopyState(gridWindow, copy);
    DestroyWindow(copy);
    EXPECT_EQ(GridInfo(kGridId, 6), 1);
    EXPECT_EQ(GridInfo(kGridId, 7), 0);
    EXPECT_TRUE(g->hasSelection());
    // A typed character is.
    SetFocus(gridWindow);
    SendMessageA(editor(), WM_CHAR, 'x', 0);
    EXPECT_EQ(GridInfo(kGridId, 6), 0);
    EXPECT_EQ(GridInfo(kGridId, 7), 1);
    EXPECT_FALSE(g->hasSelection());
}

TEST_F(GridWindowTest, SelectionPasteAndClearEventsCarryTheGridsOwnDialog) {
    // The grid lies in a dialog window whose record names dialog 77.
    host = CreateWindowExA(0, "#32770", "Grid", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400,
                           260, host, nullptr, nullptr, nullptr);
    ASSERT_TRUE(host);
    DialogRecord record;
    record.identifier() = 77;
    SetWindowLongPtrA(host, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&record));
    toolkitState().CurrentDialogNumber = 5;  // another dialog is current at creation
    makeGrid(GRS_HEADER | GRS_SELECTEVENTS | GRS_CHANGEEVENTS);
    toolkitState().CurrentDialogNumber = 1;
    EventTypeEnable(FieldChanged, 1);
    EventQueueState& q = eventQueue();
    int f = kGridId;
    GridSelectRange(f, 0, 0, 1, 1);
    EXPECT_EQ(q.current.type, FieldChanged);
    EXPECT_EQ(q.current.window, 77);
    EXPECT_EQ(q.current.values[2], 2);
    // An undelivered event stays before another selection, but a paste or a
    // clear replaces it.
    q.current.window = 3;
    GridSelectRange(f, 1, 1, 2, 2);
    EXPECT_EQ(q.current.window, 3);
    GrdSetCell(kGridId, 1, 3);
    setClipboard("a\t5\r\n");
    SetFocus(gridWindow);
    q.current.type = FieldChanged;
    q.current.window = 3;
    q.waitState = 0;
    SendMessageA(editor(), WM_CHAR, 22, 0);  // Ctrl+V
    EXPECT_EQ(q.current.window, 77);
    EXPECT_EQ(q.current.values[2], 1);
    EXPECT_EQ(q.current.x, GridCellRef(1, 3));
    EXPECT_EQ(q.current.y, GridCellRef(2, 3));
    q.current.window = 3;
    GridSelectRange(f, 0, 2, 0, 3);
    SendMessageA(editor(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(q.current.window, 77);
    EXPECT_EQ(q.current.values[2], 1);
    EXPECT_EQ(q.current.y, GridCellRef(1, 4));
    SetWindowLongPtrA(host, GWL_USERDATA, 0);
}

// A click on a column's header of a grid scrolled down lights the whole
// column and makes the first row in view current: a paste into the column
// starts at its first row. A click on a row's label of a grid scrolled
// right lights the row: a paste into it starts at its first column.
TEST_F(GridWindowTest, APasteIntoALitColumnOrRowStartsAtItsFirstCell) {
    makeGrid(GRS_HEADER | GRS_ROWLABELS, 100);
    GridTrackColumn(*g, 0, 200);
    SetFocus(gridWindow);
    pump();
    const auto clickItem = [this](HWND from, int item) {
        NMHEADERA nm{};
        nm.hdr.hwndFrom = from;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
        nm.hdr.code = HDN_ITEMCLICKA;
        nm.iItem = item;
        SendMessageA(gridWindow, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    };
    for (int i = 0; i < 3; ++i)
        SendMessageA(gridWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
    const int top = g->firstRow;
    ASSERT_GT(top, 3);
    clickItem(g->header, 2);  // Count
    ASSERT_EQ(g->currentRow, top);
    ASSERT_EQ(GridInfo(kGridId, 11), 1);
    setClipboard("1\r\n2\r\n3\r\n");
    SendMessageA(editor(), WM_CHAR, 22, 0);  // Ctrl+V
    EXPECT_EQ(cell(2, 1), "1");
    EXPECT_EQ(cell(2, 3), "3");
    EXPECT_EQ(cell(2, top + 1), "");

    SendMessageA(gridWindow, WM_HSCROLL, SB_LINERIGHT, 0);
    ASSERT_EQ(g->firstColumn, 1);
    const int row = g->firstRow + 2;
    clickItem(g->rowLabelControls[2], 0);
    ASSERT_EQ(g->currentColumn, 1);
    ASSERT_EQ(GridInfo(kGridId, 10), 1);
    setClipboard("x\t7\tYes\r\n");
    SendMessageA(editor(), WM_CHAR, 22, 0);
    EXPECT_EQ(cell(1, row + 1), "x");
    EXPECT_EQ(cell(2, row + 1), "7");
    int state = 0;
    GrdGetCellCheckBox(kGridId, 3, row + 1, state);
    EXPECT_EQ(state, 1);
}

// Scrolling only looks: a column lit by its header stays lit through every
// way of scrolling (the wheel, the scroll bar's arrow, page and thumb, Page
// Down, a resize that brings rows down), though the current cell follows
// the rows in view, and a paste fills the column from its first row. A row
// lit by its label and scrolled sideways takes a pasted row from its first
// column.
TEST_F(GridWindowTest, ScrollingKeepsWhatIsLitAndAPasteFillsItFromItsFirstCell) {
    const auto clickItem = [this](HWND from, int item) {
        NMHEADERA nm{};
        nm.hdr.hwndFrom = from;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
        nm.hdr.code = HDN_ITEMCLICKA;
        nm.iItem = item;
        SendMessageA(gridWindow, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    };
    const auto vscroll = [this](int code, int position = 0) {
        SendMessageA(gridWindow, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
    };
    struct Scroll {
        const char* what;
        bool sideways;
        std::function<void()> before, scroll;
    };
    const std::vector<Scroll> scrolls = {
        {"three wheel notches", false, [] {},
         [this] { SendMessageA(editor(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)), 0); }},
        {"the scroll bar's arrow", false, [] {}, [&] { vscroll(SB_LINEDOWN); }},
        {"the scroll bar's page", false, [] {}, [&] { vscroll(SB_PAGEDOWN); }},
        {"the scroll bar's thumb", false, [] {},
         [&] {
             vscroll(SB_THUMBTRACK, 7);
             vscroll(SB_THUMBPOSITION, 7);
         }},
        {"Page Down", false, [] {}, [this] { SendMessageA(editor(), WM_KEYDOWN, VK_NEXT, 0); }},
        {"a resize bringing rows down", false, [&] { vscroll(SB_THUMBTRACK, 95); },
         [this] {
             SetWindowPos(gridWindow, nullptr, 0, 0, 380, 260, SWP_NOMOVE | SWP_NOZORDER);
         }},
        {"the scroll bar's arrow sideways", true, [] {},
         [this] { SendMessageA(gridWindow, WM_HSCROLL, SB_LINERIGHT, 0); }},
        {"the scroll bar's page sideways", true, [] {},
         [this] { SendMessageA(gridWindow, WM_HSCROLL, SB_PAGERIGHT, 0); }},
    };
    for (const Scroll& k : scrolls) {
        if (gridWindow) DestroyWindow(gridWindow);
        makeGrid(GRS_HEADER | GRS_ROWLABELS, 100);
        GridTrackColumn(*g, 0, 200);
        SetFocus(gridWindow);
        pump();
        k.before();
        const int top = g->firstRow, row = top + 2;
        if (k.sideways)
            clickItem(g->rowLabelControls[2], 0);
        else
            clickItem(g->header, 2);  // Count
        k.scroll();
        pump();
        if (k.sideways) {
            ASSERT_GT(g->firstColumn, 0) << k.what << ": nothing scrolled";
            EXPECT_EQ(g->selFirstRow, row) << k.what << ": the row went dark";
            EXPECT_EQ(g->selLastColumn, 3) << k.what << ": the row went dark";
            setClipboard("x\t7\tYes\r\n");
        } else {
            ASSERT_NE(g->firstRow, top) << k.what << ": nothing scrolled";
            EXPECT_EQ(g->selFirstColumn, 1) << k.what << ": the column went dark";
            EXPECT_EQ(g->selLastRow, 99) << k.what << ": the column went dark";
            setClipboard("1\r\n2\r\n3\r\n");
        }
        win::testing::resetMessageBoxes();
        SendMessageA(editor(), WM_CHAR, 22, 0);  // Ctrl+V
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << k.what;
        if (k.sideways) {
            EXPECT_EQ(cell(1, row + 1), "x") << k.what;
            EXPECT_EQ(cell(2, row + 1), "7") << k.what;
        } else {
            for (int r = 1; r <= 100; ++r)
                EXPECT_EQ(cell(2, r), r <= 3 ? std::to_string(r) : "") << k.what << ": row " << r;
        }
    }
}

// The grid's keys on a cell that cannot be changed: a paste over it, and
// Delete or Ctrl+X of a block holding it, change nothing and say so.
TEST_F(GridWindowTest, KeysThatWouldChangeALockedCellSayTheyChangedNothing) {
    makeGrid(GRS_HEADER);
    int f = kGridId;
    GrdPutCellInteger(kGridId, 2, 2, 5);
    GrdPutCellInteger(kGridId, 2, 3, 6);
    GridCellLockSet(f, 1, 2, 0);  // Count of row 3
    SetFocus(gridWindow);
    pump();
    win::testing::resetMessageBoxes();
    GrdSetCell(kGridId, 2, 2);
    setClipboard("7\r\n8\r\n");
    SendMessageA(editor(), WM_CHAR, 22, 0);  // Ctrl+V
    ASSERT_TRUE(win::testing::lastMessageBox());
    EXPECT_EQ(win::testing::lastMessageBox()->caption, "Nothing Pasted");
    GridSelectRange(f, 1, 1, 1, 2);
    SendMessageA(editor(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(win::testing::lastMessageBox()->caption, "Nothing Deleted");
    SendMessageA(editor(), WM_CHAR, 24, 0);  // Ctrl+X
    EXPECT_EQ(win::testing::lastMessageBox()->caption, "Nothing Cut");
    EXPECT_EQ(win::testing::messageBoxes().size(), 3u);
    EXPECT_EQ(cell(2, 2), "5");
    EXPECT_EQ(cell(2, 3), "6");
    EXPECT_EQ(clipboardText(), "7\r\n8\r\n");
}

// Rows copied from a spreadsheet whose last cell holds a line break (in
// quotes, as the spreadsheet writes it) go into the rows they came from:
// the line break does not start a row of its own and move the rest down.
TEST_F(GridWindowTest, ASpreadsheetCellHoldingALineBreakStartsNoRow) {
    makeGrid(GRS_HEADER);
    SetFocus(gridWindow);
    pump();
    GrdSetCell(kGridId, 2, 1);
    win::testing::resetMessageBoxes();
    setClipboard("5\tYes\tRed\t\"note\r\nmore\"\r\n6\tNo\tBlue\tx\r\n");
    SendMessageA(editor(), WM_CHAR, 22, 0);  // Ctrl+V
    GrdSetCell(kGridId, 1, 5);
    for (int row : {1, 2}) {
        int free = -1, colour = -1;
        GrdGetCellCheckBox(kGridId, 3, row, free);
        GrdGetCellMenu(kGridId, 4, row, colour);
        EXPECT_EQ(cell(2, row), row == 1 ? "5" : "6") << "row " << row;
        EXPECT_EQ(free, row == 1 ? 1 : 0) << "row " << row;
        EXPECT_EQ(colour, row == 1 ? 1 : 3) << "row " << row;
    }
    EXPECT_EQ(cell(2, 3), "");
    ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::lastMessageBox()->text,
              "Left out of the paste:\r\ncells right of the grid's last column: 2");
}

// A check box the program locked keeps its mark whatever the user does to
// it: a space, a click on it, a click on it once it is current; one above
// it that is not locked takes a space and a click.
TEST_F(GridWindowTest, ALockedCheckBoxKeepsItsMarkUnderSpacesAndClicks) {
    makeGrid(GRS_HEADER);
    int f = kGridId;
    GridCellLockSet(f, 2, 1, 0);  // Free? of row 2
    SetFocus(gridWindow);
    pump();
    const auto mark = [](int row) {
        int state = -1;
        GrdGetCellCheckBox(kGridId, 3, row, state);
        return state;
    };
    const auto onCell = [this](int row) {
        return robot::clientPoint([this] { return g->cellArea; }, cellPoint(2, row - 1).x + 15,
                                  cellPoint(2, row - 1).y + 3);
    };
    int played = 0;
    robot::Script s;
    s.check([&] { GrdSetCell(kGridId, 3, 1); });
    s.key(VK_SPACE);
    s.check([&] { EXPECT_EQ(mark(1), 1) << "a space on an open cell"; });
    s.clickAt(onCell(1));
    s.check([&] {
        EXPECT_EQ(mark(1), 0) << "a click on an open cell";
        GrdSetCell(kGridId, 3, 2);
    });
    s.key(VK_SPACE);
    s.check([&] {
        EXPECT_EQ(mark(2), 0) << "a space";
        GrdSetCell(kGridId, 1, 5);
    });
    s.clickAt(onCell(2));
    s.check([&] { EXPECT_EQ(mark(2), 0) << "a click making it current"; });
    s.clickAt(onCell(2));
    s.check([&] {
        EXPECT_EQ(mark(2), 0) << "a click on it current";
        EXPECT_EQ(GridInfo(kGridId, 5), 2) << "the locked cell was current";
        ++played;
    });
    robot::play(std::move(s));
    pump();
    EXPECT_EQ(played, 1);
}

TEST_F(GridWindowTest, ScrolledToTheEndNoStaleRowLabelShowsBelowTheLastRow) {
    makeGrid(GRS_HEADER | GRS_ROWLABELS, 30);
    ASSERT_GT(g->drawnRows, g->visibleRows);
    for (int r = 1; r <= 30; ++r)
        GridRowLabelSet(kGridId, r, "Row " + std::to_string(r));
    GridRowLabelsRefresh(*g);
    HWND last = g->rowLabelControls.back();
    EXPECT_TRUE(IsWindowVisible(last));
    for (int i = 0; i < 10; ++i)
        SendMessageA(gridWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_EQ(g->firstRow + g->visibleRows, 30);
    EXPECT_FALSE(IsWindowVisible(last));
    SendMessageA(gridWindow, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_TRUE(IsWindowVisible(last));
}

}  // namespace
}  // namespace tk::test
