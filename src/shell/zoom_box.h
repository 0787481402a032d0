#pragma once
// The box a zoom takes: from the gesture's anchor to the box corner, held to
// the frame of the graph it zooms, so that a box never shows more than that
// graph did and never zooms out. The rubber box drawn while it is pulled is
// this same box: what the user sees is what zooms.

namespace util {
struct AxisRecord;
}

namespace shell {

struct ZoomBox {
    int ax = 0, ay = 0, bx = 0, by = 0;
    util::AxisRecord* graph = nullptr;  // none under the box: nothing zooms
    bool model = false;                 // the graph is the model section
};

// The zoom box in `window` (0: the map, whose one graph it zooms; else the
// profile window, where it zooms the graph holding its centre).
ZoomBox zoomBox(int window);
// A graph is under the box, and the box held to it is large enough to zoom.
bool zooms(const ZoomBox& box);

}  // namespace shell
