#include "shell/view_properties_check.h"

#include <array>
#include <string_view>

#include "files/view_settings.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/view_commands.h"
#include "shell/window_views.h"
#include "views/axis_pages.h"
#include "views/data_graph.h"
#include "views/view_properties.h"
#include "views/view_properties_fields.h"

namespace shell {

namespace {

constexpr int kDistanceTitle = 5, kElevationTitle = 4, kEastingTitle = 6, kNorthingTitle = 7;
constexpr int kModelSectionAxis = 4;  // the first elevation record

struct ViewDialogState {
    int ViewDialogWindow = 0;  // the window that opened the dialog
    views::AxisPair ViewAxisCopy{};
    // The data axis's title as the graph draws it, for a type titled by its
    // own name and unit: shown, not edited, and no table title is touched.
    files::AxisTitle TypeTitle;
};

ViewDialogState& state() {
    static ViewDialogState s;
    return s;
}

// The title of the data axis by the data type's name (the data graph's
// left title); 0 for a type the graphs do not know.
int dataTitleEntry(std::string_view dtype) {
    return views::dataTitles(dtype, 1, 1).left;
}

views::MapTitles mapTitles() {
    files::ViewSettings& v = files::viewSettings();
    return {v.AxisLabels(kEastingTitle),
            v.AxisLabels(kNorthingTitle),
            v.HIMAPH,
            v.OFFMAPH,
            v.HIMAPV,
            v.OFFMAPV};
}

views::ProfileTitles profileTitles(int dataEntry, const model::ProfileLine& p) {
    files::ViewSettings& v = files::viewSettings();
    files::AxisTitle& typeTitle = state().TypeTitle;
    typeTitle.assign(views::dataAxisTitle(dataEntry, p));
    const bool byType = views::titledByType(dataEntry, p.DTYPE.view());
    return {v.AxisLabels(kDistanceTitle),
            byType ? typeTitle : v.AxisLabels(static_cast<std::size_t>(dataEntry)),
            v.AxisLabels(kElevationTitle),
            v.HIDATH,
            v.OFFDATH,
            v.HIDATV,
            v.OFFDATV,
            v.HIMODV,
            v.OFFMODV};
}

}  // namespace

void viewPropertiesCommand(int window) {
    ViewDialogState& s = state();
    s.ViewDialogWindow = window;
    if (window == 0) {
        views::VIEWPROPSETUP(mainLoop().MapAxis, mapTitles(), "Easting", "Northing");
    } else if (window == profileWindow() && profileWindowOpen()) {
        model::ProfileLine& w = workingProfile();
        // A type the titles' table does not name still has axes to set;
        // its data axis is titled by its own name.
        const int entry = dataTitleEntry(w.DTYPE.view());
        s.ViewAxisCopy = {w.AXES[0], w.AXES[kModelSectionAxis]};
        views::VIEWPROPSETUP3(s.ViewAxisCopy, profileTitles(entry, w), "Distance", "Data",
                              "Elevation");
        if (views::titledByType(entry, w.DTYPE.view())) views::fixPageTitle(IDD_DATAPAGE);
        shellSession().ActiveLockDialog = IDD_PROFILEPROPERTIES;
    }
    refreshProfileWindow();
}

void checkViewProperties(int type, const tk::EventRecord& event) {
    if (!views::viewPropertiesState().ViewDialogOpen || !views::isViewPropertiesEvent(event))
        return;
    ViewDialogState& s = state();
    // The name size changes as its field does, and both windows draw it.
    const SharedLook before = sharedLook();
    int status = 1;
    if (s.ViewDialogWindow == 0) {
        const util::AxisRecord shown = mainLoop().MapAxis;
        views::VIEWPROPCHECK(type, event, mainLoop().MapAxis, mapTitles(), status);
        mapViewTyped(shown);
        if ((type == tk::PushButton && status == 0) || sharedLook() != before)
            refreshAfterSettings(0, before);
        return;
    }
    model::ProfileLine& w = workingProfile();
    const int entry = dataTitleEntry(w.DTYPE.view());
    views::VIEWPROPCHECK3(type, event, s.ViewAxisCopy, profileTitles(entry, w), status);
    if (type != tk::PushButton || status != 0) {
        if (sharedLook() != before) refreshBothWindows();
        return;
    }
    const auto shown = w.AXES;
    w.AXES[0] = s.ViewAxisCopy[0];
    w.AXES[kModelSectionAxis] = s.ViewAxisCopy[1];
    profileViewTyped(shown);
    refreshAfterSettings(profileWindow(), before);
}

void resetViewProperties() {
    state() = ViewDialogState{};
    views::viewPropertiesState().reset();
}

}  // namespace shell
