#pragma once
// Which pen of a pen plotter draws a colour. The pens hold the colours a
// plotter's carousel is commonly loaded with, and that readers of plot files
// draw them in: 1 black, 2 red, 3 green, 4 blue, 5 cyan, 6 magenta,
// 7 yellow, 8 black. A colour is drawn with the nearest of the pens the
// plotter has, as the eye tells colours apart (the distance of CIE L*a*b*),
// so that colours the window shows apart stay apart where the plotter has
// pens for them.

namespace tk {

// The pen (1 upwards) nearest to the colour (components 0-255) among the
// first `pens` pens (1 to 8).
int NearestPen(int red, int green, int blue, int pens);

}  // namespace tk
