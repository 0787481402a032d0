#pragma once
// The printed report of a profile: its graph on a page of its own when asked,
// then portrait text pages with the name, the data type and the sections of
// the print selection: the station table, the regional field, the bodies
// and layers. Every page is a hardcopy output of its own on the driver the
// caller selected.

#include <string>

#include "model/profile_line.h"

namespace views {

// TABLES: at least one of the station table, regional and bodies options is on.
void PRINTPROFILE(model::ProfileLine& profile, bool tables);

// The text pages' running state: the page number and the height left.
struct ReportPage {
    int page = 1;
    float y = 12.0f;
};

// The title over a station table of a profile of two components: what the
// component holds and its unit, as the data graph titles its panel.
std::string componentHeading(const model::ProfileLine& profile, int component);

// The station table from y on: one for each data component the profile
// holds.
void DATOUT(model::ProfileLine& profile, ReportPage& at);
// The regional section: its heading, then each station's regional value.
void REGIONALPRINT(model::ProfileLine& profile, ReportPage& at);
// The bodies section: its heading, then each body's property and drawn
// vertices.
void BODIESPRINT(model::ProfileLine& profile, ReportPage& at);
// The table's heading line at the column positions.
// COMPONENT's table (1 or 2) has the synthetics' columns when they are
// current for it.
void DAHEAD(model::ProfileLine& profile, ReportPage& at, const float* columns, int component = 1);
// y := y - dy; a new page (name and page number at its top) when the rest
// would not fit. NEWPAGE tells whether one was started.
void PAGECHECK(std::string_view name, ReportPage& at, float dy, bool& newPage);

// Left edges of the table's columns for N columns (5 to 9).
const float* reportColumns(int n);

}  // namespace views
