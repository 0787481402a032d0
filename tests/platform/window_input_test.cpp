// Mouse and keyboard input as the window system delivers it: activation by
// clicking, double clicks, disabled windows, capture, wheel and help.

#include <functional>

#include "platform/kernel/environment.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "window_test_support.h"

using namespace win;
using namespace wintest;

namespace {

// Records every message in seen() before the default handling; used below for the child that gets
// no double clicks.
LRESULT plainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    seen().push_back({h, m, w, l});
    return DefWindowProcA(h, m, w, l);
}

}  // namespace

TEST_F(WindowTest, ClickingAnInactiveWindowActivatesItBeforeTheButtonMessage) {
    HWND back = topLevel("back");
    // front starts at x 600 and is created last, so it is active and the click at (200,200), left
    // of it, lands on back.
    HWND front = CreateWindowExA(0, "RECORDER", "front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100,
                                 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(GetActiveWindow(), front);
    seen().clear();
    robot::play(robot::Script().click(200, 200));
    pumpUntilIdle();
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(GetTopWindow(nullptr), back);
    const int mouseActivate = indexOf(back, WM_MOUSEACTIVATE);
    const int activate = indexOf(back, WM_ACTIVATE);
    // The loop keeps the last WM_SETCURSOR whose lParam high word names WM_LBUTTONDOWN.
    int setCursor = -1;  // the one that names the button press
    for (std::size_t i = 0; i < seen().size(); ++i)
        if (seen()[i].msg == WM_SETCURSOR &&
            HIWORD(static_cast<std::uintptr_t>(seen()[i].lParam)) == WM_LBUTTONDOWN)
            setCursor = static_cast<int>(i);
    const int down = indexOf(back, WM_LBUTTONDOWN);
    ASSERT_GE(mouseActivate, 0);
    // Required order: WM_MOUSEACTIVATE, then WM_ACTIVATE, then that WM_SETCURSOR, then the button
    // message.
    EXPECT_LT(mouseActivate, activate);
    EXPECT_LT(activate, setCursor);
    EXPECT_LT(setCursor, down);
    EXPECT_EQ(LOWORD(seenOf(WM_ACTIVATE).back().wParam), WA_CLICKACTIVE);
    EXPECT_EQ(seenOf(WM_LBUTTONDOWN)[0].wParam, MK_LBUTTON);
    // Client coordinates: screen (200,200) less back's client origin, which this expectation
    // places at (104,123), gives (96,77).
    EXPECT_EQ(seenOf(WM_LBUTTONDOWN)[0].lParam, MAKELPARAM(200 - 104, 200 - 123));
}

TEST_F(WindowTest, DoubleClicksNeedTheClassStyleAndAShortInterval) {
    HWND w = topLevel("double");
    WNDCLASSA wc;
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = "PLAIN";
    RegisterClassA(&wc);
    HWND plain = CreateWindowExA(0, "PLAIN", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, w, nullptr,
                                 nullptr, nullptr);
    (void)plain;
    seen().clear();
    // Only w's class asks for double clicks; the plain child gets just WM_LBUTTONDOWN for both
    // presses of its double click.
    robot::play(robot::Script()
                    .doubleClick(300, 300)  // the RECORDER window has CS_DBLCLKS
                    .click(300, 300)
                    .wait(600)
                    .click(300, 300)
                    .doubleClick(150, 150));  // the child without it
    pumpUntilIdle();
    // The presses are split by window: anything not on w came from the plain child, the only other
    // window clicked.
    std::vector<UINT> recorder, child;
    for (const Seen& s : seen()) {
        if (s.msg != WM_LBUTTONDOWN && s.msg != WM_LBUTTONDBLCLK) continue;
        (s.hwnd == w ? recorder : child).push_back(s.msg);
    }
    // The click right after the double click is a plain press, and so is the one after the 600 ms
    // wait.
    EXPECT_EQ(recorder, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN,
                                           WM_LBUTTONDOWN}));
    EXPECT_EQ(child, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
}

// A program slow to handle a press (here a second per press) still gets
// the robot's clicks as a hand makes them: the release a moment after the
// press, a double click's second press within the double-click time.
TEST_F(WindowTest, TheRobotsClicksAreQuickHoweverLongThePressTakes) {
    // Static because the window procedure is a capture-free lambda converted to a function
    // pointer, so it can reach only state with static storage.
    static FakeClock* slow = nullptr;
    static std::vector<std::pair<UINT, DWORD>> times;
    slow = &clock;
    times.clear();
    WNDCLASSA wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_LBUTTONDBLCLK) {
            times.emplace_back(m, static_cast<DWORD>(GetMessageTime()));
            // Each press advances the fake clock a second inside the handler; releases are not
            // slowed.
            if (m != WM_LBUTTONUP) slow->advance(1000);
        }
        return DefWindowProcA(h, m, w, l);
    };
    wc.lpszClassName = "SLOW";
    wc.style = CS_DBLCLKS;
    ASSERT_NE(RegisterClassA(&wc), 0);
    CreateWindowExA(0, "SLOW", "slow", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                    nullptr, nullptr, nullptr, nullptr);
    robot::play(robot::Script().click(300, 300).wait(600).doubleClick(300, 300));
    pumpUntilIdle();
    // The click gives a press and a release; the double click gives press, release,
    // WM_LBUTTONDBLCLK, release.
    ASSERT_EQ(times.size(), 6u);
    const UINT kinds[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN,
                          WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    for (std::size_t k = 0; k < times.size(); ++k) EXPECT_EQ(times[k].first, kinds[k]) << k;
    // Message times show the release within 40 ms of its press, and times[4], the double click's
    // second press, within 80 ms of times[2], though each handled press moved the clock 1000 ms.
    EXPECT_LE(times[1].second - times[0].second, 40u) << "the click's release";
    EXPECT_LE(times[4].second - times[2].second, 80u) << "the double click's second press";
}

TEST_F(WindowTest, DisabledChildrenPassClicksToTheirParentAndCaptureKeepsTheMouse) {
    HWND w = topLevel("disabled");
    HWND c = child(w, 5, 10, 10);
    seen().clear();
    // EnableWindow returns whether the window was disabled before: FALSE the first time, with one
    // WM_ENABLE sent, then TRUE.
    EXPECT_FALSE(EnableWindow(c, FALSE));
    EXPECT_EQ(seenOf(WM_ENABLE).size(), 1u);
    EXPECT_TRUE(EnableWindow(c, FALSE));  // it was disabled already
    POINT inChild{20, 20};
    ClientToScreen(w, &inChild);
    // WindowFromPoint passes over the disabled child and gives its parent for a point inside the
    // child.
    EXPECT_EQ(WindowFromPoint(inChild), w);
    // The click aimed at control 5 arrives at w, the only window to get WM_LBUTTONDOWN.
    robot::play(robot::Script().clickAt(robot::control(w, 5)));
    pumpUntilIdle();
    ASSERT_EQ(seenOf(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(seenOf(WM_LBUTTONDOWN)[0].hwnd, w);
    EnableWindow(c, TRUE);
    EXPECT_EQ(WindowFromPoint(inChild), c);
    EXPECT_TRUE(robot::stateOf(c).enabled);

    // With the capture, the mouse far to the left arrives with negative coordinates.
    SetCapture(c);
    seen().clear();
    robot::play(robot::Script().move(10, 200).release(10, 200));
    pumpUntilIdle();
    ASSERT_FALSE(seenOf(WM_MOUSEMOVE).empty());
    EXPECT_EQ(seenOf(WM_MOUSEMOVE)[0].hwnd, c);
    EXPECT_LT(GET_X_LPARAM(seenOf(WM_MOUSEMOVE)[0].lParam), 0);
    ReleaseCapture();
    // Releasing the capture sends exactly one WM_CAPTURECHANGED.
    EXPECT_EQ(seenOf(WM_CAPTURECHANGED).size(), 1u);

    // Greying the parent (as a modal dialog greys its owner) lets the
    // child's mouse go: none of its input could reach the child.
    SetCapture(c);
    // Disabling the parent must drop the child's capture, as the comment above explains.
    EnableWindow(w, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    EnableWindow(w, TRUE);
}

// A window that tracks the pointer's leaving gets one WM_MOUSELEAVE once the
// pointer is over another window (at once when it is not over it), none
// while it holds the capture, and none after a cancel.
TEST_F(WindowTest, APointerLeavingATrackedWindowPostsOneMouseLeave) {
    HWND w = topLevel("leave");
    HWND c = child(w, 5, 10, 10);
    POINT inChild{20, 20}, inParent{200, 150};
    ClientToScreen(w, &inChild);
    ClientToScreen(w, &inParent);
    const auto track = [c](DWORD flags) {
        TRACKMOUSEEVENT t;
        t.dwFlags = flags;
        t.hwndTrack = c;
        EXPECT_TRUE(TrackMouseEvent(&t));
    };
    // Counts WM_MOUSELEAVE messages for c in seen() so far.
    const auto leaves = [c] {
        int n = 0;
        for (const Seen& s : seen())
            n += s.hwnd == c && s.msg == WM_MOUSELEAVE;
        return n;
    };
    struct Case {
        const char* what;
        std::function<void(robot::Script&)> play;
        int leaves;
    };
    // Each case starts over the parent with seen() cleared; the check callbacks run between moves,
    // so tracking starts with the pointer at a known place.
    const Case cases[] = {
        {"over the child, then over its parent",
         [&](robot::Script& s) {
             s.move(inChild.x, inChild.y).check([&] { track(TME_LEAVE); });
             s.move(inChild.x + 5, inChild.y).check([&] {
                 EXPECT_EQ(leaves(), 0) << "still over it";
             });
             // Two moves over the parent: the leave must be posted once, not again on the second
             // move.
             s.move(inParent.x, inParent.y).move(inParent.x + 5, inParent.y);
         },
         1},
        {"tracked while over its parent",
         [&](robot::Script& s) { s.move(inParent.x, inParent.y).check([&] { track(TME_LEAVE); }); },
         1},
        {"the capture held while away",
         [&](robot::Script& s) {
             s.move(inChild.x, inChild.y).check([&] {
                 track(TME_LEAVE);
                 SetCapture(c);
             });
             // Moving away while c holds the capture posts no leave; after the release the next
             // move delivers the single one.
             s.move(inParent.x, inParent.y).check([&] {
                 EXPECT_EQ(leaves(), 0) << "with the capture";
                 ReleaseCapture();
             });
             s.move(inParent.x + 5, inParent.y);
         },
         1},
        {"cancelled",
         [&](robot::Script& s) {
             s.move(inChild.x, inChild.y).check([&] {
                 track(TME_LEAVE);
                 // Cancelling right after tracking leaves nothing to post when the pointer goes.
                 track(TME_CANCEL);
             });
             s.move(inParent.x, inParent.y);
         },
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        robot::Script s;
        s.move(inParent.x, inParent.y);
        s.check([] { seen().clear(); });
        k.play(s);
        robot::play(std::move(s));
        pumpUntilIdle();
        EXPECT_EQ(leaves(), k.leaves);
    }
}

TEST_F(WindowTest, WheelGoesToTheFocusAndF1AsksForHelpUpTheParents) {
    HWND w = topLevel("wheel");
    HWND c = child(w, 7);
    SetFocus(c);
    seen().clear();
    // The wheel turns one notch down over the window while the child has the focus; F1 follows.
    robot::play(robot::Script().wheel(300, 300, -120).key(VK_F1));
    pumpUntilIdle();
    const auto wheels = seenOf(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 2u);  // the child, then its parent through the default processing
    EXPECT_EQ(wheels[0].hwnd, c);
    // HIWORD gives the delta as an unsigned word; the cast to SHORT recovers -120.
    EXPECT_EQ(static_cast<SHORT>(HIWORD(wheels[0].wParam)), -120);
    EXPECT_EQ(wheels[1].hwnd, w);
    const auto help = seenOf(WM_HELP);
    // WM_HELP reaches the child first, then the parent, with the same lParam.
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[1].hwnd, w);
    EXPECT_EQ(help[0].hwnd, c);
    EXPECT_EQ(help[0].lParam, help[1].lParam);  // the same request, passed on
}

TEST_F(WindowTest, KeyRepeatAndSystemKeysCarryWindowsFlags) {
    HWND w = topLevel("keys");
    SetFocus(w);
    seen().clear();
    // Two downs of Q with no release between: the second is a repeat.
    robot::play(robot::Script().keyDown('Q').keyDown('Q').keyUp('Q').chord({VK_MENU, 'Z'}));
    pumpUntilIdle();
    const auto downs = seenOf(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    // Bit 30 of lParam is the previous key state: clear on the first down, set on the repeat.
    EXPECT_EQ(downs[0].lParam & (1 << 30), 0);
    EXPECT_NE(downs[1].lParam & (1 << 30), 0);  // already down: a repeat
    const auto up = seenOf(WM_KEYUP);
    ASSERT_EQ(up.size(), 1u);
    // Bit 31, the transition state, is set on a release.
    EXPECT_NE(static_cast<std::uint32_t>(up[0].lParam) & 0x80000000u, 0u);
    const auto sys = seenOf(WM_SYSKEYDOWN);
    // The chord gives two WM_SYSKEYDOWN messages, one for Alt and one for Z; bit 29, the context
    // code, marks Alt held on the second.
    ASSERT_EQ(sys.size(), 2u);
    EXPECT_EQ(sys[1].wParam, static_cast<WPARAM>('Z'));
    EXPECT_NE(sys[1].lParam & (1 << 29), 0);  // Alt held
    ASSERT_EQ(seenOf(WM_SYSCHAR).size(), 1u);
    // The character comes as a lowercase z, shift not being held.
    EXPECT_EQ(seenOf(WM_SYSCHAR)[0].wParam, static_cast<WPARAM>('z'));
}

namespace {
// A global because askingProc is a plain function; it holds what the box returned during the
// click.
int boxAnswer = 0;
LRESULT askingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The box opens inside the handler of the press, so it is shown while the click is being
    // delivered.
    if (m == WM_LBUTTONDOWN) boxAnswer = MessageBoxA(h, "Save the model?", "Demo", MB_YESNO);
    return DefWindowProcA(h, m, w, l);
}
}  // namespace

TEST_F(WindowTest, TheRobotAnswersMessageBoxesAndTheTickCountFollowsTheClock) {
    WNDCLASSA wc;
    wc.lpfnWndProc = askingProc;
    wc.lpszClassName = "ASKING";
    RegisterClassA(&wc);
    CreateWindowExA(0, "ASKING", "ask", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                    nullptr, nullptr, nullptr, nullptr);
    win::testing::resetMessageBoxes();
    // The answer is queued before the click so it is waiting when the box opens inside the press
    // handler.
    robot::play(robot::Script().answerMessageBox(IDNO).click(200, 200));
    pumpUntilIdle();
    EXPECT_EQ(boxAnswer, IDNO);
    ASSERT_TRUE(win::testing::lastMessageBox().has_value());
    EXPECT_EQ(win::testing::lastMessageBox()->text, "Save the model?");
    const DWORD before = GetTickCount();
    // The fixture's fake clock drives GetTickCount, which moves by exactly the amount advanced.
    clock.advance(1234);
    EXPECT_EQ(GetTickCount() - before, 1234u);
}
