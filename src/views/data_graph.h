#pragma once
// The profile window's data graph: observed values, synthetics and regional
// against profile distance, with frame, numbers, titles and labels.

#include <string>

#include "model/profile_line.h"
#include "util/axis_record.h"
#include "views/upright_titles.h"

namespace views {

// Draws the graph of the profile in its first panel's record AXIS1 (and the
// next record for a second panel); FULL also draws frame, numbers and titles.
void PLOT_PROF(util::AxisRecord& axis1, model::ProfileLine& profile, bool full);

// The data panels the pointer reads, on the one frame they share: 1 or 2 (a
// profile that names none is read on the first).
int dataPanelCount(const model::ProfileLine& profile);
// The data component panel PANEL (from 1) draws: its own, or the last there is.
int panelComponent(const model::ProfileLine& profile, int panel);

// How far left and right of its frame a data panel's numbers and titles
// reach, as the current output draws them.
SideReach dataPanelReach(util::AxisRecord panel);

// Axis-title table numbers of a data type for panel PANEL: left and right, 0
// when the type is unknown.
struct DataTitles {
    int left = 0, right = 0;
};
DataTitles dataTitles(std::string_view dtype, int panel, int graphs);

// Whether a data axis of title table number ENTRY is titled by the type's
// own name and unit (a gravity or magnetic type the table does not name, or
// a type of no family, ENTRY 0) rather than by the table's title.
bool titledByType(int entry, std::string_view dtype);
// The title a data axis of table number ENTRY of profile P carries: for
// ENTRY 0 the name and unit the View Properties show, which the graph, having
// warned of the type, does not draw.
std::string dataAxisTitle(int entry, const model::ProfileLine& p);

// The title of a distance or elevation axis in the unit its numbers are in:
// "Profile Distance (km)" for a unit "km", "Height [km]" for a title typed
// "Height [m]"; a unit field never filled keeps the title's own unit.
std::string distanceTitle(std::string_view table5, std::string_view unit);

// TITLE of the titles' table with the unit it names in brackets, TABLEUNIT,
// told as UNIT instead ("Density (gm/cc)" as "Density (kg/cu m)"); an empty
// UNIT, or a title naming no such unit, keeps the title as it stands.
std::string titleInUnit(std::string_view title, std::string_view tableUnit, std::string_view unit);

// A unit field as shown: without its padding; empty when it was never filled
// (blanks or zero bytes).
std::string unitText(std::string_view field);

}  // namespace views
