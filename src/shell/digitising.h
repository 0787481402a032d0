#pragma once
// New bodies and layers digitised vertex by vertex with the mouse, a body
// split in two between two of its vertices, and a vertex put into an edge
// by a click in a click mode.

#include "model/polygon_model.h"

namespace shell {

// New Body (40040) and New Layer (40054) from the context menus.
void startDigitising(bool layer);
// A left click at (x, y) window units inside the model section.
void digitiseClick(int x, int y);
// Back Up (1247), Finish (1088) and Cancel (2) of the insertion dialog.
void backUpVertex();
void finishDigitising();
void cancelDigitising();
// The working model with the outline being digitised as its new body or
// layer, as Finish checks it (its findings may name that body); the
// working model as it is while no whole outline is being digitised.
model::PolygonModel modelWithOutline();

// The points of the outline locked to vertices of the model stand on
// those vertices as they stand now: a vertex dragged while the outline is
// digitised takes its locked points along, as it takes its followers.
void keepLockedPointsOnLeaders();

// Split Body (40042) waits for the second vertex; the next release ends it.
void startSplit();
void completeSplit();

// A click in a click mode with an edge, but no vertex, under the cursor:
// a vertex goes into the edge at the point nearest to (x, y).
void insertVertexAtEdge(int x, int y);
// Whether such a click puts that vertex in: only for the click to snap or
// lock to it. A new body's point that does not snap leaves the body whose
// edge it touches as it is.
bool edgeClickPutsVertex();
// A vertex put into another body's edge for a point of the outline goes
// again when that point is not put, is backed up or the outline cancelled,
// unless the user has moved or locked it since: the body is left as it was.
void takeBackUnusedEdgeVertices();

}  // namespace shell
