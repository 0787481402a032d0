// paste-number: a number the journey chose, written as another program
// writes it (a decimal point or a decimal comma, with or without thousands
// marks, or "50,000" whose comma may mark either), pasted by Ctrl+V over a
// number field's text, leaves in the field the number written, or the text
// it had with a word (a box) or without; never another number, nor a
// fraction in a field of whole numbers, whose keys refuse one. A comma
// taken for a decimal point behind the user's back stores 50 for "50,000".
//
// The step replays from its line alone: `pastenumber FIELD SEED`, the
// number and how it is written drawn from SEED by the journey's own
// writer, and judged by its own reading of the field's text.

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "explorer.h"
#include "explorer_seeded_draw.h"
#include "explorer_windows.h"
#include "platform/controls/controls_api.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "platform/window/input_queue.h"
#include "shell/editing_test_support.h"
#include "support/clipboard_text.h"
#include "toolkit/dialogs/numeric_edit.h"

namespace explorer {

namespace {

// The text pasted and the numbers it may be taken for.
struct Pasted {
    std::string step, text, before;
    win::HWND dialog = nullptr;
    int field = 0;
    double value = 0.0;                 // the number written
    std::optional<double> wrong;        // its comma taken for a decimal point
    std::size_t boxesBefore = 0;
    bool played = false;
};

std::optional<Pasted>& pending() {
    static std::optional<Pasted> p;
    return p;
}

// WHOLE with its thousands marks MARK ("1,234,567").
std::string grouped(long long whole, char mark) {
    std::string digits = std::to_string(whole);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, mark);
    return digits;
}

// A number and its text, as the seed draws them: a decimal point or comma,
// thousands marks or none, or a whole number of thousands with its comma.
Pasted drawn(std::uint64_t seed) {
    std::uint64_t st = seed ^ 0x2545F4914F6CDD1DULL;
    Pasted p;
    const long long whole = static_cast<long long>(seededDraw(st, 3) == 0 ? seededDraw(st, 1000) : seededDraw(st, 2000000));
    const int decimals = static_cast<int>(seededDraw(st, 4));
    long long fraction = 0, scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    fraction = static_cast<long long>(seededDraw(st, static_cast<std::uint64_t>(scale)));
    std::string frac = decimals > 0 ? std::to_string(fraction) : "";
    frac.insert(0, static_cast<std::size_t>(decimals) - frac.size(), '0');
    const bool comma = seededDraw(st, 2) == 0;
    // "1.234" alone is a decimal point's number wherever it is read: a
    // point marks thousands only before a decimal comma.
    const bool marks = seededDraw(st, 2) == 0 && !(comma && decimals == 0);
    p.value = static_cast<double>(whole) + static_cast<double>(fraction) / static_cast<double>(scale);
    p.text = marks ? grouped(whole, comma ? '.' : ',') : std::to_string(whole);
    if (decimals > 0) p.text += (comma ? "," : ".") + frac;
    // "50,000": thousands, or 50 where the comma is taken for a decimal point.
    if (decimals == 0 && marks && !comma && whole >= 1000 && whole < 1000000)
        p.wrong = static_cast<double>(whole / 1000) + static_cast<double>(whole % 1000) / 1000.0;
    if (seededDraw(st, 5) == 0) {
        p.text = "-" + p.text;
        p.value = -p.value;
        if (p.wrong) p.wrong = -*p.wrong;
    }
    return p;
}

// The field's text as a number written with a decimal point, nothing else.
std::optional<double> plainNumber(const std::string& text) {
    if (text.empty() || text.find_first_not_of("+-.0123456789Ee") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return v;
}

bool near(double a, double b) {
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
}

win::HWND need(win::HWND h) {
    if (!h) throw std::runtime_error("gone");
    return h;
}

void keys(std::initializer_list<int> vks) {
    for (int k : vks) win::injectKey(k, true);
    for (auto it = std::rbegin(vks); it != std::rend(vks); ++it) win::injectKey(*it, false);
}

win::HWND fieldInFront(int id) {
    const win::HWND c = need(win::GetDlgItem(need(frontDialog()), id));
    if (!pastable(c)) throw std::runtime_error("not pastable");
    return c;
}

}  // namespace

bool pastable(win::HWND field) {
    return win::IsWindowVisible(field) && win::IsWindowEnabled(field) &&
           !(win::GetWindowLongA(field, win::GWL_STYLE) & win::ES_READONLY);
}

std::string pastedNumberStep(std::mt19937_64& rng, const std::string& field) {
    return "pastenumber " + field + " " + std::to_string(rng() % 1000000);
}

std::vector<std::function<void()>> pastedNumberActions(const std::string& step) {
    std::vector<std::function<void()>> out;
    out.emplace_back([step] {
        std::istringstream in(step);
        std::string verb;
        std::uint64_t seed = 0;
        Pasted p;
        in >> verb >> p.field >> seed;
        const win::HWND c = fieldInFront(p.field);
        const Pasted chosen = drawn(seed);
        p.text = chosen.text;
        p.value = chosen.value;
        p.wrong = chosen.wrong;
        p.step = step;
        p.before = win::robot::windowText(c);
        p.dialog = frontDialog();
        p.boxesBefore = win::testing::messageBoxes().size();
        test_support::setClipboard(p.text);
        const win::POINT at = win::robot::centreOf(win::robot::screenRect(c));
        win::injectMouseMove(at.x, at.y);
        win::injectMouseButton(at.x, at.y, 0, true);
        pending() = p;
    });
    out.emplace_back([] {
        const win::POINT at = win::robot::centreOf(win::robot::screenRect(fieldInFront(pending()->field)));
        win::injectMouseButton(at.x, at.y, 0, false);
    });
    out.emplace_back([] { keys({win::VK_CONTROL, 'A'}); });
    out.emplace_back([] { keys({win::VK_CONTROL, 'V'}); });
    // Judged once the paste's keys have been taken.
    out.emplace_back([] {
        if (pending()) pending()->played = true;
    });
    return out;
}

void pastedNumberAfter(const std::function<void(const Failure&)>& report,
                       const std::function<void(const std::string&)>& reached) {
    std::optional<Pasted>& pasted = pending();
    if (!pasted || !pasted->played) return;
    if (!win::IsWindow(pasted->dialog)) {
        pasted.reset();
        return;
    }
    // Judged once the paste's box, if any, is answered and its dialog is in front again.
    if (frontDialog() != pasted->dialog) return;
    const Pasted p = *pasted;
    pasted.reset();
    const win::HWND c = win::GetDlgItem(p.dialog, p.field);
    if (!c) return;
    const bool told = win::testing::messageBoxes().size() > p.boxesBefore;
    const std::string shown = win::robot::windowText(c);
    reached("checked a number pasted into a field");
    if (shown == p.before) {
        reached(told ? "paste into a field refused with a word" : "paste into a field left the field");
        return;
    }
    const std::optional<double> v = plainNumber(shown);
    const int kind = tk::numericClassIndex(c);
    const bool fraction = v && kind >= 0 && tk::numberKindOf(kind) == tk::NumberKind::Integer && std::trunc(*v) != *v;
    if (v && near(*v, p.value) && !fraction) {
        reached("paste into a field read as written");
        return;
    }
    std::string why = "\"" + p.text + "\" pasted into field " + std::to_string(p.field) + " (" + p.step +
                      ") shows \"" + shown + "\"";
    if (v && p.wrong && near(*v, *p.wrong)) why += ": its comma taken for a decimal point";
    if (fraction) why += ": a fraction in a field of whole numbers, which its keys never let in";
    report({"paste-number", why});
}

}  // namespace explorer
