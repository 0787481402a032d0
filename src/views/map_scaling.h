#pragma once
// Fitting the map's axis record to the stations of the database and to the
// shape of the output it is drawn on.

#include "model/profile_database.h"
#include "util/axis_record.h"

namespace views {

// The map graph box: at most this wide and high, its right edge at kMapRight
// unless that leaves less than kMapLeftMin on the left.
inline constexpr float kMapWidth = 8.5f;
inline constexpr float kMapHeight = 6.0f;
inline constexpr float kMapRight = 9.5f;
inline constexpr float kMapLeftMin = 1.25f;

// One scale on both axes: a metre of easting as long as a metre of northing
// on an output that shows the whole plot page W wide and H high (a window's
// client pixels, a page's points). The page's 10 x 8 plot inches are
// stretched over it, so a plot inch is W / 10 across and H / 8 up, and the
// division lengths are set so that metres per W / 10 across equal metres
// per H / 8 up; the axis that would show more is shortened.
void keepOneScale(util::AxisRecord& axis, float width, float height);

// Nice easting and northing ranges over every station of the database.
void SCALE_MAP(const model::ProfileDatabase& db, util::AxisRecord& axis);

// DATARESCALE for an output that shows the plot page W x H (keepOneScale).
void rescaleMap(const model::ProfileDatabase& db, util::AxisRecord& axis, float width,
                float height);

// Where the graph box may stand on the page, in plot inches: its left edge
// and its foot at least this far in, its top at most this high. By default
// the box of the page's own layout; the map's texts may ask for more room
// (map_view.h, mapTextRoom).
struct MapRoom {
    float left = kMapLeftMin;
    float bottom = kMapLeftMin;
    float top = kMapLeftMin + kMapHeight;
};

// The division lengths, clip maxima, left edge and foot that REFRESH
// recomputes on every redraw for an output that shows the plot page W x H,
// the box kept within ROOM.
void layoutMap(util::AxisRecord& axis, float width, float height, const MapRoom& room = {});

// Fits the map axes to the stations for the output drawn on now
// (outputPageShape, plot_page.h).
void DATARESCALE(const model::ProfileDatabase& db, util::AxisRecord& axis);

}  // namespace views
