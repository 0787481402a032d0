#pragma once
// Small operations on a profile: its direction, strike and tie point from
// the stations, deleting a station, and turning synthetics into data.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/profile_line.h"

namespace model {

// Direction from the first to the last station (from true north: the
// model's grid rotation turns the grid's eastings and northings), strike
// perpendicular to it (both within their range, model/value_ranges.h) and
// the tie point at
// station 1 (the synthetics, calculated for another geometry, are then no
// longer current).
// Nothing happens without stations.
void SETGEOMETRY(ProfileLine& profile);

// Whether the stations give the line a direction: there are some, and the
// last stands elsewhere on the map than the first (stations read by their
// distances alone all stand at one place).
bool stationsGiveDirection(const ProfileLine& profile);

// The direction from the first to the last station, from true north when
// the grid's eastings and northings are turned by GRID_ROTATION, within the
// range the geometry editor takes it in. Asked only of a profile whose
// stations give it one.
float stationDirection(const ProfileLine& profile, float gridRotation);

// The ends of the line on the map: its first and last stations, or the ends
// the profile was read with while it has no station to take them from.
struct LineEnds {
    float eastFirst, northFirst, eastLast, northLast;
};
LineEnds lineEnds(const ProfileLine& profile);
// The header's end points (EFIRST, NFIRST, ELAST, NLAST) set to ENDS.
void putLineEnds(ProfileHeader& head, const LineEnds& ends);
// The profile's end points from its first and last stations, as a profile
// made anew holds them; nothing without stations. The map and the file take
// the ends from the stations as they stand (lineEnds), whatever removed some
// since.
void setLineEnds(ProfileLine& profile);

// Whether the model's surface is one point per station, each at its
// station's distance (as the data editor and the imports make it).
bool surfaceFollowsStations(const ProfileLine& profile);

// The ground under station i: the model's surface at the station's distance,
// interpolated between its points and held level beyond its ends, as the
// model closes it; nothing when the model has no surface.
std::optional<float> groundAtStation(const ProfileLine& profile, int i);
// The same for a walk over every station, told once whether the surface
// follows the stations.
std::optional<float> groundAtStation(const ProfileLine& profile, int i, bool followsStations);

// Removes station ista from every station array (synthetics and regional
// included, which are then no longer current) and, where the model's surface
// follows the stations, the station's surface point (any other surface
// stays as it is); ista is 0 on return.
void DELETEPOINT(ProfileLine& profile, int& ista);

// Removes every station that `gone` names, as DELETEPOINT removes one, in
// one pass over the arrays whatever their number; how many were removed.
int removeStations(ProfileLine& profile, const std::function<bool(int)>& gone);

// What places a station: its easting, northing, distance along the line and
// sensor elevation, in this order. A station whose value of one of them lies
// beyond the missing bound has no place (no station is that far out: one
// would shift every other station's synthetic).
enum class StationPlace { East, North, Distance, Elevation };
struct StationWithoutPlace {
    int station;         // the first such station
    StationPlace value;  // the first of its values that is missing
};
// The first station without a place; nothing when every one has its place.
std::optional<StationWithoutPlace> firstStationWithoutPlace(const ProfileLine& profile);

// Removes every station without a place, as the readers leave such stations
// out; how many, FIRST := the first one's number as it was (0 for none).
int removeStationsWithoutPlace(ProfileLine& profile, int& first);

// An angle a file brought beyond the range its dialogs take, as the reader
// brought it back: the same direction within the range (model/value_ranges.h).
struct AngleBroughtBack {
    std::string name;  // "inclination", "profile direction", "body 2 remanence declination" ...
    float was, is;
};
// Brings the profile's angles within their ranges; what was brought back, in
// the head's order, then the model's (nothing for a profile already within).
std::vector<AngleBroughtBack> bringAnglesIntoTurn(ProfileLine& profile);
// The same for the remanence angles of the background and the bodies.
std::vector<AngleBroughtBack> bringRemanenceIntoRange(PolygonModel& model);

// Observed data := synthetics scattered by pct per cent of Gaussian noise,
// for the components the calculation computes; two deviates are drawn per
// station whatever the component count.
void XFER(ProfileLine& profile, float pct);

// The noise seed kept between transfers for the whole run.
std::int16_t& xferSeed();

}  // namespace model
