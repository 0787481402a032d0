#pragma once
// The legality rules of a model: no edge crosses the topography or a body
// edge, and no body lies partly inside and partly outside another body.

#include <span>
#include <string>
#include <vector>

#include "model/polygon_model.h"

namespace model {

// Vertex iv fails a rule; the finding is left in the crossing report. ib names
// a body still open (its closing edge not yet part of the model), or 0.
bool LXCHK(int iv, int ib, const PolygonModel& model);

// Some vertex of the model fails LXCHK; stops at the first failure.
bool LBADMODEL(const PolygonModel& model);

// The first vertex, of the ones the model check tests, whose failure
// involves body ib: a vertex of ib (these first), or of another body whose
// edge crosses one of ib's or which lies partly inside ib (failures among
// the other bodies alone, of a model that was bad before, are not ib's).
// 0 when there is none; for ib = 0 the first failure of all. The finding
// stays in the crossing report.
int firstFailureOn(int ib, const PolygonModel& model);
// The same for several bodies: the first failure that involves any of them,
// their own vertices first. A step that reshaped only these bodies of a
// model that passed the check before fails exactly when the whole check now
// fails, so a drag judges its step with this at the cost of what it moved.
int firstFailureOn(std::span<const int> bodies, const PolygonModel& model);

// A step's judgement from the model's coordinates before it (a step that
// added no vertex, from a model that passed the check, on the same surface):
// firstFailureOn the bodies it reshaped, with the surface asked only of the
// edges it moved. Equal to the whole check's answer after the step, at the
// cost of what the step moved.
int firstFailureOfStep(std::span<const float> xBefore, std::span<const float> zBefore,
                       const PolygonModel& model);

// The bodies, in body order, with a vertex that stands elsewhere in the
// model than at (xBefore, zBefore) (the model's coordinates before a step
// that added no vertex).
std::vector<int> reshapedBodies(std::span<const float> xBefore, std::span<const float> zBefore,
                                const PolygonModel& model);

// The finding the crossing report holds for the failure of vertex v (as
// firstFailureOn leaves it), in words that name the rule: "some of body 2
// stands above the ground", "an edge of body 2 crosses the ground", "two
// edges of body 2 cross each other", "an edge of body 2 crosses an edge of
// body 1", "body 2 lies partly inside body 1".
std::string findingInWords(int v, const PolygonModel& model);

// The model check of body ib as it stands in the model: its first finding
// shown in the check's dialog, as Check Model shows it; false when there is
// none.
bool showFailureOn(int ib, const PolygonModel& model);

// The interactive Check Model command: shows every finding, "Model tests OK"
// when there is none; with iopt each finding also goes to the debug log.
void BODYCHECK(bool iopt, const PolygonModel& model);

}  // namespace model
