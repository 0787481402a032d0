#include "shell/profile_zoom.h"

#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/profile_hover.h"
#include "shell/shell_state.h"
#include "shell/window_views.h"
#include "shell/zoom_box.h"
#include "util/axis_copy.h"
#include "util/axis_scaling.h"
#include "util/graph_zoom.h"
#include "util/pen_plotter.h"
#include "views/data_graph.h"

namespace shell {

void zoomProfile() {
    model::ProfileLine& w = workingProfile();
    const ZoomBox box = zoomBox(profileWindow());
    if (!zooms(box)) return;
    util::AxisRecord* zoomed = box.graph;
    const bool model = box.model;
    mainLoop().ProfileAxisBackup = w.AXES;
    util::ZOOMBOX(box.ax, box.ay, box.bx, box.by, *zoomed);
    util::FINDAS(*zoomed);
    // Data graphs, then both records of the model section. The data panels
    // share one frame: the box zooms each one's values as it zoomed the
    // panel found under it.
    const int dataGraphs = views::dataPanelCount(w);
    for (int k = 0; k < dataGraphs; ++k) {
        util::AxisRecord& panel = w.AXES[static_cast<std::size_t>(k)];
        if (&panel == zoomed) continue;
        if (!model) util::ZOOMBOX(box.ax, box.ay, box.bx, box.by, panel);
        util::COPYXAXIS(panel, *zoomed);
    }
    for (util::AxisRecord* a : {&w.AXES[2], &w.AXES[4]})
        if (a != zoomed) util::COPYXAXIS(*a, *zoomed);
    util::PLOTXY(zoomed->originX, zoomed->originY, -3, *zoomed);
    refreshProfileWindow();
}

}  // namespace shell
