/*
 * Fills and outlines polygons in device units, and sends polylines as clipped runs. YYPLYGON puts
 * the device points into the shared point arrays and finds their bounding box. It then hands
 * RunShapeCourse a callback in which PolygonScan outlines the polygon and hatches it: it builds an
 * EdgeTable of sides, sorts it by low end and sweeps lines a spacing apart, pairing each line's
 * crossings into drawn spans. PolylineClipped splits a polyline into runs inside the clip
 * rectangle and sends each run as one request. Both use the same point arrays and device block.
 */
#include "toolkit/graphics/polygon_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "base/whole_coordinate.h"
#include "toolkit/core/error_report.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/lines.h"

namespace tk {

namespace {

// sortEdges pushes the larger part and goes on with the smaller, which is at most half its range.
// The stack therefore grows by one only when the range at least halves, and this limit is reached
// only near 2^30 edges.
constexpr int kSortStackLimit = 30;
// A scan line with this many active edges or more abandons the polygon with an error.
constexpr int kCrossingLimit = 100;

// These are parallel arrays, one entry per side: the low and high scan coordinates, the cross
// coordinate at the low end, and the change of the cross coordinate per scan unit. swap and copy
// move all four together so the entries stay aligned.
struct EdgeTable {
    std::vector<float> low, high, crossAtLow, slope;
    int size() const { return static_cast<int>(low.size()); }
    void swap(int i, int j) {
        std::swap(low[i], low[j]);
        std::swap(high[i], high[j]);
        std::swap(crossAtLow[i], crossAtLow[j]);
        std::swap(slope[i], slope[j]);
    }
    void copy(int from, int to) {
        low[to] = low[from], high[to] = high[from];
        crossAtLow[to] = crossAtLow[from], slope[to] = slope[from];
    }
};

// Ascending by `low`, without recursion; false when the stack of pending
// ranges would overflow.
bool sortEdges(EdgeTable& t) {
    std::vector<std::pair<int, int>> stack;
    int lo = 0, hi = t.size() - 1;
    while (true) {
        // Ranges of three or more are partitioned around their middle value. Ranges of two are
        // ordered directly below, and ranges of one need nothing.
        if (hi - lo + 1 > 2) {
            const float pivot = t.low[lo + (hi - lo + 1) / 2];
            int i = lo, j = hi;
            while (i <= j) {
                while (t.low[i] < pivot)
                    ++i;
                while (t.low[j] > pivot)
                    --j;
                if (i <= j) t.swap(i++, j--);
            }
            if (static_cast<int>(stack.size()) >= kSortStackLimit) return false;
            if (j - lo > hi - i) {
                stack.push_back({lo, j});
                lo = i;
            } else {
                stack.push_back({i, hi});
                hi = j;
            }
            continue;
        }
        if (hi - lo + 1 == 2 && t.low[hi] < t.low[lo]) t.swap(lo, hi);
        if (stack.empty()) return true;
        std::tie(lo, hi) = stack.back();
        stack.pop_back();
    }
}

// One polygon in device units and what its scans need.
struct PolygonScan {
    const std::vector<float>& x;
    const std::vector<float>& y;
    float minX, minY, maxX, maxY;
    // Set by fail() so that the remaining scans and passes of this polygon draw nothing more.
    bool abandoned = false;

    // A scan along horizontal lines reads (y, x); vertical lines (x, y).
    float scanOf(bool vertical, int i) const { return vertical ? x[i] : y[i]; }
    float crossOf(bool vertical, int i) const { return vertical ? y[i] : x[i]; }

    EdgeTable edges(bool vertical) const {
        EdgeTable t;
        const int n = static_cast<int>(x.size());
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const float si = scanOf(vertical, i), sj = scanOf(vertical, j);
            // A side parallel to the scan lines never crosses one at a single point, so it gives
            // no edge.
            if (si == sj) continue;
            const bool iLow = si < sj;
            t.low.push_back(iLow ? si : sj);
            t.high.push_back(iLow ? sj : si);
            t.crossAtLow.push_back(iLow ? crossOf(vertical, i) : crossOf(vertical, j));
            // For a horizontal scan, the side (0,0) to (4,2) gives low 0, high 2, crossAtLow 0 and
            // slope (0 - 4) / (0 - 2) = 2. At y = 1 it crosses x = 2.
            t.slope.push_back((crossOf(vertical, i) - crossOf(vertical, j)) / (si - sj));
        }
        return t;
    }

    void fail() {
        ReportLibraryError(49, "YYPLYGON");
        abandoned = true;
    }

    std::vector<std::pair<float, float>> spans(std::vector<float>& c) const {
        std::vector<std::pair<float, float>> out;
        const std::size_t m = c.size();
        // An odd or zero count of crossings draws nothing on this line. Otherwise the sorted
        // crossings pair up first-second, third-fourth, and so on: the even-odd rule.
        if (m == 0 || m % 2 == 1) return out;
        if (m == 2) {
            out.push_back({std::min(c[0], c[1]), std::max(c[0], c[1])});
            return out;
        }
        for (std::size_t i = 0; i + 1 < m; ++i)
            for (std::size_t j = i + 1; j < m; ++j)
                if (c[j] < c[i]) std::swap(c[i], c[j]);
        for (std::size_t i = 0; i < m; i += 2)
            out.push_back({c[i], c[i + 1]});
        return out;
    }

    void drawSpans(const std::vector<std::pair<float, float>>& s, double at, bool vertical,
                   int pass) const {
        const float v = static_cast<float>(at);
        if (vertical) {
            for (auto [a, b] : s)
                DrawLineDevice(v, a, v, b);
            return;
        }
        for (std::size_t k = 0; k < s.size(); ++k) {
            const float left = s[k].first;
            float right = s[k].second;
            if (k + 1 < s.size()) {
                // Two neighbouring spans are joined into one line when they meet. On pass 1 they
                // join when they fall in the same whole column; on other passes their ends must
                // match exactly. Only one neighbour is joined per line.
                const bool touch = pass == 1
                                       ? std::trunc(right) == std::trunc(s[k + 1].first)
                                       : right == s[k + 1].first;
                if (touch) right = s[++k].second;
            }
            DrawLineDevice(left, v, right, v);
        }
    }

    // Only the scan lines that cross the clip rectangle can show: a polygon
    // reaching far beyond it starts at its first line inside and ends at its
    // edge, without stepping through the far part.
    void scanFrom(EdgeTable& t, double start, double end, float spacing, bool vertical, int pass) {
        const int n = t.size();
        int lo = 0, hi = 0;
        const AreaSpan area = AreaAlong(!vertical);
        // The start moves onto the first line of the same spacing at or above the area's low edge.
        // For example, start 0.5, area low 10 and spacing 2 give ceil(9.5 / 2) = 5 steps, so the
        // start becomes 10.5.
        if (start < area.low) start += std::ceil((area.low - start) / spacing) * spacing;
        end = std::min<double>(end, area.high);
        for (double s = start; s <= end && !abandoned; s += spacing) {
            // Edges whose low end is at or below this line join the window. When the start was
            // skipped ahead, edges that have already ended are also taken in here and dropped by
            // the compaction below.
            while (hi < n - 1 && t.low[hi + 1] <= s)
                ++hi;
            int top = hi;
            // The still active edges (high above s) are copied up against hi, and ended ones are
            // dropped. An edge ending exactly on s leaves as the next one starts there, so a
            // vertex the outline passes through counts once. This overwrites the sorted order
            // below the window.
            for (int k = hi; k >= lo; --k)
                if (t.high[k] > s) t.copy(k, top--);
            lo = top + 1;
            if (hi - lo + 1 >= kCrossingLimit) {
                fail();
                return;
            }
            std::vector<float> crossings;
            for (int k = lo; k <= hi; ++k)
                crossings.push_back(
                    static_cast<float>((s - t.low[k]) * t.slope[k] + t.crossAtLow[k]));
            drawSpans(spans(crossings), s, vertical, pass);
        }
    }

    void scan(bool vertical, int pass, float spacing) {
        if (abandoned || spacing <= 0) return;
        const float lowest = vertical ? minX : minY;
        const float highest = vertical ? maxX : maxY;
        double start = lowest;
        // Pass 1 starts half a unit from the truncated minimum: 3.2 gives 3.5, and -3.2 gives
        // -3.5. Other passes start at the minimum itself.
        if (pass == 1) start = lowest >= 0 ? std::trunc(lowest) + 0.5 : std::trunc(lowest) - 0.5;
        EdgeTable table = edges(vertical);
        // Every side is parallel to the scans, so all points lie on one line, and that line is
        // drawn across the bounding box.
        if (table.size() == 0) {
            if (vertical)
                DrawLineDevice(x[0], minY, x[0], maxY);
            else
                DrawLineDevice(minX, y[0], maxX, y[0]);
            return;
        }
        if (!sortEdges(table)) {
            fail();
            return;
        }
        // scanFrom reorders the table while it compacts, so the sorted copy is kept for the second
        // run, which lies half a spacing between the first run's lines.
        const EdgeTable sorted = table;
        scanFrom(table, start, highest, spacing, vertical, pass);
        int step = 1;
        SecondColourPass(pass, step);
        if (step != 2) return;
        table = sorted;
        scanFrom(table, start + 0.5 * spacing, highest, spacing, vertical, pass);
        SecondColourPass(pass, step);
    }

    void drawPass(int pass, bool outline, int style, int angle) {
        const int n = static_cast<int>(x.size());
        if (outline)
            for (int i = 0; i < n; ++i)
                DrawLineDevice(x[i], y[i], x[(i + 1) % n], y[(i + 1) % n]);
        if (style != 1 && style != 2) return;
        const HatchLayout h = HatchSpacing(pass, graphicsState().fillDensity);
        // Style 2 sweeps both ways. Style 1 sweeps vertically only when angle is 4, and
        // horizontally otherwise.
        if (style == 2 || angle != 4) scan(false, pass, h.spacingY);
        if (style == 2 || angle == 4) scan(true, pass, h.spacingX);
    }
};

}  // namespace

void YYPLYGON(const float* x, const float* y, int n, bool deviceUnits) {
    // A lone point draws nothing; in user units it only moves the current point.
    if (n <= 1) {
        if (n == 1 && !deviceUnits) MoveToUnits(x[0], y[0]);
        return;
    }
    // A closing point that repeats the first is dropped: five points with the last equal to the
    // first become four.
    if (x[n - 1] == x[0] && y[n - 1] == y[0]) --n;
    DevicePointArrays& a = devicePointArrays();
    a.allocate(n);
    float minX = 1.0e38f, minY = 1.0e38f, maxX = -1.0e38f, maxY = -1.0e38f;
    for (int i = 0; i < n; ++i) {
        float dx = x[i], dy = y[i];
        if (!deviceUnits) WorldToDevice(x[i], y[i], dx, dy);
        a.x[static_cast<std::size_t>(i)] = dx, a.y[static_cast<std::size_t>(i)] = dy;
        minX = std::min(minX, dx), maxX = std::max(maxX, dx);
        minY = std::min(minY, dy), maxY = std::max(maxY, dy);
    }
    const GraphicsState& g = graphicsState();
    // The polygon is skipped only when its bounding box lies wholly outside the device area.
    const bool hidden = maxY < g.devY1 || minY > g.devY2 || minX > g.devX2 || maxX < g.devX1;
    if (!hidden) {
        DeviceParameterBlock& b = deviceBlock();
        b.count = n;
        b.pixX[1] = base::wholeCoordinate(a.x[0]), b.pixY[1] = base::wholeCoordinate(a.y[0]);
        b.pixX[2] = base::wholeCoordinate(minX), b.pixY[2] = base::wholeCoordinate(minY);
        b.pixX[3] = base::wholeCoordinate(maxX), b.pixY[3] = base::wholeCoordinate(maxY);
        PolygonScan polygon{a.x, a.y, minX, minY, maxX, maxY};
        ShapeCourse course;
        course.halftoneCode = 15;
        course.solidCode = 16;
        // polygon refers to the shared point arrays, which are reset only after RunShapeCourse
        // returns.
        course.drawPass = [&polygon](int pass, bool outline, int style, int angle) {
            polygon.drawPass(pass, outline, style, angle);
        };
        RunShapeCourse(course);
    }
    // The arrays are replaced with an empty set after the polygon, unlike PolylineClipped, which
    // keeps them for reuse.
    a = DevicePointArrays{};
    if (!deviceUnits) MoveToUnits(x[0], y[0]);
}

void PolygonUserUnits(const float* x, const float* y, int n) {
    YYPLYGON(x, y, n, false);
}

namespace {

// Collects runs of points inside the clipping rectangle and sends each run
// as one polyline request.
struct PolylineRuns {
    DevicePointArrays& a;

    void append(float x, float y) {
        a.x.push_back(x);
        a.y.push_back(y);
    }
    void send() {
        // A run of fewer than two points makes no line and is dropped; the arrays are emptied
        // either way, so the next run starts fresh.
        if (a.x.size() >= 2) {
            deviceBlock().count = static_cast<int>(a.x.size());
            SendScreenRequest(32);
            SendHardcopyRequest(32);
        }
        a.x.clear();
        a.y.clear();
    }
};

}  // namespace

void PolylineClipped(const float* x, const float* y, int n, bool deviceUnits) {
    if (n < 2) return;
    DevicePointArrays& a = devicePointArrays();
    // Room for every point plus the entry point of each run; only what a
    // run fills is written.
    a.x.clear();
    a.y.clear();
    a.x.reserve(2 * static_cast<std::size_t>(n));
    a.y.reserve(2 * static_cast<std::size_t>(n));
    PolylineRuns runs{a};
    const GraphicsState& g = graphicsState();
    auto device = [&](int i, float& dx, float& dy) {
        dx = x[i], dy = y[i];
        if (!deviceUnits) WorldToDevice(g, x[i], y[i], dx, dy);
    };
    float px = 0, py = 0;
    device(0, px, py);
    bool open = InClipRect(g, px, py);
    if (open) runs.append(px, py);
    for (int i = 1; i < n; ++i) {
        float qx = 0, qy = 0;
        device(i, qx, qy);
        const bool inside = InClipRect(g, qx, qy);
        // open means the previous point is inside and ends the current run.
        if (open && inside) {
            runs.append(qx, qy);
        } else if (open) {
            // Leaving the rectangle: the clipped far end is the exit point, which closes the run
            // before it is sent.
            float x1 = px, y1 = py, x2 = qx, y2 = qy;
            bool visible = false;
            ClipSegment(x1, y1, x2, y2, visible);
            if (visible) runs.append(x2, y2);
            runs.send();
            open = false;
        } else {
            // Arriving from outside: the clipped near end is the entry point. If the new point is
            // inside, a run starts with the entry point and that point. If neither end is inside
            // but the segment crosses the area, it is drawn alone and clipped again there.
            float x1 = px, y1 = py, x2 = qx, y2 = qy;
            bool visible = false;
            ClipSegment(x1, y1, x2, y2, visible);
            if (visible && inside) {
                runs.append(x1, y1);
                runs.append(qx, qy);
                open = true;
            } else if (visible) {
                DrawLineDevice(px, py, qx, qy);
            }
        }
        px = qx, py = qy;
    }
    if (open) runs.send();
    // Emptied but kept: the next curve, or the next of thousands of markers,
    // fills the same arrays.
    a.x.clear();
    a.y.clear();
    // Only calls in user units move the current point, to the last point given.
    if (!deviceUnits) {
        graphicsState().currentX = x[n - 1];
        graphicsState().currentY = y[n - 1];
    }
}

bool PointInClipRect(float x, float y) {
    return InClipRect(graphicsState(), x, y);
}

bool PointOnSegmentInClip(float x, float y, float xa, float ya, float xb, float yb) {
    return PointInClipRect(x, y) && x >= std::min(xa, xb) && x <= std::max(xa, xb) &&
           y >= std::min(ya, yb) && y <= std::max(ya, yb);
}

// The line through both points is a x + b y + d = 0. For example, (0,0) and (2,2) give a = -2, b =
// 2 and d = 0, which is y = x.
void LineCoefficients(float xa, float ya, float xb, float yb, float& a, float& b, float& d) {
    a = ya - yb;
    b = xb - xa;
    d = xa * yb - xb * ya;
}

}  // namespace tk
