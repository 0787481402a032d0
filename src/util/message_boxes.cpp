#include "util/message_boxes.h"

#include "toolkit/core/message_box.h"
#include "toolkit/core/toolkit_state.h"
#include "util/message_tally.h"

namespace util {
namespace {

constexpr std::string_view kTitle = "Varendal Library Message";

enum Buttons { Ok = 0, OkCancel = 1, YesNo = 3 };
enum Icon { Question = 2, Exclamation = 3, Information = 4 };

// The answer of the last box: 1 OK or Yes, 0 Cancel, 2 No, -1 not shown.
int answer() {
    return tk::toolkitState().MessageBoxResult;
}

}  // namespace

// A box that only tells goes through the tally a reader or a command may
// have opened; one that asks shows what the tally holds first.
void WINMSG(std::string_view text) {
    tell(text, [](std::string_view t) { tk::MsgBox(Ok, Information, 1, t, kTitle); });
}

void WINWRN(std::string_view text) {
    tell(text, [](std::string_view t) { tk::MsgBox(Ok, Exclamation, 1, t, kTitle); });
}

void WINMSGC(std::string_view text, bool& lcancel) {
    tellHeldMessages();
    tk::MsgBox(OkCancel, Information, 1, text, kTitle);
    lcancel = answer() == 0;
}

void WINQUE(std::string_view text, bool& lans) {
    tellHeldMessages();
    tk::MsgBox(YesNo, Question, lans ? 1 : 2, text, kTitle);
    lans = answer() == 1;
}

void WINANS(std::string_view text, bool& lans) {
    tellHeldMessages();
    // Default code 0 maps to the second button of a Yes/No box: No.
    tk::MsgBox(YesNo, Exclamation, 0, text, kTitle);
    lans = answer() == 1;
}

}  // namespace util
