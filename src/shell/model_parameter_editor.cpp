/*
 * Runs the model parameter dialog, gravity or magnetic, in which each body is one grid row.
 * MODELPAREDIT checks that the body count fits the grid, builds the column kinds, and loads the
 * dialog with the background shown read-only and the body values filled in. It then answers
 * buttons until OK or Cancel. Add To and Multiply By change a column in place; OK writes the grid
 * back into the model once every real cell is filled. realColumns ties each grid column to its
 * body array, so loading, storing and the filled check all work from the same list.
 */
#include "shell/model_parameter_editor.h"

#include <span>
#include <utility>
#include <vector>

#include "shell/editor_memory.h"
#include "shell/grid_editing.h"
#include "shell/resources/resource_ids.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/grid_public.h"
#include "util/dialog_wrappers.h"
#include "util/message_boxes.h"

namespace shell {

namespace {

constexpr int kFreeColumn = 3;
constexpr int kInclinationColumn = 7, kDeclinationColumn = 8;
// The grid's row limit; a model with more bodies is turned away before the dialog opens.
constexpr int kRows = 1000;

// A real column of the grid and the body array it shows.
struct RealColumn {
    int column;
    // A pointer to a member, so one list both fills the grid from a model and stores the grid back
    // into it.
    model::RealArray model::PolygonModel::*array;
};

// Gravity shows columns 2, 4 and 5 (density and the two extents); magnetic adds columns 6 to 8.
std::vector<RealColumn> realColumns(bool gravity) {
    std::vector<RealColumn> c = {{2, &model::PolygonModel::DENS},
                                 {4, &model::PolygonModel::XTENT2},
                                 {5, &model::PolygonModel::XTENT1}};
    if (!gravity) {
        c.push_back({6, &model::PolygonModel::REMS});
        c.push_back({kInclinationColumn, &model::PolygonModel::DIPS});
        c.push_back({kDeclinationColumn, &model::PolygonModel::DECS});
    }
    return c;
}

EditorGrid modelGrid(bool gravity, int bodies) {
    EditorGrid g;
    g.field = IDC_BODYGRID;
    g.capacity = bodies;
    // The kinds follow the columns from 1: number, real, check, real, real. Magnetic appends three
    // reals, making eight columns, and only columns 7 and 8 take the angle range.
    g.kinds = {CellKind::Number, CellKind::Real, CellKind::Check, CellKind::Real, CellKind::Real};
    if (!gravity) {
        g.kinds.insert(g.kinds.end(), 3, CellKind::Real);
        g.ranges = {{kInclinationColumn, model::kRemanenceAngleRange},
                    {kDeclinationColumn, model::kRemanenceAngleRange}};
    }
    return g;
}

// The model arrays count from 1, so v[0] holds body 1, matching grid row 1.
std::vector<float> bodyValues(const model::RealArray& a, int n) {
    std::vector<float> v;
    for (int b = 1; b <= n; ++b)
        v.push_back(a(b));
    return v;
}

// The background is shown only: it is edited in its own dialog, and OK
// here reads none of it, so its fields take no typing.
void showBackground(const model::PolygonModel& m, bool gravity) {
    constexpr int kReadOnly = 2;
    takeValueRange({IDC_INCLINATION, IDC_DECLINATION}, model::kRemanenceAngleRange);
    const std::pair<int, float> shown[] = {{IDC_PROPERTY, m.DBKG},
                                           {IDC_BACKGROUNDKRATIO, m.BKRAT},
                                           {IDC_INCLINATION, m.BKINC},
                                           {IDC_DECLINATION, m.BKDEC}};
    // Gravity shows only the first pair (the property field), and magnetic all four.
    for (const auto& [field, value] : std::span(shown, gravity ? 1 : 4)) {
        util::putFieldReal(field, value);
        tk::DlgFieldState(field, kReadOnly);
    }
}

void open(int dialog, const EditorGrid& g, const model::PolygonModel& m, bool gravity) {
    loadDialog(dialog);
    g.takeRanges();
    showBackground(m, gravity);
    const int n = m.NBOD;
    if (n < 1) return;  // the grid keeps its empty rows
    tk::GrdRows(IDC_BODYGRID, n);
    std::vector<int> numbers, free;
    for (int b = 1; b <= n; ++b) {
        numbers.push_back(b);
        // A body whose LVFIX is true gets its box ticked in the free column.
        free.push_back(m.LVFIX(b) ? 1 : 0);
    }
    tk::GrdPutInteger(IDC_BODYGRID, 1, numbers, n);
    tk::GrdPutCheckBox(IDC_BODYGRID, kFreeColumn, free, n);
    for (const RealColumn& c : realColumns(gravity))
        util::VRGRIDPUTREAL(IDC_BODYGRID, c.column, bodyValues(m.*c.array, n), n);
}

std::vector<int> realColumnNumbers(bool gravity) {
    std::vector<int> numbers;
    for (const RealColumn& c : realColumns(gravity))
        numbers.push_back(c.column);
    return numbers;
}

void store(model::PolygonModel& m, bool gravity) {
    const int n = m.NBOD;
    for (const RealColumn& c : realColumns(gravity)) {
        std::vector<float> v(static_cast<std::size_t>(n));
        // Values are taken back by position: grid row r goes to body r, for the first n rows.
        util::VRGRIDGETREAL(IDC_BODYGRID, c.column, v, n);
        for (int b = 1; b <= n; ++b)
            (m.*c.array)(b) = v[static_cast<std::size_t>(b - 1)];
    }
    std::vector<int> free(static_cast<std::size_t>(n), 0);
    int count = n;
    tk::GridColumnGetCheckBox(IDC_BODYGRID, kFreeColumn, free, count);
    for (int b = 1; b <= n; ++b)
        m.LVFIX(b) = free[static_cast<std::size_t>(b - 1)] > 0;
}

void columnMath(int dialog, const EditorGrid& g, int bodies, bool multiply) {
    // Where the command acts is taken before the question takes the focus.
    const int column = g.column(), row = g.row(), last = g.lastRow(bodies);
    // Either question can be backed out of, and the column is then left as it was.
    if (!columnMathPlace(g, column, row, bodies)) return;
    float number = 0.0f;
    if (!askColumnNumber(dialog, multiply, editorMemory().modelMath, number)) return;
    changeColumn(g, column, row, last, bodies, number, multiply);
}

}  // namespace

void MODELPAREDIT(model::PolygonModel& model, bool gravity, int& status) {
    const int dialog = gravity ? IDD_MODELPARAMSGRAV : IDD_MODELPARAMSMAG;
    const int bodies = model.NBOD;
    // Too many bodies for kRows: status -1, and no dialog opens.
    if (!fitsEditorGrid(bodies, kRows, "model", "bodies", "model parameter editor")) {
        status = -1;
        return;
    }
    EditorGrid g = modelGrid(gravity, bodies);
    open(dialog, g, model, gravity);
    showSemiModeless(editorMemory().modelEditor);
    g.startAtGridCell(bodies);
    for (;;) {
        const int button = g.nextButton(dialog);
        if (button == IDC_ADDTO || button == IDC_MULTIPLYBY) {
            // The body count stays fixed while the dialog is open, so the column math never adds
            // rows.
            columnMath(dialog, g, bodies, button == IDC_MULTIPLYBY);
        } else if (button == kCancelButton) {
            rememberPosition(editorMemory().modelEditor);
            status = -1;
            closeDialog(dialog);
            return;
        } else if (button == kOkButton) {
            rememberPosition(editorMemory().modelEditor);
            // An empty real cell keeps the dialog open, and nothing is stored until every cell is
            // filled.
            if (!g.cellsFilled(realColumnNumbers(gravity), bodies)) continue;
            store(model, gravity);
            status = 0;
            closeDialog(dialog);
            return;
        }
    }
}

}  // namespace shell
