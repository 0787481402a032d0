/*
 * Tests the graph curve routines against the recording plotter of PlotterTest. A fixed axis record
 * maps x 0..40 and y 0..30 onto an 8 by 6 plot-unit frame at page (1, 1), five graph units to a
 * plot unit. Each test draws series, markers, fills, dashes or a cross hair, then compares the
 * recorded strokes or sent codes with positions worked out by hand. relative() moves strokes to
 * frame coordinates. pointByPoint restates the series line rule one point at a time and is the
 * reference for drawing whole runs.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "plotter_test_support.h"
#include "util/axis_scaling.h"
#include "util/graph_clip.h"
#include "util/graph_curves.h"
#include "util/graph_zoom.h"

namespace util::test {
namespace {

// A graph at page (1, 1): x 0..40 over 8 plot units, y 0..30 over 6.
AxisRecord curveRecord() {
    // FINDAS fills the record's derived fields, among them the clip window used by the tests. It
    // runs after the inputs are set and again whenever one changes, as the run test does after
    // startY.
    AxisRecord a{};
    a.originX = 1, a.originY = 1;
    a.divLengthX = 2, a.divLengthY = 2;
    a.stepX = 10, a.stepY = 10;
    a.divCountX = 4, a.divCountY = 3;
    a.firstDecadeX = a.firstDecadeY = 5;
    a.markerType = 1;
    FINDAS(a);
    return a;
}

class GraphCurvesTest : public PlotterTest {
  protected:
    AxisRecord a = curveRecord();
    void SetUp() override {
        PlotterTest::SetUp();
        // clear() drops what this origin move recorded, so every test starts with no strokes.
        PLOTXY(a.originX, a.originY, -3, a);
        clear();
    }
    // Strokes relative to the graph origin.
    std::vector<DrawnLine> relative() const {
        std::vector<DrawnLine> out = strokes();
        // Strokes are recorded in page units; subtracting the origin (1, 1) gives frame units.
        for (DrawnLine& l : out)
            l.x1 -= 1, l.x2 -= 1, l.y1 -= 1, l.y2 -= 1;
        return out;
    }
};

TEST_F(GraphCurvesTest, MissingValuesBreakTheSeries) {
    // Values above 1e10 are missing. A missing middle y leaves no two neighbouring points, so
    // nothing is drawn.
    const std::array<float, 3> x{0, 10, 20}, y{0, 1.0e20f, 10};
    GNPLOT(x, y, 3, false, a);
    EXPECT_TRUE(strokes().empty());

    const std::array<float, 4> x4{0, 10, 1.0e20f, 30}, y4{0, 5, 5, 5};
    GNPLOT(x4, y4, 4, false, a);
    ASSERT_EQ(strokes().size(), 1u);
    // The missing x splits (0,0)-(10,5) from a lone (30,5). Only the first pair is drawn, plot
    // (0,0) to (2,1).
    EXPECT_TRUE(sameLine(relative()[0], 0, 0, 2, 1));
}

struct TurnCase {
    const char* what;
    std::vector<float> x;
    bool noTurningBreaks;
    bool second;  // GNPLOT2
    std::size_t strokes;
};

TEST_F(GraphCurvesTest, SeriesBreakWhereXTurnsBack) {
    // Five points make four segments. For {0,10,20,10,5}, the last x is not below the first, so a
    // turn is a maximum: 20 lifts the pen and 20→10 is dropped, giving 3. Equal first and last x
    // disable turning. A series running left (last x below first) turns only at a minimum, so
    // {30,35,20,10,5} keeps all four.
    const std::vector<TurnCase> cases = {
        {"turns at the maximum", {0, 10, 20, 10, 5}, false, false, 3},
        {"first and last x equal", {0, 10, 20, 10, 0}, false, false, 4},
        {"switch in the record", {0, 10, 20, 10, 5}, true, false, 4},
        {"second entry point", {0, 10, 20, 10, 5}, false, true, 4},
        {"a falling series is not broken at a maximum", {30, 35, 20, 10, 5}, false, false, 4},
        {"minimum of a series running left", {30, 20, 10, 20, 5}, false, false, 3},
    };
    const std::array<float, 5> y{2, 4, 6, 8, 10};
    for (const TurnCase& c : cases) {
        clear();
        a.noTurningBreaks = c.noTurningBreaks;
        if (c.second)
            GNPLOT2(c.x, y, 5, false, a);
        else
            GNPLOT(c.x, y, 5, false, a);
        EXPECT_EQ(strokes().size(), c.strokes) << c.what;
    }
    // The piece after the turn starts at the point after the turning point.
    clear();
    a.noTurningBreaks = false;
    const std::array<float, 5> x{0, 10, 20, 10, 5};
    GNPLOT(x, y, 5, false, a);
    // Third stroke: from x 10, y 8 (plot 2, 1.6) to x 5, y 10 (plot 1, 2).
    EXPECT_TRUE(sameLine(relative()[2], 2, 1.6f, 1, 2));
}

TEST_F(GraphCurvesTest, SegmentsAreClippedToTheFrame) {
    // (0,10) to (20,50) is plot (0,2) to (4,10). It crosses the clip top 6.001 at x = 4 * (6.001 -
    // 2) / 8 and comes back symmetrically.
    const std::array<float, 3> x{0, 20, 40}, y{10, 50, 10};
    GNPLOT(x, y, 3, false, a);
    const auto lines = relative();
    ASSERT_EQ(lines.size(), 2u);
    // Up to the top of the clip window, then from where the series comes back.
    EXPECT_TRUE(sameLine(lines[0], 0, 2, 4 * (6.001f - 2) / 8, 6.001f));
    EXPECT_TRUE(sameLine(lines[1], 4 + 4 * (10 - 6.001f) / 8, 6.001f, 8, 2));
    EXPECT_TRUE(graphPackageState().clipping);
}

struct ClipCase {
    const char* what;
    float x1, y1, x2, y2;
    bool visible;
    float cx1, cy1, cx2, cy2;
};

TEST_F(GraphCurvesTest, SegmentClipperKeepsThePartInsideTheWindow) {
    // Window 0..4 on both axes. The diagonal has slope 0.5, so it enters at (0, 1) and leaves at
    // (4, 3). Rejected segments keep their input coordinates.
    const std::vector<ClipCase> cases = {
        {"inside", 1, 1, 3, 2, true, 1, 1, 3, 2},
        {"leaving right", 2, 1, 6, 1, true, 2, 1, 4, 1},
        {"entering from below", 2, -2, 2, 1, true, 2, 0, 2, 1},
        {"diagonal through two edges", -1, 0.5f, 5, 3.5f, true, 0, 1, 4, 3},
        {"wholly left", -3, 1, -1, 2, false, -3, 1, -1, 2},
        {"above", 1, 5, 3, 6, false, 1, 5, 3, 6},
    };
    for (const ClipCase& c : cases) {
        float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        // Starts opposite to the expected answer, so the check sees CLIPLN set it.
        bool visible = !c.visible;
        CLIPLN(x1, y1, x2, y2, 0, 4, 0, 4, visible);
        EXPECT_EQ(visible, c.visible) << c.what;
        EXPECT_NEAR(x1, c.cx1, 1e-5) << c.what;
        EXPECT_NEAR(y1, c.cy1, 1e-5) << c.what;
        EXPECT_NEAR(x2, c.cx2, 1e-5) << c.what;
        EXPECT_NEAR(y2, c.cy2, 1e-5) << c.what;
    }

    // The clipped pen: out of the window and back in starts with a move at the edge.
    PCLIP(0, 4, 0, 4);
    // Move to (1,1), draw to (6,1) cut at (4,1), then (6,3) is outside. Returning to (2,3) starts
    // with a move at (4,3). After PCLIPOFF, the draw to (5,5) is not clipped.
    PLOTCP(1, 1, 3, a);
    PLOTCP(6, 1, 2, a);
    PLOTCP(6, 3, 2, a);
    PLOTCP(2, 3, 2, a);
    PCLIPOFF();
    PLOTCP(5, 5, 2, a);
    const auto lines = relative();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(sameLine(lines[0], 1, 1, 4, 1));
    EXPECT_TRUE(sameLine(lines[1], 4, 3, 2, 3));
    EXPECT_TRUE(sameLine(lines[2], 2, 3, 5, 5));
}

// The line rule of a series point by point, each point through the clipper
// (raw: the pen, points outside the window skipped) on its own: what drawing
// a series a run of points at a time must equal, line for line.
void pointByPoint(std::span<const float> x, std::span<const float> y, bool raw, bool signPens,
                  const AxisRecord& a) {
    PCLIP(a.clipXMin, a.clipXMax, a.clipYMin, a.clipYMax);
    const PenRun run;
    std::int32_t saved = 0;
    GETPEN(saved);
    // The pen for negative values: one number up, or one down from pen 11 and above.
    const std::int32_t alternate = saved < 11 ? saved + 1 : saved - 1;
    std::int32_t code = 3;
    bool negative = false;
    const int n = static_cast<int>(x.size());
    for (int i = 0; i < n; ++i) {
        const float xi = x[static_cast<std::size_t>(i)], yi = y[static_cast<std::size_t>(i)];
        // A missing value lifts the pen, so the next valid point starts a new piece.
        if (xi > 1.0e10f || yi > 1.0e10f) {
            code = 3;
            continue;
        }
        const float px = PLOFX(xi, a), py = PLOFY(yi, a);
        const bool outside =
            py < a.clipYMin || py > a.clipYMax || px < a.clipXMin || px > a.clipXMax;
        // Raw drawing skips points outside the window with the pen lifted. Otherwise PLOTCP clips
        // the segment to the window.
        if (raw && outside) {
            code = 3;
        } else {
            // The pen changes only at a point inside the window whose sign differs from the last
            // one switched on.
            if (signPens && !outside && (yi < 0.0f) != negative) {
                negative = yi < 0.0f;
                SETPEN(negative ? alternate : saved);
            }
            if (raw)
                PLOTXY(px, py, code);
            else
                PLOTCP(px, py, code, a);
            code = 2;
        }
        // Only interior points can turn, and only when first and last x differ. A point turns if
        // the next x equals its own, or if it is a maximum (series running right) or a minimum
        // (running left). In {0,10,20,10,10,30,40}, index 2 is a maximum and index 3 turns by
        // equality.
        const bool turning = i >= 1 && i <= n - 2 && x[0] != x[static_cast<std::size_t>(n - 1)] &&
                             ((x[static_cast<std::size_t>(i)] == x[static_cast<std::size_t>(i + 1)]) ||
                              (x[static_cast<std::size_t>(n - 1)] < x[0]
                                   ? xi < x[static_cast<std::size_t>(i - 1)] &&
                                         xi < x[static_cast<std::size_t>(i + 1)]
                                   : xi > x[static_cast<std::size_t>(i - 1)] &&
                                         xi > x[static_cast<std::size_t>(i + 1)]));
        // A lifted pen after a turning point drops the segment leaving it.
        if (!a.noTurningBreaks && turning) code = 3;
    }
    // Restores the caller's pen after the sign switching.
    if (signPens) SETPEN(saved);
}

struct RunCase {
    const char* what;
    std::vector<float> x, y;
    bool raw = false, signPens = false, exclusiveOr = false;
};

// A wave of N points across the graph, A tall about the middle.
RunCase wave(const char* what, int n, float amplitude) {
    // x runs from -2 to 42, just past both ends of 0..40.
    RunCase c{what, {}, {}};
    for (int i = 0; i < n; ++i) {
        c.x.push_back(-2.0f + 44.0f * static_cast<float>(i) / static_cast<float>(n - 1));
        c.y.push_back(std::sin(static_cast<float>(i) * 0.05f) * amplitude);
    }
    return c;
}

TEST_F(GraphCurvesTest, SeriesDrawnARunAtATimeEqualsPointByPoint) {
    // y from -15 to 15, so that a wave leaves the window on both sides.
    a.startY = -15;
    // Three divisions of 10 from -15 give y -15..15. FINDAS is rerun so the clip window follows.
    FINDAS(a);
    const float nan = std::nanf("");
    std::vector<RunCase> cases = {
        {"inside", {0, 10, 20, 30, 40}, {0, 5, -5, 10, 1}},
        {"leaving and coming back through corners", {-5, 10, 45, 30, 20, 50, -10},
         {0, 20, 20, -20, 5, -30, 30}},
        {"wholly outside", {50, 60, 70}, {0, 1, 2}},
        {"missing and undefined values", {0, 5, 1.0e20f, 15, 20, nan, 30, 35},
         {1, 2, 3, 1.0e11f, 5, 6, nan, 8}},
        {"turning back", {0, 10, 20, 10, 10, 30, 40}, {1, 2, 3, 4, 5, 6, 7}},
    };
    // 3000 points, enough to need several runs through the drawing buffer.
    cases.push_back(wave("a wave over several buffers", 3000, 20));
    cases.push_back(wave("a wave inside", 1200, 10));
    for (const char* what : {"raw", "sign pens", "exclusive-or"}) {
        RunCase c = wave(what, 1500, 20);
        c.raw = what == std::string("raw");
        c.signPens = what == std::string("sign pens");
        c.exclusiveOr = what == std::string("exclusive-or");
        cases.push_back(c);
    }
    // Copies the missing and undefined values case to run it raw.
    RunCase rawGaps = cases[3];
    rawGaps.what = "raw with missing values";
    rawGaps.raw = true;
    cases.push_back(rawGaps);
    // Every case runs with turning breaks both on and off.
    for (const bool breaks : {false, true}) {
        for (const RunCase& c : cases) {
            a.noTurningBreaks = !breaks;
            // Both drawings start from the same state: empty record, reset package state, pen 7
            // and the pen at the origin.
            auto draw = [&](bool whole) {
                clear();
                resetGraphPackageState();
                SETPEN(7);
                if (c.exclusiveOr) XORON();
                PLOTXY(0, 0, 3);
                const int n = static_cast<int>(c.x.size());
                if (!whole)
                    pointByPoint(c.x, c.y, c.raw, c.signPens, a);
                else if (c.raw)
                    GNPLOTRAW(c.x, c.y, n, false, a);
                else if (c.signPens)
                    GNPLOTSIGN(c.x, c.y, n, false, a);
                else
                    GNPLOT(c.x, c.y, n, false, a);
                if (c.exclusiveOr) XOROFF();
                std::vector<int> codes;
                for (const Sent& s : sent)
                    codes.push_back(s.code);
                return std::make_pair(drawn, codes);
            };
            const auto [expected, expectedCodes] = draw(false);
            const auto [lines, codes] = draw(true);
            const std::string what = std::string(c.what) + (breaks ? ", breaks" : "");
            // A reference that is empty for any case but the wholly outside one would make the
            // comparison pass without testing anything.
            EXPECT_FALSE(expected.empty() && std::string(c.what) != "wholly outside") << what;
            ASSERT_EQ(lines.size(), expected.size()) << what;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const DrawnLine &l = lines[i], &e = expected[i];
                // Exact equality: drawing a run must give the same coordinates as the reference,
                // not close ones.
                EXPECT_TRUE(l.x1 == e.x1 && l.y1 == e.y1 && l.x2 == e.x2 && l.y2 == e.y2 &&
                            l.colour == e.colour && l.mode == e.mode)
                    << what << " line " << i;
            }
            EXPECT_EQ(codes, expectedCodes) << what;
        }
    }
}

struct MarkerCase {
    std::int32_t type;
    bool fill;
    std::vector<std::array<float, 4>> lines;  // in half sizes about the point
};

TEST_F(GraphCurvesTest, MarkersHaveTheirShapes) {
    // Square (0), filled diamond (12), plus (3), cross (4), a triangle with its apex on the point
    // and base above it (10), and one pointing right with its tip on the point (11).
    const std::vector<MarkerCase> cases = {
        {0, false, {{-1, -1, 1, -1}, {1, -1, 1, 1}, {1, 1, -1, 1}, {-1, 1, -1, -1}}},
        {12, true, {{-1, 0, 0, -1}, {0, -1, 1, 0}, {1, 0, 0, 1}, {0, 1, -1, 0}}},
        {3, false, {{-1, 0, 1, 0}, {0, -1, 0, 1}}},
        {4, true, {{-1, 1, 1, -1}, {-1, -1, 1, 1}}},
        {10, false, {{-1, 2, 1, 2}, {1, 2, 0, 0}, {0, 0, -1, 2}}},
        {11, false, {{-2, 1, 0, 0}, {0, 0, -2, -1}, {-2, -1, -2, 1}}},
    };
    for (const MarkerCase& c : cases) {
        clear();
        a.markerType = c.type;
        // Half width 0.1 and half height 0.2 about (3, 2), so each unit of a case line is a half
        // size.
        BOX(3, 2, 0.1f, 0.2f, c.fill, a);
        const auto lines = relative();
        ASSERT_EQ(lines.size(), c.lines.size()) << c.type;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& e = c.lines[i];
            EXPECT_TRUE(sameLine(lines[i], 3 + 0.1f * e[0], 2 + 0.2f * e[1], 3 + 0.1f * e[2],
                                 2 + 0.2f * e[3]))
                << c.type << " line " << i;
        }
    }
    // Composite types draw both figures.
    const std::vector<std::pair<int, std::size_t>> composite = {
        {5, 6}, {6, 8}, {7, 6}, {8, 4}, {9, 3}};
    for (const auto& [type, count] : composite) {
        clear();
        a.markerType = type;
        BOX(3, 2, 0.1f, 0.1f, false, a);
        EXPECT_EQ(strokes().size(), count) << type;
    }
    // The clipped form centres the down triangle on the point.
    clear();
    a.markerType = 10;
    PCLIP(a.clipXMin, a.clipXMax, a.clipYMin, a.clipYMax);
    BOX_CP(3, 2, 0.1f, 0.1f, false, a);
    ASSERT_EQ(relative().size(), 3u);
    // The clipped triangle spans y 1.9..2.1 about the point, where BOX puts the apex on it.
    EXPECT_TRUE(sameLine(relative()[1], 3.1f, 2.1f, 3, 1.9f));
}

TEST_F(GraphCurvesTest, SeriesMarkersSitAtTheInsidePoints) {
    a.markerType = 2;
    const std::array<float, 4> x{0, 10, 50, 20}, y{0, 10, 10, 1.0e20f};
    // (0,0) and (10,10) are inside. (50,10) is beyond x 40 and (20, 1e20) is missing, so only two
    // diamonds are drawn, at plot (0,0) and (2,2).
    GNPLOT(x, y, 4, true, a);
    // Two diamonds of the capped half size 0.03; the outside and missing points have none.
    const auto lines = relative();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(sameLine(lines[0], -0.03f, 0, 0, -0.03f));
    EXPECT_TRUE(sameLine(lines[4], 2 - 0.03f, 2, 2, 2 - 0.03f));
    EXPECT_FLOAT_EQ(GET_BOX(), 0.01f);

    // Flagged points of GNPLTM get crosses, the rest squares; the type survives.
    clear();
    const std::array<bool, 2> flags{true, false};
    // The flagged first point gets a 2-stroke cross and the second a 4-stroke square: 6 strokes.
    GNPLTM(std::span<const float>(x.data(), 2), std::span<const float>(y.data(), 2), 2, flags, a);
    EXPECT_EQ(strokes().size(), 6u);
    EXPECT_EQ(a.markerType, 2);
}

// A marker belongs to a point inside the frame: one on the frame's edge is
// drawn there, one just beyond the right or top edge (within a hundredth
// of the distance from the origin) is not drawn outside the frame.
TEST_F(GraphCurvesTest, MarkersStopAtTheFramesEdgesOnEverySide) {
    struct Case {
        float x, y;
        bool drawn;
    };
    // Points on each edge are drawn; points just past the right, top, left or bottom edge are not.
    for (const Case& c : {Case{40, 15, true}, Case{0, 30, true}, Case{0, 0, true},
                          Case{40.3f, 15, false}, Case{20, 30.15f, false},
                          Case{-0.3f, 15, false}, Case{20, -0.15f, false}}) {
        clear();
        const std::array<float, 1> x{c.x}, y{c.y};
        GNPLOT(x, y, 1, true, a);
        EXPECT_EQ(!strokes().empty(), c.drawn) << c.x << ", " << c.y;
    }
}

TEST_F(GraphCurvesTest, FillsAreClippedToTheWindow) {
    float x1 = -3, y1 = 1, x2 = -1, y2 = 2, w = 0;
    // A rectangle wholly left of the window sends nothing.
    GNFILL(x1, y1, x2, y2, w, 4, a);
    EXPECT_TRUE(sent.empty());

    x1 = 6, y1 = -1, x2 = 10, y2 = 3;
    // x 6..10 is cut at clipXMax and y -1 is raised to clipYMin. The width comes back as the
    // clipped width.
    GNFILL(x1, y1, x2, y2, w, 4, a);
    EXPECT_FLOAT_EQ(x1, 6);
    EXPECT_FLOAT_EQ(x2, a.clipXMax);
    EXPECT_FLOAT_EQ(y1, a.clipYMin);
    EXPECT_FLOAT_EQ(w, a.clipXMax - 6);
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), [](const Sent& s) {
        return s.code < 7 || s.code > 16 || s.colourNumber == 4;
    })) << "filled in its own colour";
    EXPECT_EQ(tk::graphicsState().fillStyle, 4);
}

// A polygon of graph values is filled in its own colour and in copy mode;
// the lines after it take the pen and the mode they had before it.
TEST_F(GraphCurvesTest, APolygonFillLeavesThePenAndModeToTheLinesAfterIt) {
    // Pen 3 and exclusive-or are set before the fill, which uses colour 9.
    SETPEN(3);
    XORON();
    clear();
    const std::array<float, 3> x{0, 10, 5}, y{0, 0, 5};
    GNPOLYFILL(x, y, 3, 9, a);
    ASSERT_TRUE(std::any_of(sent.begin(), sent.end(), [](const Sent& s) {
        return s.code >= 11 && s.code <= 16 && s.colourNumber == 9;
    }));
    PLOTXY(0.0f, 0.0f, 3);
    PLOTXY(1.0f, 1.0f, 2);
    ASSERT_FALSE(strokes().empty());
    EXPECT_EQ(strokes().back().colour, 3);
    EXPECT_EQ(strokes().back().mode, 3);
    XOROFF();
}

TEST_F(GraphCurvesTest, DashedSeriesAlternateDashesAndGaps) {
    const std::array<float, 2> x{0, 10}, y{10, 10};
    // Plot (0,2) to (2,2) with dash and gap 0.2 makes a period of 0.4, so five dashes start at 0,
    // 0.4, ..., 1.6.
    DS_PLOT(x, y, 2, 0.2f, 0.2f, a);
    const auto lines = relative();
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(sameLine(lines[i], 0.4f * i, 2, 0.4f * i + 0.2f, 2)) << i;

    // A point far off the graph does not make the walk endless: only what
    // the window shows is walked, 8 units in dashes and gaps of 0.001.
    clear();
    const std::array<float, 2> far{0, 1.0e9f};
    DS_PLOT(far, y, 2, 0.001f, 0.001f, a);
    // 8 units of dashes and gaps of 0.001 are 4000 dashes. The bound allows two sends a dash plus
    // a few more.
    EXPECT_LE(sent.size(), 8010u);

    // DSPLOT splits where x turns back: the piece from the turn is not drawn.
    clear();
    const std::array<float, 4> xt{0, 10, 20, 10}, yt{5, 5, 5, 5};
    // x turns at 20 (plot 4), so nothing lies beyond plot x 4.
    DSPLOT(xt, yt, 4, 1.0f, 0.01f, a);
    for (const DrawnLine& l : relative())
        EXPECT_LE(std::max(l.x1, l.x2), 4.0f + 1e-3f);
    EXPECT_FALSE(strokes().empty());
}

// A straight path through the frame's edge: what is drawn of it is what of
// its dashes lies within the window, each dash cut at the edge.
struct DashThroughCase {
    const char* what;
    float x1, y1, x2, y2;  // graph values
    float dash, gap;       // plot units
};

TEST_F(GraphCurvesTest, DashesReachingInFromOutsideStopAtTheWindowsEdge) {
    const std::vector<DashThroughCase> cases = {
        {"in over the left edge", -11, 15, 20, 15, 0.3f, 0.2f},
        {"out over the right edge", 32, 15, 55, 15, 0.3f, 0.2f},
        {"through the bottom and the top", 20, -6, 20, 40, 0.3f, 0.2f},
        {"in from far to the left", -1.0e4f - 1.0f, 15, 20, 15, 0.3f, 0.2f},
        {"solid through both sides", -10, 15, 50, 15, 0.0f, 0.0f},
    };
    for (const DashThroughCase& c : cases) {
        clear();
        const std::array<float, 2> x{c.x1, c.x2}, y{c.y1, c.y2};
        DS_PLOT(x, y, 2, c.dash, c.gap, a);
        // The path in plot units and where along it the window (x 0..8,
        // y 0..6) begins and ends.
        const double px1 = c.x1 / 5.0, py1 = c.y1 / 5.0, px2 = c.x2 / 5.0, py2 = c.y2 / 5.0;
        const double length = std::hypot(px2 - px1, py2 - py1);
        const auto along = [&](double p1, double p2, double lo, double hi) {
            if (p1 == p2) return std::pair{0.0, length};
            const double t1 = (lo - p1) / (p2 - p1) * length, t2 = (hi - p1) / (p2 - p1) * length;
            return std::pair{std::min(t1, t2), std::max(t1, t2)};
        };
        const auto [ax0, ax1] = along(px1, px2, 0.0, 8.0);
        const auto [ay0, ay1] = along(py1, py2, 0.0, 6.0);
        const double from = std::max({0.0, ax0, ay0}), to = std::min({length, ax1, ay1});
        double expected = to - from;
        // Dashes start at multiples of the period from the path's start. Each dash counts only its
        // overlap with the visible stretch. For "in over the left edge", plot -2.2..4 makes length
        // 6.2, visible from 2.2 to 6.2.
        if (c.dash > 0.0f) {
            expected = 0.0;
            const double period = double(c.dash) + c.gap;
            for (double d = std::floor(from / period) * period; d < to; d += period)
                expected += std::max(0.0, std::min(to, d + c.dash) - std::max(from, d));
        }
        double drawn = 0.0;
        for (const DrawnLine& l : relative()) {
            // The tolerance admits rounding at the edge, not dashes outside the frame.
            for (const float v : {l.x1, l.x2})
                EXPECT_TRUE(v >= -0.002f && v <= 8.002f) << c.what << " x " << v;
            for (const float v : {l.y1, l.y2})
                EXPECT_TRUE(v >= -0.002f && v <= 6.002f) << c.what << " y " << v;
            drawn += std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        }
        EXPECT_NEAR(drawn, expected, 0.01) << c.what;
    }
}

TEST_F(GraphCurvesTest, CrossHairDrawnTwiceErasesItself) {
    SETPEN(3);
    SETCURSORPEN(5);
    // (20,15) is plot (4,3); each arm reaches 0.3 either way. The second call redraws the same two
    // lines in mode 3 with the cursor pen 5, which erases the first.
    GRFCUR(20, 15, a);
    GRFCUR(20, 15, a);
    const auto lines = relative();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(sameLine(lines[0], 4, 2.7f, 4, 3.3f));
    EXPECT_TRUE(sameLine(lines[1], 3.7f, 3, 4.3f, 3));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(sameLine(lines[i + 2], lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2));
        EXPECT_EQ(lines[i].mode, 3);
        EXPECT_EQ(lines[i].colour, 5);
    }
    // Afterwards exclusive-or is off again and the pen is back to 3.
    EXPECT_FALSE(L_XOR());
    std::int32_t pen = 0;
    GETPEN(pen);
    EXPECT_EQ(pen, 3);
}

TEST_F(GraphCurvesTest, PointInGraphIncludesTheEnds) {
    // Both ends of each axis count as inside.
    EXPECT_TRUE(LINGRAPH(40, 30, a));
    EXPECT_TRUE(LINGRAPH(0, 0, a));
    EXPECT_FALSE(LINGRAPH(40.01f, 10, a));
    a.stepX = -10, a.startX = 40;
    // With a falling x axis starting at 40, the range runs from 40 to 0, and 0 is still inside.
    EXPECT_TRUE(LINGRAPH(0, 10, a));
    a.logY = true, a.firstDecadeY = -1;
    EXPECT_TRUE(LINGRAPH(10, 100, a));
    EXPECT_FALSE(LINGRAPH(10, 0.05f, a));
}

}  // namespace
}  // namespace util::test
