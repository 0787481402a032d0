#pragma once
// The commands of the vertex, edge, body, background and box pop-ups that
// change the working profile's model (free flags, deletion, insertion,
// hiding, pivots, new bodies and layers, splitting), and New Model and
// New Body / New Layer of the profile window's File menu.

#include <string_view>

#include "model/polygon_model.h"
#include "shell/command_table.h"

namespace shell {

void addModelCommands(CommandTable& table);

// An edit that left the working model illegal is taken back to `before`,
// the bad-model flag set for what is there, and `refusal` said with the
// rule the model broke; false when the model is legal.
bool takeBackIfIllegal(const model::PolygonModel& before, std::string_view refusal);

// The body edge the pointer at (x, z) in model units picks, and the point
// on it under the pointer (the foot of the perpendicular); body 0 when no
// edge is within reach.
struct EdgePoint {
    int body = 0;
    int first = 0;  // the edge's first vertex
    float x = 0.0f, z = 0.0f;
};
EdgePoint edgePointAt(float x, float z);

// Puts a vertex at the edge point into its body; the vertex's number, or 0
// when none stays (the model taken back and that said, should the model
// check find it illegal).
int insertVertex(const EdgePoint& at);
// Takes vertex v, put into its body's edge by insertVertex, out again; the
// body keeps its shape, and what holds vertex numbers follows. False when
// the model check would not have it (nothing taken out then).
bool takeOutVertex(int v);

// The areas and the nesting of the bodies follow vertices that came, went
// or moved: the calculation takes each body's contrast against its parent.
// The synthetics of the working profile no longer belong to its model.
void verticesChanged(model::PolygonModel& model);

// Set Pivot Location (2002).
void setPivotLocation(int window);

}  // namespace shell
