/*
 * Gives names to the numbers the window API passes around: messages, window and class style bits,
 * window and class field indexes, show and position commands, hit-test and system-command codes,
 * keys, menus, resources, cursors, clipboard formats, metrics and colours. Nothing here runs; the
 * values are read through the declarations in user_api.h, by the switch in GetSystemMetrics and by
 * the table in GetSysColor. Several families share bits or numbers with one another. Which meaning
 * a value has therefore comes from the call or message it travels with, not from the value alone.
 */
#pragma once
// Message numbers, style bits and codes of the window half of the
// Windows-shaped API. The toolkit compares these by number, so each one has
// the value Windows gives it.

#include "platform/win_types.h"

namespace win {

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_STYLECHANGING = 0x007C;
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
// The non-client mouse messages sit 0x160 below their client twins. For example, WM_LBUTTONDOWN
// 0x0201 minus 0x0160 is WM_NCLBUTTONDOWN 0x00A1, and the same offset holds for move and for each
// button's up and double-click messages.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
// WM_KEYFIRST and WM_KEYLAST bound the keyboard messages for message filters. The range 0x0100 to
// 0x0108 takes in WM_KEYDOWN through WM_SYSCHAR plus the unnamed 0x0107 and 0x0108.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_SYSTIMER = 0x0118;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
// The seven WM_CTLCOLOR messages are consecutive, 0x0132 through 0x0138, so a single range test
// catches all of them.
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
// WM_MOUSEFIRST equals WM_MOUSEMOVE and WM_MOUSELAST equals WM_MOUSEWHEEL, so a 0x0200 to 0x020A
// filter includes the wheel. The non-client mouse messages at 0x00A0 to 0x00A9 fall outside that
// range.
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020A;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_SIZING = 0x0214;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOVING = 0x0216;
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
constexpr UINT WM_PALETTECHANGED = 0x0311;
// Every named message except WM_APP lies below WM_USER, so no name in this file uses a number from
// 0x0400 up to 0x7FFF.
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// WS_OVERLAPPED is 0, so (style & WS_OVERLAPPED) is always zero. An overlapped style has to be
// tested as WS_POPUP and WS_CHILD both being clear.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000), so a caption test must compare
// (style & WS_CAPTION) == WS_CAPTION. A plain nonzero test is also true for a style that has only
// WS_BORDER.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
// WS_GROUP and WS_MINIMIZEBOX are the same bit, 0x00020000, and WS_TABSTOP and WS_MAXIMIZEBOX
// share 0x00010000. The style word alone cannot say which meaning is intended.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Worked out, WS_OVERLAPPEDWINDOW is 0x00CF0000 and WS_POPUPWINDOW is 0x80880000. Because the
// former includes both box bits, it also has the WS_GROUP and WS_TABSTOP bits set.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended styles live in a separate word (dwExStyle), so WS_EX_ values may repeat ordinary style
// bits without clashing. For example, WS_EX_CONTROLPARENT 0x00010000 has the same value as
// WS_MAXIMIZEBOX.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_MDICHILD = 0x00000040;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
// Class style bits go in the style field of WNDCLASSA and WNDCLASSEXA, a UINT kept apart from the
// window style.
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// Get/SetWindowLong and Get/SetClassLong indexes.
constexpr int GWL_WNDPROC = -4;
// The built-in window fields use negative indexes. In the list, GWL_ID at -12 comes after
// GWL_USERDATA even though its value falls between GWL_HWNDPARENT and GWL_STYLE.
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_HWNDPARENT = -8;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;
constexpr int GWL_ID = -12;
// Each GWLP_ name equals its GWL_ counterpart, so the two spellings can be used interchangeably.
constexpr int GWLP_WNDPROC = GWL_WNDPROC;
constexpr int GWLP_HINSTANCE = GWL_HINSTANCE;
constexpr int GWLP_HWNDPARENT = GWL_HWNDPARENT;
constexpr int GWLP_USERDATA = GWL_USERDATA;
constexpr int GWLP_ID = GWL_ID;
// GCL_ numbers reuse GWL_ numbers: -8 is both GCL_MENUNAME and GWL_HWNDPARENT, -12 GCL_HCURSOR and
// GWL_ID, -16 GCL_HMODULE and GWL_STYLE, -20 GCL_CBCLSEXTRA and GWL_EXSTYLE. Only the choice of
// class call or window call selects the field.
constexpr int GCL_MENUNAME = -8;
constexpr int GCL_HBRBACKGROUND = -10;
constexpr int GCL_HCURSOR = -12;
constexpr int GCL_HICON = -14;
constexpr int GCL_HMODULE = -16;
constexpr int GCL_CBWNDEXTRA = -18;
constexpr int GCL_CBCLSEXTRA = -20;
constexpr int GCL_WNDPROC = -24;
constexpr int GCL_STYLE = -26;
constexpr int GCW_ATOM = -32;
// The GCLP_ names equal their GCL_ counterparts. GCL_MENUNAME, GCL_HMODULE, GCL_STYLE and the two
// size indexes have no GCLP_ spelling.
constexpr int GCLP_HBRBACKGROUND = GCL_HBRBACKGROUND;
constexpr int GCLP_HCURSOR = GCL_HCURSOR;
constexpr int GCLP_HICON = GCL_HICON;
constexpr int GCLP_WNDPROC = GCL_WNDPROC;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
// ShowWindow commands are plain numbers from 0 to 10, not bits, so compare them with ==. SW_NORMAL
// and SW_SHOWNORMAL are both 1, and SW_MAXIMIZE and SW_SHOWMAXIMIZED are both 3.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
// The WM_SIZE kinds are exclusive numbers, not flags.
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// SetWindowPos.
constexpr UINT SWP_NOSIZE = 0x0001;
// SWP_ flags are separate bits combined with |. The values 0x0800 and 0x1000 have no name here.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;
constexpr UINT SWP_DEFERERASE = 0x2000;
constexpr UINT SWP_ASYNCWINDOWPOS = 0x4000;
// These are inline const rather than constexpr because reinterpret_cast cannot appear in a
// constant expression. inline gives every including file one shared definition. HWND_TOP is null,
// and the others are the integers 1, -1 and -2 converted to HWND, not handles returned by
// CreateWindowExA.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// GetWindow.
constexpr UINT GW_HWNDFIRST = 0;
// GW_ commands 0 to 5 go to GetWindow and GA_ values 1 to 3 go to GetAncestor. Because GA_PARENT
// equals GW_HWNDLAST, a value cannot show which family it came from.
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;

// WM_ACTIVATE states and WM_MOUSEACTIVATE answers.
constexpr WORD WA_INACTIVE = 0;
// WA_ states are typed WORD and MA_ answers LRESULT. The MA_ answers start at 1, so 0 is not one
// of them.
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// Hit-test codes.
constexpr LRESULT HTERROR = -2;
// Hit-test codes are LRESULT because two of them are negative. HTGROWBOX and HTSIZE share 4,
// HTMINBUTTON and HTREDUCE share 8, HTMAXBUTTON and HTZOOM share 9, and 19 has no name.
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTGROWBOX = 4;
constexpr LRESULT HTSIZE = 4;
constexpr LRESULT HTMENU = 5;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTREDUCE = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTZOOM = 9;
// The eight sizing-edge codes, HTLEFT to HTBOTTOMRIGHT (10 to 17), line up with WMSZ_LEFT to
// WMSZ_BOTTOMRIGHT (1 to 8). Subtracting 9 maps one onto the other; for example, HTTOPRIGHT 14
// minus 9 is WMSZ_TOPRIGHT 5.
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTBORDER = 18;
constexpr LRESULT HTCLOSE = 20;
constexpr LRESULT HTHELP = 21;

// WM_SYSCOMMAND codes.
constexpr WPARAM SC_SIZE = 0xF000;
// Every SC_ value has its low four bits clear, so a wParam masked with 0xFFF0 still compares equal
// to them. The values step by 0x10 up to SC_MOUSEMENU, then jump to 0xF100 and skip 0xF110.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_VSCROLL = 0xF070;
constexpr WPARAM SC_HSCROLL = 0xF080;
constexpr WPARAM SC_MOUSEMENU = 0xF090;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_TASKLIST = 0xF130;
// WM_SIZING edges.
constexpr WPARAM WMSZ_LEFT = 1;
// The WMSZ_ edges are numbers, not bits. WMSZ_TOPLEFT is 4, not WMSZ_LEFT | WMSZ_TOP, which would
// be 1 | 3 = 3.
constexpr WPARAM WMSZ_RIGHT = 2;
constexpr WPARAM WMSZ_TOP = 3;
constexpr WPARAM WMSZ_TOPLEFT = 4;
constexpr WPARAM WMSZ_TOPRIGHT = 5;
constexpr WPARAM WMSZ_BOTTOM = 6;
constexpr WPARAM WMSZ_BOTTOMLEFT = 7;
constexpr WPARAM WMSZ_BOTTOMRIGHT = 8;

// Mouse key flags.
constexpr WPARAM MK_LBUTTON = 0x0001;
// MK_ values are single bits that can appear together; for example, 0x0009 is MK_LBUTTON with
// MK_CONTROL.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
// One wheel step is WHEEL_DELTA, so an amount of 360 is three steps one way and -120 is one step
// the other way.
constexpr int WHEEL_DELTA = 120;

// PeekMessage.
constexpr UINT PM_NOREMOVE = 0x0000;
// Because PM_NOREMOVE is 0, a removeFlags value counts as PM_NOREMOVE exactly when the PM_REMOVE
// bit is clear. It cannot be tested with &.
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// RedrawWindow.
constexpr UINT RDW_INVALIDATE = 0x0001;
// The RDW_ flags come in opposing pairs, such as RDW_INVALIDATE and RDW_VALIDATE or
// RDW_ALLCHILDREN and RDW_NOCHILDREN. Each is its own bit, so nothing in the values stops both
// halves of a pair from being set.
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;
// ScrollWindowEx.
constexpr UINT SW_SCROLLCHILDREN = 0x0001;
// These share the SW_ prefix with the ShowWindow commands and equal three of them: 1 is also
// SW_SHOWNORMAL, 2 SW_SHOWMINIMIZED and 4 SW_SHOWNOACTIVATE. Here they are UINT bits, while the
// commands are int numbers.
constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;

// Virtual-key codes.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SELECT = 0x29;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_HELP = 0x2F;
// Only the ends of some runs are named. The numpad digits span 0x60 to 0x69, so digit n is
// VK_NUMPAD0 + n; the function keys are consecutive, so VK_F1 + 23 is VK_F24 at 0x87.
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_NUMPAD9 = 0x69;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F4 = 0x73;
constexpr int VK_F10 = 0x79;
constexpr int VK_F12 = 0x7B;
constexpr int VK_F24 = 0x87;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
// VK_SHIFT, VK_CONTROL and VK_MENU stand for either side of a key. The left and right pairs at
// 0xA0 to 0xA5 name one side each, in the same order.
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
// The VK_OEM_ numbers jump from 0xC0 for VK_OEM_3 to 0xDB for VK_OEM_4.
constexpr int VK_OEM_1 = 0xBA;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF;
constexpr int VK_OEM_3 = 0xC0;
constexpr int VK_OEM_4 = 0xDB;
constexpr int VK_OEM_5 = 0xDC;
constexpr int VK_OEM_6 = 0xDD;
constexpr int VK_OEM_7 = 0xDE;

// Menus.
constexpr UINT MF_INSERT = 0x0000;
// Five MF_ names are 0, so a test such as (flags & MF_ENABLED) is always false. A zero-valued flag
// can only be recognised by the absence of the other bits.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
// MF_END and MF_HILITE share 0x0080, and MF_HELP and MF_RIGHTJUSTIFY share 0x4000. Which meaning
// applies depends on where the flags are used.
constexpr UINT MF_END = 0x0080;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
constexpr UINT MFT_STRING = MF_STRING;
constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
constexpr UINT MFT_RIGHTJUSTIFY = MF_RIGHTJUSTIFY;
// MFS_GRAYED is MF_GRAYED | MF_DISABLED (1 | 2 = 3), and MFS_DISABLED has that same value, so the
// two names are indistinguishable. (state & MFS_GRAYED) is true if either bit is set.
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_DISABLED = MFS_GRAYED;
constexpr UINT MFS_CHECKED = MF_CHECKED;
constexpr UINT MFS_HILITE = MF_HILITE;
constexpr UINT MFS_ENABLED = MF_ENABLED;
constexpr UINT MFS_DEFAULT = MF_DEFAULT;
// Each MIIM_ value is one bit, from 0x0001 to 0x0100, and they combine with |.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_CHECKMARKS = 0x0008;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_BITMAP = 0x0080;
constexpr UINT MIIM_FTYPE = 0x0100;
// TPM_LEFTBUTTON, TPM_LEFTALIGN and TPM_TOPALIGN are 0, so they are what a value means when no
// button or alignment bit is set.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// Accelerator flags.
constexpr BYTE FVIRTKEY = 0x01;
// The accelerator flags fit in a BYTE and combine with |; for example, FVIRTKEY with FCONTROL is
// 0x09.
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// Resource types.
constexpr WORD RT_CURSOR_ID = 1;
// Each resource type has a numeric _ID form, which can serve as a switch case label where a
// pointer cannot, and an LPCSTR form below built from it.
constexpr WORD RT_BITMAP_ID = 2;
constexpr WORD RT_ICON_ID = 3;
constexpr WORD RT_MENU_ID = 4;
constexpr WORD RT_DIALOG_ID = 5;
constexpr WORD RT_STRING_ID = 6;
constexpr WORD RT_ACCELERATOR_ID = 9;
constexpr WORD RT_RCDATA_ID = 10;
constexpr WORD RT_GROUP_CURSOR_ID = 12;
constexpr WORD RT_GROUP_ICON_ID = 14;

// Declared inline so that every file including the header refers to one object for each name.
inline const LPCSTR RT_CURSOR = MAKEINTRESOURCEA(RT_CURSOR_ID);
inline const LPCSTR RT_BITMAP = MAKEINTRESOURCEA(RT_BITMAP_ID);
inline const LPCSTR RT_ICON = MAKEINTRESOURCEA(RT_ICON_ID);
inline const LPCSTR RT_MENU = MAKEINTRESOURCEA(RT_MENU_ID);
inline const LPCSTR RT_DIALOG = MAKEINTRESOURCEA(RT_DIALOG_ID);
inline const LPCSTR RT_STRING = MAKEINTRESOURCEA(RT_STRING_ID);
inline const LPCSTR RT_ACCELERATOR = MAKEINTRESOURCEA(RT_ACCELERATOR_ID);
inline const LPCSTR RT_RCDATA = MAKEINTRESOURCEA(RT_RCDATA_ID);
inline const LPCSTR RT_GROUP_CURSOR = MAKEINTRESOURCEA(RT_GROUP_CURSOR_ID);
inline const LPCSTR RT_GROUP_ICON = MAKEINTRESOURCEA(RT_GROUP_ICON_ID);

// Cursor identifiers.
constexpr WORD IDC_ARROW_ID = 32512;
constexpr WORD IDC_IBEAM_ID = 32513;
constexpr WORD IDC_WAIT_ID = 32514;
constexpr WORD IDC_CROSS_ID = 32515;
constexpr WORD IDC_UPARROW_ID = 32516;
constexpr WORD IDC_SIZENWSE_ID = 32642;
constexpr WORD IDC_SIZENESW_ID = 32643;
constexpr WORD IDC_SIZEWE_ID = 32644;
constexpr WORD IDC_SIZENS_ID = 32645;
constexpr WORD IDC_SIZEALL_ID = 32646;
constexpr WORD IDC_NO_ID = 32648;
constexpr WORD IDC_HAND_ID = 32649;
constexpr WORD IDC_APPSTARTING_ID = 32650;
// IDI_APPLICATION_ID is 32512, the same number as IDC_ARROW_ID, so IDI_APPLICATION and IDC_ARROW
// are built from the same value. Only the call they are passed to separates them.
constexpr WORD IDI_APPLICATION_ID = 32512;
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(IDC_ARROW_ID);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCEA(IDC_IBEAM_ID);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCEA(IDC_WAIT_ID);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCEA(IDC_CROSS_ID);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCEA(IDC_UPARROW_ID);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCEA(IDC_SIZENWSE_ID);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCEA(IDC_SIZENESW_ID);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCEA(IDC_SIZEWE_ID);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCEA(IDC_SIZENS_ID);
inline const LPCSTR IDC_SIZEALL = MAKEINTRESOURCEA(IDC_SIZEALL_ID);
inline const LPCSTR IDC_NO = MAKEINTRESOURCEA(IDC_NO_ID);
inline const LPCSTR IDC_HAND = MAKEINTRESOURCEA(IDC_HAND_ID);
inline const LPCSTR IDC_APPSTARTING = MAKEINTRESOURCEA(IDC_APPSTARTING_ID);
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCEA(IDI_APPLICATION_ID);

// Image loading.
constexpr UINT IMAGE_BITMAP = 0;
// The IMAGE_ numbers 0 to 2 are exclusive choices. The LR_ values are bits, with LR_DEFAULTCOLOR
// being 0 and LR_LOADFROMFILE listed out of numeric order.
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADTRANSPARENT = 0x0020;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
constexpr UINT LR_SHARED = 0x8000;
// ICON_SMALL and ICON_BIG are the choices 0 and 1, not bits.
constexpr UINT ICON_SMALL = 0;
constexpr UINT ICON_BIG = 1;

// Clipboard formats.
constexpr UINT CF_TEXT = 1;
// Clipboard formats are numbers, not bits. GHND works out to 0x0042, and since GMEM_FIXED is 0, a
// flags value without GMEM_MOVEABLE equals GMEM_FIXED in that bit.
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// System metrics.
constexpr int SM_CXSCREEN = 0;
// These are the indexes GetSystemMetrics answers; skipped numbers such as 18, 19 and 22 to 27 fall
// to its default and give 0. SM_CMOUSEBUTTONS (43) is listed after 72.
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CYSMCAPTION = 51;
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;
constexpr int SM_CXMENUCHECK = 71;
constexpr int SM_CYMENUCHECK = 72;
constexpr int SM_CMOUSEBUTTONS = 43;
constexpr int SM_MOUSEWHEELPRESENT = 75;

// System colours.
constexpr int COLOR_SCROLLBAR = 0;
// These numbers index GetSysColor's table from 0. The table has 31 entries, so 25 to 30 are valid
// there without a name here, and 31 or above gives 0.
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;

}  // namespace win
