/*
 * Declares the window-manager half of the Windows-shaped API and the structures its calls and
 * messages carry. WNDCLASSA and WNDCLASSEXA bring a class name, a window procedure and extra-byte
 * counts to the RegisterClass calls, and CreateWindowExA names a class by the same string. Several
 * structures preset their size or length field to their own sizeof, so a default-constructed value
 * already carries it. Integer arguments such as indexes, commands and flags take the named values
 * from user_constants.h. CreateWindowA is the only function with a body here, and it forwards to
 * CreateWindowExA.
 */
#pragma once
// Windows, classes, messages, focus, timers, painting and input of the
// Windows-shaped API: the functions and structures the toolkit calls.
//
// Pointers do not fit in 32 bits here, so the window-long and class-long
// calls take and return LONG_PTR. Extra window words keep Windows' layout:
// Get/SetWindowLongA at a non-negative offset read and write four bytes,
// the ...PtrA forms eight.

#include "platform/win_types.h"
#include "platform/window/user_constants.h"

namespace win {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// cbWndExtra is the size of the per-window bytes that non-negative window-long offsets address,
// and cbClsExtra is the matching count for the class.
struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

// Has the same fields as WNDCLASSA in the same order, with cbSize first and hIconSm last.
// RegisterClassExA takes it through a const pointer, while GetClassInfoExA takes a non-const
// pointer it can write into.
struct WNDCLASSEXA {
    UINT cbSize = sizeof(WNDCLASSEXA);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

// The fields run cy, cx, y, x, which is the reverse of the x, y, width, height order of
// CreateWindowExA's arguments. Fill them by name, not by position in a brace list.
struct CREATESTRUCTA {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// pt has no initializer here, so whether a default MSG starts with a zero point depends on how
// POINT is defined.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

// x and y are a position and cx and cy a size. flags holds the SWP_ bits from user_constants.h,
// the same ones SetWindowPos takes.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// No field has an initializer of its own, so what a fresh MINMAXINFO holds depends on POINT's
// constructor.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// length starts as sizeof(WINDOWPLACEMENT). flags takes the WPF_ bits declared just below, and
// showCmd takes an SW_ command number.
struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
constexpr UINT WPF_SETMINPOSITION = 0x0001;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

// rgrc holds three rectangles. lppos starts null and is a plain pointer, so the structure never
// frees the WINDOWPOS it points to.
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

// rgbReserved is zero-filled by its initializer, while rcPaint has none of its own. BeginPaint
// takes the structure through a non-const pointer and EndPaint through a const one.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

// iContextType holds HELPINFO_WINDOW or HELPINFO_MENUITEM, which are declared below as int to
// match the field.
struct HELPINFO {
    UINT cbSize = sizeof(HELPINFO);
    int iContextType = 0;
    int iCtrlId = 0;
    HANDLE hItemHandle = nullptr;
    UINT_PTR dwContextId = 0;
    POINT MousePos;
};
constexpr int HELPINFO_WINDOW = 0x0001;
constexpr int HELPINFO_MENUITEM = 0x0002;

// This is the bit pattern 0x80000000 converted to int, which is the most negative int on
// two's-complement targets. That puts it far outside ordinary positions and sizes passed to
// CreateWindowExA.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Classes.
ATOM RegisterClassA(const WNDCLASSA* wc);
// Both register calls return an ATOM. UnregisterClassA and the GetClassInfo calls identify the
// class by its name string together with an instance.
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wc);
int GetClassNameA(HWND hwnd, LPSTR buffer, int size);
// index takes the GCL_, GCLP_ or GCW_ values. Their numbers overlap the GWL_ window indexes, so a
// window index passed here selects a different field.
LONG_PTR GetClassLongA(HWND hwnd, int index);
LONG_PTR SetClassLongA(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetClassLongPtrA(HWND hwnd, int index);
LONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value);

// Window objects.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
// An inline shorthand that passes an extended style of 0, forwards every other argument unchanged
// and returns whatever CreateWindowExA returns.
inline HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu,
                           instance, param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// Negative indexes take GWL_ or GWLP_ values, which are equal. Either spelling therefore works
// with both the four-byte calls and the Ptr calls.
LONG_PTR GetWindowLongA(HWND hwnd, int index);
LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
WORD GetWindowWord(HWND hwnd, int index);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

HWND GetDesktopWindow();
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
// cmd takes a GW_ value, and GetAncestor's flags take a GA_ value. Both families are small UINTs
// that share numbers, so passing one family to the other call still compiles.
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND parent, POINT pt);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
HWND FindWindowA(LPCSTR className, LPCSTR windowName);

BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
int GetWindowTextA(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLengthA(HWND hwnd);

BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// insertAfter accepts HWND_TOP, HWND_BOTTOM, HWND_TOPMOST or HWND_NOTOPMOST as well as a real
// window, and flags takes SWP_ bits.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
UINT ArrangeIconicWindows(HWND parent);

// Focus, activation and capture.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Leave tracking: WM_MOUSELEAVE is posted to the window once the pointer is
// over another window (at once when it is not over this one now), and the
// tracking ends with it. One window is tracked at a time, the pointer being
// over one window at a time.
struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};
// TME_LEAVE and TME_CANCEL sit at opposite ends of the word, so both can be set in dwFlags without
// overlapping.
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

// Messages.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// filterMin and filterMax take a message range such as WM_KEYFIRST to WM_KEYLAST. PeekMessageA's
// removeFlags takes the PM_ values.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LONG GetMessageTime();
DWORD GetMessagePos();
BOOL WaitMessage();
UINT RegisterWindowMessageA(LPCSTR name);

// Timers.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
// SetTimer returns the id as a UINT_PTR, the same type KillTimer takes together with the window.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Keyboard and mouse state.
SHORT GetKeyState(int virtualKey);
// virtualKey takes the VK_ codes from user_constants.h, and both calls return a signed SHORT.
SHORT GetAsyncKeyState(int virtualKey);
BOOL GetCursorPos(POINT* pt);
BOOL SetCursorPos(int x, int y);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// name takes an IDC_ pointer built with MAKEINTRESOURCEA, such as IDC_ARROW.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
int ShowCursor(BOOL show);

// Painting.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
// flags takes RDW_ bits. ScrollWindowEx's flags take SW_SCROLLCHILDREN, SW_INVALIDATE and
// SW_ERASE, not the ShowWindow commands that share the SW_ prefix.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags);
// BeginPaint writes through a non-const PAINTSTRUCT pointer. EndPaint takes a const pointer, so it
// cannot change the structure it is given.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// System metrics and colours.
int GetSystemMetrics(int index);
// GetSysColor takes COLOR_ numbers and GetSystemMetrics above takes SM_ numbers. Both return 0 for
// an index they do not know.
DWORD GetSysColor(int index);
BOOL MessageBeep(UINT type);

}  // namespace win
