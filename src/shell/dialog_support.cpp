#include "shell/dialog_support.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/core/dialog_wait.h"
#include "toolkit/core/text_args.h"
#include "toolkit/core/window_api.h"
#include "toolkit/dialogs/dialog_lifecycle.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "util/message_boxes.h"

namespace shell {

namespace {

constexpr int kModal = 1;
constexpr int kSemiModeless = 3;

}  // namespace

void loadDialog(int id) {
    tk::DlgLoad(id);
    tk::DlgSelect(id);
}

int showModal(DialogPosition& where, int focusField) {
    tk::DlgShow(where.x, where.y, focusField, kModal);
    const int button = tk::DialogInfoQuery(1);
    rememberPosition(where);
    return button;
}

int showModalForNumbers(DialogPosition& where, std::initializer_list<int> numericFields,
                        int focusField) {
    const std::span<const int> fields(numericFields.begin(), numericFields.size());
    int refused = focusField;
    for (;;) {
        const int button = showModal(where, refused);
        if (button == kCancelButton) return button;
        // Another button comes with the fields as typed: typing that gives
        // no number is refused before it acts, an emptied field only by OK.
        // The dialog comes back with the refused field to correct.
        refused = util::fieldRefusingNumber(fields, button == kOkButton);
        if (refused == 0) return button;
    }
}

void showSemiModeless(DialogPosition& where) {
    tk::DlgShow(where.x, where.y, 0, kSemiModeless);
    tk::EventTypeEnable(tk::FieldChanged, 1);
    tk::EventTypeEnable(tk::PushButton, 1);
}

void rememberPosition(DialogPosition& where) {
    where.x = tk::DialogInfoQuery(6);
    where.y = tk::DialogInfoQuery(7);
}

void closeDialog(int id) {
    tk::DlgSelect(id);
    tk::DlgHide();
    tk::DlgUnload();
}

int waitForDialogEvent(int dialog, tk::EventRecord& event) {
    for (;;) {
        int type = 0;
        tk::DialogEventWait(type, event);
        if (event[0] != dialog || (type != tk::PushButton && type != tk::FieldChanged)) continue;
        // The button comes with the typing of the field the user is in; a
        // number field holding no number is refused with its message (and
        // keeps the typing) before any button but Cancel acts.
        if (type == tk::PushButton && event[1] != kCancelButton && !util::focusedFieldHoldsNumber())
            continue;
        return type;
    }
}

void takeValueRange(std::span<const int> fields, const model::ValueRange& range) {
    for (const int field : fields)
        tk::FieldRangeSet(tk::currentField(field), range.lowest, range.highest);
}

void takeValueRange(std::initializer_list<int> fields, const model::ValueRange& range) {
    takeValueRange(std::span<const int>(fields.begin(), fields.size()), range);
}

void putValue(int field, float value, const model::ValueRange& range) {
    if (range.holds(value))
        tk::DlgPutReal(field, value);
    else
        tk::DlgPutString(field, "");
}

bool valuesWithinRange(std::span<const int> fields, const model::ValueRange& range) {
    for (const int field : fields) {
        float value = 0.0f;
        if (!util::readFieldNumber(field, value) || range.holds(value)) continue;
        util::tellRefusalKept(field);
        return false;
    }
    return true;
}

}  // namespace shell
