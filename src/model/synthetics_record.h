#pragma once
// What a profile's synthetics and their misfit were calculated from. The
// calculation keeps, beside what it wrote (the synthetics, the regional at
// each station, the misfit), a record of everything it read: the data type,
// the stations and where their sensors stand under the sensor mode, the
// data and mask that level and judge it, units, field and regional, the
// geometry tying the model to the line, the background, every body's
// property, extents, vertex range and layer flag, the vertices (which
// orient each body and tell which body lies in which) with the layers'
// extensions, the surface and the calculation's own switch for hidden
// bodies. A sensor's elevation is recorded as the calculation derives it,
// not as held; a body's orientation and parent follow from the vertices.
// The synthetics are current while the profile as it stands gives the same
// record: no command has to say that it changed them, and none can say so
// wrongly.

#include <cstdint>
#include <vector>

namespace model {

struct ProfileLine;
struct PolygonModel;

class SyntheticsRecord {
  public:
    // No record: the profile holds no synthetics calculated for it.
    bool empty() const { return bytes_.empty(); }
    // Two records are equal when taken of the same inputs and results.
    bool operator==(const SyntheticsRecord&) const = default;

  private:
    friend void recordSynthetics(ProfileLine&, const PolygonModel&);
    friend void forgetSynthetics(ProfileLine&);
    friend bool syntheticsCurrent(const ProfileLine&);
    // Everything fed, word by word as it stands in memory: a copy, exact to
    // the bit, rather than a digest that two states could share.
    std::vector<std::uint8_t> bytes_;
};

// The synthetics and misfit the profile holds were calculated from the
// profile as it stands, with `model` as its model (its own unless given).
void recordSynthetics(ProfileLine& profile, const PolygonModel& model);
void recordSynthetics(ProfileLine& profile);

// Synthetics kept with the profile (a file's) whose keeper says they were
// calculated for it as it stands: recorded so only when the profile is one
// the calculation reads as it stands, every layer's closing vertices where
// the calculation lays them from the layer's ends, every station's
// elevation where the sensor mode puts its sensor and every body's parent
// the one its vertices give. A layer saved with an extension that had not
// followed its ends, sensors held elsewhere than the mode puts them, or a
// parent the vertices do not give, leave none current.
void recordStoredSynthetics(ProfileLine& profile);

// The data components the calculation computes synthetics for: the first
// only, for a profile of two components as well. What a second column of
// the synthetics holds was never calculated from the model: it is neither
// drawn nor taken for data.
inline constexpr int kSyntheticComponents = 1;

// The profile holds no synthetics calculated for it.
void forgetSynthetics(ProfileLine& profile);

// Whether the synthetics and misfit the profile holds were calculated from
// it as it stands.
bool syntheticsCurrent(const ProfileLine& profile);

// Whether a file can keep the synthetics as current: they are, and a
// reader taking them up with the profile would take them so. A profile
// whose sensors stand elsewhere than its elevations (a sensor mode chosen
// in Data Parameters over measured ones), or whose layers or nesting lag
// its vertices, has current synthetics the file cannot vouch for: they are
// saved as not calculated, so the file says what reading it gives.
bool syntheticsStorable(const ProfileLine& profile);

}  // namespace model
