/*
 * Learns the class atoms and, for some classes, the original window procedures of the standard and
 * common controls. For each class it creates a throwaway window, reads its class data and destroys
 * it. controlClassOf then classifies a window by comparing its class atom with the learnt atoms,
 * and falls back to the upper-cased class name for the numeric edit and grid classes, which are
 * registered by other parts. ControlAtomsEnsure registers those classes through the dialog hooks
 * and then learns each probe set once, tracked by the learnt and learntMore flags. Before that,
 * every stored atom is 0 and no class atom matches.
 */
#include "toolkit/dialogs/control_atoms.h"

#include <cctype>
#include <string_view>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "toolkit/core/window_table.h"
#include "toolkit/dialogs/dialog_hooks.h"

namespace tk {
namespace {

// Member pointers to the atom field, and optionally the procedure field, that a probe fills. A
// null procedure pointer keeps the atom only.
struct Probe {
    const char* className;
    win::ATOM ControlClassAtoms::*atom;
    win::WNDPROC ControlClassAtoms::*procedure;
};

// Probes whose original window procedures are kept as well as their atoms.
constexpr Probe kFirst[] = {
    {"BUTTON", &ControlClassAtoms::button, &ControlClassAtoms::buttonProcedure},
    {"STATIC", &ControlClassAtoms::staticText, &ControlClassAtoms::staticProcedure},
    {"msctls_trackbar32", &ControlClassAtoms::trackbar, &ControlClassAtoms::trackbarProcedure},
    {"SysTreeView32", &ControlClassAtoms::treeView, &ControlClassAtoms::treeViewProcedure},
    {"SYSTABCONTROL32", &ControlClassAtoms::tab, &ControlClassAtoms::tabProcedure},
};

// Probes whose atoms alone are kept.
constexpr Probe kMore[] = {
    {"#32770", &ControlClassAtoms::dialog, nullptr},
    {"LISTBOX", &ControlClassAtoms::listBox, nullptr},
    {"COMBOBOX", &ControlClassAtoms::comboBox, nullptr},
    {"msctls_progress32", &ControlClassAtoms::progress, nullptr},
    {"MSCTLS_UPDOWN32", &ControlClassAtoms::upDown, nullptr},
    {"SysHeader32", &ControlClassAtoms::header, nullptr},
    {"SCROLLBAR", &ControlClassAtoms::scrollBar, nullptr},
};

void learn(const Probe& p, const char* text) {
    ControlClassAtoms& a = controlClassAtoms();
    win::HWND root = windowSystem().slots[0].frame;
    // The first try creates the probe as a child of the root window.
    win::HWND h = win::CreateWindowExA(0, p.className, text, win::WS_CHILD, 0, 0, 0, 0, root,
                                       nullptr, nullptr, nullptr);
    // When the child creation fails, for example with no root window open, the probe is retried as
    // an unowned pop-up.
    if (!h)
        h = win::CreateWindowExA(0, p.className, text, win::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 nullptr, nullptr);
    // A class that cannot be created leaves its atom 0, so no window classifies as it.
    if (!h) return;
    a.*p.atom = static_cast<win::ATOM>(win::GetClassLongA(h, win::GCW_ATOM));
    if (p.procedure)
        a.*p.procedure =
            reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtrA(h, win::GWL_WNDPROC));
    win::DestroyWindow(h);
}

// Upper-cases the class name so the comparisons ignore case, so "RealEdit" becomes "REALEDIT".
// Names longer than 63 characters are truncated.
std::string upperClassName(win::HWND h) {
    char name[64] = {};
    win::GetClassNameA(h, name, sizeof name);
    std::string s(name);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

ControlClassAtoms& controlClassAtoms() {
    static ControlClassAtoms atoms;
    return atoms;
}

FieldProcedureState& fieldProcedureState() {
    static FieldProcedureState state;
    return state;
}

void ControlAtomsLearn() {
    for (const Probe& p : kFirst)
        learn(p, " ");
    // The edit class's own procedure, for the edit field procedure.
    learn({"EDIT", &ControlClassAtoms::edit, &ControlClassAtoms::editProcedure}, "");
    // Set even when some probes failed, so no retry happens.
    controlClassAtoms().learnt = true;
}

void ControlAtomsLearnMore() {
    for (const Probe& p : kMore)
        learn(p, "");
    controlClassAtoms().learntMore = true;
}

void ControlAtomsEnsure() {
    ControlClassAtoms& a = controlClassAtoms();
    // Runs the registration hooks only on the first call, and only those that are bound.
    if (!a.learnt) {
        if (auto& r = dialogPartHooks().numericEditClassesRegister) r();
        if (auto& r = dialogPartHooks().gridClassRegister) r();
        ControlAtomsLearn();
    }
    if (!a.learntMore) ControlAtomsLearnMore();
}

ControlClass controlClassOf(win::HWND h) {
    // A null or destroyed window is Other.
    if (!h || !win::IsWindow(h)) return ControlClass::Other;
    const ControlClassAtoms& a = controlClassAtoms();
    const auto atom = static_cast<win::ATOM>(win::GetClassLongA(h, win::GCW_ATOM));
    // A window atom of 0 is skipped, so it cannot match a class whose stored atom was never learnt
    // and is still 0.
    if (atom != 0) {
        if (atom == a.button) return ControlClass::Button;
        if (atom == a.staticText) return ControlClass::Static;
        if (atom == a.trackbar) return ControlClass::Trackbar;
        if (atom == a.treeView) return ControlClass::TreeView;
        if (atom == a.tab) return ControlClass::Tab;
        if (atom == a.dialog) return ControlClass::Dialog;
        if (atom == a.listBox) return ControlClass::ListBox;
        if (atom == a.comboBox) return ControlClass::ComboBox;
        if (atom == a.progress) return ControlClass::Progress;
        if (atom == a.upDown) return ControlClass::UpDown;
        if (atom == a.header) return ControlClass::Header;
        if (atom == a.scrollBar) return ControlClass::ScrollBar;
        if (atom == a.edit) return ControlClass::Edit;
    }
    // The numeric edit classes and the grid are registered by their own
    // parts; they are told by name.
    const std::string name = upperClassName(h);
    // The grid and numeric edit classes are told apart by name, since their atoms are never
    // learnt.
    if (name == "VORARIZ") return ControlClass::Grid;
    if (numericFieldType(h) != 0) return ControlClass::NumericEdit;
    // Catches a dialog when the dialog atom was not learnt.
    if (name == "#32770") return ControlClass::Dialog;
    return ControlClass::Other;
}

bool controlClassIs(win::HWND h, ControlClass c) {
    return controlClassOf(h) == c;
}

bool isPushButton(win::HWND h) {
    if (!controlClassIs(h, ControlClass::Button)) return false;
    // BS_TYPEMASK keeps the button type, so check boxes and radio buttons are excluded.
    const auto type = static_cast<win::DWORD>(win::GetWindowLongPtrA(h, win::GWL_STYLE)) &
                      win::BS_TYPEMASK;
    return type == win::BS_PUSHBUTTON || type == win::BS_DEFPUSHBUTTON;
}

int numericFieldType(win::HWND h) {
    const std::string name = upperClassName(h);
    // For example, "IntegerSpin" upper-cases to "INTEGERSPIN" and gives 5.
    if (name == "INTEGEREDIT" || name == "INTEGERSPIN") return 5;
    if (name == "REALEDIT" || name == "REALSPIN") return 6;
    if (name == "DOUBLEEDIT" || name == "DOUBLESPIN") return 7;
    return 0;
}

bool isEditLike(win::HWND h) {
    const ControlClass c = controlClassOf(h);
    return c == ControlClass::Edit || c == ControlClass::NumericEdit;
}

bool isSpinField(win::HWND h) {
    const std::string name = upperClassName(h);
    return name == "INTEGERSPIN" || name == "REALSPIN" || name == "DOUBLESPIN";
}

bool isUpDownPartner(win::HWND h) {
    if (!controlClassIs(h, ControlClass::UpDown)) return false;
    // UDM_GETBUDDY returns the window the up-down control is attached to. Only a spin-class buddy
    // makes it a partner.
    auto buddy = reinterpret_cast<win::HWND>(win::SendMessageA(h, win::UDM_GETBUDDY, 0, 0));
    return buddy && isSpinField(buddy);
}

}  // namespace tk
