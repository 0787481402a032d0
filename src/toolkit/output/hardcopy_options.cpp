/*
 * Holds the numbered hardcopy settings in two arrays behind one indexer, and the rules for setting
 * them. HardcopyOptionSet checks a value against the code's range (colour depth also against the
 * active driver), stores it, then runs a follow-up that may reorder the page, resend a line
 * attribute request to the driver or change the default file's extension. The options and the
 * device state are function-local statics that ResetHardcopyOptions clears together.
 */
#include "toolkit/output/hardcopy_options.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"

namespace tk {

int& HardcopyOptions::operator[](int code) {
    assert(validCode(code));
    // Codes 1 to 29 map to low[0..28] and 101 to 108 to high[0..7]: 105 is high[4].
    return code <= 29 ? low[static_cast<std::size_t>(code - 1)]
                      : high[static_cast<std::size_t>(code - 101)];
}

int HardcopyOptions::operator[](int code) const {
    // The const read goes through the writable indexer but writes nothing.
    return const_cast<HardcopyOptions&>(*this)[code];
}

HardcopyOptions& hardcopyOptions() {
    static HardcopyOptions options;
    return options;
}

HardcopyDeviceState& hardcopyDeviceState() {
    static HardcopyDeviceState state;
    return state;
}

void ResetHardcopyOptions() {
    hardcopyOptions() = HardcopyOptions{};
    hardcopyDeviceState() = HardcopyDeviceState{};
}

namespace {

// The same numbers as hc::BitImageDriverNumber, hc::PostScriptDriverNumber and
// hc::DxfDriverNumber.
constexpr int kBitImageDriver = 6, kPostScriptDriver = 2, kDxfDriver = 8;

bool oneOf(int value, std::initializer_list<int> allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// Order the page as portrait (smaller width) or landscape (larger width).
void orderPage(bool landscape) {
    HardcopyOptions& o = hardcopyOptions();
    const int w = o[hc::PageWidth], h = o[hc::PageHeight];
    // Landscape swaps when width < height, portrait when width > height; equal sides are never
    // swapped.
    const bool swap = landscape ? w < h : w > h;
    if (swap) {
        o[hc::PageWidth] = h;
        o[hc::PageHeight] = w;
    }
}

// The value to store for a code, or false when the call is to be ignored.
bool acceptedValue(int code, int& value) {
    const int driver = hardcopyDeviceState().activeDriver;
    const ToolkitState& t = toolkitState();
    switch (code) {
        case 1:
        case 2:
            return value >= 1;
        case 5:
        case 10:
        case 11:
            // Orientation takes 0 to 3, line join and line cap 0 to 2.
            return value >= 0 && value <= (code == 5 ? 3 : 2);
        case 6:
            return value >= 0 && value <= 2;
        case 8:
        case 9:
            // These clamp instead of rejecting: 0 is stored as 1.
            value = std::max(value, 1);
            return true;
        case 12:
            value = std::max(value, 100);
            return true;
        case 13:
            return value >= 1 && value <= t.RasterResolutionCount;
        case 14:
            // Code 14 is never stored.
            return false;
        case 16:
            return value >= 10 && value <= 255;
        case 21:
            return value >= 1 && value <= 127;
        case 23:
            // Any driver other than bit image or DXF rejects every colour depth.
            return (driver == kBitImageDriver && oneOf(value, {1, 4, 8, 24})) ||
                   (driver == kDxfDriver && oneOf(value, {3, 4, 8, 24}));
        case 24:
            return value >= 0 && value <= t.RasterOptionDigit;
        case 101:
        case 102:
        case 103:
        case 104:
        case 108:
            return value >= 1;
        case 105:
            return value >= 1 && value <= 4;
        default:
            // Other codes take any value as long as the code is in the table.
            return HardcopyOptions::validCode(code);
    }
}

void followUp(int code, int value) {
    const int driver = hardcopyDeviceState().activeDriver;
    switch (code) {
        case 1:
        case 2:
            PageAspectRatio();
            break;
        case 5:
            // Orientation 2 orders the page as portrait and 3 as landscape; 0 and 1 leave the page
            // as it is.
            if (value >= 2) orderPage(value == 3);
            break;
        case 9:
            // Requests 30, 36 and 37 are the driver's line width, join and cap requests, so the
            // new value reaches the device at once.
            SendHardcopyRequest(30);
            break;
        case 10:
            SendHardcopyRequest(36);
            break;
        case 11:
            SendHardcopyRequest(37);
            break;
        case 13:
            hardcopyDeviceState().resolutionIndex = value;
            break;
        case 22:
            if (driver == kPostScriptDriver)
                ChangeDefaultFileExtension(value == 0 ? ".ps" : ".eps");
            break;
        case 26:
            if (driver == kBitImageDriver)
                ChangeDefaultFileExtension(value == 1 || value == 2 ? ".bmp"
                                           : value == 3             ? ".png"
                                                                    : ".pcx");
            break;
        default:
            break;
    }
}

}  // namespace

void HardcopyOptionSet(int code, int value) {
    if (!acceptedValue(code, value)) return;
    // Orientation is stored as value % 2 (2 as 0, 3 as 1), while followUp still gets the unreduced
    // value.
    hardcopyOptions()[code] = code == 5 ? value % 2 : value;
    followUp(code, value);
}

void HardcopyDriverDefaults() {
    HardcopyOptions& o = hardcopyOptions();
    // Codes not set here, such as the page size and offsets, keep what they held.
    for (int code : {6, 7, 10, 11, 17, 106, 107})
        o[code] = 0;
    o[8] = 1;
    o[9] = 5;
    o[101] = 80;
    o[102] = 60;
    o[103] = 1;
    o[104] = 999999;
    o[105] = 1;
    o[108] = 8;
}

void SetDefaultFileExtension(std::string_view extension) {
    hardcopyOptions().defaultFileName.assign(std::string("doredere") + std::string(extension));
}

std::string ReplaceFileExtension(std::string_view name, std::string_view extension) {
    std::string text(name);
    const std::size_t dot = text.rfind('.');
    // The toolkit's separator and '/' both count, so a dot before the last separator belongs to a
    // directory: "dir.d/plot" with ".ps" becomes "dir.d/plot.ps", while "plot.eps" becomes
    // "plot.ps".
    std::size_t separator = text.find_last_of(std::string(1, toolkitState().PathSeparator) + "/");
    const bool hasExtension =
        dot != std::string::npos && (separator == std::string::npos || dot > separator);
    if (hasExtension) text.resize(dot);
    return text + std::string(extension);
}

void ChangeDefaultFileExtension(std::string_view extension) {
    auto& name = hardcopyOptions().defaultFileName;
    // A blank name stays blank, so no extension is added to it.
    if (name.blank()) return;
    name.assign(ReplaceFileExtension(name.str(), extension));
}

}  // namespace tk
