// Placing, titling and filling the current window, the cursor shapes and the
// small text routines.

#include "toolkit/core/window_placement.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "toolkit/core/window_front_scroll.h"
#include "toolkit/graphics/drawing_targets.h"
#include "window_test_ids.h"
#include "window_test_support.h"

namespace tk::test {
namespace {

// Every placement test starts from a root window opened with a 400 by 300 client.
class PlacementTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        openRoot(400, 300);
    }
};

TEST_F(PlacementTest, SizeAndPositionOfATopLevelWindowArePixels) {
    WindowPlacement p;
    p.width = 320;
    p.height = 200;
    p.x = 40;
    p.y = 60;
    WindowPlacementSet(p);
    EXPECT_EQ(clientSize(slot(0).client).cx, 320);
    EXPECT_EQ(clientSize(slot(0).client).cy, 200);
    EXPECT_EQ(screenRect(slot(0).frame).left, 40);
    EXPECT_EQ(screenRect(slot(0).frame).top, 60);
    // Selectors 1 and 2 report the client width and height in pixels.
    EXPECT_EQ(WindowInfoQuery(1), 320);
    EXPECT_EQ(WindowInfoQuery(2), 200);
    // Absent values keep what the window has.
    WindowPlacement onlyX;
    onlyX.x = 10;
    WindowPlacementSet(onlyX);
    EXPECT_EQ(screenRect(slot(0).frame).left, 10);
    EXPECT_EQ(screenRect(slot(0).frame).top, 60);
    EXPECT_EQ(clientSize(slot(0).client).cx, 320);
}

TEST_F(PlacementTest, MaximiseKeepsTheRestoredRectangleAndHidingHides) {
    const win::RECT before = screenRect(slot(0).frame);
    WindowPlacement max;
    max.state = ShowMaximised;
    WindowPlacementSet(max);
    EXPECT_TRUE(win::IsZoomed(slot(0).frame));
    // Selector 9 gives the show state. Selectors 11 to 14 keep reporting the 400 by 300 client and
    // the frame position from before maximising.
    EXPECT_EQ(WindowInfoQuery(9), ShowMaximised);
    EXPECT_GT(WindowInfoQuery(1), 400);
    EXPECT_EQ(WindowInfoQuery(11), 400);
    EXPECT_EQ(WindowInfoQuery(12), 300);
    EXPECT_EQ(WindowInfoQuery(13), before.left);
    EXPECT_EQ(WindowInfoQuery(14), before.top);
    WindowPlacement normal;
    normal.state = ShowNormal;
    WindowPlacementSet(normal);
    EXPECT_EQ(screenRect(slot(0).frame).left, before.left);
    EXPECT_EQ(clientSize(slot(0).client).cx, 400);
    WindowPlacement hide;
    hide.state = ShowHidden;
    WindowPlacementSet(hide);
    EXPECT_FALSE(win::IsWindowVisible(slot(0).frame));
    EXPECT_EQ(WindowInfoQuery(9), ShowHidden);
    // Hiding the root is also recorded in the window system's RootHidden.
    EXPECT_TRUE(windowSystem().RootHidden);
}

// Client size and frame position of the current window, as it stands or
// as it comes back to normal (selectors 11 to 14).
struct Placed {
    // width and height are client pixels; x and y are the frame's position.
    int width, height, x, y;
    bool operator==(const Placed&) const = default;
};

// Lets gtest print a Placed in failure messages.
std::ostream& operator<<(std::ostream& o, const Placed& p) {
    return o << p.width << "x" << p.height << " at " << p.x << "," << p.y;
}

// Reads the normal placement through selectors 11 to 14, whatever the current show state.
Placed placedRestored() {
    return {WindowInfoQuery(11), WindowInfoQuery(12), WindowInfoQuery(13), WindowInfoQuery(14)};
}

// The root window, and a window with a status bar inside it, each placed
// smaller than what maximising gives it.
class RestoredPlacementTest : public PlacementTest {
  protected:
    // Window 1 is opened inside the root with a status bar. Its 5000 by 5000 is in parent units,
    // which the inside-parent test shows give about half of the root's client.
    void SetUp() override {
        PlacementTest::SetUp();
        WindowOpenChildArgs a;
        a.flags = 7 | kFlagInsideParent | kFlagStatusBar;
        a.width = 5000;
        a.height = 5000;
        WindowOpenChild(inner, a);
        ASSERT_EQ(inner, 1);
    }
    // Measured, not the size the window table holds: that follows only
    // when the resize events are taken.
    static Placed placedNow() {
        // Measures the selected window, so OutputWindowSelect decides what is read. The position
        // comes from selectors 5 and 6.
        const win::SIZE client = clientSize(slot(windowSystem().CurrentSlot).client);
        return {client.cx, client.cy, WindowInfoQuery(5), WindowInfoQuery(6)};
    }
    static void backToNormal(win::HWND frame) {
        // Up to two restores are needed: a window minimised from maximised first comes back
        // maximised, as the last case of the next test shows.
        for (int i = 0; i < 2 && (win::IsZoomed(frame) || win::IsIconic(frame)); ++i)
            win::ShowWindow(frame, win::SW_RESTORE);
        ASSERT_FALSE(win::IsZoomed(frame) || win::IsIconic(frame));
    }
    // Number of the inner window; SetUp asserts that it is 1.
    int inner = 0;
};

// What is kept of a window at exit is the placement it had when normal,
// whatever the user left it in: one maximised and then minimised must not
// come back screen-sized.
TEST_F(RestoredPlacementTest, IsTheNormalPlacementInEveryShowState) {
    struct Case {
        const char* played;
        std::vector<int> commands;
        int state;
    };
    const Case cases[] = {
        {"minimised", {win::SW_MINIMIZE}, ShowMinimised},
        {"maximised", {win::SW_MAXIMIZE}, ShowMaximised},
        {"maximised, minimised", {win::SW_MAXIMIZE, win::SW_MINIMIZE}, ShowMinimised},
        {"maximised, minimised, restored",
         {win::SW_MAXIMIZE, win::SW_MINIMIZE, win::SW_RESTORE},
         ShowMaximised},
    };
    // Each case runs on both the root and the inner window. Every case ends with backToNormal, so
    // the next one starts from the normal placement.
    for (int window : {0, inner})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("window ") + std::to_string(window) + " " + c.played);
            OutputWindowSelect(window);
            win::HWND frame = slot(window).frame;
            const Placed normal = placedNow();
            // Before any change, the restored placement matches the measured one.
            ASSERT_EQ(placedRestored(), normal);
            for (int command : c.commands)
                win::ShowWindow(frame, command);
            // Restoring a window that was minimised after maximising brings it back to
            // ShowMaximised, not to normal.
            ASSERT_EQ(WindowInfoQuery(9), c.state);
            EXPECT_EQ(placedRestored(), normal);
            backToNormal(frame);
            // After returning to normal, the window has the very placement that was kept.
            EXPECT_EQ(placedNow(), normal);
        }
}

// A window maximised and then minimised that the program moves, or brings
// back from its icon (as it brings back the profile window the user
// chooses), keeps its normal size: the one it had before it was maximised.
TEST_F(RestoredPlacementTest, PlacingAWindowMinimisedFromMaximisedKeepsItsNormalSize) {
    struct Case {
        const char* placed;
        std::optional<int> x, state;  // asked
        int stateAfter;
        bool moves;
    };
    const Case cases[] = {
        {"moved", 30, std::nullopt, ShowMinimised, true},
        {"brought back maximised", std::nullopt, ShowMaximised, ShowMaximised, false},
    };
    // Each case first maximises and then minimises the window, so the restored size must be the
    // one from before maximising.
    for (int window : {0, inner})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("window ") + std::to_string(window) + " " + c.placed);
            OutputWindowSelect(window);
            win::HWND frame = slot(window).frame;
            const Placed normal = placedNow();
            win::ShowWindow(frame, win::SW_MAXIMIZE);
            win::ShowWindow(frame, win::SW_MINIMIZE);
            WindowPlacement placement;
            placement.x = c.x;
            placement.state = c.state;
            // Setting only x while minimised leaves the window minimised and moves only its normal
            // x. Asking for ShowMaximised without an x leaves the normal placement untouched.
            WindowPlacementSet(placement);
            ASSERT_EQ(WindowInfoQuery(9), c.stateAfter);
            const Placed kept = placedRestored();
            EXPECT_EQ(kept.x != normal.x, c.moves) << kept;
            EXPECT_EQ(kept.y, normal.y);
            EXPECT_EQ(kept.width, normal.width);
            EXPECT_EQ(kept.height, normal.height);
            backToNormal(frame);
            // Returning to normal must give exactly the kept placement.
            EXPECT_EQ(placedNow(), kept);
        }
}

TEST_F(PlacementTest, WindowInsideAParentIsPlacedInTheParentsUnits) {
    int n = 0;
    WindowOpenChildArgs a;
    a.flags = 7 | kFlagInsideParent;
    WindowOpenChild(n, a);
    ASSERT_EQ(n, 1);
    WindowPlacement p;
    p.width = 5000;
    p.height = 5000;
    p.x = 0;
    p.y = 9999;
    WindowPlacementSet(p);
    // Parent units run to 9999 across the parent's client: 400*5000/9999 = 200 and 300*5000/9999 =
    // 150 after integer division.
    EXPECT_EQ(clientSize(slot(1).client).cx, 400 * 5000 / 9999);
    EXPECT_EQ(clientSize(slot(1).client).cy, 300 * 5000 / 9999);
    const win::RECT r = screenRect(slot(1).frame);
    const win::POINT o = clientToScreen(0, 0, 0);
    EXPECT_EQ(r.left - o.x, 0);
    // A y of 9999 places the frame's top at row 299 of the parent's client.
    EXPECT_EQ(r.top - o.y, 299);
    EXPECT_EQ(WindowInfoQuery(4), 1);
    EXPECT_EQ(WindowInfoQuery(1), 400 * 5000 / 9999);
}

TEST_F(PlacementTest, TitleDropsTrailingBlanksAndAMissingIconIsReported) {
    WindowTitle(std::string("Profile 3   "));
    char text[32] = {};
    win::GetWindowTextA(slot(0).frame, text, sizeof text);
    // Trailing blanks are cut from the title.
    EXPECT_STREQ(text, "Profile 3");
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
    WindowTitle(std::string("Other"), IDI_TKMISSING);
    win::GetWindowTextA(slot(0).frame, text, sizeof text);
    EXPECT_STREQ(text, "Other");
    // A missing icon sets error 1015 under WindowTitle, yet the title is still changed.
    EXPECT_EQ(toolkitState().LastErrorNumber, 1015);
    EXPECT_EQ(toolkitState().LastErrorRoutine, "WindowTitle");
}

TEST_F(PlacementTest, FillCoversExactlyTheGivenPixels) {
    win::HDC dc = windowSystem().ClientDC;
    ASSERT_NE(dc, nullptr);
    const win::COLORREF red = win::RGB(255, 0, 0);
    // With every coordinate absent, the whole client is filled with the given colour.
    WindowFillRectangle(std::nullopt, std::nullopt, std::nullopt, std::nullopt, int(red));
    EXPECT_EQ(win::GetPixel(dc, 0, 0), red);
    EXPECT_EQ(win::GetPixel(dc, 399, 299), red);
    // Both corners are inclusive, so 10..30 by 20..40 is filled white, the colour used when none
    // is given; the pixels just outside stay red.
    WindowFillRectangle(10, 20, 30, 40);
    const win::COLORREF white = win::RGB(255, 255, 255);
    EXPECT_EQ(win::GetPixel(dc, 10, 20), white);
    EXPECT_EQ(win::GetPixel(dc, 30, 40), white);
    EXPECT_EQ(win::GetPixel(dc, 31, 40), red);
    EXPECT_EQ(win::GetPixel(dc, 30, 41), red);
    EXPECT_EQ(win::GetPixel(dc, 9, 20), red);
}

TEST_F(PlacementTest, CursorShapesForEveryWindowOrOnlyThisOne) {
    int n = 0;
    WindowOpenChild(n);
    CursorShapeSet(CursorCross, 1);
    // A per-window shape stores both the shape and a cursor handle in that window's slot.
    EXPECT_EQ(slot(1).cursorShape, CursorCross);
    EXPECT_NE(slot(1).cursor, nullptr);
    int shape = -1;
    CursorShapeQuery(shape, 1, 0);
    EXPECT_EQ(shape, CursorCross);
    CursorShapeSet(CursorHourglass);
    // A global shape clears the window's own cursor handle and shows the wait cursor.
    EXPECT_EQ(slot(1).cursor, nullptr);
    EXPECT_EQ(windowSystem().GlobalCursorShape, CursorHourglass);
    EXPECT_EQ(win::GetCursor(), win::LoadCursorA(nullptr, win::MAKEINTRESOURCEA(win::IDC_WAIT_ID)));
    CursorShapeQuery(shape, 1, 0);
    EXPECT_EQ(shape, CursorHourglass);
    // With a bitmap as the drawing target, CursorShapeSet fails with 1097 and leaves the global
    // shape as it was.
    graphicsState().targetType = BitmapTarget;
    CursorShapeSet(CursorArrow, 1);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1097);
    EXPECT_EQ(windowSystem().GlobalCursorShape, CursorHourglass);
}

TEST(WindowTextRoutines, LengthsParsingAndFields) {
    // The trim length ignores trailing blanks, and the token length stops at the first blank.
    EXPECT_EQ(CStringTrimLength("ab  "), 2);
    EXPECT_EQ(CStringTrimLength("   "), 0);
    EXPECT_EQ(CStringTokenLength("ab cd"), 2);
    EXPECT_EQ(CStringTokenLength("abc"), 3);
    // Parsing stops at the first non-digit and gives 0 when no digit leads.
    EXPECT_EQ(ParseDecimalInteger("-12x"), -12);
    EXPECT_EQ(ParseDecimalInteger("x"), 0);
    EXPECT_EQ(ParseDecimalInteger("2147483647"), 2147483647);
    char field[6];
    // The field is padded with blanks or cut to its width, with no NUL added.
    CStringToField("abc", field, 6);
    EXPECT_EQ(std::string(field, 6), "abc   ");
    CStringToField("abcdefgh", field, 6);
    EXPECT_EQ(std::string(field, 6), "abcdef");
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

TEST_F(PlacementTest, ScrollingMovesThePictureAndFillsTheUncoveredStrip) {
    win::HDC dc = windowSystem().ClientDC;
    const win::COLORREF white = win::RGB(255, 255, 255), black = win::RGB(0, 0, 0);
    const win::COLORREF green = win::RGB(0, 255, 0);
    WindowFillRectangle();
    win::SetPixel(dc, 10, 10, black);
    // Scrolling 5 pixels right moves the black pixel from x 10 to x 15. The uncovered strip,
    // columns 0 to 4, is filled green.
    WindowScrollContents(5, 0, int(green));
    EXPECT_EQ(win::GetPixel(dc, 15, 10), black);
    EXPECT_EQ(win::GetPixel(dc, 10, 10), white);
    EXPECT_EQ(win::GetPixel(dc, 4, 100), green);
    EXPECT_EQ(win::GetPixel(dc, 5, 100), white);
}

TEST_F(PlacementTest, BringingToFrontShowsTheWindowAndTheOnesAroundIt) {
    int outer = 0, inner = 0;
    WindowOpenChild(outer);
    WindowOpenChildArgs a;
    a.flags = 7 | kFlagInsideParent;
    a.parent = outer;
    WindowOpenChild(inner, a);
    ASSERT_EQ(inner, 2);
    // The middle window is hidden and the inner frame disabled, so bringing the current window to
    // the front must undo both.
    win::ShowWindow(slot(1).frame, win::SW_HIDE);
    win::EnableWindow(slot(2).frame, win::FALSE);
    WindowBringToFront();
    EXPECT_TRUE(win::IsWindowVisible(slot(1).frame));
    EXPECT_TRUE(win::IsWindowVisible(slot(2).frame));
    EXPECT_TRUE(win::IsWindowEnabled(slot(2).frame));
    // The focus goes to the inner window's client, not to its frame.
    EXPECT_EQ(win::GetFocus(), slot(2).client);
}

}  // namespace
}  // namespace tk::test
