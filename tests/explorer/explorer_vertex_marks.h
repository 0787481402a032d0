#pragma once
// Where the marks the section draws on the model's vertices and pivots may
// reach on the window's pixels. A mark (a vertex's box, a lock's, the wide
// box of a free vertex, a pivot's) is drawn whole around its point, in
// colours of its own, over whatever lies there: a check that reads the
// picture beside a vertex asks these first.

#include <vector>

#include "explorer_plane.h"
#include "platform/window/user_api.h"

namespace explorer {

// A page point (plot inches) on the window's client pixels.
PlanePoint pixelOfInches(win::HWND client, float xin, float yin);

// For each vertex and pivot of the working profile's model, the pixels
// its largest mark may cover, its outline and rounding included.
std::vector<win::RECT> vertexMarkReach(win::HWND client);

}  // namespace explorer
