#pragma once
// Hardcopy driver 1: the device requests written as HP-GL for one of ten pen
// plotter models: each colour drawn with the nearest pen (pen_colours.h),
// fills left to the graphics layer (or drawn by plotters that fill, when
// asked) and recorded in shape records, labels in the plotter's own
// characters.

#include "toolkit/graphics/device_protocol.h"

namespace tk {

void HpglDriver(DeviceRequest request);
// Plotter units per inch and pens of model 1-10 (the first for other numbers).
struct HpglModelFacts {
    int unitsPerInch, pens;
};
HpglModelFacts HpglModel(int model);

}  // namespace tk
