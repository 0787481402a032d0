#pragma once
// What a label shows. A value label of the section tells the property of
// the body it was made for (model/label_body.h), in the unit the profile
// gives its bodies' property, read afresh whenever it is drawn, printed,
// exported or saved: a body edited or fitted after the label was made shows
// at once, one deleted says so. Every other label shows the text the user
// gave it.

#include <string>
#include <string_view>

#include "base/fixed_string.h"
#include "model/polygon_model.h"
#include "model/profile_line.h"

namespace model {

// The unit of the bodies' property as the profile was given it: density in
// g/cc or kg/cu m, susceptibility in cgs, micro-cgs or SI units; a code the
// program does not know is the first unit, as the calculation takes it.
std::string_view propertyUnit(const ProfileLine& profile);
// The same by the kind of property and the unit code.
std::string_view propertyUnitName(bool gravity, int code);

// VALUE with as many decimals as tell it (0.0004 is not 0; 2.50 is 2.5,
// 3.0 is 3), a blank and UNIT without its trailing blanks.
std::string propertyText(float value, std::string_view unit);

// Whether label I (1..NLAB) tells the property of a body or the background.
bool isValueLabel(const LabelSet& labels, int i);

// What a value label says when its body was deleted, and when it tells a
// place where the model holds nothing (above the ground, or no topography
// and no body).
inline constexpr std::string_view kGoneText = "body deleted", kOutsideText = "outside model";

// The property the calculation takes for REGION (a body, 0 the background):
// a hidden body's is that of what encloses it.
float regionProperty(const PolygonModel& model, int region);

// The text label I shows. A value label reads MODEL, the one drawn beside
// it, whose property is in UNIT.
base::FixedString<50> labelText(const LabelSet& labels, int i, const PolygonModel& model,
                                std::string_view unit);
// The same for the profile's own labels and model.
base::FixedString<50> labelText(const ProfileLine& profile, int i);

}  // namespace model
