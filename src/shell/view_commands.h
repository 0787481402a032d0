#pragma once
// The commands that change what the windows show: zoom mode, rescaling and
// the last zoom of the map and the profile window, the fill colours' range,
// which graphs the profile window shows, the view switches (also reached by
// their letter keys) and the grids.

#include <array>

#include "shell/command_table.h"
#include "util/axis_record.h"

namespace shell {

void addViewCommands(CommandTable& table);

// The view switch of a View menu item (40080, 40068, 40078, 40004, 40026,
// 40072, 40077) inverted, its check mark set in the profile window's menu
// and the profile window redrawn.
void toggleViewSwitch(int command);

// The check marks of the view switches and grids as the switches stand, in
// the menu of `window` (0 main, else the profile window).
void showViewSwitches(int window);

// Last Zoom (its menu item and toolbar button) in `window` (0 main, else
// the profile window) is enabled only when there is a view other than the
// one shown to go back to; while a click mode greys the menus it is left
// greyed. Every drawing of a window whole sets it, since every change of a
// view or of its backup is drawn.
void showLastZoomState(int window);

// Axes typed into a view dialog and put in force: the view shown before
// them, when they changed it, is the one Last Zoom goes back to, as after a
// zoom box or an unzoom.
void mapViewTyped(const util::AxisRecord& before);
void profileViewTyped(const std::array<util::AxisRecord, 6>& before);

}  // namespace shell
