#pragma once
// Vertex locks and body moves. A follower vertex sits on its leader and moves
// whenever the leader moves; locks are one level deep. Every move ends by
// testing legality into the session's model-illegal flag; the moves never
// refuse or undo anything themselves.

#include <span>
#include <vector>

#include "model/polygon_model.h"

namespace model {

struct ProfileLine;

// Some vertex other than iv follows iv.
bool LOCKSPRESENT(const PolygonModel& model, int iv);
bool LISLEADER(const ProfileLine& profile, int iv);
// Some vertex of another body follows a vertex of body ib.
bool LOCKSFROMOUTSIDE(const PolygonModel& model, int ib);
// Some vertex of body ib follows a vertex outside its run.
bool LOCKSTOOUTSIDE(const PolygonModel& model, int ib);

// Locks `follower` to `leader` without making a chain or a ring (locks are
// one level deep): a leader that follows another vertex passes the lock on
// to the vertex at the top of its lock, a vertex on the way that follows
// the follower itself is freed to lead it, and the follower's own followers
// go along to the new leader. Every vertex that comes to follow hands its
// free marks to the leader, so the group is fitted as one corner, as freed.
// A vertex locked to itself stays as it is.
// Every command that locks vertices locks them through this.
void lockWithoutChain(PolygonModel& model, int follower, int leader);

// Marks the corner that vertex v stands on free (or fixed) in one direction,
// `marks` being the model's LXFIX or LZFIX. A vertex that follows another is
// moved by its leader and never fitted itself: the mark goes to the vertex
// that leads it, where every lock hands the marks of its followers, and the
// follower keeps none. Every command that frees or fixes vertices marks
// them through this.
void markCorner(PolygonModel& model, LogicalArray& marks, int v, bool free);

// The followers of the vertices an editor placed (the body editor, a snap)
// go with them as a drag takes them, each keeping its offset from its
// leader. `before` is the model as the editor found it, and was[v - 1] the
// number vertex v had there (0 for a vertex the editor added); the
// overload without it is for an edit that renumbered nothing. A follower
// the editor placed itself keeps the place it was given. Every layer's
// closing vertices are then laid from its ends. Answers the followers
// moved, for the caller to judge.
std::vector<int> carryFollowers(PolygonModel& model, const PolygonModel& before,
                                std::span<const int> was);
std::vector<int> carryFollowers(PolygonModel& model, const PolygonModel& before);

// The moves below lay every layer's closing vertices anew from the ends of
// its top line before they judge the model.
// Moves vertex iv and its followers.
void MOVELOCKS(PolygonModel& model, int iv, float dx, float dz);
// The same move, left to the caller to judge (a drag judges each step once,
// from the press).
void moveWithFollowers(PolygonModel& model, int iv, float dx, float dz);
// Moves only the followers of iv.
void MOVELOCKSONLY(PolygonModel& model, int iv, float dx, float dz);
// Moves body ib and the followers of its vertices in other bodies.
void MOVEBODY(PolygonModel& model, int ib, float dx, float dz);
// Turns body ib about its pivot so that vertex iv turns towards the point it
// was dragged to (iv moved by dx, dz).
void ROTATEBODY(PolygonModel& model, int ib, int iv, float dx, float dz);

}  // namespace model
