// window-states: a window's place and size survive maximise, minimise and
// restore. A window brought back to its normal state stands where and as
// large as it stood before it was maximised or minimised, however many of
// those came between; while maximised or minimised, the placement the
// program would keep at exit is that normal one, so that the next start
// opens it as the user left it; and a maximised window's frame, client area
// and status bar lie on the screen, where the user can reach them.

#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "explorer.h"
#include "explorer_windows.h"
#include "files/view_settings.h"
#include "platform/robot/finder.h"
#include "shell/shell_state.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_table.h"
#include "views/profile_window.h"
#include "views/view_state.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// A window's normal state as last seen: its frame on the screen and what
// the program would keep of it at exit.
struct Normal {
    win::RECT frame{};
    files::WindowPlacement kept{};
};

struct Watch {
    bool frameStep = false;
    std::string step;
    std::map<win::HWND, Normal> normal;  // by frame, for the frames seen so far
};

Watch& watch() {
    static Watch w;
    return w;
}

bool normalState(win::HWND h) {
    return !win::IsZoomed(h) && !win::IsIconic(h);
}

// The slot of a window named in a step, and the bars the kept height counts.
int slotOf(const std::string& name) {
    return name == "main" ? 0 : shell::profileWindow();
}

int barsOf(const std::string& name) {
    return name == "main" ? shell::shellSession().MainWindowHeightAdjust : views::viewState().ProfileToolbarHeight;
}

// What the program would keep of a window at exit, asked as it asks, with
// the window selected for output put back as it was.
files::WindowPlacement keptNow(const std::string& name) {
    tk::WindowSystem& w = tk::windowSystem();
    const int was = w.CurrentWindow;
    const int textX = w.TextPositionX, textY = w.TextPositionY;
    tk::OutputWindowSelect(slotOf(name));
    files::WindowPlacement p{};
    views::keepPlacement(p, barsOf(name));
    tk::OutputWindowSelect(was);
    w.TextPositionX = textX;
    w.TextPositionY = textY;
    return p;
}

win::RECT frameRect(win::HWND h) {
    win::RECT r{};
    win::GetWindowRect(h, &r);
    return r;
}

// The normal frame the platform holds for a window not in its normal state.
win::RECT normalRect(win::HWND h) {
    win::WINDOWPLACEMENT wp;
    win::GetWindowPlacement(h, &wp);
    return wp.rcNormalPosition;
}

std::string rectText(const win::RECT& r) {
    return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + " at " +
           std::to_string(r.left) + "," + std::to_string(r.top);
}

std::string keptText(const files::WindowPlacement& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height) + " at " + std::to_string(p.x) + "," +
           std::to_string(p.y);
}

bool sameRect(const win::RECT& a, const win::RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool samePlace(const files::WindowPlacement& a, const files::WindowPlacement& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string stateText(win::HWND h) {
    return win::IsIconic(h) ? "minimised" : win::IsZoomed(h) ? "maximised" : "normal";
}

// A window's inside on the screen: a maximised frame's borders lie beyond
// the screen's edges by design, what they hold lies on it.
win::RECT insideOf(win::HWND h) {
    win::RECT r{};
    win::GetClientRect(h, &r);
    win::POINT p{0, 0};
    win::ClientToScreen(h, &p);
    return {p.x, p.y, p.x + r.right, p.y + r.bottom};
}

// What of a maximised window lies off the screen ("" when nothing).
std::string offScreen(const std::string& name) {
    const win::RECT screen{0, 0, win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN)};
    const tk::WindowSlot& slot = tk::windowSystem().slots[static_cast<std::size_t>(slotOf(name))];
    const struct {
        const char* what;
        win::HWND h;
    } parts[] = {{"frame's inside", slot.frame}, {"client area", slot.client}, {"status bar", slot.statusBar}};
    for (const auto& part : parts) {
        if (!part.h || !win::IsWindowVisible(part.h)) continue;
        const win::RECT r = insideOf(part.h);
        if (r.left < screen.left || r.top < screen.top || r.right > screen.right || r.bottom > screen.bottom)
            return std::string("its ") + part.what + " (" + rectText(r) + ") reaches beyond the screen (" +
                   rectText(screen) + ")";
    }
    return "";
}

// What differs from the normal state a window had ("" when nothing).
std::string lostNormal(const std::string& name, win::HWND h, const Normal& was) {
    if (normalState(h) && !sameRect(frameRect(h), was.frame))
        return "restored to " + rectText(frameRect(h)) + ", not to " + rectText(was.frame);
    if (const files::WindowPlacement kept = keptNow(name); !samePlace(kept, was.kept))
        return stateText(h) + ", it would be kept at exit as " + keptText(kept) + ", not as its normal " +
               keptText(was.kept);
    if (win::IsZoomed(h)) return offScreen(name);
    return "";
}

const char* const kNames[] = {"main", "prof"};

}  // namespace

bool frameStep(const std::string& step, std::string& window, std::string& box) {
    std::istringstream in(step);
    std::string verb;
    return (in >> verb >> window >> box) && verb == "frame";
}

std::string windowStateStep(std::mt19937_64& rng) {
    const bool profile = windowNamed("prof") != nullptr;
    const std::string name = profile && rng() % 2 ? "prof" : "main";
    if (win::IsIconic(windowNamed(name))) return "frame " + name + " back";
    return "frame " + name + (rng() % 3 == 0 ? " min" : " max");
}

win::POINT frameBoxPoint(const std::string& window, const std::string& box) {
    const win::HWND frame = windowNamed(window);
    if (!frame) throw std::runtime_error("no window");
    const win::RECT r = frameRect(frame);
    if (box == "back") {
        if (!win::IsIconic(frame)) throw std::runtime_error("not minimised");
        return {r.left + 30, (r.top + r.bottom) / 2};
    }
    const win::LRESULT hit = box == "min" ? win::HTMINBUTTON : win::HTMAXBUTTON;
    for (int y = r.top; y < r.top + 40; ++y) {
        int first = -1, last = -1;
        for (int x = r.left; x < r.right; ++x)
            if (win::SendMessageA(frame, win::WM_NCHITTEST, 0,
                                  win::MAKELPARAM(static_cast<win::WORD>(x), static_cast<win::WORD>(y))) == hit) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0) return {(first + last) / 2, y + 6};
    }
    throw std::runtime_error("no caption box");
}

void forgetWindowStates() {
    watch() = Watch{};
}

void windowStatesBefore(const std::string& step) {
    Watch& w = watch();
    std::string window, box;
    w.frameStep = frameStep(step, window, box);
    w.step = step;
    if (!w.frameStep) return;
    for (const char* name : kNames) {
        const win::HWND h = windowNamed(name);
        if (!h) continue;
        // A window not seen normal since it opened is held to what the
        // platform and the program hold as its normal placement now.
        if (normalState(h)) w.normal[h] = Normal{frameRect(h), keptNow(name)};
        else if (!w.normal.count(h)) w.normal[h] = Normal{normalRect(h), keptNow(name)};
    }
}

void windowStatesAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    Watch& w = watch();
    if (!w.frameStep) return;
    w.frameStep = false;
    for (const char* name : kNames) {
        const win::HWND h = windowNamed(name);
        const auto it = h ? w.normal.find(h) : w.normal.end();
        if (it == w.normal.end()) continue;
        reached("checked a " + stateText(h) + " window's placement");
        if (const std::string what = lostNormal(name, h, it->second); !what.empty()) {
            report({"window-states", std::string("after ") + w.step + " the " +
                                         (std::string(name) == "main" ? "main" : "profile") + " window, " +
                                         what});
            return;
        }
    }
}

}  // namespace explorer
