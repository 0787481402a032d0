#pragma once
// The forward calculation of one profile: the gravity or magnetic anomaly of
// its polygon model at every station, the regional field, the levelling of
// the synthetics against the data and the misfit.

#include <string>
#include <string_view>

#include "calc/body_terms.h"
#include "calc/station_sums.h"
#include "model/polygon_model.h"
#include "model/profile_line.h"

namespace calc {

// IBODY 0 (or any value beyond the body count) computes all bodies; +k adds
// the anomaly of body k to the synthetics already held, -k subtracts it.
// The layers are extended from their ends first, each body's area (whose
// sign orients its edges) and nesting (the body whose property its
// contrast is taken against) are taken from the vertices as they stand,
// and each station's sensor stands where the profile's sensor mode puts it
// (model/sensor_elevation.h). A calculation of all bodies records what it
// was calculated from: the synthetics are current until any of it changes
// (model/synthetics_record.h); one body added or taken off leaves them not
// current. A calculation refused (see refusalOf) says why and leaves none
// current: a model that fails the model check keeps what it held.
void CALC(model::ProfileLine& PROFILE, int IBODY);

// Why the calculation refuses a profile as it stands.
enum class Refusal {
    None,
    IllegalModel,        // the model fails the model check
    NoStations,          // no station to calculate at
    StrikeAlongProfile,  // every body would be squeezed to a line
    UnknownUnits,        // a length unit without a factor squeezes every distance to 0
};

// What a calculation of the profile as it stands would refuse, in the order
// the calculation looks; says nothing.
Refusal refusalOf(const model::ProfileLine& PROFILE);

// The words that tell REFUSAL of the profile, and where the user can act on
// it. PURPOSE ends the sentence of an illegal model ("to fit it to the
// data"); none ends it after "calculated".
std::string refusalText(Refusal refusal, const model::ProfileLine& PROFILE,
                        std::string_view purpose = {});

// True, after one message saying why, when the calculation would refuse
// the profile: a command that needs its synthetics asks before it begins.
bool refusesToCalculate(const model::ProfileLine& PROFILE, std::string_view purpose = {});

// The synthetics of the profile's model as it now stands, from those it
// holds when they are current for `before`, a model that differs from it in
// the vertices of some bodies alone (the same bodies, the same vertex
// ranges, each body lying in the same body): each reshaped body's
// anomaly at its old shape is taken off and the one at its new shape added,
// and the result is current. Otherwise the whole model is calculated.
// Answers whether only the reshaped bodies were.
bool calculateReshaped(model::ProfileLine& PROFILE, model::PolygonModel& before);

// Root-mean-square misfit of the data against the synthetics into both misfit
// fields. The second argument is not read.
void CALC_ER(model::ProfileLine& PROFILE, int unused = 0);

// Moves the four closing vertices of every layer far out (+-1.0E15), at the
// depths of the layer's ends as they stand, and marks the model's layers as
// extended.
void EXTENDLAYERS(model::ProfileLine& PROFILE);

// The older twin of CALC: magnetics only for "Magnetics Data      ", and a
// profile direction too close to the strike is turned to the perpendicular of
// the folded strike with a warning.
void RECALC(model::ProfileLine& PROFILE, int IBODY);

// Extends the layers and closes the topography only to a finite distance:
// 1000 times the model's horizontal span (10 times the station span when the
// model has no span), sets the layers-extended flag.
void CNTRCI(model::ProfileLine& PROFILE);

// Difference of two directions in degrees, 0..180.
float AZDIF(float A, float B);

// Signed area of the closed polygon X/Z(1..N) from the cross products of its
// consecutive vertices taken about (X0, Z0); positive counter-clockwise.
float BODCRS(float X0, float Z0, const float* X, const float* Z, int N);

}  // namespace calc
