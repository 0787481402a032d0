// clipped-text: a text the drawing area's edge cuts on the screen (an axis
// title or number, a line or value label run past the page by a zoom, a
// scroll of the axes, a label dragged or a window made smaller) shows its
// other characters exactly where the whole string draws them: none shifted,
// squeezed or doubled. The screen's font draws its characters at widths of
// its own, so the characters left after a cut are placed from the string's
// whole width as drawn, not from what is left of it.
//
// The profile window is laid out twice into nothing (no pixel changes):
// once as it stands, and once with the area's edges moved far out, so that
// no character is cut. Each character the screen is sent on its own comes
// after the widths of its whole string were asked; a cut string's
// characters are looked up among the whole one's by that string.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "explorer.h"
#include "explorer_picture_hash.h"
#include "explorer_windows.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/screen_driver.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

constexpr int kExtentRequest = 25;
constexpr int kClipRequest = 24;
// How far a character may stand from where the whole string draws it: the
// two layouts do the same sums, to a float's rounding.
constexpr float kSlack = 0.5f;
// How far the edges move out for the drawing of whole strings, in pixels.
constexpr float kFarOut = 4096.0f;

// What draws pixels: not sent while the window is laid out.
bool drawingRequest(int code) {
    switch (code) {
        case 2: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
        case 13: case 14: case 15: case 16: case 17: case 20: case 22: case 23: case 26:
        case 32: case 34: case 38: case 40:
            return true;
        default:
            return false;
    }
}

struct Character {
    std::string text;
    float x = 0, y = 0;
};

// One string sent a character at a time: the characters whose widths were
// asked just before (the whole string, or what shows of it) and the
// characters sent, each where it is drawn (device units).
struct Sent {
    std::string whole;
    std::vector<Character> shown;
};

TextLayoutPlant& plantedLayout() {
    static TextLayoutPlant p;
    return p;
}

std::vector<Sent> layOut(bool wholeStrings) {
    std::vector<Sent> out;
    std::string asked;
    int last = 0;
    std::optional<std::tuple<float, float, float, float>> kept;
    struct Restore {
        ~Restore() { tk::SetScreenDriver(nullptr); }
    } restore;
    tk::SetScreenDriver([&](int code) {
        const tk::DeviceParameterBlock& b = tk::deviceBlock();
        if (code == kTextRequest) {
            const int n = std::clamp(b.pixX[1], 0, tk::kDeviceTextLimit);
            Character c{std::string(tk::deviceTextBuffer().data(), static_cast<std::size_t>(n)), b.fx[1], b.fy[1]};
            if (last == kExtentRequest && !asked.empty()) {
                out.push_back({asked, {}});
            } else if (last != kTextRequest || out.empty() || out.back().whole.empty() ||
                       out.back().shown.size() >= out.back().whole.size()) {
                out.push_back({"", {}});  // a string sent whole: its layout is the device's
            }
            out.back().shown.push_back(std::move(c));
        } else {
            if (code == kExtentRequest) {
                if (last != kExtentRequest) asked.clear();
                if (b.value == 1) asked += std::string(tk::deviceTextBuffer().data(), 1);
            }
            if (!drawingRequest(code)) tk::YYGAPI(code);
            if (code == kClipRequest && wholeStrings) {
                tk::GraphicsState& g = tk::graphicsState();
                kept = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
                g.clipX1 -= kFarOut, g.clipY1 -= kFarOut, g.clipX2 += kFarOut, g.clipY2 += kFarOut;
            }
        }
        last = code;
    });
    shell::refreshProfileWindow();
    // The area's edges as the program set them last, for what it draws next.
    if (kept) {
        tk::GraphicsState& g = tk::graphicsState();
        std::tie(g.clipX1, g.clipY1, g.clipX2, g.clipY2) = *kept;
    }
    return out;
}

// Whether the characters of a cut string stand among the whole one's, from
// some character on, each where the whole string has it.
bool inPlace(const Sent& cut, const Sent& whole) {
    const std::size_t m = cut.shown.size(), n = whole.shown.size();
    for (std::size_t o = 0; o + m <= n; ++o) {
        bool all = true;
        for (std::size_t k = 0; k < m && all; ++k) {
            const Character& a = cut.shown[k];
            const Character& b = whole.shown[o + k];
            all = a.text == b.text && std::fabs(a.x - b.x) <= kSlack && std::fabs(a.y - b.y) <= kSlack;
        }
        if (all) return true;
    }
    return false;
}

std::string describe(const Sent& cut, const Sent& whole) {
    std::ostringstream m;
    m << "the text \"" << whole.whole << "\" cut at the area's edge shows";
    for (const Character& c : cut.shown) m << " \"" << c.text << "\" at " << c.x << "," << c.y;
    m << "; drawn whole it has";
    for (const Character& c : whole.shown) m << " \"" << c.text << "\" at " << c.x << "," << c.y;
    return m.str();
}

std::string shownText(const Sent& t) {
    std::string out;
    for (const Character& c : t.shown) out += c.text;
    return out;
}

// A string as the layout sent it, with a planted fault's moves when the
// whole string has characters it lacks.
Sent asPlanted(const Sent& given, const Sent& whole) {
    Sent cut = given;
    if (cut.shown.size() >= whole.shown.size() || !plantedLayout().moveCut) return cut;
    std::vector<float> xs;
    for (const Character& c : cut.shown) xs.push_back(c.x);
    plantedLayout().moveCut(whole.whole, xs);
    for (std::size_t i = 0; i < xs.size() && i < cut.shown.size(); ++i) cut.shown[i].x = xs[i];
    return cut;
}

// Each string as it stands is looked up, in the order drawn, among the
// strings drawn whole that hold its characters (a string cut whole away
// is not sent at all): it must stand in place in one of them.
std::optional<Failure> misplaced(const std::vector<Sent>& asIs, const std::vector<Sent>& wholes,
                                 const std::function<void(const std::string&)>& reached) {
    std::size_t j = 0;
    for (const Sent& given : asIs) {
        if (given.whole.empty() || given.shown.empty()) continue;
        const std::string text = shownText(given);
        std::optional<std::size_t> first;
        bool placed = false;
        for (std::size_t k = j; k < wholes.size() && !placed; ++k) {
            const Sent& whole = wholes[k];
            // A string the far edges still cut is no whole string to judge by.
            if (whole.shown.size() != whole.whole.size() || shownText(whole).find(text) == std::string::npos)
                continue;
            const Sent cut = asPlanted(given, whole);
            if (!first) first = k;
            if (!inPlace(cut, whole)) continue;
            placed = true;
            j = k + 1;
            if (cut.shown.size() < whole.shown.size()) reached("checked a cut text's characters stand in place");
        }
        if (!placed && first) {
            reached("checked a cut text's characters stand in place");
            return Failure{"clipped-text", describe(asPlanted(given, wholes[*first]), wholes[*first])};
        }
    }
    return std::nullopt;
}

std::optional<std::size_t>& lastPicture() {
    static std::optional<std::size_t> h;
    return h;
}

// Both layouts stay in the journey's folder for a look.
void keepLayouts(const std::vector<Sent>& asIs, const std::vector<Sent>& wholes) {
    std::ofstream out("clipped-texts.txt");
    for (const auto& [name, d] : {std::pair{"as it stands", &asIs}, std::pair{"nothing cut", &wholes}})
        for (const Sent& t : *d) {
            out << name << "\t" << t.whole;
            for (const Character& c : t.shown) out << "\t" << c.text << "@" << c.x << "," << c.y;
            out << "\n";
        }
}

void putBack(win::HWND client, const win::Surface& s) {
    const win::WindowDrawTarget t = win::windowDrawTarget(client, true);
    if (!t.surface) return;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (t.surface->contains(t.origin.x + x, t.origin.y + y))
                t.surface->at(t.origin.x + x, t.origin.y + y) = s.at(x, y);
}

}  // namespace

void plantInTextLayout(TextLayoutPlant plant) {
    plantedLayout() = std::move(plant);
    lastPicture().reset();
}

void checkClippedText(const Report& report, const std::function<void(const std::string&)>& reached) {
    const win::HWND client = shell::test::profileClient();
    if (!client || !win::IsWindowVisible(client) || front() != Front::Views || shell::currentProfile() <= 0 ||
        profileTracesShown())
        return;
    // Each picture once: a step that moved nothing leaves the texts as they were.
    const std::size_t picture = pictureHash(shell::test::capture(client));
    if (lastPicture() == picture) return;
    lastPicture() = picture;
    // A drawing may paint some things by other ways than the requests kept
    // back: what the user sees is put back as it was.
    const win::Surface shown = shell::test::capture(client);
    const std::vector<Sent> asIs = layOut(false);
    const std::vector<Sent> wholes = layOut(true);
    putBack(client, shown);
    if (const auto f = misplaced(asIs, wholes, reached)) {
        keepLayouts(asIs, wholes);
        report(*f);
    }
}

}  // namespace explorer
