/*
 * Handles the label commands of the profile window's pop-up menus: adding a text label at the
 * pop-up position, editing and deleting one, adding or removing its arrow, clearing all labels and
 * labelling the property under the cursor. Each command receives the window it came from and does
 * nothing outside the profile window. The pop-up state (cursor position, PopupLabel, PopupMenu,
 * PopupProperty) is read as it was set before the command runs, and edit, delete and the arrow
 * commands set PopupLabel back to 0 when they act. Labels are numbered from 1 in the working
 * profile's label set. addLabelCommands binds the handlers into the command table.
 */
#include "shell/label_commands.h"

#include <cmath>
#include <span>
#include <tuple>

#include "base/fixed_string.h"
#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/label_body.h"
#include "model/label_text.h"
#include "shell/model_drag.h"
#include "shell/pointer_state.h"
#include "shell/profile_edit.h"
#include "shell/resources/editing_ids.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/small_dialogs.h"
#include "shell/window_views.h"
#include "util/graph_zoom.h"
#include "util/message_boxes.h"
#include "views/label_drawing.h"
#include "views/label_set.h"

namespace shell {

namespace {

constexpr int kDataGraph = 1;
constexpr int kTextLabel = 0;

// Labels are numbered from 1, so label 1 is element 0 of every per-label array.
std::size_t at(int i) {
    return static_cast<std::size_t>(i - 1);
}

model::LabelSet& labels() {
    return workingProfile().LABELS;
}

bool popupLabelValid() {
    const int i = pointerState().PopupLabel;
    return i >= 1 && i <= labels().NLAB;
}

void labelsChanged() {
    files::sessionState().LVLabels = true;
    refreshProfileWindow();
}

// The graph at the pop-up's position that takes a new label: the data
// graph, else the model section; null for neither.
const util::AxisRecord* labelGraph(int& graph) {
    const PointerState& p = pointerState();
    const files::ViewSettings& v = files::viewSettings();
    const int x = p.PopupCursorX, y = p.PopupCursorY;
    // The data graph is tried first, so where both graphs cover the cursor the label goes to the
    // data graph; a graph counts only while its view switch shows it.
    if (v.LSHOWDATA && util::LINGRAPH(graphX(x, dataAxis()), graphY(y, dataAxis()), dataAxis())) {
        graph = kDataGraph;
        return &dataAxis();
    }
    if (v.LSHOWMODEL &&
        util::LINGRAPH(graphX(x, sectionAxis()), graphY(y, sectionAxis()), sectionAxis())) {
        graph = model::kSectionGraph;
        return &sectionAxis();
    }
    return nullptr;
}

void newLabelCommand(int window) {
    if (window != profileWindow()) return;
    model::LabelSet& s = labels();
    PointerState& p = pointerState();
    // Checked before the text dialog, so a full set never asks for text.
    if (s.NLAB >= model::kLabelLimit) {
        util::WINMSG("Too many labels");
        return;
    }
    int graph = 0;
    const util::AxisRecord* axis = labelGraph(graph);
    // Outside both shown graphs the command ends without a message.
    if (!axis) return;
    // Window coordinates become graph units of the chosen axis.
    const float x = graphX(p.PopupCursorX, *axis), y = graphY(p.PopupCursorY, *axis);
    // The text is asked for first: Cancel adds no label.
    base::FixedString<50> text;
    int status = 0;
    STRINGINDLG("Label Text:", std::span<char>(text.data(), text.size()), status);
    if (status != 0) return;
    // NLAB grows before the fields are filled; the new label is number k, element k-1.
    const int k = ++s.NLAB;
    const std::size_t i = at(k);
    s.IWINDOW[i] = graph;
    s.IPARAM[i] = kTextLabel;
    p.label.LabelAxisCopy = *axis;
    // An arrow point equal to the label point means no arrow; setArrow(false) removes an arrow the
    // same way.
    s.XCLAB[i] = s.XARRO[i] = x;
    s.YCLAB[i] = s.YARRO[i] = y;
    // Default size from the axis steps: with stepY = -5 and stepX = 10 the label is 1 high and 10
    // wide.
    s.HILAB[i] = 0.2f * std::fabs(axis->stepY);
    s.WDLAB[i] = std::fabs(axis->stepX);
    // The lowest-numbered earlier label of the graph with a size decides it.
    for (int j = k - 1; j >= 1; --j) {
        const std::size_t e = at(j);
        // A label counts as sized when its height is nonzero or its width positive. With sized
        // labels 2 and 4 in the graph, 4 is copied first and 2 then overwrites it.
        if (s.IWINDOW[e] != graph || (s.HILAB[e] == 0.0f && !(s.WDLAB[e] > 0.0f))) continue;
        s.WDLAB[i] = s.WDLAB[e];
        s.HILAB[i] = s.HILAB[e];
    }
    s.CMODL[i] = text;
    labelsChanged();
}

void editLabelCommand(int window) {
    PointerState& p = pointerState();
    if (window != profileWindow()) return;
    if (popupLabelValid()) editLabelText(p.PopupLabel);
    // Cleared whether or not a label was edited, so the next command sees no label.
    p.PopupLabel = 0;
}

void deleteLabelCommand(int window) {
    PointerState& p = pointerState();
    if (window != profileWindow() || !popupLabelValid()) return;
    views::DELETELABEL(labels(), p.PopupLabel);
    p.PopupLabel = 0;
    refreshProfileWindow();
}

// The section as it stands in view.
model::SectionWindow sectionWindow() {
    // Example: startX 0, divCountX 5 and stepX 2 give x from 0 to 10; a negative step gives a
    // range running downward.
    const util::AxisRecord& a = sectionAxis();
    return {a.startX, a.startX + static_cast<float>(a.divCountX) * a.stepX, a.startY,
            a.startY + static_cast<float>(a.divCountY) * a.stepY};
}

// An arrow goes to the box's lower left; a value label's goes into the body
// it tells, the nearest place of it to there. Neither changes what the
// label tells.
void addArrow(int label) {
    model::LabelSet& s = labels();
    const std::size_t i = at(label);
    // Example: a label at (10, 5), 4 wide and 1 high, puts the arrow at (7, 4.5).
    float x = s.XCLAB[i] - 0.75f * s.WDLAB[i], y = s.YCLAB[i] - 0.5f * s.HILAB[i];
    if (model::isValueLabel(s, label)) {
        if (const auto into =
                model::pointInToldRegion(s, label, workingModel(), x, y, sectionWindow()))
            std::tie(x, y) = *into;
    }
    s.XARRO[i] = x;
    s.YARRO[i] = y;
}

void setArrow(bool add) {
    PointerState& p = pointerState();
    model::LabelSet& s = labels();
    if (popupLabelValid()) {
        const std::size_t i = at(p.PopupLabel);
        if (add) {
            addArrow(p.PopupLabel);
        } else {
            s.XARRO[i] = s.XCLAB[i];
            s.YARRO[i] = s.YCLAB[i];
        }
        refreshProfileWindow();
    }
    p.PopupLabel = 0;
}

// 40140 is Add Arrow in the label pop-up and Cancel in every other one.
void addArrowCommand(int window) {
    if (window != profileWindow() || pointerState().PopupMenu != IDM_LABEL) return;
    setArrow(true);
}

void deleteArrowCommand(int window) {
    if (window == profileWindow()) setArrow(false);
}

void deleteAllLabelsCommand(int window) {
    if (window != profileWindow()) return;
    int status = 0;
    PROCEEDDLG("Delete all labels - are you sure?", status);
    if (status != 0) return;
    // Only the count is reset; the arrays keep their old contents until new labels overwrite them.
    labels().NLAB = 0;
    refreshProfileWindow();
}

void propertyLabelCommand(int window) {
    PointerState& p = pointerState();
    if (window != profileWindow()) return;
    // The section axis is copied whichever graph the pop-up was on, as the property label is made
    // in the section graph.
    p.label.LabelAxisCopy = sectionAxis();
    model::LabelSet& s = labels();
    // A PopupProperty of 1.0E10 or more means no layer, body or topography lies under the cursor.
    if (p.PopupProperty < 1.0E10f) {
        const int before = s.NLAB;
        views::MANVLABEL(s, model::kSectionGraph, p.PopupProperty, p.PopupCursorX, p.PopupCursorY,
                         sectionAxis(), model::propertyUnit(workingProfile()));
        // It tells the body (or background) it was made on.
        const std::size_t k = at(s.NLAB);
        // at(NLAB) is used only when MANVLABEL added a label, which the comparison with the
        // earlier count checks.
        if (s.NLAB > before) model::tellRegionAt(s, s.NLAB, s.XARRO[k], s.YARRO[k], workingModel());
    } else
        util::WINMSG("Must be inside layer, body or topography to label property");
    // The flag and the redraw also run after the refusal message.
    labelsChanged();
}

}  // namespace

void addLabelCommands(CommandTable& t) {
    t.set(CMD_NEWLABEL, newLabelCommand);
    t.set(CMD_EDITLABEL, editLabelCommand);
    t.set(CMD_DELETELABEL, deleteLabelCommand);
    t.set(CMD_ADDARROW, addArrowCommand);
    t.set(CMD_DELETEARROW, deleteArrowCommand);
    t.set(CMD_DELETEALLLABELS, deleteAllLabelsCommand);
    // Label Body and Label Background share one handler, which labels whatever property lies under
    // the pop-up.
    t.set(CMD_LABELBODY, propertyLabelCommand);
    t.set(CMD_LABELBACKGROUND, propertyLabelCommand);
}

}  // namespace shell
