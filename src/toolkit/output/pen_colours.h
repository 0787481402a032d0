#pragma once
// Which of a device's few colours draws a colour: a pen of a pen plotter,
// an entry of a small image's colour table. A colour is drawn with the
// nearest of them as the eye tells colours apart (the distance of CIE
// L*a*b*), so that colours the window shows apart stay apart where the
// device has colours for them.
//
// A plotter's pens hold the colours its carousel is commonly loaded with,
// and that readers of plot files draw them in: 1 black, 2 red, 3 green,
// 4 blue, 5 cyan, 6 magenta, 7 yellow, 8 black.

#include <span>

namespace tk {

// The index of the colour of PALETTE (packed 0xBBGGRR) nearest to RGB;
// the first of equally near ones.
int NearestColourIndex(int rgb, std::span<const int> palette);

// The pen (1 upwards) nearest to the colour (components 0-255) among the
// first `pens` pens (1 to 8).
int NearestPen(int red, int green, int blue, int pens);

}  // namespace tk
