// A paste into a number field or a grid's cell editor (Ctrl+V, Shift+Insert,
// the context menu's Paste): the pasted text is read as the field reads its
// typing, by the one reader of a user's text, so that a comma the field
// never lets be typed is not taken for a decimal point behind its back.

#include <algorithm>
#include <string>

#include "platform/controls/controls_api.h"
#include "platform/message_box.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/core/clipboard_text.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

namespace {

void tellNotPasted(win::HWND field, const std::string& pasted, const std::string& why) {
    const std::string text = "\"" + pasted + "\" was not pasted: " + why +
                             ".\r\nType the number without a thousands mark.";
    win::MessageBoxA(win::GetAncestor(field, win::GA_ROOT), text.c_str(), "Nothing Pasted",
                     win::MB_TASKMODAL | win::MB_ICONWARNING);
}

}  // namespace

bool NumericFieldPaste(win::HWND field) {
    if (win::GetWindowLongA(field, win::GWL_STYLE) & win::ES_READONLY) return true;
    std::string text;
    if (!pastedText(text, field)) return false;
    // A field is one line: the paste stops at its first line break.
    text.resize(std::min(text.find_first_of("\r\n"), text.size()));
    const int index = numericClassIndex(field);
    const base::Held held = index >= 0 && numberKindOf(index) == NumberKind::Real
                                ? base::Held::Single
                                : base::Held::Double;
    const base::UserNumber number = userNumberOfText(text, held);
    if (!number.refusal.empty()) {
        tellNotPasted(field, text, number.refusal);
        return true;
    }
    // A piece of a number, or no number: the field judges it as it judges typing.
    if (!number.word.isValue()) return false;
    std::string plain = number.plain;
    if (fieldDecimalMark() == base::DecimalMark::Comma)
        for (char& c : plain)
            if (c == '.') c = ',';
    win::SendMessageA(field, win::EM_REPLACESEL, 1, reinterpret_cast<win::LPARAM>(plain.c_str()));
    return true;
}

}  // namespace tk
