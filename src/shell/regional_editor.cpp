#include <algorithm>
#include <string>
#include <vector>

#include "base/fortran_format.h"
#include "model/regional_field.h"
#include "shell/editor_memory.h"
#include "shell/grid_editing.h"
#include "shell/profile_editors.h"
#include "shell/resources/resource_ids.h"
#include "toolkit/dialogs/grid_public.h"
#include "util/dialog_wrappers.h"
#include "util/message_boxes.h"

namespace shell {

namespace {

constexpr int kPoints = 5;
constexpr int kStation = 2, kRegional = 3;

EditorGrid regionalGrid() {
    EditorGrid g;
    g.field = IDC_REGIONALGRID;
    g.capacity = kPoints;
    g.kinds = {CellKind::Number, CellKind::Real, CellKind::Real};
    return g;
}

void open(const model::ProfileLine& p) {
    loadDialog(IDD_REGIONAL);
    const std::vector<int> numbers = {1, 2, 3, 4, 5};
    tk::GrdPutInteger(IDC_REGIONALGRID, 1, numbers, kPoints);
    const int n = std::min(p.NREG, kPoints);
    if (n <= 0) return;
    const std::vector<float> x(p.XREG.begin(), p.XREG.begin() + n);
    const std::vector<float> y(p.YREG.begin(), p.YREG.begin() + n);
    util::VRGRIDPUTREAL(IDC_REGIONALGRID, kStation, x, n);
    util::VRGRIDPUTREAL(IDC_REGIONALGRID, kRegional, y, n);
}

void columnMath(const EditorGrid& g, bool multiply) {
    // Where the command acts is taken before the question takes the focus.
    const int column = g.column(), row = g.row(), last = g.lastRow(kPoints);
    if (!columnMathPlace(g, column, row, kPoints)) return;
    float number = 0.0f;
    if (!askColumnNumber(IDD_REGIONAL, multiply, editorMemory().regionalMath, number)) return;
    changeColumn(g, column, row, last, kPoints, number, multiply);
}

// Two control points at one station are refused on the row of the second.
bool refusesRepeatedStation(EditorGrid& g, const std::vector<float>& x, int m) {
    const model::RepeatedStation r = model::repeatedStation(x, m);
    if (!r) return false;
    g.moveTo(kStation, r.second);
    util::WINMSG("Control points " + std::to_string(r.first) + " and " +
                 std::to_string(r.second) + " both stand at station " +
                 base::shortestReal(x[static_cast<std::size_t>(r.second - 1)]) +
                 ": the regional cannot pass through two values there.");
    return true;
}

// Stores the control points of the rows up to the last one used; false,
// with the current cell on it, when one of those rows lacks a value or
// repeats the station of another.
bool store(EditorGrid& g, model::ProfileLine& p) {
    const int m = std::max(g.lastFilledRow(kStation), g.lastFilledRow(kRegional));
    if (!g.cellsFilled({kStation, kRegional}, m)) return false;
    std::vector<float> x(kPoints), y(kPoints);
    util::VRGRIDGETREAL(g.field, kStation, x, m);
    util::VRGRIDGETREAL(g.field, kRegional, y, m);
    if (refusesRepeatedStation(g, x, m)) return false;
    std::copy(x.begin(), x.begin() + m, p.XREG.begin());
    std::copy(y.begin(), y.begin() + m, p.YREG.begin());
    // No row used is no regional: a mode of none the editor showed as empty
    // rows (below 0, as another program may write it) stays as it was.
    if (m > 0 || p.NREG > 0) p.NREG = m;
    return true;
}

}  // namespace

void REGIONALEDIT(model::ProfileLine& profile, int& status) {
    // A regional given at each station has no control points for the rows:
    // OK would replace it by the few they show.
    if (profile.NREG > kPoints) {
        util::WINMSG("The regional of this profile is given at each of its " +
                     std::to_string(profile.NSTA) +
                     " stations; the regional editor holds at most " + std::to_string(kPoints) +
                     " control points.");
        status = -1;
        return;
    }
    EditorGrid g = regionalGrid();
    open(profile);
    showSemiModeless(editorMemory().regional);
    g.startAtGridCell(kPoints);
    for (;;) {
        const int button = g.nextButton(IDD_REGIONAL);
        if (button == IDC_ADDTO || button == IDC_MULTIPLYBY) {
            columnMath(g, button == IDC_MULTIPLYBY);
            continue;
        }
        if (button != kOkButton && button != kCancelButton) continue;
        rememberPosition(editorMemory().regional);
        if (button == kOkButton && !store(g, profile)) continue;
        status = button == kOkButton ? 0 : -1;
        closeDialog(IDD_REGIONAL);
        return;
    }
}

}  // namespace shell
