#include "views/map_view.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "files/session_state.h"
#include "files/view_settings.h"
#include "model/map_transforms.h"
#include "model/profile_geometry.h"
#include "model/session_state.h"
#include "model/strike_fold.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/graphics/lines.h"
#include "util/axis_scaling.h"
#include "util/graph_curves.h"
#include "util/graph_frame.h"
#include "util/pen_plotter.h"
#include "util/plotter_text.h"
#include "views/grid_lines.h"
#include "views/map_scaling.h"
#include "views/plot_page.h"
#include "views/title_unit.h"
#include "views/upright_titles.h"
#include "views/view_state.h"

namespace views {

namespace {

float lengthX(const util::AxisRecord& a) {
    return static_cast<float>(a.divCountX) * a.divLengthX;
}
float lengthY(const util::AxisRecord& a) {
    return static_cast<float>(a.divCountY) * a.divLengthY;
}

// Between the map's texts and the page's edges: the screen's glyphs may run
// past the width measured for them by a pixel or two.
constexpr float kEdgeGap = 0.1f;

// The frame's own settings: ticks of at most a tenth of an inch, which are
// also the size of its numbers.
void frameTicks(util::AxisRecord& a) {
    a.tickLengthSwitch = true;
    a.tickLength = 0.1f;
}

// Steps of 1000 or more: the frame is labelled in kilometres.
bool inKilometres(const util::AxisRecord& a) {
    return a.stepX >= 1000.0f || a.stepY >= 1000.0f;
}

// The axis as its frame is labelled: steps and starts in thousands for the
// kilometre display.
util::AxisRecord labelledFrame(const util::AxisRecord& axis) {
    util::AxisRecord a = axis;
    frameTicks(a);
    if (inKilometres(axis)) {
        a.stepX *= 0.001f;
        a.stepY *= 0.001f;
        a.startX *= 0.001f;
        a.startY *= 0.001f;
    }
    return a;
}

// An axis title and the height it is drawn at: at most its setting, and
// short enough to stand within LENGTH along its axis on paper.
struct MapAxisTitle {
    std::string text;
    float height = 0.0f;
};

MapAxisTitle axisTitle(int entry, float setting, float length, bool km) {
    MapAxisTitle t{mapTitle(files::viewSettings().AxisLabels(entry).view(), km), 0.0f};
    const float n = static_cast<float>(t.text.size());
    if (n > 0.0f) t.height = std::min(setting, length / (0.5f * n));
    return t;
}

MapAxisTitle northingTitle(const util::AxisRecord& a) {
    return axisTitle(7, files::viewSettings().HIMAPV, lengthY(a), inKilometres(a));
}
MapAxisTitle eastingTitle(const util::AxisRecord& a) {
    return axisTitle(6, files::viewSettings().HIMAPH, lengthX(a), inKilometres(a));
}

// Where the titles' centre lines stand beside the numbers, whose extents
// reach to LEFT and down to BELOW: the title's letters end where the
// numbers do (a title centred closer reaches into numbers drawn at their
// full width), the easting title a little lower as the profile window's;
// then the user's offsets.
float northingTitleX(float left, float h) {
    return titleLeftOf(left, h) + files::viewSettings().OFFMAPV;
}
float eastingTitleY(float below, float h) {
    return below - 0.3f * h - halfDrawn(h) + files::viewSettings().OFFMAPH;
}
// The foot of the database's name over the graph.
float nameFoot(const util::AxisRecord& a) {
    return lengthY(a) + 0.75f * files::viewSettings().HICNAME;
}

// The centre of a text LENGTH long along an axis, asked for at WANTED,
// moved within FROM..TO where it fits there.
float within(float wanted, float length, float from, float to) {
    const float half = 0.5f * length;
    if (to - from < length) return 0.5f * (from + to);
    return std::clamp(wanted, from + half, to - half);
}

// The highest the map's texts may reach on the page: below the strip the
// window's bars cover.
float usableTop() {
    return util::kPageHeight - outputPageShape().coveredTop - kEdgeGap;
}

}  // namespace

MapRoom mapTextRoom(const util::AxisRecord& axis) {
    const files::ViewSettings& v = files::viewSettings();
    const util::AxisRecord frame = labelledFrame(axis);
    MapRoom room;
    float left = util::rightNumbersReach(frame);  // as wide on either side
    if (const MapAxisTitle t = northingTitle(axis); t.height > 0.0f)
        left = uprightHalfAcross(t.height) - northingTitleX(-left, t.height);
    float below = util::belowNumbersReach(frame);
    if (const MapAxisTitle t = eastingTitle(axis); t.height > 0.0f)
        below = halfDrawn(t.height) - eastingTitleY(-below, t.height);
    room.left = std::max(room.left, left + kEdgeGap);
    room.bottom = std::max(room.bottom, below + kEdgeGap);
    const float name = 0.75f * v.HICNAME + 2.0f * halfDrawn(v.HICNAME);
    room.top = std::min(room.top, usableTop() - name);
    return room;
}

std::string mapTitle(std::string_view title, bool kilometres) {
    std::string t(title.substr(0, std::min<std::size_t>(title.size(), 40)));
    const std::size_t end = t.find_last_not_of(' ');
    t.resize(end == std::string::npos ? 0 : end + 1);
    // Said in thousands after the cut, so that a title of the field's full
    // length keeps its unit whole.
    if (kilometres) t = titleInThousands(t);
    return t;
}

void showDatabaseName(const model::ProfileDatabase& db) {
    if (db.DBNAME.str().empty()) return;
    tk::OutputWindowSelect(0);
    tk::WindowTitle("Varendal 2-D Data Inversion [" + db.DBNAME.str() + "]");
}

void REFRESH(model::ProfileDatabase& db, util::AxisRecord& axis) {
    // A redraw of the screen starts from a clean page: no mark stands.
    if (drawingOnScreen()) viewState().MarkedProfile = 0;
    // The title names the database the map stands for, an empty one too.
    showDatabaseName(db);
    if (db.NPROF <= 0) return;
    tk::OutputWindowSelect(0);
    useGraphFont();
    startPage();
    // Laid out for the page, then again with the room its texts take on
    // this output: the screen keeps text readable in a small window, and
    // the bars over the window's top hide what is drawn there. Each pass
    // asks for more room or the same, so a few settle it.
    const PageShape page = outputPageShape();
    MapRoom room;
    for (int pass = 0; pass < 3; ++pass) {
        layoutMap(axis, page.width, page.height, room);
        const MapRoom needed = mapTextRoom(axis);
        if (needed.left <= room.left && needed.bottom <= room.bottom && needed.top >= room.top)
            break;
        room = {std::max(room.left, needed.left), std::max(room.bottom, needed.bottom),
                std::min(room.top, needed.top)};
    }
    PLOT_MAP(db, axis);
    const files::ViewSettings& v = files::viewSettings();
    const files::SessionState& s = files::sessionState();
    useLineWidth(1);
    DRAWGRID(axis, s.LGRIDJMP, s.LGRIDNMP ? 13 : 0);
    useLineWidth(v.LineWidth);
    if (drawingOnScreen())
        showProfileMark(db, axis, model::sessionState().CurrentProfile);
    else
        markOnPaper(db, axis, model::sessionState().CurrentProfile);
}

void PLOT_MAP(model::ProfileDatabase& db, util::AxisRecord& axis) {
    const files::ViewSettings& v = files::viewSettings();
    util::PLOTXY(axis.originX, axis.originY, -3, axis);
    useLineWidth(v.LineWidth);
    util::FINDAS(axis);
    frameTicks(axis);

    // The frame alone is labelled as the kilometre display asks; the
    // record keeps its steps and starts.
    util::AxisRecord frame = labelledFrame(axis);
    util::SETPEN(v.K_GRID);
    useGraphFont();
    // The titles stand beside what this drawing's numbers reach: the frame
    // only widens the extents it is given, and those the record kept from
    // an earlier drawing (a small window's larger text, or the file's) would
    // move the titles out on every later page.
    frame.extentLeft = frame.extentRight = frame.extentLabelY = 0.0f;
    util::GNGRID(frame);
    axis.divCountX = frame.divCountX;
    axis.divCountY = frame.divCountY;
    axis.extentLeft = frame.extentLeft;
    axis.extentRight = frame.extentRight;
    axis.extentLabelY = frame.extentLabelY;
    const float lx = lengthX(axis), ly = lengthY(axis);
    // The page's edges and the strip the window's bars cover, from the
    // graph's origin: each text moves along its line to stand within them.
    const float pageLeft = kEdgeGap - axis.originX, pageRight = util::kPageWidth - kEdgeGap - axis.originX;
    const float pageFoot = kEdgeGap - axis.originY, pageTop = usableTop() - axis.originY;

    const std::string name = db.DBNAME.str();
    const int nameLength = static_cast<int>(name.size());
    const float nameWidth = util::STRINGWIDTH(v.HICNAME, name, 0.0f, nameLength);
    util::SYMBOL(std::max(std::min(0.0f, pageRight - nameWidth), pageLeft), nameFoot(axis),
                 v.HICNAME, name, 0.0f, nameLength);
    if (const MapAxisTitle t = northingTitle(axis); t.height > 0.0f) {
        util::CENTSY(
            northingTitleX(axis.extentLeft, t.height),
            within(ly / 2.0f, uprightLength(t.height, t.text, static_cast<int>(t.text.size())),
                   pageFoot, pageTop),
            t.height, t.text, 90.0f, static_cast<int>(t.text.size()));
    }
    if (const MapAxisTitle t = eastingTitle(axis); t.height > 0.0f) {
        const int n = static_cast<int>(t.text.size());
        const float length = util::centredStringWidth(t.height, t.text, 0.0f, n);
        util::CENTSY(within(lx / 2.0f, length, pageLeft, pageRight),
                     eastingTitleY(axis.extentLabelY, t.height), t.height, t.text, 0.0f, n);
    }
    util::SETPEN(v.K_PNTS);
    axis.noTurningBreaks = true;
    for (int i = 1; i <= db.NPROF; ++i) {
        const model::ProfileLine& p = db.profile(i);
        if (p.NSTA <= 0 || !p.EAST.allocated() || !p.NORT.allocated()) continue;
        util::GNPLOT(std::span<const float>(p.EAST.values()),
                     std::span<const float>(p.NORT.values()), p.NSTA, false, axis);
    }
    // A model baseline leaves its own pen behind: every line takes the
    // profile lines' pen again.
    // On paper the lines take a pen that reads on white; the screen and
    // pictures of it keep theirs.
    const int linePen = util::DrawsOnPaper() ? util::PaperPen(v.K_PLIN) : v.K_PLIN;
    for (int i = 1; i <= db.NPROF; ++i) {
        util::SETPEN(linePen);
        PLOTPLINEONMAP(db.profile(i), axis);
    }
    axis.noTurningBreaks = false;
    util::SETPEN(v.K_GRID);
}

namespace {

// The line and baseline; the baseline in BASELINEPEN.
// The strike is folded towards the line's direction for the drawing only:
// the strike the user set stays as set, and drawing changes no profile.
void profileLineOnMap(const model::ProfileLine& p, util::AxisRecord& axis, int baselinePen) {
    if (p.NSTA <= 0) return;
    const model::LineEnds ends = model::lineEnds(p);
    util::GN_MOVE(ends.eastFirst, ends.northFirst, axis);
    util::GN_DRAW(ends.eastLast, ends.northLast, axis);
    const model::PolygonModel& m = p.MODEL;
    float folded = m.STRIKE;
    model::STRK180(m.STRIKE, m.AZIM, folded);
    const float off = std::fmod(m.AZIM - folded, 360.0f);
    if (std::fabs(off - 90.0f) <= 0.1f) return;  // strike perpendicular: no baseline
    // A strike along the line gives no model coordinates, and the transforms
    // left standing belong to whichever profile set them last.
    if (!model::MAPSET(m)) return;
    util::SETPEN(baselinePen);
    float e = 0.0f, n = 0.0f;
    model::MAPP2G(m.BASELN, 0.0f, e, n);
    BASELINE(e, n, folded + 90.0f - m.GRIDROT, axis);
}

// Exclusive-or with black (pen 0) leaves every pixel as it is, so the mark
// would never show; white inverts, which shows black on the white map and
// still vanishes when drawn again.
int visibleXorPen(int pen) {
    return pen == 0 ? 15 : pen;
}

}  // namespace

void PLOTPLINEONMAP(const model::ProfileLine& p, util::AxisRecord& axis) {
    profileLineOnMap(p, axis, 0);
}

void BASELINE(float e, float n, float azimuth, util::AxisRecord& axis) {
    float sn = std::sin(azimuth / 57.296f), cs = std::cos(azimuth / 57.296f);
    if (!std::isfinite(sn) || !std::isfinite(cs)) {
        sn = 0.0f;
        cs = 1.0f;
    }
    if (std::fabs(sn) <= std::fabs(cs)) {
        const float r = static_cast<float>(axis.divCountY) * axis.stepY;
        const float n1 = axis.startY - 0.05f * r, n2 = axis.startY + 1.05f * r;
        util::GN_MOVE(e + (n1 - n) / cs * sn, n1, axis);
        util::GN_DRAW(e + (n2 - n) / cs * sn, n2, axis);
    } else {
        const float r = static_cast<float>(axis.divCountX) * axis.stepX;
        const float e1 = axis.startX - 0.05f * r, e2 = axis.startX + 1.05f * r;
        util::GN_MOVE(e1, n + (e1 - e) / sn * cs, axis);
        util::GN_DRAW(e2, n + (e2 - e) / sn * cs, axis);
    }
}

void MARKPFLONMAP(const model::ProfileLine& profile, util::AxisRecord& axis, int pen) {
    tk::OutputWindowSelect(0);
    util::PLOTXY(axis.originX, axis.originY, -3, axis);
    util::SETPEN(visibleXorPen(pen));
    util::SAVEXOR();
    util::XORON();
    profileLineOnMap(profile, axis, visibleXorPen(0));
    util::RESTOREXOR();
}

void markOnPaper(model::ProfileDatabase& db, util::AxisRecord& axis, int profile) {
    if (profile < 1 || profile > db.NPROF) return;
    util::PLOTXY(axis.originX, axis.originY, -3, axis);
    util::SETPEN(util::InvertedPen(files::viewSettings().K_PLIN));
    profileLineOnMap(db.profile(profile), axis, util::InvertedPen(0));
}

void showProfileMark(model::ProfileDatabase& db, util::AxisRecord& axis, int profile) {
    int& marked = viewState().MarkedProfile;
    if (marked == profile) return;
    hideProfileMark(db, axis);
    if (profile < 1 || profile > db.NPROF) return;
    MARKPFLONMAP(db.profile(profile), axis, 0);
    marked = profile;
}

void hideProfileMark(model::ProfileDatabase& db, util::AxisRecord& axis) {
    int& marked = viewState().MarkedProfile;
    if (marked >= 1 && marked <= db.NPROF) MARKPFLONMAP(db.profile(marked), axis, 0);
    marked = 0;
}

}  // namespace views
