#pragma once
// The profile window: opening it where it was last left, closing it with
// its placement kept, and its full redraw (data graph above model section,
// or either alone, with grids, menu states and title).

#include <string_view>

#include "files/view_settings.h"
#include "model/polygon_model.h"
#include "model/profile_database.h"
#include "model/profile_line.h"
#include "toolkit/core/window_api.h"
#include "util/axis_record.h"

namespace views {

// Window flags of the profile window: system menu, minimise and maximise
// boxes, status bar, owned by the main window.
inline constexpr int kProfileWindowFlags = 295;
inline constexpr int kProfileMenu = 30008;
inline constexpr int kProfileToolbar = 30108;

// Opens the profile window at x, y with the client size width x height and
// show state `state` (a number above 0 only selects the open window, and
// brings it back from its icon as it stood before), with its five-part
// status bar and toolbar; `spec` receives the window record.
void WINDOWPFL(int& window, tk::WindowSettingsRecord& spec, int x, int y, int width, int height,
               int state, std::string_view profileName);
// Stores the open profile window's placement in the settings and closes it.
void CLOSEIPLWIN();
// Takes the placement of the window selected for output into `p`, to be
// opened with again: its show state, and its place and client size (plus
// `barsHeight`, what its toolbar takes) in its normal state, the one a
// maximised or minimised window comes back to. A minimised window is kept
// in the state it comes back to, normal or maximised: a window opened
// minimised is one the user does not see.
void keepPlacement(files::WindowPlacement& p, int barsHeight);

// Divides the current window's status bar into the profile window's five
// parts across its width as it is now.
void divideProfileStatusBar();
// Ends a long computation's progress dialog: the abort latch cleared, the
// dialog hidden. The profile window's redraw is the caller's.
void PROFILECLEANUP(int dialog);

// Full redraw of the profile window for PROFILE and its title.
void REFRESHPL(model::ProfileLine& profile);
// The drawing behind REFRESHPL with the data graph, model graph and section records.
void REDISPLAY(model::ProfileLine& profile, model::PolygonModel& model, util::AxisRecord& data,
               util::AxisRecord& modelGraph, util::AxisRecord& section);
// The graphs as a drag step draws them over the step before, laid out once
// for both: their frames' lines, what lies inside and the grid lines, not
// the numbers and titles around them; nothing for a graph that is hidden.
// The data graph when WITHDATA; the section with body SELECTED highlighted
// (0 for none).
void drawDragStep(model::ProfileLine& profile, bool withData, int selected);
// The data graph, or the model section, drawn whole (frame, titles, fill,
// grid) over what the window shows, without erasing the window: the
// inversion's redraws as it goes.
void redrawDataGraph(model::ProfileLine& profile);
void redrawSection(model::ProfileLine& profile, model::PolygonModel& model);

}  // namespace views
