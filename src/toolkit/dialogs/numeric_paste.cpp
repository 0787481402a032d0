// A paste into a number field or a grid's cell editor (Ctrl+V, Shift+Insert,
// the context menu's Paste): the pasted text is read as the field reads its
// typing, by the one reader of a user's text, so that a comma the field
// never lets be typed is not taken for a decimal point behind its back, and
// the paste lets in nothing the field's keys would refuse: a word, a letter
// or a fraction where the field holds whole numbers.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls/controls_api.h"
#include "platform/message_box.h"
#include "platform/window/user_api.h"
#include "platform/window/user_constants.h"
#include "toolkit/core/clipboard_text.h"
#include "toolkit/dialogs/numeric_edit.h"
#include "toolkit/dialogs/value_text.h"

namespace tk {

namespace {

void tellNotPasted(win::HWND field, const std::string& pasted, const std::string& why,
                   const std::string& instead) {
    const std::string text = "\"" + pasted + "\" was not pasted: " + why + ".\r\n" + instead;
    win::MessageBoxA(win::GetAncestor(field, win::GA_ROOT), text.c_str(), "Nothing Pasted",
                     win::MB_TASKMODAL | win::MB_ICONWARNING);
}

// Whether typing could have put TEXT into a field of the kind, character
// by character: a paste lets in no more than the keys do.
bool typeable(std::string_view text, NumberKind kind) {
    return std::all_of(text.begin(), text.end(),
                       [kind](char c) { return c > ' ' && fieldTakesCharacter(kind, c); });
}

// What goes into the field for a number read from the paste, or the
// reason it does not.
struct Insertion {
    std::string text, refusal;
};

Insertion insertionOf(const base::UserNumber& number, NumberKind kind) {
    const double value = number.word.value;
    if (kind == NumberKind::Integer) {
        const std::optional<int> whole = wholeNumberOf(value);
        if (!whole) return {{}, "it lies beyond the whole numbers the field holds"};
        if (*whole != value) return {{}, "the field takes whole numbers only"};
        return {std::to_string(*whole), {}};
    }
    std::string plain = number.plain;
    if (fieldDecimalMark() == base::DecimalMark::Comma)
        for (char& c : plain)
            if (c == '.') c = ',';
    return {plain, {}};
}

}  // namespace

bool NumericFieldPaste(win::HWND field, NumberKind kind) {
    if (win::GetWindowLongA(field, win::GWL_STYLE) & win::ES_READONLY) return true;
    std::string text;
    if (!pastedText(text, field)) return false;
    // A field is one line: the paste stops at its first line break.
    text.resize(std::min(text.find_first_of("\r\n"), text.size()));
    const base::UserNumber number =
        userNumberOfText(text, kind == NumberKind::Real ? base::Held::Single : base::Held::Double);
    if (!number.refusal.empty()) {
        tellNotPasted(field, text, number.refusal, "Type the number without a thousands mark.");
        return true;
    }
    if (!number.word.isValue()) {
        // A piece of a number: the field judges it as it judges typing.
        if (typeable(base::trimmed(text), kind)) return false;
        tellNotPasted(field, text, "it is no number", "Type a number, or paste one.");
        return true;
    }
    const Insertion insertion = insertionOf(number, kind);
    if (!insertion.refusal.empty()) {
        tellNotPasted(field, text, insertion.refusal, "Type a whole number, or paste one.");
        return true;
    }
    win::SendMessageA(field, win::EM_REPLACESEL, 1,
                      reinterpret_cast<win::LPARAM>(insertion.text.c_str()));
    return true;
}

}  // namespace tk
