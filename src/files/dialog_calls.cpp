/*
 * Keeps one set of dialog-manager routines for the file layer; each helper here does nothing, or
 * answers 0, while a routine it needs is unbound.
 */
#include "files/dialog_calls.h"

namespace files {

DialogCalls& dialogCalls() {
    static DialogCalls calls;
    return calls;
}

void resetDialogCalls() {
    dialogCalls() = DialogCalls{};
}

void putDialogString(int field, std::string_view text) {
    if (auto& put = dialogCalls().DlgPutString) put(field, text);
}

int showModalDialog(int x, int y, int focusField) {
    auto& d = dialogCalls();
    if (!d.DlgShow || !d.DialogInfoQuery) return 0;
    d.DlgShow(x, y, focusField, kShowModal);
    return d.DialogInfoQuery(1);
}

int showModalForNumbers(int x, int y, std::span<const int> fields) {
    auto& refusing = dialogCalls().FieldRefusingNumber;
    // The first showing focuses field 0; after a refusal, the refused field gets the focus when
    // the dialog is shown again.
    for (int refused = 0;;) {
        const int button = showModalDialog(x, y, refused);
        if (button != kButtonOk || !refusing) return button;
        refused = refusing(fields);
        if (refused == 0) return button;
    }
}

}  // namespace files
