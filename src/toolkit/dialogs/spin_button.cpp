// The up-down control of a spin field: made with the field, kept as its
// buddy, and subclassed so that pressing an arrow puts the focus in the
// field. Its own position never carries the field's value; the dialog
// procedure steps the field's number when the arrows report a change.

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/control_atoms.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

void SpinButtonCreate(win::HWND field, int classIndex, win::DWORD fieldStyle,
                      std::string_view initialText) {
    win::DWORD style = win::WS_CHILD | win::WS_BORDER | win::UDS_ALIGNRIGHT | win::UDS_ARROWKEYS;
    if (numberKindOf(classIndex) != NumberKind::Integer) style |= win::UDS_NOTHOUSANDS;
    if (fieldStyle & win::WS_VISIBLE) style |= win::WS_VISIBLE;
    if (fieldStyle & win::ES_READONLY) style |= win::WS_DISABLED;
    // The arrows get a scroll bar's width; aligning them on the buddy's right
    // edge takes that room from the buddy.
    const int width = win::GetSystemMetrics(win::SM_CXVSCROLL);
    win::HWND upDown = win::CreateWindowExA(
        0, win::UPDOWN_CLASSA, " ", style, 0, 0, width, 1, win::GetParent(field),
        reinterpret_cast<win::HMENU>(static_cast<win::INT_PTR>(-1)), nullptr, nullptr);
    if (!upDown) return;
    if (FieldRecord* rec = fieldRecordOf(field)) rec->buddy = upDown;
    win::SendMessageA(upDown, win::UDM_SETBUDDY, reinterpret_cast<win::WPARAM>(field), 0);
    win::SendMessageA(upDown, win::UDM_SETRANGE, 0,
                      win::MAKELONG(100, static_cast<win::WORD>(-100)));
    win::UDACCEL accel[2];
    accel[0].nSec = 0;
    accel[0].nInc = 1;
    accel[1].nSec = 2;
    accel[1].nInc = 5;
    win::SendMessageA(upDown, win::UDM_SETACCEL, 2, reinterpret_cast<win::LPARAM>(accel));
    if (numberKindOf(classIndex) == NumberKind::Integer) {
        const std::string text(initialText);
        const int start = ParseDecimalInteger(text.c_str());
        win::SendMessageA(upDown, win::UDM_SETPOS, 0, static_cast<win::LPARAM>(start & 0xFFFF));
    }
    const std::string text(initialText);
    win::SetWindowTextA(field, text.c_str());
    const auto previous = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtrA(
        upDown, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(SpinButtonProcedure)));
    NumericEditClasses& classes = numericEditClasses();
    if (!classes.upDownProcedure) classes.upDownProcedure = previous;
}

win::LRESULT SpinButtonProcedure(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    if (msg == win::WM_LBUTTONDOWN || msg == win::WM_LBUTTONDBLCLK)
        if (auto buddy = reinterpret_cast<win::HWND>(win::SendMessageA(h, win::UDM_GETBUDDY, 0, 0))) {
            if (win::GetFocus() != buddy) win::SetFocus(buddy);
            // Another field that keeps the keys, refusing its typing, has
            // said why: the press is spent, and the arrows step nothing.
            if (win::GetFocus() != buddy) return 0;
        }
    return win::CallWindowProcA(numericEditClasses().upDownProcedure, h, msg, wp, lp);
}


void SpinFieldStep(win::HWND buddy, win::NMUPDOWN& step) {
    FieldRecord* r = fieldRecordOf(buddy);
    if (!r) return;
    // A field the user may not change is not stepped either, by its arrows
    // or by the keys.
    if (win::GetWindowLongA(buddy, win::GWL_STYLE) & win::ES_READONLY) {
        step.iDelta = 0;
        return;
    }
    if (win::SendMessageA(buddy, win::EM_GETMODIFY, 0, 0)) {
        std::array<char, 256> text{};
        win::GetWindowTextA(buddy, text.data(), 256);
        std::string_view t(text.data());
        if (t.find_first_not_of(' ') == std::string_view::npos) {
            r->value = 0.0;
        } else if (const auto typed = numberOfText(t, base::Held::Double)) {
            r->value = fieldTypedOrHeld(buddy, *r, *typed);
        } else {
            // Typing that is no number is the user's to correct, and the
            // step says why as leaving the field does: a step from a 0 it
            // does not show would throw it away unseen. The arrows held
            // down stop with the box.
            step.iDelta = 0;
            if (r->buddy && win::GetCapture() == r->buddy) win::ReleaseCapture();
            BeepIfEnabled();
            NumericFieldTellKept(buddy);
            return;
        }
    }
    double by = 0.0;
    switch (step.iDelta) {
        case 1:
            by = r->smallStep;
            break;
        case 5:
            by = r->largeStep;
            break;
        case -5:
            by = -r->largeStep;
            break;
        case -1:
            by = -r->smallStep;
            break;
        default:
            break;
    }
    r->value += by;
    bool clamped = false;
    if (r->hasRange()) {
        if (r->value < r->minimum) r->value = r->minimum, clamped = true;
        if (r->value > r->maximum) r->value = r->maximum, clamped = true;
    }
    std::array<char, 101> out{};
    if (numericFieldType(buddy) == 5) {
        // A number typed beyond the integers stops at their end, as the range
        // end stops it, instead of wrapping round.
        clamped = clamped || r->value >= 2147483647.0 || r->value <= -2147483648.0;
        int v = TruncateToInteger(r->value);
        const long long istep = std::llabs(static_cast<long long>(TruncateToInteger(by)));
        if (!clamped && istep != 0) {
            // Onto the step's grid, unless the grid point lies beyond the
            // range (a range from 1 with steps of 5 from 0): a step never
            // leaves the numbers the field takes.
            const long long base = r->spinBase;
            const auto snapped =
                static_cast<int>(base + ((static_cast<long long>(v) - base) / istep) * istep);
            if (!r->hasRange() || (snapped >= r->minimum && snapped <= r->maximum)) v = snapped;
        }
        r->value = v;
        yyint2st(v, std::span<char>(out.data(), 100));
    } else {
        yydbl2st(r->value, std::span<char>(out.data(), 100),
                 r->formatText.empty() ? kDefaultRealFormat : std::string_view(r->formatText),
                 base::Overflow::Widen);
    }
    win::SetWindowTextA(buddy, out.data());
    win::SendMessageA(buddy, win::EM_SETMODIFY, win::FALSE, 0);
    r->valueSet = 1;
    step.iDelta = 0;
}

}  // namespace tk
