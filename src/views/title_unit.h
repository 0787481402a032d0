#pragma once
// The unit a title in the user's own words names in its last brackets that
// name a length, "(m)" or "[metres]", kept in step with the unit its axis
// shows: every title of the map and the profile window, on the screen and
// on paper, goes through here.

#include <string>
#include <string_view>

namespace views {

// TITLE over an axis whose numbers are in UNIT (the profile's unit name as
// stored, "km", "FT"...). A unit named by its symbol ("(m)", "[ft]") is
// UNIT as stored; one spelt out stands as typed where it is UNIT in other
// words ("(feet)" over "FT"), metres over kilometres become kilometres in
// the title's own manner ("(metres)" "(kilometres)", "(METRES)"
// "(KILOMETRES)"), and another gives way to UNIT. A title that names no
// length unit, or a blank UNIT, stands as it is.
std::string titleInAxisUnit(std::string_view title, std::string_view unit);

// TITLE over numbers a thousand times smaller than its unit (the map drawn
// in kilometres): metres become kilometres as above, another unit is counted
// in thousands ("Easting (ft)" "Easting (1000 ft)"), and kilometres stand.
// A title naming no length stands.
std::string titleInThousands(std::string_view title);

}  // namespace views
