#pragma once
// The main window's map: stations and lines of every profile in easting and
// northing, model baselines, grid, titles and the mark of the current profile.

#include "model/profile_database.h"
#include "util/axis_record.h"
#include "views/map_scaling.h"

namespace views {

// Redraws the main window (nothing for an empty database).
void REFRESH(model::ProfileDatabase& db, util::AxisRecord& axis);
// The main window's title names the database as it is now called.
void showDatabaseName(const model::ProfileDatabase& db);
// Draws the graph; called by REFRESH.
void PLOT_MAP(model::ProfileDatabase& db, util::AxisRecord& axis);
// The room the map's texts need around the graph laid out in AXIS on the
// output drawn on now: its numbers with the northing title beside them on
// the left, the easting numbers and title below, the database's name above,
// under the strip the window's bars cover (outputPageShape).
MapRoom mapTextRoom(const util::AxisRecord& axis);
// One profile's line and, when its strike is oblique, its model baseline
// (the strike folded towards the line for the drawing; the profile is
// left as it is).
void PLOTPLINEONMAP(const model::ProfileLine& profile, util::AxisRecord& axis);
// A straight line through (E, N) with azimuth A degrees across the whole graph.
void BASELINE(float e, float n, float azimuth, util::AxisRecord& axis);
// PLOTPLINEONMAP in exclusive-or with PEN on the main window; twice restores.
void MARKPFLONMAP(const model::ProfileLine& profile, util::AxisRecord& axis, int pen);

// The mark of the current profile (MARKPFLONMAP with pen 0) as the screen
// holds it: shown moves the mark to `profile` (0 removes it), drawing only
// what is not there yet; hidden erases it only when it stands. REFRESH
// draws the current profile's mark this way, so a mark asked for after a
// redraw is never cancelled by it.
void showProfileMark(model::ProfileDatabase& db, util::AxisRecord& axis, int profile);
void hideProfileMark(model::ProfileDatabase& db, util::AxisRecord& axis);
// Hardcopy has no exclusive-or: the mark of PROFILE is drawn in the colours
// the screen's exclusive-or gives its line and baseline, so that an exported
// or printed map is the window's picture. The screen's record is left alone.
void markOnPaper(model::ProfileDatabase& db, util::AxisRecord& axis, int profile);

// A map title as drawn: for the kilometre display the length unit it names
// follows ("Easting (m)" is "Easting (km)", "Easting (ft)" "Easting (1000
// ft)").
std::string mapTitle(std::string_view title, bool kilometres);

}  // namespace views
