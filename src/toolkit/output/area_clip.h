#pragma once
// Filled shapes cut to the graphics area for the drivers whose numbers are
// bounded (16-bit words in the metafile and the CGM files, fixed fields in
// PostScript, SVG, HP-GL and DXF): a corner or an ellipse far beyond the page
// would be clamped or wrap round there and bend the shape, and a file without
// a clip path would show what lies beyond the area.

#include <optional>
#include <vector>

#include "toolkit/graphics/device_protocol.h"

namespace tk {

// The largest coordinate a 16-bit word of a metafile or a CGM file holds.
inline constexpr double kLargestWord = 32767;

// The outline of the filled shape of request 7 (the block's four corners),
// 11 (its three), 15 (the point buffer's COUNT), 5 (the ellipse round
// (fx1, fy1) with the radii (fx2, fy2)) or 13 (the sector of that ellipse
// from the angle fx3 to fy3), in device units, cut to the graphics area:
// reckoned in double precision, the shape keeps its edges up to where they
// cross the area's border, and an ellipse keeps its curve there however far
// away its centre lies. Empty when nothing of it is inside.
DevicePointArrays AreaClippedShape(DeviceRequest request, const DeviceParameterBlock& b);

// The rectangle of request 9 (corners 1 and 2, in device units) cut to the
// graphics area; none when nothing of it is inside.
struct DeviceBox {
    float x1, y1, x2, y2;
};
std::optional<DeviceBox> AreaClippedRectangle(const DeviceParameterBlock& b);

// The curve alone of the ellipse of request 5, in device units, open where
// the graphics area's border cuts it: one line of points for each piece of
// it inside the area, none when nothing of it is.
std::vector<DevicePointArrays> AreaClippedCurve(const DeviceParameterBlock& b);

// Whether the ellipse or sector of request 5 or 13 lies, box and centre,
// within +-limit of the page's origin in the driver's units (ScaleX and
// ScaleY, y counted up or down), so the driver can write it as it is.
bool EllipseWithin(const DeviceParameterBlock& b, double limit);
// The same in device units as they are, for a driver that writes them so.
bool DeviceEllipseWithin(const DeviceParameterBlock& b, double limit);
// Whether request REQUEST is an ellipse or sector not within +-limit: its
// numbers would be clamped or wrap round and bend it, so a driver fills its
// area as the polygon cut to the graphics area (request 15) and hands its
// outline back to the graphics layer (value -1), which draws it from cut
// lines.
bool EllipseBeyond(DeviceRequest request, const DeviceParameterBlock& b, double limit);
// Whether the box of that ellipse lies inside the graphics area, so a file
// without a clip path can hold it as it is.
bool EllipseInsideArea(const DeviceParameterBlock& b);

}  // namespace tk
