#pragma once
// Which body a value label tells. A label made on a body tells that body
// (the background: the background) wherever it is carried, whatever is
// dragged under it; only the user pointing its arrow into another body
// changes whose value it tells. Deleting its body leaves a label that says
// so. A label read from a file finds its body again from the text it was
// saved with and its arrow point.

#include <optional>
#include <utility>

#include "model/polygon_model.h"
#include "model/profile_line.h"

namespace model {

// LabelSet::ITOLD: a body from 1, or one of these. A label whose body is
// not known (as code that builds labels leaves them) tells what its arrow
// point holds.
inline constexpr int kToldByArrow = 0, kToldBackground = -1, kToldOutside = -2, kToldGone = -3;

// What label I tells, counted as ICRBOD counts (a body, 0 the background,
// -1 outside the model), or kRegionGone when its body was deleted.
inline constexpr int kRegionGone = -3;
int toldRegion(const LabelSet& labels, int i, const PolygonModel& model);

// Label I tells from now on what MODEL holds at (X, Z): it was made there or
// the user pointed its arrow there.
void tellRegionAt(LabelSet& labels, int i, float x, float z, const PolygonModel& model);

// Body BODY was deleted: its labels say so; those of later bodies follow
// their bodies to their new numbers. BODY 0 stands for every body.
void forgetBody(LabelSet& labels, int body);

// After a file is read: each value label tells the region, of those its
// arrow point or box stands in, then of every body and the background, whose
// property reads as the text it was saved with; failing that, the region
// at its arrow point.
void findToldRegions(ProfileLine& profile);

// The part of the section in view, in its distance and elevation units.
struct SectionWindow {
    float x1 = 0, x2 = 0, z1 = 0, z2 = 0;
};
// A point of the region label I tells, within WINDOW: (X, Z) when it lies
// there, else the one nearest to it; none for a label of no region.
std::optional<std::pair<float, float>> pointInToldRegion(const LabelSet& labels, int i,
                                                         const PolygonModel& model, float x,
                                                         float z, const SectionWindow& window);

}  // namespace model
