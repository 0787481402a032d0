#include "shell/body_editor.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/areas_and_nesting.h"
#include "model/body_finish.h"
#include "model/body_nesting.h"
#include "model/crossing_tests.h"
#include "model/model_check.h"
#include "model/vertex_edit.h"
#include "model/vertex_locks.h"
#include "shell/editor_memory.h"
#include "shell/grid_editing.h"
#include "shell/resources/resource_ids.h"
#include "toolkit/dialogs/field_values.h"
#include "toolkit/dialogs/grid_public.h"
#include "util/dialog_wrappers.h"
#include "util/message_boxes.h"

namespace shell {

namespace {

constexpr int kRows = 1000;
constexpr int kX = 2, kXFree = 3, kZ = 4, kZFree = 5;
constexpr int kClosingVertices = 4;
constexpr int kEnabled = 1, kReadOnly = 2;

// The vertices typed into the grid, rows 1..n.
struct Outline {
    std::vector<float> x, z;
    std::unique_ptr<bool[]> freeX, freeZ;
    int n = 0;
};

void putOutline(const model::PolygonModel& m, int b) {
    const int first = m.IV1(b), n = model::drawnVertexCount(m, b);
    std::vector<float> x, z;
    std::vector<int> fx, fz;
    for (int v = first; v < first + n; ++v) {
        x.push_back(m.XVRT(v));
        z.push_back(m.ZVRT(v));
        fx.push_back(m.LXFIX(v) ? 1 : 0);
        fz.push_back(m.LZFIX(v) ? 1 : 0);
    }
    util::VRGRIDPUTREAL(IDC_BODYGRID, kX, x, n);
    util::VRGRIDPUTREAL(IDC_BODYGRID, kZ, z, n);
    tk::GrdPutCheckBox(IDC_BODYGRID, kXFree, fx, n);
    tk::GrdPutCheckBox(IDC_BODYGRID, kZFree, fz, n);
}

std::vector<int> propertyFields(bool gravity) {
    if (gravity) return {IDC_PROPERTY, IDC_EXTENTIN, IDC_EXTENTOUT};
    return {IDC_PROPERTY, IDC_EXTENTIN,    IDC_EXTENTOUT,
            IDC_KRATIO,   IDC_INCLINATION, IDC_DECLINATION};
}

// The fields of the values the Model Parameters grid also edits: they take
// what a cell shows, as the grid does, and refuse a number beyond it as
// every number field refuses one beyond its range.
std::vector<int> numberFields(bool gravity) {
    if (gravity) return {IDC_PROPERTY, IDC_EXTENTIN, IDC_EXTENTOUT};
    return {IDC_PROPERTY, IDC_EXTENTIN, IDC_EXTENTOUT, IDC_KRATIO};
}

void open(int dialog, const model::PolygonModel& m, int b, bool gravity, bool layer) {
    loadDialog(dialog);
    takeValueRange({IDC_INCLINATION, IDC_DECLINATION}, model::kRemanenceAngleRange);
    takeValueRange(numberFields(gravity), model::kNumberRange);
    tk::DlgPutInteger(IDC_BODYNUMBER, b);
    tk::DlgPutString(IDC_BODYKIND, layer ? "Layer" : "Body");
    std::vector<int> numbers(kRows);
    for (int i = 0; i < kRows; ++i)
        numbers[static_cast<std::size_t>(i)] = i + 1;
    tk::GrdRows(IDC_BODYGRID, kRows);
    tk::GrdPutInteger(IDC_BODYGRID, 1, numbers, kRows);
    if (b > m.NBOD) return;
    putValue(IDC_PROPERTY, m.DENS(b), model::kNumberRange);
    util::DLGPUTCHECKBOXL(IDC_PROPERTYFREE, m.LVFIX(b));
    if (!gravity) {
        putValue(IDC_KRATIO, m.REMS(b), model::kNumberRange);
        util::putFieldReal(IDC_INCLINATION, m.DIPS(b));
        util::putFieldReal(IDC_DECLINATION, m.DECS(b));
    }
    putValue(IDC_EXTENTIN, m.XTENT2(b), model::kNumberRange);
    putValue(IDC_EXTENTOUT, m.XTENT1(b), model::kNumberRange);
    if (m.vertexCount() > 0) putOutline(m, b);
}

// Delete Cell and Delete Row stay usable while the column (the X column for
// Delete Row) still holds the least vertices a body (4th row) or a layer
// (2nd row) must keep after a deletion. Weighed again after every move,
// typing and command: a vertex typed into the grid can be deleted as one
// shown at opening, and the last one the body must keep cannot.
void guardDeletions(const EditorGrid& g, bool layer) {
    const int keep = layer ? 2 : 4;
    auto state = [&](int column) {
        return tk::InfoGridCell(IDC_BODYGRID, column, keep, 1) > 0 ? kEnabled : kReadOnly;
    };
    tk::DlgFieldState(IDC_DELETECELL, state(g.column()));
    tk::DlgFieldState(IDC_DELETEROW, state(kX));
}

Outline readOutline(const EditorGrid& g) {
    Outline o;
    // A free mark below the last vertex makes a row without a place, which
    // OK refuses rather than drops.
    o.n = std::max({g.lastFilledRow(kX), g.lastFilledRow(kXFree), g.lastFilledRow(kZ),
                    g.lastFilledRow(kZFree)});
    const auto n = static_cast<std::size_t>(o.n);
    o.x.resize(n);
    o.z.resize(n);
    util::VRGRIDGETREAL(IDC_BODYGRID, kX, o.x, o.n);
    util::VRGRIDGETREAL(IDC_BODYGRID, kZ, o.z, o.n);
    std::vector<int> fx(n, 0), fz(n, 0);
    int count = o.n;
    tk::GridColumnGetCheckBox(IDC_BODYGRID, kXFree, fx, count);
    count = o.n;
    tk::GridColumnGetCheckBox(IDC_BODYGRID, kZFree, fz, count);
    o.freeX.reset(new bool[n + 1]());
    o.freeZ.reset(new bool[n + 1]());
    for (std::size_t i = 0; i < n; ++i) {
        o.freeX[i] = fx[i] > 0;
        o.freeZ[i] = fz[i] > 0;
    }
    return o;
}

// Which old row of the body each new row holds as its vertex (from index 1;
// 0 for none). Where Insert Row left two copies of a vertex, the lower one,
// which moved down, is the vertex; the row inserted above it is new.
std::vector<int> oldRows(const RowOrigins& rows, int n, int oldUser) {
    std::vector<int> newOfOld(static_cast<std::size_t>(std::max(oldUser, 0)) + 1, 0);
    for (int k = 1; k <= n; ++k)
        if (const int o = rows(k); o >= 1 && o <= oldUser) newOfOld[static_cast<std::size_t>(o)] = k;
    std::vector<int> oldOfNew(static_cast<std::size_t>(n) + 1, 0);
    for (int o = 1; o <= oldUser; ++o)
        if (const int k = newOfOld[static_cast<std::size_t>(o)]; k > 0)
            oldOfNew[static_cast<std::size_t>(k)] = o;
    return oldOfNew;
}

// Gives body b the outline's vertices in place of its own. Every leader link
// follows its vertices: those of the later bodies with their ranges, those
// of the body's own vertices with the rows Insert Row and Delete Row moved.
// The followers of a vertex whose row went are handed on as any deletion
// hands them. `was` receives the number each vertex had before (0 for a row
// added).
bool replaceVertices(model::PolygonModel& m, int b, const Outline& o, const RowOrigins& rows,
                     std::vector<int>& was) {
    const int first = m.IV1(b), oldEnd = m.IV2(b), oldTotal = m.vertexCount();
    const int oldUser = model::drawnVertexCount(m, b);
    const bool layer = m.LAYER(b);
    const int newEnd = first + o.n - 1 + (layer ? kClosingVertices : 0);
    const int delta = newEnd - oldEnd;
    const model::VertexLinks links = model::vertexLinksOf(m);
    const std::vector<int> oldRow = oldRows(rows, o.n, oldUser);
    m.IV2(b) = newEnd;
    for (int k = b + 1; k <= m.NBOD; ++k) {
        m.IV1(k) += delta;
        m.IV2(k) += delta;
    }
    if (!model::REALLOCPG(m, b, oldEnd, oldTotal)) return false;
    for (int k = 0; k < o.n; ++k) {
        const int v = first + k;
        const auto i = static_cast<std::size_t>(k);
        m.XVRT(v) = o.x[i];
        m.ZVRT(v) = o.z[i];
        m.LXFIX(v) = o.freeX[i];
        m.LZFIX(v) = o.freeZ[i];
    }
    // The later vertices moved with the body's length, its own with their rows.
    auto numberBefore = [&](int w) {
        if (w < first) return w;
        const int k = w - first + 1;
        if (k > o.n) return w - delta;
        const int row = oldRow[static_cast<std::size_t>(k)];
        return row > 0 ? first + row - 1 : 0;
    };
    was.clear();
    for (int w = 1; w <= m.vertexCount(); ++w)
        was.push_back(numberBefore(w));
    model::relinkVertices(m, links, was);
    // A row checked free on a vertex that follows another frees the corner
    // it stands on, on its leader, as the pop-ups free it.
    for (int v = first; v < first + o.n; ++v) {
        if (m.LXFIX(v)) model::markCorner(m, m.LXFIX, v, true);
        if (m.LZFIX(v)) model::markCorner(m, m.LZFIX, v, true);
    }
    if (layer) model::closeLayer(m, b);
    return true;
}

bool addBody(model::PolygonModel& m, const Outline& o, bool layer) {
    const auto n = static_cast<std::size_t>(o.n);
    std::vector<int> leaders;
    for (int i = 1; i <= o.n; ++i)
        leaders.push_back(m.vertexCount() + i);
    return model::BODYFINISH(m, o.x, o.z, o.n, {o.freeX.get(), n}, {o.freeZ.get(), n}, 0.0f,
                             leaders, layer);
}

// Whether body B of AFTER has the vertices it had in BEFORE, in place.
bool sameOutline(const model::PolygonModel& before, const model::PolygonModel& after, int b) {
    if (before.IV1(b) != after.IV1(b) || before.IV2(b) != after.IV2(b)) return false;
    for (int v = after.IV1(b); v <= after.IV2(b); ++v)
        if (before.XVRT(v) != after.XVRT(v) || before.ZVRT(v) != after.ZVRT(v)) return false;
    return true;
}

void storeProperties(model::PolygonModel& m, int b, bool gravity) {
    util::readFieldNumber(IDC_PROPERTY, m.DENS(b));
    bool free = false;
    util::DLGGETCHECKBOXL(IDC_PROPERTYFREE, free);
    m.LVFIX(b) = free;
    if (!gravity) {
        util::readFieldNumber(IDC_KRATIO, m.REMS(b));
        util::readFieldNumber(IDC_INCLINATION, m.DIPS(b));
        util::readFieldNumber(IDC_DECLINATION, m.DECS(b));
    }
    util::readFieldNumber(IDC_EXTENTIN, m.XTENT2(b));
    util::readFieldNumber(IDC_EXTENTOUT, m.XTENT1(b));
}

// Why the outline typed is refused, the rule it breaks named: crossing or
// taking in another body is an overlap; the ground and the body's own
// edges are told as the model check tells them.
std::string refusalOf(int v, const model::PolygonModel& m) {
    const model::CrossingReport& r = model::crossingReport();
    int at = 0, body = 0;
    model::FINDIB(v, at, body, m);
    if (r.reason == 3 || (r.reason == 2 && r.body != body))
        return "Edges in new body overlap other bodies";
    return "The body cannot be kept: " + model::findingInWords(v, m) + ".";
}

enum class Outcome { Stay, Stored };

// shown: the property fields that showed a number when the editor opened.
Outcome ok(EditorGrid& g, const RowOrigins& rows, model::PolygonModel& m, int body, bool gravity,
           bool layer, const std::vector<int>& shown) {
    rememberPosition(editorMemory().bodyEditor);
    // A number the editor showed and the user took away is refused, not
    // kept unseen: what OK stores is what the fields show. A new body's
    // empty fields give the values every new body starts with.
    if (!util::fieldsHoldNumbers(propertyFields(gravity), shown) ||
        !valuesWithinRange(numberFields(gravity), model::kNumberRange))
        return Outcome::Stay;
    const Outline o = readOutline(g);
    if (layer && o.n < 1) {
        util::WINMSG("Layers need at least one vertex");
        return Outcome::Stay;
    }
    if (!layer && o.n < 3) {
        util::WINMSG("Bodies need at least three vertices");
        return Outcome::Stay;
    }
    if (!g.cellsFilled({kX, kZ}, o.n)) return Outcome::Stay;
    const model::PolygonModel before = m;
    const bool added = body > m.NBOD;
    std::vector<int> was;
    if (!(added ? addBody(m, o, layer) : replaceVertices(m, body, o, rows, was))) {
        m = before;
        util::WINMSG("CANNOT ALLOCATE MODEL DATA");
        return Outcome::Stay;
    }
    const int b = added ? m.NBOD : body;
    // The vertices locked to a corner typed anew go with it, as in a drag.
    const std::vector<int> carried =
        added ? std::vector<int>{} : model::carryFollowers(m, before, was);
    model::findAreasAndNesting(m);
    // An outline OK'd as it was shown is no edit: a body that failed the
    // check before keeps its place, and its properties can still be set.
    const bool outlineKept = !added && sameOutline(before, m, b);
    if (const int v = outlineKept ? 0 : model::firstFailureOn(b, m)) {
        // Another body's vertex failing on this one shows the first row.
        const int row = v >= m.IV1(b) && v <= m.IV2(b) ? std::min(v - m.IV1(b) + 1, o.n) : 1;
        const std::string refusal = refusalOf(v, m);
        m = before;
        g.moveTo(kX, row);
        util::WINMSG(refusal);
        return Outcome::Stay;
    }
    if (std::any_of(carried.begin(), carried.end(),
                    [&m](int v) { return model::LXCHK(v, 0, m); })) {
        m = before;
        util::WINMSG("Vertices locked to this body would make edges of other bodies overlap");
        return Outcome::Stay;
    }
    storeProperties(m, b, gravity);
    return Outcome::Stored;
}

EditorGrid bodyGrid() {
    EditorGrid g;
    g.field = IDC_BODYGRID;
    g.capacity = kRows;
    g.kinds = {CellKind::Number, CellKind::Real, CellKind::Check, CellKind::Real, CellKind::Check};
    return g;
}

void columnMath(int dialog, const EditorGrid& g, bool multiply) {
    // Where the command acts is taken before the question takes the focus.
    const int column = g.column(), row = g.row(), last = g.lastRow(g.capacity);
    if (!columnMathPlace(g, column, row, g.capacity)) return;
    float number = 0.0f;
    if (!askColumnNumber(dialog, multiply, editorMemory().bodyMath, number)) return;
    const int m = g.lastFilledRow(column);
    changeColumn(g, column, row, std::min(last, m), m, number, multiply);
}

}  // namespace

void BODYEDIT(model::PolygonModel& model, int body, bool gravity, bool layer, int& status) {
    status = -1;
    if (body >= 1 && body <= model.NBOD &&
        !fitsEditorGrid(model::drawnVertexCount(model, body), kRows, layer ? "layer" : "body",
                        "vertices", "body editor"))
        return;
    const int dialog = gravity ? IDD_BODYGRAV : IDD_BODYMAG;
    const model::PolygonModel backup = model;
    EditorGrid g = bodyGrid();
    // The vertex each row came from: the locks follow it.
    RowOrigins rows(kRows,
                    body >= 1 && body <= model.NBOD ? model::drawnVertexCount(model, body) : 0);
    open(dialog, model, body, gravity, layer);
    const std::vector<int> shown = util::fieldsShowingText(propertyFields(gravity));
    showSemiModeless(editorMemory().bodyEditor);
    g.startAtGridCell(model.vertexCount());
    guardDeletions(g, layer);
    for (;;) {
        const int button = g.nextButton(dialog, [&] { guardDeletions(g, layer); });
        switch (button) {
            case kCancelButton:
                rememberPosition(editorMemory().bodyEditor);
                model = backup;
                status = -1;
                closeDialog(dialog);
                return;
            case kOkButton:
                if (ok(g, rows, model, body, gravity, layer, shown) == Outcome::Stored) {
                    status = 0;
                    closeDialog(dialog);
                    return;
                }
                break;
            case IDC_ADDTO:
            case IDC_MULTIPLYBY:
                columnMath(dialog, g, button == IDC_MULTIPLYBY);
                break;
            case IDC_INSERTCELL:
                insertCell(g);
                guardDeletions(g, layer);
                break;
            case IDC_DELETECELL:
                deleteCell(g);
                guardDeletions(g, layer);
                break;
            case IDC_INSERTROW:
            case IDC_DELETEROW:
                rowCommand(g, rows, button == IDC_INSERTROW, kX, kZFree);
                guardDeletions(g, layer);
                break;
            default:
                break;
        }
    }
}

}  // namespace shell
