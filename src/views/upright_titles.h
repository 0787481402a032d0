#pragma once
// Where an axis title turned upright (90 degrees) stands beside the numbers
// of its axis, and how far its letters reach across the page, as the output
// draws them: the screen never draws text too small to read, and a plot
// inch across is a plot inch up only on a page of the plot page's shape. A
// tall, narrow window draws a letter's height over more plot inches across
// than a wide one.

#include <string_view>

#include "util/axis_record.h"

namespace views {

// Half the height that text of height H takes across its line, as the
// output draws it, in plot inches along that height.
float halfDrawn(float h);

// A plot inch across over a plot inch up as the output shows them: what a
// text turned upright is measured by.
float acrossOverUp();

// How far up the page an upright TEXT(1:N) of height H, centred on its
// point, reaches as the output draws it.
float uprightLength(float h, std::string_view text, int n);

// How far to either side of its centre line an upright text of height H
// reaches across the page, in plot inches across.
float uprightHalfAcross(float h);

// The centre line of an upright title of height H left of numbers whose
// extent reaches EXTENT (negative, from the frame): its letters end where
// the numbers do.
float titleLeftOf(float extent, float h);
// How far from the frame such a title's letters reach on the left of
// numbers that take WIDTH: both taken together, as a positive width.
float titleLeftReach(float width, float h);

// The centre line of an upright title of height H right of numbers whose
// measured extent ends at EXTENT. On paper a quarter of its height more:
// there the numbers' measured extent falls short of their printed glyphs,
// and the title's capitals, which face them, came within 0.3 mm of them.
float titleRightOf(float extent, float h);
// How far right that title's letters reach.
float titleRightReach(float extent, float h);

// How far left and right of its frame a graph's numbers (as its frame
// draws them) and its upright titles of height H reach; 0 on a side it is
// not read on. The left title moves LEFTOFFSET towards the frame, the right
// one RIGHTOFFSET away from it; TITLERIGHT: a title stands right as well.
struct SideReach {
    float left = 0.0f, right = 0.0f;
};
SideReach sideReach(const util::AxisRecord& a, float h, float leftOffset, float rightOffset,
                    bool titleRight);

// An upright title of height H centred on X, Y that fits ROOM plot inches
// up, the height of its own graph, a twentieth of it clear at its ends: its
// letters shrink down to half their height, and where even those (or the
// screen's least readable letters) are too long, the title keeps the words
// from its start that fit, or else its first word shortened with a point
// ("Elev."); no title at all is clearer than one over the numbers or three
// letters that say nothing.
void uprightTitle(float x, float y, float h, std::string_view text, float room);

}  // namespace views
