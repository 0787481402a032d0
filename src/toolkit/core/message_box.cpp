/*
 * Shows a system message box for the toolkit and ends the process on fatal errors. MsgBox maps the
 * caller's default button into the system's button order and freezes the modal frame, which comes
 * from the seams or a static fallback. It runs the box through MessageBoxRun and always thaws the
 * frame afterwards. It then stores the answer, mapped to 1, 2, 0 or -1, in the toolkit state.
 * AbnormalExit optionally shows an error box and then exits.
 */
#include "toolkit/core/message_box.h"

#include <string>

#include "platform/message_box.h"
#include "toolkit/core/common_dialogs_frame.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/os_wrappers.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/text_args.h"
#include "toolkit/core/toolkit_state.h"

namespace tk {
namespace {

// The position of the default button in the set as the system orders it.
int mapDefaultButton(int buttons, int defaultButton) {
    // Callers number buttons by the result they give (1, 2, 0), so for abort/retry/ignore a
    // default of 1 (retry) is position 2 and 2 (abort) is position 1. Any other value picks the
    // third button.
    switch (buttons) {
        case 1:
        case 2:
        case 3:
            return defaultButton == 1 ? 1 : 2;
        case 4:
            return defaultButton == 1 || defaultButton == 2 ? defaultButton : 3;
        case 5:
            return defaultButton == 1 ? 2 : defaultButton == 2 ? 1 : 3;
        default:
            return 1;
    }
}

// Unknown button sets fall back to a single OK button, and unknown icons add none. Position 1 adds
// no flag because it is the system's default.
win::UINT styleOf(int buttons, int icon, int mappedDefault) {
    win::UINT style = win::MB_OK;
    switch (buttons) {
        case 1:
            style = win::MB_OKCANCEL;
            break;
        case 2:
            style = win::MB_RETRYCANCEL;
            break;
        case 3:
            style = win::MB_YESNO;
            break;
        case 4:
            style = win::MB_YESNOCANCEL;
            break;
        case 5:
            style = win::MB_ABORTRETRYIGNORE;
            break;
        default:
            break;
    }
    switch (icon) {
        case 1:
            style |= win::MB_ICONSTOP;
            break;
        case 2:
            style |= win::MB_ICONQUESTION;
            break;
        case 3:
            style |= win::MB_ICONEXCLAMATION;
            break;
        case 4:
            style |= win::MB_ICONINFORMATION;
            break;
        default:
            break;
    }
    if (mappedDefault == 2) style |= win::MB_DEFBUTTON2;
    if (mappedDefault == 3) style |= win::MB_DEFBUTTON3;
    return style;
}

// Any other answer, including the 0 the system returns on failure, gives -1.
int resultOf(int answer) {
    switch (answer) {
        case win::IDOK:
        case win::IDRETRY:
        case win::IDYES:
            return 1;
        case win::IDCANCEL:
        case win::IDIGNORE:
            return 0;
        case win::IDABORT:
        case win::IDNO:
            return 2;
        default:
            return -1;  // the box failed
    }
}

ModalFrame& modalFrame() {
    static ModalFrame none;
    // Without a seam, every caller shares the one static frame.
    return seams().modalFrame ? *seams().modalFrame : none;
}

}  // namespace

void MessageBoxRun(int buttons, int icon, int mappedDefault, int& result, const char* message,
                   const char* caption) {
    // The result is converted only after finish, once the modal scope is closed.
    ModalScope modal;
    const int answer =
        win::MessageBoxA(modal.owner(), message, caption, styleOf(buttons, icon, mappedDefault));
    modal.finish();
    result = resultOf(answer);
}

void MsgBox(int buttons, int icon, int defaultButton, std::string_view message,
            std::string_view caption) {
    ToolkitState& s = toolkitState();
    // For example, buttons 5 with default 2 gives position 1, the Abort button.
    int mapped = mapDefaultButton(buttons, defaultButton);
    ModalFrame& frame = modalFrame();
    // A failed freeze is reported but the box is still shown.
    if (int error = frame.freeze(1, -1); error != 0) ReportLibraryError(error, "MsgBox");
    int result = -1;
    {
        // The windows are repainted however the box ends.
        struct Thaw {
            ModalFrame& frame;
            // Runs even if MessageBoxRun throws, because it is a destructor.
            ~Thaw() { frame.freeze(0, -1); }
        } thaw{frame};
        // The temporaries from osText live until the call returns, so both c_str pointers stay
        // valid.
        MessageBoxRun(buttons, icon, mapped, result, osText(message).c_str(),
                      osText(caption).c_str());
    }
    s.LastDialogChangedField = 0;
    // A box that could not be shown leaves -1, never the previous answer.
    s.MessageBoxResult = result;
    if (result == -1) ReportLibraryError(1004, "MsgBox");
}

void AbnormalExit(std::string_view message, int code) {
    // A blank message skips the box and only exits.
    if (!isBlankText(message)) {
        std::string codeText = std::to_string(code);
        // Codes of more than four characters are masked: 12345 and -1000 become "****", while -100
        // stays.
        if (codeText.size() > 4) codeText = "****";
        std::string text = "Abnormal exit (code " + codeText + ") : " + osText(message);
        Win32ErrorBox("Veraziderad", text.c_str());
    }
    // Does not return; the process ends here.
    Win32ProcessExit(code);
}

}  // namespace tk
