// fill-range: an Autoscale of the colour fill (View > Autoscale Fill
// Colors, or Color Fill Properties' Autoscale Colors) leaves a range that
// runs from a lower to a higher number, in force or offered, whatever the
// model: without bodies, or of one property throughout, the colours still
// need a range to spread over.
// filled-accepted: what a dialog filled in itself by a push button (an
// Autoscale, the strike it computes from the data), with nothing typed
// over it, its own OK takes without a refusal. A refusal of a field the
// button left alone judges the user's own typing there, not the fill.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "explorer.h"
#include "explorer_windows.h"
#include "files/view_settings.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "toolkit/dialogs/numeric_edit.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

// The push buttons that fill in a dialog's fields with values the dialog
// works out itself.
bool fillsIn(const std::string& text) {
    static const std::set<std::string> buttons = {"Autoscale Colors", "Set Profile/Strike from Data"};
    return buttons.contains(text);
}

std::string buttonText(win::HWND dialog, int id) {
    std::string t = win::robot::windowText(win::GetDlgItem(dialog, id));
    std::erase(t, '&');
    return t;
}

// The fill-in buttons a dialog offers now.
std::vector<int> fillButtons(win::HWND dialog) {
    std::vector<int> out;
    for (const win::HWND c : controlsOf(dialog)) {
        const int id = win::GetDlgCtrlID(c);
        if (classOf(c) == "Button" && win::IsWindowEnabled(c) && fillsIn(buttonText(dialog, id))) out.push_back(id);
    }
    return out;
}

struct Filled {
    win::HWND dialog = nullptr;
    std::string title, button;
    Shown before;  // what the dialog showed when the button was pressed
    Shown shown;   // what the dialog showed once the button had filled it in
};

struct Watch {
    std::optional<Filled> pressing;  // a fill-in button pressed by the step
    std::optional<Filled> filled;    // the last fill-in, while its dialog is open
    std::optional<Filled> okOnFilled;  // OK given on it by the step
    bool menuAutoscale = false;
    std::size_t boxes = 0;
};

Watch& watch() {
    static Watch w;
    return w;
}

std::size_t boxesShown() {
    return win::testing::messageBoxes().size();
}

// The kind of model an Autoscale worked on, for the coverage report.
std::string modelKind() {
    const model::PolygonModel& m = shell::workingProfile().MODEL;
    if (m.NBOD <= 0) return "a model without bodies";
    for (int b = 2; b <= m.NBOD; ++b)
        if (m.DENS(b) != m.DENS(1)) return "a model of several properties";
    return "a model of one property";
}

std::optional<Failure> emptyRange(double from, double to, const std::string& where) {
    if (std::isfinite(from) && std::isfinite(to) && from < to) return std::nullopt;
    return Failure{"fill-range", where + " runs from " + std::to_string(from) + " to " + std::to_string(to) +
                                     " on " + modelKind()};
}

std::optional<double> fieldNumber(win::HWND dialog, int id) {
    const win::HWND c = win::GetDlgItem(dialog, id);
    if (!c) return std::nullopt;
    return tk::fieldNumberOfText(win::robot::windowText(c), c);
}

void checkOffered(const Filled& f, const Report& report, const std::function<void(const std::string&)>& reached) {
    if (f.button != "Autoscale Colors") return;
    const auto from = fieldNumber(f.dialog, IDC_FILLFROM), to = fieldNumber(f.dialog, IDC_FILLTO);
    reached("checked the range Autoscale Colors offers on " + modelKind());
    if (!from || !to) {
        report({"fill-range", "Autoscale Colors offers a range that is no number on " + modelKind()});
        return;
    }
    if (const auto e = emptyRange(*from, *to, "the range Autoscale Colors offers")) report(*e);
}

// The refusal tells of a number field the button left as it stood.
bool refusesAFieldLeftAlone(win::HWND dialog, const Filled& f, const std::string& said) {
    for (const win::HWND c : controlsOf(dialog)) {
        if (!tk::isNumericField(c)) continue;
        const std::string key = std::to_string(win::GetDlgCtrlID(c));
        const auto was = f.before.find(key), is = f.shown.find(key);
        const bool filled = was == f.before.end() || is == f.shown.end() || !sameShown(was->second, is->second);
        if (!filled && tk::NumericFieldRefusalText(c) == said) return true;
    }
    return false;
}

}  // namespace

std::string fillStep(std::mt19937_64& rng) {
    if (front() != Front::Dialog) return "";
    const win::HWND dialog = frontDialog();
    const std::vector<int> buttons = fillButtons(dialog);
    if (buttons.empty()) return "";
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    const Watch& w = watch();
    if (w.filled && w.filled->dialog == dialog && shownChange(w.filled->shown, shownIn(dialog)).empty() && pick(2) == 0)
        return "at " + std::to_string(win::IDOK) + " 500 500";
    if (pick(4) == 0) return "at " + std::to_string(buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))]) + " 500 500";
    return "";
}

void autoscaleBefore(const std::string& step) {
    Watch& w = watch();
    w.pressing.reset();
    w.okOnFilled.reset();
    w.menuAutoscale = reachedBy(step) == "cmd Autoscale Fill Colors";
    w.boxes = boxesShown();
    const win::HWND dialog = front() == Front::Dialog ? frontDialog() : nullptr;
    if (w.filled && (!win::IsWindow(w.filled->dialog) || !win::IsWindowVisible(w.filled->dialog))) w.filled.reset();
    if (!dialog || isMessageBox(dialog)) return;
    const int button = pressedButton(dialog, step);
    if (button == 0) return;
    const std::string text = buttonText(dialog, button);
    if (fillsIn(text)) {
        w.pressing = Filled{dialog, win::robot::windowText(dialog), text, shownIn(dialog), {}};
    } else if (button == win::IDOK && w.filled && w.filled->dialog == dialog &&
               shownChange(w.filled->shown, shownIn(dialog)).empty()) {
        w.okOnFilled = w.filled;
    }
}

void autoscaleAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    Watch& w = watch();
    const win::HWND now = frontDialog();
    if (w.menuAutoscale && front() == Front::Views) {
        w.menuAutoscale = false;
        const files::ViewSettings& v = files::viewSettings();
        reached("checked the range Autoscale Fill Colors set on " + modelKind());
        if (const auto e = emptyRange(v.FILL_MIN, v.FILL_MAX, "the fill range Autoscale Fill Colors set")) report(*e);
    }
    // The dialog may come back as a window of its own once the button has
    // filled it in.
    if (w.pressing && now && !isMessageBox(now) && win::robot::windowText(now) == w.pressing->title &&
        boxesShown() == w.boxes) {
        Filled f = std::move(*w.pressing);
        w.pressing.reset();
        f.dialog = now;
        f.shown = shownIn(f.dialog);
        checkOffered(f, report, reached);
        w.filled = std::move(f);
    }
    if (!w.okOnFilled) return;
    const Filled f = std::move(*w.okOnFilled);
    w.okOnFilled.reset();
    // Refused: a box told why, or the dialog stands in front again (its
    // window may be a new one).
    const bool box = now && isMessageBox(now);
    const bool told = box || boxesShown() > w.boxes;
    const bool back = now && !box && win::robot::windowText(now) == f.title;
    reached("checked an OK on what \"" + f.button + "\" filled in");
    if (!told && !back) return;
    // A question on the way is the user's to answer, no refusal.
    if (box && (win::GetDlgItem(now, win::IDNO) || win::GetDlgItem(now, win::IDCANCEL))) return;
    const std::string said = box ? win::robot::windowText(win::GetDlgItem(now, 0xFFFF))
                             : told ? win::testing::messageBoxes().back().text
                                    : "";
    const win::HWND dialog = back ? now : f.dialog;
    if (win::IsWindow(dialog) && refusesAFieldLeftAlone(dialog, f, said)) {
        reached("checked an OK on what \"" + f.button + "\" filled in, refused for the user's own typing");
        return;
    }
    report({"filled-accepted", "\"" + f.title + "\" refused at OK what its \"" + f.button + "\" filled in, " +
                                   (said.empty() ? std::string("without a word") : "telling \"" + said + "\"") +
                                   ", on " + modelKind()});
}

}  // namespace explorer
