// Menus driven by the robot: the menu bar by mouse and by keyboard, pop-up
// menus, and the caption and frame of a window dragged with the mouse.

#include "platform/robot/finder.h"
#include "platform/robot/screenshot.h"
#include "window_test_support.h"

using namespace win;
using namespace wintest;

namespace {

// Builds a two-title bar: File holds Open (201), the greyed Save (202), a separator and Exit
// (203); Edit holds Copy (301) and the More submenu with Deep (311). The File popup goes out
// through `filePopup` when it is given, so a test can compare it with what the menu calls return.
// The popups are appended with MF_POPUP, which makes them part of the bar.
HMENU demoMenu(HMENU* filePopup = nullptr) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 201, "&Open\tCtrl+O");
    AppendMenuA(file, MF_STRING | MF_GRAYED, 202, "&Save");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, 203, "E&xit");
    HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING, 301, "&Copy");
    HMENU more = CreatePopupMenu();
    AppendMenuA(more, MF_STRING, 311, "&Deep");
    AppendMenuA(edit, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&More");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    if (filePopup) *filePopup = file;
    return bar;
}

// Gathers the wParam of each recorded WM_COMMAND in the order seen, so a test can compare the
// whole sequence of chosen items at once.
std::vector<WPARAM> commands() {
    std::vector<WPARAM> out;
    for (const Seen& s : seenOf(WM_COMMAND))
        out.push_back(s.wParam);
    return out;
}

}  // namespace

TEST_F(WindowTest, MenuStateCallsAnswerWindowsValues) {
    HMENU file = nullptr;
    HMENU bar = demoMenu(&file);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    // EnableMenuItem answers the state the item had before the call, and Save was created greyed.
    EXPECT_EQ(EnableMenuItem(bar, 202, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    // An id found in no menu gives -1, which as a UINT is all bits set.
    EXPECT_EQ(EnableMenuItem(bar, 999, MF_GRAYED), static_cast<UINT>(-1));
    EXPECT_EQ(CheckMenuItem(bar, 201, MF_CHECKED), 0u);
    EXPECT_EQ(GetMenuState(bar, 201, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    char text[32];
    // A search by command goes down through Edit and More to reach 311. The count of 5 covers the
    // five characters of "&Deep", ampersand included, and not the terminating zero.
    EXPECT_EQ(GetMenuStringA(bar, 311, text, sizeof text, MF_BYCOMMAND), 5);
    EXPECT_STREQ(text, "&Deep");
    MENUITEMINFOA info;
    info.fMask = MIIM_ID;
    info.wID = 4000;
    // TRUE makes 0 a position, so the call renumbers Open and not an item whose id is 0.
    ASSERT_TRUE(SetMenuItemInfoA(file, 0, TRUE, &info));
    EXPECT_EQ(GetMenuItemID(file, 0), 4000u);
    // A search by command on the bar finds Exit inside File. File drops from four entries (the
    // separator counts) to three.
    EXPECT_TRUE(DeleteMenu(bar, 203, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(file), 3);
    // Destroying the bar also destroys the popups attached to it, so the File handle is no longer
    // a menu.
    DestroyMenu(bar);
    EXPECT_FALSE(IsMenu(file));
}

TEST_F(WindowTest, ClickingATitleThenAnItemPostsItsCommand) {
    HWND w = topLevel("Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, demoMenu());
    seen().clear();
    robot::play(robot::Script().clickMenuBar(w, "File").clickMenuItem("Open"));
    pumpUntilIdle();
    EXPECT_EQ(commands(), (std::vector<WPARAM>{MAKEWPARAM(201, 0)}));
    // A command from a menu carries no control handle, so lParam is 0.
    EXPECT_EQ(seenOf(WM_COMMAND)[0].lParam, 0);
    ASSERT_EQ(seenOf(WM_ENTERMENULOOP).size(), 1u);
    // FALSE marks a menu-bar session; a TrackPopupMenu session sends TRUE instead.
    EXPECT_EQ(seenOf(WM_ENTERMENULOOP)[0].wParam, static_cast<WPARAM>(FALSE));
    ASSERT_EQ(seenOf(WM_INITMENUPOPUP).size(), 1u);
    EXPECT_EQ(seenOf(WM_INITMENUPOPUP)[0].wParam,
              reinterpret_cast<WPARAM>(GetSubMenu(GetMenu(w), 0)));
    const auto selects = seenOf(WM_MENUSELECT);
    ASSERT_GE(selects.size(), 2u);
    // The last WM_MENUSELECT is the close notice, so the item under the pointer is reported by the
    // one before it.
    EXPECT_EQ(LOWORD(selects[selects.size() - 2].wParam), 201);  // the item under the pointer
    EXPECT_EQ(HIWORD(selects.back().wParam), 0xFFFF);            // the menu closed
    // The menu loop has ended before the command reaches the window.
    EXPECT_LT(indexOf(w, WM_EXITMENULOOP), indexOf(w, WM_COMMAND));
    EXPECT_TRUE(robot::openPopupMenus().empty());
}

// A menu whose wait is left by an exception (no input is left after the
// click on its title) closes all the same and the window hears of it.
TEST_F(WindowTest, AMenuLeftByAnExceptionCloses) {
    // The script ends right after the click on File, so the menu waits for input that never comes.
    // `pumpUntilIdle` then throws, and the menu must still close, send exactly one WM_EXITMENULOOP
    // and post no command.
    HWND w = topLevel("Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, demoMenu());
    seen().clear();
    robot::play(robot::Script().clickMenuBar(w, "File").check(
        [] { ASSERT_FALSE(robot::openPopupMenus().empty()); }));
    EXPECT_THROW(pumpUntilIdle(), IdleWithoutInput);
    EXPECT_TRUE(robot::openPopupMenus().empty());
    EXPECT_EQ(seenOf(WM_EXITMENULOOP).size(), 1u);
    EXPECT_TRUE(commands().empty());
}

TEST_F(WindowTest, GreyedItemsAndClicksOutsideGiveNoCommand) {
    HWND w = topLevel("Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, demoMenu());
    seen().clear();
    // Save is greyed, so clicking it leaves File open with no command. The click at (5, 900) lies
    // outside the menu and closes it, again with no command.
    robot::play(robot::Script()
                    .clickMenuBar(w, "File")
                    .clickMenuItem("Save")
                    .check([] { EXPECT_EQ(robot::openPopupMenus().size(), 1u); })
                    .click(5, 900)
                    .check([] { EXPECT_TRUE(robot::openPopupMenus().empty()); }));
    pumpUntilIdle();
    EXPECT_TRUE(commands().empty());
}

TEST_F(WindowTest, AltAndMnemonicsChooseItemsAndReachSubmenus) {
    HWND w = topLevel("Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, demoMenu());
    SetFocus(w);
    seen().clear();
    // Alt+F opens File and X picks Exit (203). Alt+E and M open Edit and then More, two popups in
    // all, and D picks Deep (311). Alt alone, Right, Down and Return then pick Copy (301). The
    // expected vector follows this order.
    robot::play(robot::Script()
                    .chord({VK_MENU, 'F'})
                    .check([] { EXPECT_EQ(robot::openPopupMenus().size(), 1u); })
                    .key('X')
                    .chord({VK_MENU, 'E'})
                    .key('M')
                    .check([] { EXPECT_EQ(robot::openPopupMenus().size(), 2u); })
                    .key('D')
                    .key(VK_MENU)   // Alt alone selects the first title
                    .key(VK_RIGHT)  // to Edit
                    .key(VK_DOWN)   // opens it on its first item
                    .key(VK_RETURN));
    pumpUntilIdle();
    EXPECT_EQ(commands(),
              (std::vector<WPARAM>{MAKEWPARAM(203, 0), MAKEWPARAM(311, 0), MAKEWPARAM(301, 0)}));
}

TEST_F(WindowTest, TrackPopupMenuPostsTheChosenCommandOrReturnsIt) {
    HWND w = topLevel("popup");
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 501, "&First");
    AppendMenuA(popup, MF_STRING | MF_CHECKED, 502, "&Second");
    // The script is queued before TrackPopupMenu starts; its own loop takes the click from the
    // queued input.
    robot::play(robot::Script().clickMenuItem("Second"));
    // Without TPM_RETURNCMD the choice is posted to `w` as WM_COMMAND and the call answers
    // nonzero, so the command has to be taken from the queue below.
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON, 300, 300, 0, w, nullptr));
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(m.hwnd, w);
    EXPECT_EQ(m.wParam, MAKEWPARAM(502, 0));
    ASSERT_FALSE(seenOf(WM_ENTERMENULOOP).empty());
    EXPECT_EQ(seenOf(WM_ENTERMENULOOP)[0].wParam, static_cast<WPARAM>(TRUE));

    robot::play(robot::Script().key(VK_DOWN).key(VK_RETURN));
    // With TPM_RETURNCMD, Down selects the first item and Return answers its id, 501, and nothing
    // is posted.
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 300, 300, 0, w, nullptr), 501);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));

    robot::play(robot::Script().key(VK_ESCAPE));
    // Escape ends the menu with no choice, which TPM_RETURNCMD reports as 0.
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 300, 300, 0, w, nullptr), 0);
}

// The window starts at (100, 100) and is 400 x 300. The first drag moves the caption by (+50,
// +60), to (150, 160). The second drag starts 2 pixels inside the moved corner (550, 460) and goes
// (+50, +20), so the size becomes 450 x 320 and the left edge stays at 150.
TEST_F(WindowTest, DraggingTheCaptionMovesAndTheFrameSizes) {
    HWND w = topLevel("drag");
    seen().clear();
    // Caption at window y 4 .. 22; the bottom-right corner of the sizing frame.
    robot::play(robot::Script()
                    .drag(250, 110, 300, 170)
                    .check([w] {
                        RECT r;
                        GetWindowRect(w, &r);
                        EXPECT_EQ(r.left, 150);
                        EXPECT_EQ(r.top, 160);
                        EXPECT_EQ(r.right - r.left, 400);
                    })
                    .drag(548, 458, 598, 478));
    pumpUntilIdle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.right - r.left, 450);
    EXPECT_EQ(r.bottom - r.top, 320);
    // Each drag is its own move or size loop, so each is bracketed once by WM_ENTERSIZEMOVE and
    // WM_EXITSIZEMOVE.
    EXPECT_EQ(seenOf(WM_ENTERSIZEMOVE).size(), 2u);
    EXPECT_EQ(seenOf(WM_EXITSIZEMOVE).size(), 2u);
    EXPECT_FALSE(seenOf(WM_SIZING).empty());
    EXPECT_FALSE(seenOf(WM_MOVING).empty());
}

// A move whose wait is left by an exception (no input is left after the
// press on the caption) ends all the same: the mouse is let go and the
// window hears that the move ended.
TEST_F(WindowTest, AMoveLeftByAnExceptionLetsTheMouseGo) {
    HWND w = topLevel("drag");
    seen().clear();
    // Only a press on the caption is given. The move loop then waits for a release that never
    // comes, and `pumpUntilIdle` throws.
    robot::play(robot::Script().pressAt([] { return POINT{250, 110}; }));
    EXPECT_THROW(pumpUntilIdle(), IdleWithoutInput);
    // Even when the wait is left by the throw, capture is released and the end of the move is sent
    // once.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(seenOf(WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_EQ(seenOf(WM_EXITSIZEMOVE).size(), 1u);
    EXPECT_TRUE(IsWindow(w));
}

// The window lies at x 100, so the clicks at 468, 452 and 486 hit the maximise, minimise and close
// boxes.
TEST_F(WindowTest, CaptionBoxesMinimiseMaximiseAndClose) {
    HWND w = topLevel("boxes");
    // Boxes of a 400-wide window: close at window x 378..394, maximise
    // 360..376, minimise 344..360, all at y 6..20.
    robot::play(robot::Script()
                    .click(100 + 368, 100 + 12)
                    .check([w] { EXPECT_TRUE(IsZoomed(w)); })
                    .check([w] {
                        RECT r;
                        GetWindowRect(w, &r);
                        // Maximised, the window overhangs the 1280-pixel screen by its 4-pixel
                        // frame on both sides.
                        EXPECT_EQ(r.left, -4);
                        EXPECT_EQ(r.right, 1280 + 4);
                    }));
    pumpUntilIdle();
    // The window is restored before the next click so that the boxes are back at the positions
    // given above.
    ShowWindow(w, SW_RESTORE);
    seen().clear();
    robot::play(
        robot::Script().click(100 + 352, 100 + 12).check([w] { EXPECT_TRUE(IsIconic(w)); }));
    pumpUntilIdle();
    ShowWindow(w, SW_RESTORE);
    robot::play(robot::Script().click(100 + 386, 100 + 12));
    pumpUntilIdle();
    EXPECT_FALSE(IsWindow(w));
    const auto sys = seenOf(WM_SYSCOMMAND);
    ASSERT_FALSE(sys.empty());
    // The low four bits of a system command are masked off before it is compared.
    EXPECT_EQ(sys.back().wParam & 0xFFF0, SC_CLOSE);
}

// The maximise box shows what it will do: a single window to maximise, two
// stacked windows to restore once maximised.
TEST_F(WindowTest, TheMaximiseBoxShowsTheRestoreGlyphWhenMaximised) {
    HWND w = topLevel("boxes");
    // The lambda pumps first so that the window has been painted, then samples the 16 x 14 pixels
    // of the box. The vectors compare as wholes.
    const auto glyph = [this, w] {
        pumpUntilIdle();
        RECT r;
        GetWindowRect(w, &r);
        // The maximise box: 40..24 pixels left of the window's right edge,
        // rows 6..20 below its top (maximised, both lie off the screen by
        // the sizing frame).
        std::vector<std::uint32_t> pixels;
        const Surface& screen = robot::screen();
        const int left = r.right - 40, top = r.top + 6;
        for (int y = top; y < top + 14; ++y)
            for (int x = left; x < left + 16; ++x)
                pixels.push_back(screen.at(x, y));
        return pixels;
    };
    const auto normal = glyph();
    ShowWindow(w, SW_MAXIMIZE);
    const auto maximised = glyph();
    EXPECT_NE(maximised, normal);
    ShowWindow(w, SW_RESTORE);
    // Restoring must bring back exactly the pixels of the box in its first state.
    EXPECT_EQ(glyph(), normal);
}

// The cases assume a frame from (100, 100) to (500, 400). A point at y 130 lies below the caption
// band (window y 4..22), so it is in the menu bar. WS_VSCROLL puts x 488 on the scroll bar, and
// (50, 50) lies outside the window.
TEST_F(WindowTest, HitTestCodesCoverFrameCaptionMenuAndClient) {
    HWND w = topLevel("hits", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, demoMenu());
    struct Case {
        int x, y;
        LRESULT code;
    };
    const Case cases[] = {
        {101, 200, HTLEFT},      {498, 200, HTRIGHT},     {250, 101, HTTOP},
        {250, 398, HTBOTTOM},    {101, 101, HTTOPLEFT},   {498, 398, HTBOTTOMRIGHT},
        {250, 110, HTCAPTION},   {110, 110, HTSYSMENU},   {486, 112, HTCLOSE},
        {468, 112, HTMAXBUTTON}, {452, 112, HTMINBUTTON}, {250, 130, HTMENU},
        {250, 250, HTCLIENT},    {488, 250, HTVSCROLL},   {50, 50, HTNOWHERE}};
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.code)
            << c.x << "," << c.y;
}

TEST_F(WindowTest, ChildFramesMaximiseInsideTheirParentAndDragByTheirCaption) {
    HWND parent = topLevel("parent");
    HWND frame = CreateWindowExA(0, "RECORDER", "pane", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 10, 10, 200, 150, parent, nullptr, nullptr, nullptr);
    RECT pc;
    GetClientRect(parent, &pc);
    ShowWindow(frame, SW_MAXIMIZE);
    RECT r;
    GetWindowRect(frame, &r);
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    // The parent's client origin is in screen terms, so a maximised child overhangs it by 4 pixels
    // and is 8 wider than the client area.
    EXPECT_EQ(r.left, origin.x - 4);  // the sizing frame lies outside the parent's client area
    EXPECT_EQ(r.right - r.left, pc.right + 8);
    // After the parent is resized, maximising again checks that the child takes the new client
    // height.
    SetWindowPos(parent, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(frame, SW_MAXIMIZE);
    GetClientRect(parent, &pc);
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.bottom - r.top, pc.bottom + 8);
    ShowWindow(frame, SW_RESTORE);
    GetWindowRect(frame, &r);
    // Restoring brings back the rectangle created at (10, 10) in the parent's client area, 200
    // wide.
    EXPECT_EQ(r.left, origin.x + 10);
    EXPECT_EQ(r.right - r.left, 200);

    // The caption of the child frame drags it within the parent.
    robot::play(robot::Script().drag(r.left + 100, r.top + 10, r.left + 130, r.top + 50));
    pumpUntilIdle();
    WINDOWPLACEMENT wp;
    GetWindowPlacement(frame, &wp);
    EXPECT_EQ(wp.rcNormalPosition.left, 40);
    EXPECT_EQ(wp.rcNormalPosition.top, 50);

    ShowWindow(frame, SW_MINIMIZE);
    GetWindowRect(frame, &r);
    GetClientRect(parent, &pc);
    // A minimised child sits at the bottom-left corner of the parent's client area.
    EXPECT_EQ(r.left, origin.x);
    EXPECT_EQ(r.bottom, origin.y + pc.bottom);
    EXPECT_TRUE(IsIconic(frame));
}

// A window that may be dragged no larger than it maximises to (as a grid
// editor's frame, which takes its largest size from the size the system
// offers for maximising) grows by what its corner is dragged.
TEST_F(WindowTest, DraggingACornerOffersTheMaximisedSizeAsLimit) {
    WNDCLASSA wc;
    // The lambda captures nothing, so it converts to a plain window procedure.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MINMAXINFO*>(l);
            // Copying ptMaxSize into ptMaxTrackSize caps any drag at the maximised size.
            info->ptMaxTrackSize = info->ptMaxSize;
            return 0;
        }
        return DefWindowProcA(h, m, w, l);
    };
    wc.lpszClassName = "UPTOMAXIMISED";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = CreateWindowExA(0, "UPTOMAXIMISED", "grows", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                             100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    RECT r;
    GetWindowRect(w, &r);
    // The drag starts 2 pixels inside the bottom-right corner and goes (+30, +20), so 400 x 300
    // grows to 430 x 320, well under the cap.
    robot::play(robot::Script().drag(r.right - 2, r.bottom - 2, r.right + 28, r.bottom + 18));
    pumpUntilIdle();
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 430);
    EXPECT_EQ(r.bottom - r.top, 320);
}

TEST_F(WindowTest, HoveringOtherTitlesAndSubmenusOpensThem) {
    HWND w = topLevel("Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, demoMenu());
    HMENU edit = GetSubMenu(GetMenu(w), 1);
    seen().clear();
    RECT editTitle;
    robot::play(robot::Script()
                    .clickMenuBar(w, "File")
                    .check([&] { ASSERT_TRUE(robot::menuBarItemRect(w, "Edit", editTitle)); })
                    .moveTo([&] { return robot::centreOf(editTitle); })
                    .check([&] {
                        ASSERT_EQ(robot::openPopupMenus().size(), 1u);
                        // Hovering a title changes which menu is open rather than adding one, and
                        // the newest WM_INITMENUPOPUP names Edit.
                        EXPECT_EQ(seenOf(WM_INITMENUPOPUP).back().wParam,
                                  reinterpret_cast<WPARAM>(edit));
                    })
                    .moveTo([] {
                        RECT r;
                        robot::openMenuItemRect("More", r);
                        return robot::centreOf(r);
                    })
                    .check([] { EXPECT_EQ(robot::openPopupMenus().size(), 2u); })
                    .clickMenuItem("Deep"));
    pumpUntilIdle();
    EXPECT_EQ(commands(), (std::vector<WPARAM>{MAKEWPARAM(311, 0)}));
    EXPECT_TRUE(robot::openPopupMenus().empty());
    // Moving between titles and into a submenu stays one menu session.
    EXPECT_EQ(seenOf(WM_EXITMENULOOP).size(), 1u);
}

TEST_F(WindowTest, AltSpaceOpensTheSystemMenuAndItsCommandsAreSystemCommands) {
    HWND w = topLevel("system");
    SetFocus(w);
    seen().clear();
    robot::play(robot::Script()
                    .chord({VK_MENU, VK_SPACE})
                    .check([w] {
                        HMENU sys = GetSystemMenu(w, FALSE);
                        // A window in its normal state offers Maximize but not Restore.
                        EXPECT_EQ(GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED,
                                  static_cast<UINT>(MF_GRAYED));
                        EXPECT_EQ(GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
                        EXPECT_EQ(robot::openPopupMenus().size(), 1u);
                    })
                    .key('X')  // Maximize
                    .check([w] { EXPECT_TRUE(IsZoomed(w)); })
                    .doubleClick(640, 10)  // the caption of the maximised window restores it
                    .check([w] { EXPECT_FALSE(IsZoomed(w)); })
                    .chord({VK_MENU, VK_SPACE})
                    .key('C'));
    pumpUntilIdle();
    const auto sys = seenOf(WM_SYSCOMMAND);
    // The three commands expected are Maximize, Restore from the double-click on the caption, and
    // Close from Alt+Space, C.
    ASSERT_GE(sys.size(), 3u);
    EXPECT_EQ(sys.back().wParam & 0xFFF0, SC_CLOSE);
    EXPECT_FALSE(IsWindow(w));
    const auto selects = seenOf(WM_MENUSELECT);
    bool sawSystemFlag = false;
    for (const Seen& s : selects)
        sawSystemFlag = sawSystemFlag || (HIWORD(s.wParam) & MF_SYSMENU) != 0;
    EXPECT_TRUE(sawSystemFlag);
}
