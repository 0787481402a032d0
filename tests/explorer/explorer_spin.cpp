// spin-typed: a step of a spin field (a click on one of its arrows, or the
// Up or Down key in the field) is a change of the field as typing is. After
// it the dialog holds what typing the text now shown and leaving the field
// would give it: the field's value is the number its text reads, and a
// step that changed the number shown lights the dialog's Apply, as the
// number typed and left does. Typing that is no number is the user's to
// correct, as leaving the field says: a step leaves it as typed, never
// puts a number of its own in its place unseen.

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "explorer.h"
#include "explorer_windows.h"
#include "platform/controls/controls_api.h"
#include "platform/robot/finder.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/numeric_edit.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

struct Spin {
    std::string step;
    win::HWND dialog = nullptr, field = nullptr;
    std::string text;  // the field's text before the step
    bool typed = false;  // typed and not yet left
    NumberKind kind = NumberKind::Integer;
};

std::optional<Spin>& spin() {
    static std::optional<Spin> s;
    return s;
}

bool modified(win::HWND field) {
    return win::SendMessageA(field, win::EM_GETMODIFY, 0, 0) != 0;
}

// The dialog's Apply button, or null when it has none.
win::HWND applyButton(win::HWND dialog) {
    for (win::HWND c : controlsOf(dialog)) {
        std::string text = win::robot::windowText(c);
        std::erase(text, '&');
        if (classOf(c) == "Button" && text == "Apply") return c;
    }
    return nullptr;
}

std::string asText(double v) {
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

// What differs from what typing the shown text and leaving would give; "" when nothing.
std::string whatDiffers(const Spin& s) {
    const std::string now = win::robot::windowText(s.field);
    const Reading was = readStrictly(s.text, s.kind);
    if (s.typed && was.kind == Reading::NoNumber)
        return now == s.text ? "" : "showed \"" + now + "\" in place of the typing \"" + s.text + "\", no number";
    // A step the field did not take (a box took the focus) leaves the typing to be left.
    if (modified(s.field)) return "";
    const tk::FieldRecord* r = tk::fieldRecordOf(s.field);
    if (!r) return "";
    const Reading read = readStrictly(now, s.kind);
    if (read.kind == Reading::Blank) return "";
    if (read.kind != Reading::Number) return "showed \"" + now + "\", no number the field holds";
    if (!sameShown(now, asText(r->value)) || r->valueSet == 0)
        return "showed \"" + now + "\" but holds " + (r->valueSet ? asText(r->value) : std::string("no value"));
    const win::HWND apply = applyButton(s.dialog);
    const bool changed = was.kind != Reading::Number || !sameShown(now, s.text);
    if (apply && changed && !win::IsWindowEnabled(apply))
        return "went from \"" + s.text + "\" to \"" + now + "\" with Apply greyed, as a number typed never leaves it";
    return "";
}

}  // namespace

std::string spinStep(std::mt19937_64& rng, win::HWND field) {
    const tk::FieldRecord* r = tk::isNumericField(field) ? tk::fieldRecordOf(field) : nullptr;
    if (!r || !r->buddy || !win::IsWindowEnabled(r->buddy) || !win::IsWindowVisible(r->buddy)) return "";
    // Half the time a field with arrows is stepped (else typed): 0 the up
    // arrow, 1 the down arrow, 2 the Up key, 3 the Down key.
    if (rng() % 2 == 0) return "";
    return "spin " + std::to_string(win::GetDlgCtrlID(field)) + " " + std::to_string(rng() % 4);
}

void spinBefore(const std::string& step) {
    spin().reset();
    std::istringstream in(step);
    std::string verb;
    int id = 0;
    if (!(in >> verb >> id) || verb != "spin" || front() != Front::Dialog) return;
    Spin s;
    s.step = step;
    s.dialog = frontDialog();
    s.field = win::GetDlgItem(s.dialog, id);
    if (!s.field || !tk::isNumericField(s.field)) return;
    s.text = win::robot::windowText(s.field);
    s.typed = modified(s.field);
    s.kind = tk::numberKindOf(tk::numericClassIndex(s.field));
    spin() = s;
}

void spinAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    const std::optional<Spin> s = std::exchange(spin(), std::nullopt);
    if (!s || !win::IsWindow(s->field)) return;
    // A step on typing that is no number is told in a box of the dialog's
    // own; the typing it leaves is judged with the box in front. A box of
    // another window (another field left refused) is answered first: the
    // step is then not judged.
    const win::HWND now = frontDialog();
    const bool told = s->typed && now != s->dialog && win::GetWindow(now, win::GW_OWNER) == s->dialog;
    if (now != s->dialog && !told) return;
    reached("checked a spin step");
    if (const std::string what = whatDiffers(*s); !what.empty())
        report({"spin-typed", "a spin step (" + s->step + ") on field " + std::to_string(win::GetDlgCtrlID(s->field)) +
                                  " of \"" + win::robot::windowText(s->dialog) + "\" " + what});
}

}  // namespace explorer
