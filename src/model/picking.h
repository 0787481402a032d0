#pragma once
// Deciding which edge, vertex or body the user points at in the model
// section. Ties are broken for the body under the cursor and against locked
// vertices by weighing squared distances with fixed factors.

#include "model/polygon_model.h"

namespace model {

// Pick tolerances in X and Z and the clamp of all scaled coordinates, set by
// the model view whenever it draws the section.
struct PickSettings {
    float W1 = 0.0f, W2 = 0.0f, W3 = 0.0f;
};
PickSettings& pickSettings();
void SETWNEAR(float w1, float w2, float w3);

// In every search xscale is the length of Z that one unit of X makes on the
// page (Z units per X unit): X differences are multiplied by it, so that the
// nearest on the page is the one found at any vertical exaggeration.

// The body edge nearest to (x, z) within the pick tolerance: its body ib and
// first vertex ie (0, 0 when none) and its weighted squared distance; x and z
// become the foot of the perpendicular on it.
void NEARDG(float& x, float& z, int& ib, int& ie, float xscale, float& dist,
            const PolygonModel& model);
// The same measured to edge midpoints.
void NEARCN(float& x, float& z, int& ib, int& ie, float xscale, float& dist,
            const PolygonModel& model);

// The nearest qualifying vertex other than iv (iv when none); dbest is its
// weighted squared distance, 1.0E30 when none. ib > 0 leaves body ib out,
// ib < 0 searches only body -ib, ib = 0 searches all. A layer's closing
// vertices are never found.
int NEARST(float x, float z, int ib, int iv, float xscale, float& dbest, const PolygonModel& model);
// Only vertices that are their own leader.
int NEARSTOWNLEADER(float x, float z, int ib, int iv, float xscale, float& dbest,
                    const PolygonModel& model);
// Leaves out vertices that others follow; free vertices weigh 0.99.
int NEARSTUNFOLLOWED(float x, float z, int ib, int iv, float xscale, float& dbest,
                     const PolygonModel& model);
// Only followers.
int NEARSTFOLLOWER(float x, float z, int ib, int iv, float xscale, float& dbest,
                   const PolygonModel& model);
// Only body ib (nothing when ib <= 0).
int NEARSTINBODY(float x, float z, int ib, int iv, float xscale, float& dbest,
                 const PolygonModel& model);
// Leaves out vertices stacked on iv.
int NEARSTUNSTACKED(float x, float z, int ib, int iv, float xscale, float& dbest,
                    const PolygonModel& model);

// Where the vertices of several bodies stand together, the one of body
// `body`: a pick at such a place takes the body the command is about. v
// itself when it is of that body, or when no vertex of that body stands on
// it (body < 1 names none).
int stackedVertexOfBody(const PolygonModel& model, int v, int body);

// The vertex that moves the place where v stands: v's leader when v follows
// a leader standing on it, else v itself. Dragged, it takes every body that
// meets there along; v moved alone would tear its lock.
int stackLeader(const PolygonModel& model, int v);

}  // namespace model
