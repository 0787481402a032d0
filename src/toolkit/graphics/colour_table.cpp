/*
 * Keeps one table of 256 colours as packed RGB values (red + 256 green + 65536 blue), together
 * with lists derived from it. These are 8 group colours, 16 base colours, a palette for devices of
 * 32 to 128 colours, and a point in an HSV cone for each entry, used to find the entry nearest an
 * RGB value. BuildDefaultColourTable fills all of them, and SetColourTableEntry keeps them in step
 * when one entry changes. Selecting a colour shifts the current number, RGB and device value into
 * the previous ones and sends request 3. DefinePaletteColour sends request 28 to both sides and
 * then updates the table.
 */
#include "toolkit/graphics/colour_table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "toolkit/core/error_report.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"

namespace tk {

ColourTable256& colourTable() {
    // There is one table for the whole program, created on first use. Its cone is filled only by
    // BuildDefaultColourTable and SetColourTableEntry.
    static ColourTable256 table;
    return table;
}

namespace {

constexpr int packRgb(int r, int g, int b) {
    // Example: packRgb(1, 2, 3) = 1 + 512 + 196608 = 197121, which SplitRgbColour splits back.
    return r + 256 * g + 65536 * b;
}

// One block of 16 entries: k from `first` in steps of `step`, written into
// the components selected by the mask (1 red, 2 green, 4 blue).
void fillBlock(int start, int first, int step, int mask) {
    // fillBlock(16, 195, 4, 1) writes entries 16 to 31 with red 195, 199, ..., 255 and no green or
    // blue. A step of -4 from 255 with mask 7 gives greys from 255 down to 195.
    for (int i = 0; i < 16; ++i) {
        const int k = first + i * step;
        colourTable().table[static_cast<std::size_t>(start + i)] =
            packRgb(mask & 1 ? k : 0, mask & 2 ? k : 0, mask & 4 ? k : 0);
    }
}

constexpr int colourGroup(int n) {
    // Groups are 32 numbers wide and centred on multiples of 32. Numbers 0 to 15 and 240 to 255
    // are group 0, and 16 to 47 are group 1; for example, n = 40 gives (56 / 32) % 8 = 1.
    return ((n + 16) / 32) % 8;
}

void updateCone(int n) {
    float h = 0, s = 0, v = 0;
    RgbToHsv(colourTable().table[static_cast<std::size_t>(n)], h, s, v);
    // Hue is the angle and value times saturation the radius, so greys lie on the axis. In the
    // distance NearestColourNumber takes, hue therefore counts for less in dark or pale colours.
    colourTable().cone[static_cast<std::size_t>(n)] = {v * s * std::cos(h), v * s * std::sin(h), v};
}

bool paletteCount(int count) {
    return count >= 32 && count <= 128;
}

void buildDevicePalette() {
    const int count = graphicsState().deviceColourCount;
    if (!paletteCount(count)) return;
    const int step = 256 / count;
    ColourTable256& t = colourTable();
    for (int j = 0; j < count; ++j) {
        // Entries below 16 and above 239 take the first number of their step, and all others take
        // the last. With 32 colours the step is 8, so j = 1 takes 8, j = 2 takes 23 and j = 30
        // takes 240.
        const int n = (j * step < 16 || j * step > 239) ? j * step : (j + 1) * step - 1;
        t.devicePalette[static_cast<std::size_t>(j)] = t.table[static_cast<std::size_t>(n)];
    }
}

int tableRgb(int n) {
    // Numbers outside 0 to 255 read as 0.
    return n >= 0 && n <= 255 ? colourTable().table[static_cast<std::size_t>(n)] : 0;
}

}  // namespace

void BuildDefaultColourTable() {
    ColourTable256& t = colourTable();
    // There are four grey blocks (at 0, 208, 224 and 240). The other twelve blocks cover six
    // component masks twice each, once rising by 4 from 195 and once from 131.
    fillBlock(0, 255, -4, 7);
    fillBlock(16, 195, 4, 1);
    fillBlock(32, 131, 4, 1);
    fillBlock(48, 195, 4, 3);
    fillBlock(64, 131, 4, 3);
    fillBlock(80, 195, 4, 2);
    fillBlock(96, 131, 4, 2);
    fillBlock(112, 195, 4, 6);
    fillBlock(128, 131, 4, 6);
    fillBlock(144, 195, 4, 4);
    fillBlock(160, 131, 4, 4);
    fillBlock(176, 195, 4, 5);
    fillBlock(192, 131, 4, 5);
    fillBlock(208, 60, -4, 7);
    fillBlock(224, 124, -4, 7);
    fillBlock(240, 191, -4, 7);
    constexpr std::array<int, 16> baseNumbers{0,   175, 111, 143, 47, 207, 79, 239,
                                              240, 159, 95,  127, 31, 191, 63, 223};
    constexpr std::array<int, 8> groupNumbers{0, 159, 95, 127, 31, 191, 63, 223};
    // Base and group colours are copied from fixed entries, and from then on they follow the table
    // only through SetColourTableEntry.
    for (std::size_t i = 0; i < baseNumbers.size(); ++i)
        t.base[i] = t.table[static_cast<std::size_t>(baseNumbers[i])];
    for (std::size_t i = 0; i < groupNumbers.size(); ++i)
        t.group[i] = t.table[static_cast<std::size_t>(groupNumbers[i])];
    // The palette is cleared first because buildDevicePalette writes nothing for a device count
    // outside 32 to 128.
    t.devicePalette.fill(0);
    buildDevicePalette();
    for (int n = 0; n < 256; ++n)
        updateCone(n);
}

int ColourGroupIndex(int group, int row) {
    static constexpr int rows[2][8] = {{0, 4, 6, 2, 3, 1, 5, 7}, {0, 5, 3, 4, 1, 6, 2, 7}};
    // Row 0 and row 1 each order the 8 groups differently. Groups 8 to 15 use the order of group
    // minus 8 and add 8: group 3 in row 0 gives 2, and group 11 gives 10. Out-of-range arguments
    // give -1.
    if (row < 0 || row > 1 || group < 0 || group > 15) return -1;
    return rows[row][group % 8] + (group >= 8 ? 8 : 0);
}

void SetColourTableEntry(int n, int rgb) {
    if (n < 0 || n > 255) return;
    ColourTable256& t = colourTable();
    t.table[static_cast<std::size_t>(n)] = rgb;
    // The entry also becomes the colour of its group, and of one of that group's two base slots,
    // chosen by whether n / 16 is even or odd. n = 40 is group 1, so it sets group[4] and, since
    // 40 / 16 = 2 is even, base[4].
    const int b = ColourGroupIndex(colourGroup(n), 0);
    t.group[static_cast<std::size_t>(b)] = rgb;
    t.base[static_cast<std::size_t>(b + 8 * ((n / 16) % 2))] = rgb;
    const int count = graphicsState().deviceColourCount;
    // With 32 device colours, n = 40 lands in palette slot 40 x 32 / 256 = 5.
    if (paletteCount(count)) t.devicePalette[static_cast<std::size_t>(n * count / 256)] = rgb;
    updateCone(n);
}

int DeviceColourValue(int n) {
    // -1 (no number) and 0 pass through unchanged; one- and two-colour devices get 1 for every
    // other number.
    if (n == -1) return -1;
    if (n == 0) return 0;
    const int g = colourGroup(n);
    switch (graphicsState().deviceColourCount) {
        case 1:
        case 2:
            return 1;
        case 4:
        case 8:
            return ColourGroupIndex(g, 0);
        case 16:
            // A 16-colour device adds 8 for the first half of each group's 32 numbers. n = 20 is
            // group 1, index 4, and (20 + 16) % 32 = 4 < 16 gives 12, while n = 40 stays 4.
            return ColourGroupIndex(g, 0) + ((n + 16) % 32 < 16 ? 8 : 0);
        case 32:
        case 64:
        case 128:
            // Devices with 32 to 128 colours scale the number down; other counts use the number
            // itself.
            return n * graphicsState().deviceColourCount / 256;
        default:
            return n;
    }
}

void RgbToHsv(int rgb, float& hue, float& saturation, float& value) {
    int ri = 0, gi = 0, bi = 0;
    SplitRgbColour(rgb, &ri, &gi, &bi);
    const float r = static_cast<float>(ri) / 255.0f, g = static_cast<float>(gi) / 255.0f,
                b = static_cast<float>(bi) / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    value = hi;
    // Equal components are a grey, with saturation and hue 0.
    if (hi == lo) {
        saturation = 0.0f;
        hue = 0.0f;
        return;
    }
    const float d = hi - lo;
    // A component within 0.039 of the extreme counts as that extreme.
    auto isMax = [&](float c) { return hi - c <= 0.039f; };
    auto isMin = [&](float c) { return c - lo <= 0.039f; };
    float h6 = 0;
    // Hue is counted in sixths of a turn from which components sit at the maximum and the minimum,
    // then turned into radians. Pure red gives 5 + 1 = 6, a full turn, which the cone's cosine and
    // sine treat like 0.
    if (isMax(r))
        h6 = isMin(g) ? 5.0f + (hi - b) / d : 1.0f - (hi - g) / d;
    else if (isMax(g))
        h6 = isMin(b) ? 1.0f + (hi - r) / d : 3.0f - (hi - b) / d;
    else
        h6 = isMin(r) ? 3.0f + (hi - g) / d : 5.0f - (hi - r) / d;
    // Saturation is the range over the maximum; hi is above 0 here because it exceeds lo.
    saturation = d / hi;
    hue = h6 * 60.0f * 0.017453292f;
}

namespace {

int hlsComponent(int h, float m1, float m2) {
    // The hue is wrapped into 0 to 359, so hue - 120 and hue + 120 come in from either side. The
    // result is truncated to an int.
    const int hp = (h + 360) % 360;
    float v = m1;
    if (hp < 60)
        v = m1 + (m2 - m1) * static_cast<float>(hp) / 60.0f;
    else if (hp < 180)
        v = m2;
    else if (hp < 240)
        v = m1 + (m2 - m1) * static_cast<float>(240 - hp) / 60.0f;
    return static_cast<int>(v * 255.0f);
}

}  // namespace

int HlsToRgb(int hue, int lightness, int saturation) {
    hue = std::clamp(hue, 0, 359);
    lightness = std::clamp(lightness, 0, 100);
    saturation = std::clamp(saturation, 0, 100);
    if (saturation == 0) {
        // A grey is the lightness scaled to 255, so 50 gives 127.
        const int grey = lightness * 255 / 100;
        return packRgb(grey, grey, grey);
    }
    const float l = static_cast<float>(lightness) / 100.0f;
    const float s = static_cast<float>(saturation) / 100.0f;
    // Example: hue 0, lightness 50 and saturation 100 give m2 = 0.5 + 1 - 0.5 = 1 and m1 = 0. Red
    // sees hue 0 and gets 0, green sees 240 and gets 0, and blue sees 120 and gets m2 = 1, so the
    // result is packRgb(0, 0, 255).
    const float m2 = lightness < 50 ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    return packRgb(hlsComponent(hue, m1, m2), hlsComponent(hue - 120, m1, m2),
                   hlsComponent(hue + 120, m1, m2));
}

void NearestColourNumber(int rgb, int& n) {
    const ColourTable256& t = colourTable();
    // An exact match wins first, at its lowest number; only otherwise is the cone searched.
    for (int i = 0; i < 256; ++i)
        if (t.table[static_cast<std::size_t>(i)] == rgb) {
            n = i;
            return;
        }
    float h = 0, s = 0, v = 0;
    RgbToHsv(rgb, h, s, v);
    const float c0 = v * s * std::cos(h), c1 = v * s * std::sin(h);
    // The search keeps the first of equally near entries, and leaves n at 0 when no distance is
    // below the starting value.
    float best = 1.0e7f;
    n = 0;
    for (int i = 0; i < 256; ++i) {
        const auto& c = t.cone[static_cast<std::size_t>(i)];
        const float d =
            (c[0] - c0) * (c[0] - c0) + (c[1] - c1) * (c[1] - c1) + (c[2] - v) * (c[2] - v);
        if (d < best) best = d, n = i;
    }
}

void SplitRgbColour(int rgb, int* red, int* green, int* blue) {
    // Null pointers are skipped, so a caller can ask for only some of the components.
    if (red) *red = rgb % 256;
    if (green) *green = (rgb / 256) % 256;
    if (blue) *blue = (rgb / 65536) % 256;
}

void ColourNumberComponents(int colour, int& red, int& green, int& blue) {
    // In colour mode 1 the argument is a table number; otherwise it is already a packed RGB.
    const int rgb = graphicsState().colourMode == 1 ? tableRgb(colour) : colour;
    SplitRgbColour(rgb, &red, &green, &blue);
}

void ColourNumberRgb(int n, int& rgb) {
    rgb = tableRgb(n);
}

void GroupColourRgb(int index, int& rgb) {
    // Indexes out of range leave rgb unchanged.
    if (index >= 0 && index < 8) rgb = colourTable().group[static_cast<std::size_t>(index)];
}

void BaseColourRgb(int index, int& rgb) {
    if (index >= 0 && index < 16) rgb = colourTable().base[static_cast<std::size_t>(index)];
}

void DevicePaletteRgb(int index, int& rgb) {
    if (index >= 0 && index < 128)
        rgb = colourTable().devicePalette[static_cast<std::size_t>(index)];
}

int ParseColourName(std::string_view name) {
    // The first four characters after leading blanks, upper-cased and padded with blanks, decide
    // the name.
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return -1;
    std::string word(name.substr(first, 4));
    word.resize(4, ' ');
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int code = 0;
    std::string_view rest(word);
    // A leading B not followed by L adds 8 and is dropped, so 'BRED' is 8 + 2 + 2 = 12. BLA and
    // BLU give 0 and 1, and G, C, R, M, Y, W give 2 to 7. 'B' alone leaves only blanks and gives
    // -1.
    if (rest[0] == 'B' && rest[1] != 'L') {
        code = 8;
        rest.remove_prefix(1);
    }
    if (rest.substr(0, 3) == "BLA") return code;
    if (rest.substr(0, 3) == "BLU") return code + 1;
    const std::size_t at = std::string_view("GCRMYW").find(rest[0]);
    return at == std::string_view::npos ? -1 : code + 2 + static_cast<int>(at);
}

void SetCurrentColour(int number, int rgb, int deviceColour, int side) {
    GraphicsState& g = graphicsState();
    // The old current colour becomes the previous one before the new one is stored. Side 1 sends
    // request 3 to the screen only, side 2 to the hardcopy driver only, and any other side to
    // both.
    g.previousColourNumber = g.colourNumber;
    g.previousRgb = g.rgb;
    g.previousDeviceColour = g.deviceColour;
    g.colourNumber = number;
    g.rgb = rgb;
    g.deviceColour = deviceColour;
    if (side != 2) SendScreenRequest(3);
    if (side != 1) SendHardcopyRequest(3);
}

void GrColourN(int colour) {
    GraphicsState& g = graphicsState();
    int number = -1, rgb = colour;
    if (g.colourMode == 1) {
        // In colour mode 1 only table numbers 0 to 255 are accepted; anything else reports error
        // 42 and changes nothing.
        if (colour < 0 || colour > 255) {
            ReportLibraryError(42, "GrColourN");
            return;
        }
        number = colour;
        rgb = tableRgb(colour);
    } else {
        // Otherwise the value is an RGB, and a colour number is looked up only when an active
        // screen or hardcopy side has a palette. If not, the number stays -1, whose device value
        // is -1.
        const bool screenPalette = g.screenOutput && screenDeviceInfo().trueColour == 0;
        const bool hardcopyPalette = g.hardcopyDriver > 0 && hardcopyDeviceInfo().trueColour == 0;
        if (screenPalette || hardcopyPalette) NearestColourNumber(rgb, number);
    }
    SetCurrentColour(number, rgb, DeviceColourValue(number), 0);
}

void GrColour(std::string_view name) {
    static constexpr int numbers[8] = {223, 159, 95, 127, 31, 191, 63, 0};
    static constexpr int rgbs[8] = {0, 16711680, 65280, 16776960, 255, 16711935, 65535, 16777215};
    const int code = ParseColourName(name);
    if (code < 0) {
        ReportLibraryError(42, "GrColour");
        return;
    }
    // code % 8 drops the 8 that a leading B adds, so 'BRED' selects the same colour as 'RED'.
    GrColourN(graphicsState().colourMode == 1 ? numbers[code % 8] : rgbs[code % 8]);
}

void SetColourMode(int depth) {
    GraphicsState& g = graphicsState();
    // Depth 24 switches to RGB mode and leaves the colour numbers as they are. Any other depth
    // switches to table numbers and looks up a number for a current or previous colour that has
    // none (-1).
    if (depth == 24) {
        g.colourMode = 2;
        return;
    }
    g.colourMode = 1;
    if (g.previousColourNumber == -1) NearestColourNumber(g.previousRgb, g.previousColourNumber);
    if (g.colourNumber == -1) NearestColourNumber(g.rgb, g.colourNumber);
}

namespace {

// An output driver keeps the shades it was given with the colours it was
// given: a colour redefined while current or previous is given again, the
// previous first and then the current, so that a driver that keeps the one
// before the current (for half-tones) has each where it stood.
void reselectForHardcopy() {
    GraphicsState& g = graphicsState();
    const int number = g.colourNumber, rgb = g.rgb, device = g.deviceColour;
    g.colourNumber = g.previousColourNumber;
    g.rgb = g.previousRgb;
    g.deviceColour = g.previousDeviceColour;
    // The previous colour goes to the hardcopy driver as current. SetCurrentColour on side 2 then
    // moves it back to previous and sends the current one, so both words end as they were.
    SendHardcopyRequest(3);
    SetCurrentColour(number, rgb, device, 2);
}

}  // namespace

void DefinePaletteColour(int n, int rgb, std::optional<int> batch) {
    // The current and previous colour take their new shade at once: a screen
    // without a palette draws them from the RGB the state holds.
    GraphicsState& g = graphicsState();
    if (g.colourMode == 1) {
        // Only colour mode 1 refers to colours by number; in RGB mode the current colour is not
        // tied to entry n.
        if (g.colourNumber == n) g.rgb = rgb;
        if (g.previousColourNumber == n) g.previousRgb = rgb;
    }
    DeviceParameterBlock& block = deviceBlock();
    // The device block carries the number, its device value, the RGB at pixX[1] and the batch at
    // pixX[4] (0 when there is none), for request 28 on both sides.
    block.count = n;
    block.value = DeviceColourValue(n);
    block.pixX[1] = rgb;
    block.pixX[4] = batch.value_or(0);
    SendScreenRequest(28);
    SendHardcopyRequest(28);
    // The table is updated after the requests, and the colours are then given again to the
    // hardcopy driver only.
    SetColourTableEntry(n, rgb);
    if (g.colourMode == 1 && (g.colourNumber == n || g.previousColourNumber == n))
        reselectForHardcopy();
}

void PaletteEntryFromHLS(int n, int hue, int lightness, int saturation, std::optional<int> batch) {
    // HlsToRgb clamps the HLS values to their ranges before the entry is defined.
    DefinePaletteColour(n, HlsToRgb(hue, lightness, saturation), batch);
}

}  // namespace tk
