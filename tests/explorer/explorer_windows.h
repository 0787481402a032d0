#pragma once
// The windows the explorer plays on, found afresh at every step: the main
// window, the profile window, the window in front (a dialog, a message box,
// an editor) and the open pop-up menus.

#include <string>
#include <vector>

#include "platform/window/user_api.h"

namespace explorer {

enum class Front { Views, Menu, Dialog };

// What is in front now: a menu (dropped down, or a menu bar in menu mode),
// a dialog, or the views.
Front front();
// The frontmost window that is neither a pop-up menu nor one of the two
// views, or null.
win::HWND frontDialog();
// A window named in a step: "main", "mainc", "prof", "profc", "dlg".
win::HWND windowNamed(const std::string& name);
// The window a click, double click or drag step presses on: what lies at
// its point on the screen, which may be a dialog standing over the view it
// names (null when the step names no window or point).
win::HWND windowPressedBy(const std::string& step);
// The controls of a window (every descendant that is visible), depth first.
std::vector<win::HWND> controlsOf(win::HWND window);
std::string classOf(win::HWND h);
// The file selector is in front (it holds the name field and the folder list).
bool isFileSelector(win::HWND dialog);
// The labels of the items of the innermost open pop-up menu, and the label
// of its item `i` ("" when none).
std::vector<std::string> openMenuLabels();
std::string openMenuItemLabel(int i);
// The command of item I of the innermost open pop-up menu (0 when none).
unsigned openMenuItemId(int i);
// Whether item I of the pop-up menu in front is greyed (clicking it does nothing).
bool openMenuItemGreyed(int i);
// The dialog that holds a click mode's way out (its Cancel ends the mode),
// shown beside the profile window the mode's clicks go to.
bool modeDialog(win::HWND dialog);
// A window has a close box when it has a caption with its system menu, and
// its class allows closing (a drop-down list or a message box with no way to
// cancel has none).
bool hasCloseBox(win::HWND h);

}  // namespace explorer
