#pragma once
// The frame of one graph: outline, ticks on all four edges and numeric
// labels on the edges the axis record asks for, linear or logarithmic per
// axis. Drawn with the pen plotter in plot units relative to the graph
// origin, which the caller has made the plotter's origin.

#include <cstdint>
#include <string>

#include "util/axis_record.h"

namespace util {

// More divisions than any page can show come only from a damaged record or
// an absurd entry: they are not drawn, so that nothing keeps the drawing
// going for ever.
inline constexpr std::int32_t kMostDivisions = 10000;
// The minor marks drawn in each of DIVISIONS divisions where MINOR are asked
// for: never more along an axis than it may have divisions.
std::int32_t minorMarksDrawn(std::int32_t minor, std::int32_t divisions);

// Draws the frame, ticks and labels; writes the extents reached (offsets
// 52-60) and replaces negative division counts by their absolute values
// (a negative x count leaves out the horizontal lines, a negative y count
// mirrors the y labels onto the right edge instead of ticking it).
void GNGRID(AxisRecord& axis);
// The same lines (outline and every tick) without the numbers, the record's
// extents left as they are: what lies under a graph's curves, drawn again
// over a refill of its inside.
void GNFRAME(AxisRecord& axis);
// The outline and the ticks inside it alone, as GNGRID draws them: what a
// redraw of the graph's inside needs back without writing the numbers again.
void GNFRAME(AxisRecord& axis);

// Linear horizontal axis along y = Y from x = X0: N + 1 major ticks every DX,
// labels, K minor ticks per division; TICK >= 0 below, TICK < 0 above.
void LNHAX(float x0, float y, float tick, float start, float step, float dx, float ht,
           std::int32_t k, std::int32_t n, const AxisRecord& axis);
// Linear vertical axis along x = X from y = Y0; TICK > 0 labels to the left.
void LNVAX(float x, float y0, float tick, float start, float step, float dy, float ht,
           std::int32_t k, std::int32_t n, const AxisRecord& axis);
// Logarithmic axes of N decades from 10^L1, one decade per DX (DY).
void LGHAX(float y, float x0, float tick, float dx, float ht, std::int32_t l1, std::int32_t n);
void LGVAX(float x, float y0, float tick, float dy, float ht, std::int32_t l1, std::int32_t n,
           const AxisRecord& axis);

// The tick length the frame of A takes, which is also its labels' size.
float frameTickLength(const AxisRecord& a);
// How far beyond the frame's right edge the numbers of A's vertical axis
// reach when they stand on that side: its ticks, the gap and the widest
// number drawn, as the current output draws them.
float rightNumbersReach(const AxisRecord& a);
// How far below the frame's foot the numbers of A's horizontal axis reach
// when they stand below it: their ticks and the feet of the numbers, as
// tall as the current output draws them.
float belowNumbersReach(const AxisRecord& a);

}  // namespace util
