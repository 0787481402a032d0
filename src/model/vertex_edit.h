#pragma once
// Inserting and deleting single vertices of the shared vertex list, keeping
// the body ranges and every leader link pointing at the same vertex; a
// layer's closing vertices, which follow the ends of its top line.

#include <span>
#include <string_view>
#include <vector>

#include "model/polygon_model.h"

namespace model {

// Inserts (x, z) into `body` as the new vertex after + 1 (after is a global
// vertex index within the body, or IV1(body) - 1 to put it first; after =
// IV2(body) puts it on the closing edge). The new vertex is free and fixed.
// A layer's closing vertices are then laid anew from its top line's ends;
// `after` one of them is refused (false), the model unchanged. When storage cannot be had the model is left unchanged and false is
// returned.
bool ADDVERT(PolygonModel& model, float x, float z, int body, int after);

// The `after` for ADDVERT of a vertex put on the edge of `body` that starts
// at vertex `edgeFirst`: that vertex, except on a layer's left extension
// (the edge from its last closing vertex back to its first vertex), where
// the new vertex becomes the layer's first.
int insertionAfter(const PolygonModel& model, int body, int edgeFirst);

// How far out to the sides and down a layer's closing vertices lie. One
// reach for every way a layer is closed (digitising, the body editor, a
// rotation, the readers, the calculation): closings laid at two reaches
// cross each other, and a layer added below or above another would be
// refused.
inline constexpr float kLayerReach = 1.0E15f;

// The four closing vertices of a layer whose top line starts at depth
// zFirst and ends at depth zLast: out to the right at zLast, down, back to
// the left and up to zFirst.
struct LayerClosing {
    float x[4], z[4];
};
LayerClosing layerClosing(float zFirst, float zLast, float reach = kLayerReach);

// Lays layer `body`'s four closing vertices from the ends of its top line
// as they stand. A layer without a vertex of its own before them is left
// alone.
void extendLayer(PolygonModel& model, int body, float reach = kLayerReach);

// extendLayer for every layer of the model.
void extendAllLayers(PolygonModel& model);

// A layer's closing vertices laid, each its own leader and fixed: as a new
// or retyped layer gets them.
void closeLayer(PolygonModel& model, int body);

// Whether layer `body`'s closing vertices stand where extendLayer lays them
// (true for a body that is not a layer or cannot be extended).
bool layerExtended(const PolygonModel& model, int body);

// Removes `vertex` of `body`; followers of it become their own leaders. A body
// is never left with fewer than three vertices, a layer never without one
// vertex of its own or without any of its four closing vertices: such a
// deletion is refused with a message and false. A layer's closing vertices
// are then laid anew from its top line's ends. `vertex` is 0 on
// return.
bool DELETEVERTEX(PolygonModel& model, int body, int& vertex);

// The message that refuses taking `removed` vertices out of `body` (a body
// keeps three, a layer one of its own besides its four closing ones), empty
// when they may go.
std::string_view tooFewVertices(const PolygonModel& model, int body, int removed);

// The deletion itself, without the minimum-size rule (for removing a whole body).
void removeVertex(PolygonModel& model, int body, int vertex);

// Every vertex's leader link and free marks as they stand, by vertex - 1.
struct VertexLinks {
    std::vector<int> leader;
    std::vector<bool> freeX, freeZ;
};
VertexLinks vertexLinksOf(const PolygonModel& model);

// The leader links after an edit that renumbered the vertices: vertex w is
// the one that was was[w - 1] (0 for one the edit added, which leads
// itself), and `before` holds the links and free marks as they stood. Each
// link follows its leader to its new number. The followers of a vertex that
// went stay locked together: the first of them leads the others (a lone
// follower is freed), and takes the free marks of the vertex that went, so
// that the corner they stand on is fitted as it was. Every way a vertex is
// deleted (a pop-up, a box, a row of the body editor, a whole body) hands
// its followers on through this.
void relinkVertices(PolygonModel& model, const VertexLinks& before, std::span<const int> was);

// Where the vertices went in insertions or deletions: numbers held outside
// the model (by a click mode, say) follow their vertices with it.
class Renumbering {
  public:
    // One vertex put in after vertex `after` of `count`.
    static Renumbering insertion(int count, int after);
    // The vertices `deleted` (numbers before any of them went) taken out of `count`.
    static Renumbering deletion(int count, std::span<const int> deleted);

    // The number now of the vertex that was `v`; 0 when it went or was no vertex.
    int now(int v) const;
    int countBefore() const { return static_cast<int>(now_.size()); }
    int countAfter() const { return countAfter_; }

  private:
    std::vector<int> now_;  // by old number - 1
    int countAfter_ = 0;
};

}  // namespace model
