/*
 * Builds the zoom box from the session's anchor and box corner, picks the graph it zooms, and
 * holds both corners to that graph's frame.
 */
#include "shell/zoom_box.h"

#include <cstdlib>

#include "shell/pointer_state.h"
#include "shell/profile_hover.h"
#include "shell/shell_state.h"
#include "util/graph_zoom.h"

namespace shell {

ZoomBox zoomBox(int window) {
    const ShellSession& s = shellSession();
    ZoomBox b{s.AnchorX, s.AnchorY, s.BoxCornerX, s.BoxCornerY};
    if (window == 0)
        b.graph = &mainLoop().MapAxis;
    else
        b.graph = graphAt((b.ax + b.bx) / 2, (b.ay + b.by) / 2, b.model);
    // With no graph under the box's centre, the corners stay as they are and zooms() turns the box
    // down.
    if (!b.graph) return b;
    util::holdToFrame(b.ax, b.ay, *b.graph);
    util::holdToFrame(b.bx, b.by, *b.graph);
    return b;
}

bool zooms(const ZoomBox& box) {
    return box.graph && std::abs(box.ax - box.bx) > kMinimumBox &&
           std::abs(box.ay - box.by) > kMinimumBox;
}

}  // namespace shell
