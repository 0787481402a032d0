// Message boxes: a dialog made for each box (text, icon and the buttons of
// its set), modal to its owner or, with MB_TASKMODAL and no owner, to every
// window of the program. Answers that a test prepared are given by clicking
// the button, as a user would.

#include "platform/message_box.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/dialogs/dialog_internal.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/gdi/gdi.h"
#include "platform/robot/robot.h"
#include "platform/window/image_api.h"
#include "platform/window/input_queue.h"
#include "platform/window/presenter.h"
#include "platform/window/window_state.h"

namespace win {
namespace {

// Shared by every box and by the testing calls. answers is first in, first out, and each box takes
// at most one. boxes gets a record only once a box has ended or was refused, so a box opened from
// inside another is recorded before the outer one. beeps counts MessageBeep calls.
struct MessageBoxLog {
    std::deque<int> answers;
    std::vector<testing::MessageBoxRecord> boxes;
    int beeps = 0;
};

// A function-local static built on first use; resetMessageBoxes replaces all three parts at once.
MessageBoxLog& log() {
    static MessageBoxLog state;
    return state;
}

constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;
// Private message by which pressLater ends the box with an answer that has no button.
constexpr UINT kGiveAnswer = WM_APP + 0x3A5;

// The buttons of each set, left to right.
std::vector<int> buttonsOf(UINT type) {
    // Only the type bits count, so icon, default-button and modality flags never change the set.
    // An unknown type gets OK alone, so the list is never empty.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

// "&" gives a button a keyboard mnemonic; OK and Cancel carry none, and an unknown identifier gets
// an empty label.
const char* buttonText(int id) {
    switch (id) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "Cancel";
        case IDABORT:
            return "&Abort";
        case IDRETRY:
            return "&Retry";
        case IDIGNORE:
            return "&Ignore";
        case IDYES:
            return "&Yes";
        case IDNO:
            return "&No";
        default:
            return "";
    }
}

// Clamped to the last button: MB_YESNO with MB_DEFBUTTON3 asks for position 2, but two buttons
// give min(2, 1) = 1, the No button. Any other default flag gives position 0.
int defaultPosition(UINT type, std::size_t count) {
    int position = 0;
    if ((type & MB_DEFMASK) == MB_DEFBUTTON2) position = 1;
    if ((type & MB_DEFMASK) == MB_DEFBUTTON3) position = 2;
    return std::min(position, static_cast<int>(count) - 1);
}

// Null means no icon, which both layout and WM_INITDIALOG read as leaving the icon out.
LPCSTR iconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return IDI_HAND;
        case MB_ICONQUESTION:
            return IDI_QUESTION;
        case MB_ICONEXCLAMATION:
            return IDI_EXCLAMATION;
        case MB_ICONASTERISK:
            return IDI_ASTERISK;
        default:
            return nullptr;
    }
}

// Built on MessageBoxA's stack and passed to the dialog as its creation parameter, so it must
// outlive DialogBoxIndirectParamA; boxProc reads it back from DWLP_USER.
struct BoxRequest {
    HWND owner = nullptr;
    UINT type = 0;
    std::vector<int> buttons;
    std::optional<int> answer;  // pressed for the user once the box is up
};

// The box's size and places, in dialog units of the box's font.
dialogs::DialogTemplate layout(const char* text, const char* caption, const BoxRequest& r) {
    dialogs::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.hasFont = true;
    t.caption = caption;
    // The font is made only to measure. Its base units convert pixels to dialog units, and
    // DrawTextA finds the wrapped text's size; both the font and the DC are released before any
    // item is placed.
    HFONT font = CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, t.face.c_str());
    const SIZE base = dialogs::baseUnitsOf(font);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // Text wraps at 420 pixels; DT_CALCRECT only measures, leaving right and bottom as the wrapped
    // size.
    RECT tr{0, 0, 420, 0};
    DrawTextA(dc, text, -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    // Pixels become dialog units as x*4/base.cx and y*8/base.cy. If base.cx were 6, 300 pixels of
    // text would give 300*4/6+2 = 202 units. The height is at least 8 units.
    const int textW = (tr.right - tr.left) * 4 / base.cx + 2;
    const int textH = std::max(8, static_cast<int>((tr.bottom - tr.top) * 8 / base.cy) + 1);
    const bool icon = iconOf(r.type) != nullptr;
    // The 32-pixel icon converted to dialog units, with 1 added to round up.
    const int iconSize = 32 * 4 / base.cx + 1, iconH = 32 * 8 / base.cy + 1;
    const int textX = icon ? 10 + iconSize + 8 : 10;
    const int contentH = std::max(textH, icon ? iconH : 0);
    const int buttonW = 50, buttonH = 14, gap = 4;
    // Buttons are 50 units wide with 4 between them, so three buttons need 3*54-4 = 158 units, and
    // the box needs at least 178 with its 10-unit margins.
    const int buttonsW = static_cast<int>(r.buttons.size()) * (buttonW + gap) - gap;
    t.cx = std::max(textX + textW + 10, buttonsW + 20);
    // A short message under a long title: the box widens until the title shows whole.
    const RECT frame = detail::nonClientInsets(t.style, WS_EX_DLGMODALFRAME, false, 0);
    const int captionW =
        detail::captionFitWidth(caption, t.style, WS_EX_DLGMODALFRAME) - frame.left - frame.right;
    // Rounded up: adding base.cx-1 before dividing keeps a caption that is a fraction of a unit
    // too wide from being cut.
    t.cx = std::max(t.cx, (captionW * 4 + base.cx - 1) / base.cx);
    // Buttons sit 10 units below the taller of text and icon, and the box ends 7 units below the
    // buttons.
    const int buttonY = 10 + contentH + 10;
    t.cy = buttonY + buttonH + 7;
    if (icon) {
        dialogs::TemplateItem it;
        it.className = "Static";
        it.style = WS_CHILD | WS_VISIBLE | SS_ICON;
        it.id = kIconId;
        it.x = 10;
        it.y = 10;
        it.cx = iconSize;
        it.cy = iconH;
        t.items.push_back(it);
    }
    dialogs::TemplateItem label;
    label.className = "Static";
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP;
    label.id = kTextId;
    label.text = text;
    label.x = textX;
    // The label is centred vertically against a taller icon; otherwise the offset is 0.
    label.y = 10 + (contentH - textH) / 2;
    label.cx = textW;
    label.cy = textH;
    t.items.push_back(label);
    const int def = defaultPosition(r.type, r.buttons.size());
    // The row of buttons is centred, so when the caption or text widened the box, the extra width
    // is shared on both sides.
    int x = (t.cx - buttonsW) / 2;
    for (std::size_t i = 0; i < r.buttons.size(); ++i) {
        dialogs::TemplateItem b;
        b.className = "Button";
        // Only the first button carries WS_GROUP, so the row forms one group; the clamped default
        // position gets BS_DEFPUSHBUTTON.
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                  (static_cast<int>(i) == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                  (i == 0 ? WS_GROUP : 0);
        b.id = r.buttons[i];
        b.text = buttonText(r.buttons[i]);
        b.x = x;
        b.y = buttonY;
        b.cx = buttonW;
        b.cy = buttonH;
        t.items.push_back(b);
        x += buttonW + gap;
    }
    return t;
}

// The box is centred on the owner's window when that window is visible and not minimised,
// otherwise on the screen. It is then clamped to the screen, and a box larger than the screen is
// pinned to the top-left corner.
void centreOn(HWND box, HWND owner) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &area);
    RECT r;
    GetWindowRect(box, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    int x = area.left + (area.right - area.left - w) / 2;
    int y = area.top + (area.bottom - area.top - h) / 2;
    x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
    y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
    SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Clicks a button of the box through the input queue, once it is shown.
void pressLater(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    if (!button) {
        // An answer the box has no button for (a test's choice) is given as it is.
        PostMessageA(box, kGiveAnswer, static_cast<WPARAM>(id), 0);
        return;
    }
    RECT r;
    GetWindowRect(button, &r);
    // The move, press and release go into the input queue at the button's centre and are handled
    // by the dialog's own loop after WM_INITDIALOG returns.
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    injectMouseMove(x, y);
    injectMouseButton(x, y, 0, true);
    injectMouseButton(x, y, 0, false);
}

// The dialog procedure of every box; returning FALSE leaves a message to the dialog manager's
// default handling.
INT_PTR boxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG: {
            const auto* r = reinterpret_cast<const BoxRequest*>(lp);
            // The request pointer is kept for WM_COMMAND; it stays valid because MessageBoxA waits
            // inside DialogBoxIndirectParamA.
            SetWindowLongPtrA(h, DWLP_USER, lp);
            if (LPCSTR icon = iconOf(r->type))
                SendDlgItemMessageA(h, kIconId, STM_SETICON,
                                    reinterpret_cast<WPARAM>(LoadIconA(nullptr, icon)), 0);
            // Without a Cancel button the close box only closes an OK box.
            const bool closes =
                std::find(r->buttons.begin(), r->buttons.end(), IDCANCEL) != r->buttons.end() ||
                r->buttons.size() == 1;
            // Yes/No and Abort/Retry/Ignore lose WS_SYSMENU after creation.
            if (!closes)
                SetWindowLongA(h, GWL_STYLE,
                               GetWindowLongA(h, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_SYSMENU));
            centreOn(h, r->owner);
            // Uses the same clamped position as layout used for BS_DEFPUSHBUTTON, so the default
            // identifier, the button style and the focus agree.
            const int def =
                r->buttons[static_cast<std::size_t>(defaultPosition(r->type, r->buttons.size()))];
            SendMessageA(h, DM_SETDEFID, static_cast<WPARAM>(def), 0);
            dialogs::focusControl(h, GetDlgItem(h, def));
            if (r->answer) pressLater(h, *r->answer);
            // FALSE because focus is already on the default button; TRUE would let the dialog
            // manager choose it.
            return FALSE;
        }
        // Ends with whatever identifier the test queued, even one outside the box's set.
        case kGiveAnswer:
            EndDialog(h, static_cast<INT_PTR>(wp));
            return TRUE;
        case WM_COMMAND: {
            const auto* r = reinterpret_cast<const BoxRequest*>(GetWindowLongPtrA(h, DWLP_USER));
            int id = LOWORD(wp);
            // Only button clicks count. Commands that arrive before WM_INITDIALOG has stored the
            // request (r null) are passed on.
            if (!r || HIWORD(wp) != BN_CLICKED) return FALSE;
            const bool has =
                std::find(r->buttons.begin(), r->buttons.end(), id) != r->buttons.end();
            // Escape (and the close box) answer OK in a box with OK alone.
            if (id == IDCANCEL && !has) {
                // In a box of several buttons without Cancel, Escape and the close box do nothing:
                // returning TRUE swallows the command and the box stays up.
                if (r->buttons.size() != 1) return TRUE;
                id = r->buttons.front();
            }
            // IDOK..IDNO are 1..7 in the Windows headers; any other identifier goes to default
            // handling and does not end the box.
            if (id < IDOK || id > IDNO) return FALSE;
            EndDialog(h, id);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

// A task-modal box disables every enabled visible top-level window while it
// is up, and enables them again however it ends.
class TaskDisabled {
  public:
    // Only windows that are visible and enabled now are recorded, so the destructor re-enables
    // exactly those and leaves windows that were already disabled alone; keepFocus runs on each
    // before it is disabled.
    void disable() {
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
            if (IsWindowVisible(w) && IsWindowEnabled(w)) off_.push_back(w);
        for (HWND w : off_) {
            dialogs::keepFocus(w);
            EnableWindow(w, FALSE);
        }
    }
    // Runs when MessageBoxA's inner block ends, whether or not disable was called; windows
    // destroyed in the meantime are skipped by IsWindow.
    ~TaskDisabled() {
        for (HWND w : off_)
            if (IsWindow(w)) EnableWindow(w, TRUE);
    }

  private:
    std::vector<HWND> off_;
};

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    MessageBoxLog& s = log();
    BoxRequest r;
    // The box is owned by the owner's top-level window, not by a child; a stale handle counts as
    // no owner.
    r.owner = (owner && IsWindow(owner)) ? GetAncestor(owner, GA_ROOT) : nullptr;
    r.type = type;
    r.buttons = buttonsOf(type);
    // A queued answer is used before anything else, even when a presenter or a script is running.
    if (!s.answers.empty()) {
        r.answer = s.answers.front();
        s.answers.pop_front();
    } else if (!currentPresenter() && !robot::playing()) {
        // Nobody can answer a box on a screen nobody sees: its default button is pressed.
        r.answer = r.buttons[static_cast<std::size_t>(defaultPosition(type, r.buttons.size()))];
    }
    // Null text is recorded as empty and a null caption as "Error"; answer stays 0 until the box
    // ends.
    testing::MessageBoxRecord record{owner, text ? text : "", caption ? caption : "Error", type, 0};
    if (r.answer && *r.answer == 0) {
        s.boxes.push_back(record);  // a box that cannot be shown fails
        return 0;
    }
    const auto bytes =
        dialogs::buildTemplate(layout(record.text.c_str(), record.caption.c_str(), r));
    INT_PTR result = 0;
    {
        TaskDisabled disabled;
        // Only a task-modal box without an owner disables windows; with an owner, the dialog's own
        // modality applies.
        if ((type & MB_TASKMODAL) && !r.owner) disabled.disable();
        result = DialogBoxIndirectParamA(nullptr, bytes.data(), r.owner, boxProc,
                                         reinterpret_cast<LPARAM>(&r));
    }
    // DialogBoxIndirectParamA gives -1 on failure, which is recorded and returned as 0, like a
    // refused box.
    record.answer = result > 0 ? static_cast<int>(result) : 0;
    s.boxes.push_back(record);
    return record.answer;
}

// Every call is counted whatever the sound type; a sound is played only when a presenter exists.
BOOL MessageBeep(UINT) {
    ++log().beeps;
    if (Presenter* p = currentPresenter()) p->beep();
    return TRUE;
}

namespace testing {

// Answers are used in the order queued, one per MessageBoxA call, and a 0 answer refuses that box.
void queueMessageBoxAnswer(int answer) {
    log().answers.push_back(answer);
}
const std::vector<MessageBoxRecord>& messageBoxes() {
    return log().boxes;
}
// A copy of the latest record, or nothing when no box has ended since the last reset.
std::optional<MessageBoxRecord> lastMessageBox() {
    if (log().boxes.empty()) return std::nullopt;
    return log().boxes.back();
}
int beepCount() {
    return log().beeps;
}
// Clears the queued answers, the records and the beep count together.
void resetMessageBoxes() {
    log() = MessageBoxLog{};
}

}  // namespace testing
}  // namespace win
