// The number fields of the dialogs the system builds (the page set-up's
// margins) made as the program's own: of its numeric class, held to their
// range, refusing at every way out with the words every field says.

#include "platform/common_dialogs/dialog_hooks.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {
namespace {

// The range, and the number the dialog put in the field as its value: the
// field emptied is then a number taken away, refused as ours are.
void rangeField(win::HWND field, double lowest, double highest) {
    FieldRangeSet(field, lowest, highest);
    FieldRecord* rec = fieldRecordOf(field);
    if (!rec) return;
    char buffer[64] = {};
    win::GetWindowTextA(field, buffer, sizeof buffer);
    if (const auto v = numberOfText(buffer, base::Held::Double)) {
        rec->value = *v;
        rec->valueSet = 1;
    }
}

// OK (or Enter) with the focus in a field refusing its typing: held back,
// told once; Cancel gives the typing up.
bool buttonHeldBack(win::HWND focus, int button) {
    if (button == win::IDCANCEL) {
        NumericFieldGiveUpRefused();
        return false;
    }
    if (!isNumericField(focus) || !NumericFieldValidate(focus, focus, 1)) return false;
    BeepIfEnabled();
    NumericFieldTellKept(focus);
    return true;
}

}  // namespace

void CommonDialogFieldsBind() {
    win::commdlg::NumberFields& n = win::commdlg::numberFields();
    n.className = "REALEDIT";
    n.range = rangeField;
    n.heldBack = buttonHeldBack;
}

}  // namespace tk
