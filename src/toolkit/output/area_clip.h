#pragma once
// Filled shapes cut to the graphics area for the drivers whose coordinates
// are 16-bit words (the metafile and the two CGM drivers): a corner far
// beyond the page would be clamped or wrap round there and bend the shape.

#include "toolkit/graphics/device_protocol.h"

namespace tk {

// The corners of the filled shape of request 7 (the block's four), 11 (its
// three) or 15 (the point buffer's COUNT), in device units, cut to the
// graphics area: reckoned in double precision, the shape keeps its edges up
// to where they cross the area's border. Empty when nothing of it is inside.
DevicePointArrays AreaClippedCorners(DeviceRequest request, const DeviceParameterBlock& b);

}  // namespace tk
