/*
 * Builds scripts of user input as queued steps and plays them from the message wait: play installs
 * runOneStep as the idle step source, and each call runs and removes one step. Script methods only
 * append closures. Targets, finders and the clock are read when a step runs, so windows made by
 * earlier steps can be found. Mouse and keyboard steps go through the input queue's inject calls,
 * and the button events of a click are stamped close together in time.
 */
#include "platform/robot/robot.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "platform/window/clock.h"
#include "platform/window/input_queue.h"
#include "platform/window/presenter.h"

namespace win::robot {
namespace {

// One script at a time: play replaces its steps and stop clears them.
std::deque<std::function<void()>> pending;

bool runOneStep() {
    if (pending.empty()) return false;
    // The step is removed before it runs, so a step that throws is not run again, and a step may
    // itself call play or stop.
    auto step = std::move(pending.front());
    pending.pop_front();
    step();
    return true;
}

void buttonAt(POINT p, Button b, bool down, std::uint64_t time = 0) {
    injectMouseButton(p.x, p.y, static_cast<int>(b), down, time);
}

// A click lasts as long as the hand takes, not as long as the program takes
// to handle the press: each button event of a click is stamped at most
// kClickStepMs after the one before it, however busy the machine is, so a
// click is never taken for a hold and a double click never for two clicks.
constexpr std::uint64_t kClickStepMs = 40;

// Example: a press stamped 1000 while the program stays busy until 1300 gives the release
// min(1300, 1040) = 1040. If only 10 ms passed, it gets 1010.
std::uint64_t quickAfter(std::uint64_t before) {
    return std::min(currentClock().nowMs(), before + kClickStepMs);
}

}  // namespace

// The control is looked up when the step runs, and a missing control throws at that point.
Target control(HWND parent, int id) {
    return [=] {
        const HWND h = findDescendantById(parent, id);
        if (!h) throw std::runtime_error("robot: no control " + std::to_string(id));
        return centreOf(h);
    };
}

// x and y are client coordinates of the window the finder returns at run time, turned into screen
// coordinates.
Target clientPoint(std::function<HWND()> finder, int x, int y) {
    return [=] {
        const HWND h = finder();
        if (!h) throw std::runtime_error("robot: the window does not exist");
        POINT p{x, y};
        ClientToScreen(h, &p);
        return p;
    };
}

Target centreOfWindow(std::function<HWND()> finder) {
    return [=] {
        const HWND h = finder();
        if (!h) throw std::runtime_error("robot: the window does not exist");
        return centreOf(h);
    };
}

Script& Script::moveTo(Target where) {
    steps.push_back([=] {
        const POINT p = where();
        injectMouseMove(p.x, p.y);
    });
    return *this;
}

Script& Script::pressAt(Target where, Button b) {
    steps.push_back([=] {
        const POINT p = where();
        injectMouseMove(p.x, p.y);
        buttonAt(p, b, true);
    });
    return *this;
}

Script& Script::releaseAt(Target where, Button b) {
    steps.push_back([=] {
        const POINT p = where();
        injectMouseMove(p.x, p.y);
        buttonAt(p, b, false);
    });
    return *this;
}

Script& Script::clickAt(Target where, Button b) {
    return clicksAt(where, b, 1);
}

Script& Script::doubleClickAt(Target where, Button b) {
    return clicksAt(where, b, 2);
}

Script& Script::clicksAt(Target where, Button b, int clicks) {
    // The place is taken once, when the first press happens.
    auto at = std::make_shared<POINT>();
    // Shared between the steps, so the point and time found at the first press reach the later
    // events.
    auto last = std::make_shared<std::uint64_t>();
    steps.push_back([=] {
        *at = where();
        injectMouseMove(at->x, at->y);
        *last = currentClock().nowMs();
        buttonAt(*at, b, true, *last);
    });
    // One event per step, 2*clicks events in all: odd k releases and even k presses, so a double
    // click runs press, release, press, release.
    for (int k = 1; k < 2 * clicks; ++k)
        steps.push_back([=] {
            *last = quickAfter(*last);
            buttonAt(*at, b, k % 2 == 0, *last);
        });
    return *this;
}

Script& Script::dragAt(Target from, Target to, Button b) {
    auto start = std::make_shared<POINT>();
    auto end = std::make_shared<POINT>();
    // Both ends are found at the press; the moves and the release reuse them.
    steps.push_back([=] {
        *start = from();
        *end = to();
        injectMouseMove(start->x, start->y);
        buttonAt(*start, b, true);
    });
    // Four moves to the quarter points by integer division: from x 0 to 10 they go to 2, 5, 7 and
    // 10, so the last move reaches the end.
    for (int i = 1; i <= 4; ++i)
        steps.push_back([=] {
            injectMouseMove(start->x + (end->x - start->x) * i / 4,
                            start->y + (end->y - start->y) * i / 4);
        });
    // Released without a further move, at the point the last move reached.
    steps.push_back([=] { buttonAt(*end, b, false); });
    return *this;
}

Script& Script::wheelAt(Target where, int delta) {
    steps.push_back([=] {
        const POINT p = where();
        injectMouseMove(p.x, p.y);
        injectMouseWheel(p.x, p.y, delta);
    });
    return *this;
}

Script& Script::move(int x, int y) {
    steps.push_back([=] { injectMouseMove(x, y); });
    return *this;
}

Script& Script::press(int x, int y, Button b) {
    steps.push_back([=] {
        injectMouseMove(x, y);
        buttonAt({x, y}, b, true);
    });
    return *this;
}

Script& Script::release(int x, int y, Button b) {
    steps.push_back([=] {
        injectMouseMove(x, y);
        buttonAt({x, y}, b, false);
    });
    return *this;
}

Script& Script::click(int x, int y, Button b) {
    return clicksAt([=] { return POINT{x, y}; }, b, 1);
}

Script& Script::doubleClick(int x, int y, Button b) {
    return clicksAt([=] { return POINT{x, y}; }, b, 2);
}

// Six steps: press, four moves, release. Unlike dragAt, the points are fixed when the script is
// written.
Script& Script::drag(int x0, int y0, int x1, int y1, Button b) {
    press(x0, y0, b);
    for (int i = 1; i <= 4; ++i)
        move(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
    return release(x1, y1, b);
}

Script& Script::wheel(int x, int y, int delta) {
    steps.push_back([=] {
        injectMouseMove(x, y);
        injectMouseWheel(x, y, delta);
    });
    return *this;
}

Script& Script::clickOn(std::function<HWND()> finder, Button b) {
    // The target is looked up when the step runs, as it may not exist yet.
    return clicksAt(
        [=] {
            const HWND h = finder();
            if (!h) throw std::runtime_error("robot: the window to click on does not exist");
            return centreOf(h);
        },
        b, 1);
}

Script& Script::clickControl(HWND parent, int id) {
    return clickOn([=] { return findDescendantById(parent, id); });
}

Script& Script::clickMenuBar(HWND window, const std::string& title) {
    // Filled by the press step and read by the release step.
    auto where = std::make_shared<POINT>();
    steps.push_back([=] {
        RECT r;
        if (!menuBarItemRect(window, title, r))
            throw std::runtime_error("robot: no menu title " + title);
        *where = centreOf(r);
        injectMouseMove(where->x, where->y);
        buttonAt(*where, Button::Left, true);
    });
    steps.push_back([=] { buttonAt(*where, Button::Left, false); });
    return *this;
}

// Move, press and release are separate steps, so the program is idle between the move and the
// press.
Script& Script::clickMenuItem(const std::string& label) {
    auto where = std::make_shared<POINT>();
    steps.push_back([=] {
        RECT r;
        if (!openMenuItemRect(label, r))
            throw std::runtime_error("robot: no open menu item " + label);
        *where = centreOf(r);
        injectMouseMove(where->x, where->y);
    });
    steps.push_back([=] { buttonAt(*where, Button::Left, true); });
    steps.push_back([=] { buttonAt(*where, Button::Left, false); });
    return *this;
}

Script& Script::keyDown(int vk) {
    steps.push_back([=] { injectKey(vk, true); });
    return *this;
}

Script& Script::keyUp(int vk) {
    steps.push_back([=] { injectKey(vk, false); });
    return *this;
}

Script& Script::key(int vk) {
    steps.push_back([=] {
        injectKey(vk, true);
        injectKey(vk, false);
    });
    return *this;
}

// All keys go down in the given order and come up in reverse, within a single step.
Script& Script::chord(std::initializer_list<int> vks) {
    std::vector<int> keys(vks);
    steps.push_back([=] {
        for (int vk : keys)
            injectKey(vk, true);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            injectKey(*it, false);
    });
    return *this;
}

Script& Script::text(const std::string& cp1252) {
    steps.push_back([=] { injectText(cp1252); });
    return *this;
}

// The answer is queued when the step runs, not when the script is written, so this step must come
// before the one that opens the box.
Script& Script::answerMessageBox(int result) {
    steps.push_back([=] { testing::queueMessageBoxAnswer(result); });
    return *this;
}

// The wait counts from the clock's time when the step runs.
Script& Script::wait(unsigned ms) {
    steps.push_back([=] {
        Clock& c = currentClock();
        c.sleepUntil(c.nowMs() + ms);
    });
    return *this;
}

Script& Script::check(std::function<void()> step) {
    steps.push_back(std::move(step));
    return *this;
}

// Steps are moved out of the script; steps left from an earlier play are dropped.
void play(Script script) {
    pending = std::move(script.steps);
    setIdleStepSource(runOneStep);
}

// MessageBoxA reads this: while a script plays, a box with no queued answer is shown and left for
// the script.
bool playing() {
    return !pending.empty();
}
bool step() {
    return runOneStep();
}

// The count is taken before clearing, so a test can check that nothing was left.
std::size_t stop() {
    const std::size_t dropped = pending.size();
    pending.clear();
    return dropped;
}

}  // namespace win::robot
