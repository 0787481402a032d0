/*
 * Keeps a hardcopy page as an in-memory raster in the one RasterState that rasterState() returns,
 * and draws lines, spans and image pixels into it. RasterLayout fixes the geometry and storage
 * kind, RasterAllocate then creates the buffer; until then, pixel reads return 0 and writes do
 * nothing. Pixels are stored one bit per pixel, as separate bit planes, one byte per pixel, or one
 * word per pixel, and RasterGetPixel and RasterSetPixel hide which. Image colours are dithered
 * through the channel tables that RasterDitherTable must have built beforehand.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "toolkit/graphics/colour_table.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/pen_colours.h"
#include "toolkit/output/raster_state.h"

namespace tk {

namespace {

constexpr std::uint32_t kImageMonoPatterns[16] = {
    0xFFFFFFFF, 0xBFBFF7F7, 0x73CE7CC7, 0xC6EC3373, 0xE7EF7E7F, 0x7377EE67,
    0x676EE676, 0x311148C8, 0xEDED7777, 0xECEC3776, 0x6643CCC8, 0x64641313,
    0x3C669999, 0xC663366C, 0x32668CCC, 0x00000000};

// True only for a pixel on the page of an allocated buffer, which makes every access through
// RasterGetPixel and RasterSetPixel ignore both off-page points and a missing buffer.
bool inside(int column, int row) {
    const RasterState& r = rasterState();
    return column >= 0 && column < r.rowLength && row >= 0 && row < r.rowCount &&
           !r.buffer.empty();
}

// Reads a 32-bit pattern as a tile 8 pixels wide and 4 rows high: column 10, row 5 reads bit 2 + 8
// * 1 = 10.
int patternBit(std::uint32_t pattern, int column, int row) {
    return static_cast<int>((pattern >> ((column % 8) + 8 * (row % 4))) & 1u);
}

// Bit plane k of the dither cell of an image colour: bits 0-2 from the red,
// green and blue channel tables.
int imageDitherValue(int column, int row, int red, int green, int blue) {
    // The cell index comes from the high four bits of each channel: red 200, green 100, blue 50
    // give 3 * 256 + 6 * 16 + 12 = 876.
    const RasterState& r = rasterState();
    const std::size_t index =
        static_cast<std::size_t>((blue / 16) * 256 + (green / 16) * 16 + red / 16);
    const int b = (column % 8) + 8 * (row % 4);
    int v = 0;
    for (int k = 0; k < 3; ++k)
        v |= static_cast<int>((r.channelDither[static_cast<std::size_t>(k)][index] >> b) & 1u) << k;
    return v;
}

}  // namespace

RasterState& rasterState() {
    static RasterState s;
    return s;
}

void ResetRasterState() {
    rasterState() = RasterState{};
}

// Picks the nearest of the 16 base colours and returns its index with bits reordered by
// NibblePlaneOrder.
int NibbleColour(int rgb) {
    std::array<int, 16> table{};
    for (int k = 0; k < 16; ++k)
        BaseColourRgb(k, table[static_cast<std::size_t>(k)]);
    return static_cast<int>(NibblePlaneOrder(static_cast<std::uint32_t>(NearestColourIndex(rgb, table))));
}

// Swaps bits 0 and 2 and keeps bits 1 and 3: 1 becomes 4, and 6 becomes 3.
std::uint32_t NibblePlaneOrder(std::uint32_t value) {
    return (value & 10u) | (value & 1u) << 2 | (value >> 2 & 1u);
}

// Storage kind 4 holds 24-bit pixels one per word, kind 3 holds 8-bit pixels four per word, kind 2
// holds 3 or more bits as separate one-bit planes, and kind 1 packs single bits 32 per word. A
// 100-pixel row of kind 1 takes (100 + 31) / 32 = 4 words. Negative sizes count as zero.
void RasterLayout(int bitsPerPixel, int rowLength, int rowCount, int planes) {
    RasterState& r = rasterState();
    r.bitsPerPixel = bitsPerPixel;
    r.storageKind = bitsPerPixel == 24 ? 4 : bitsPerPixel == 8 ? 3 : bitsPerPixel >= 3 ? 2 : 1;
    r.planes = r.storageKind == 2 ? std::max(1, planes) : 1;
    r.rowLength = std::max(0, rowLength);
    r.rowCount = std::max(0, rowCount);
    r.lastColumn = r.rowLength - 1;
    r.lastRow = r.rowCount - 1;
    const int perWord = r.storageKind == 4 ? 1 : r.storageKind == 3 ? 4 : 32;
    r.wordsPerRow = (r.rowLength + perWord - 1) / perWord;
    const long long plane = static_cast<long long>(r.wordsPerRow) * r.rowCount;
    const long long total = plane * r.planes;
    // Sizes past what an int counts are refused like a failed allocation.
    r.wordsPerPlane = plane > 0x3FFFFFFF ? 0x3FFFFFFF : static_cast<int>(plane);
    r.totalWords = total > 0x3FFFFFFF ? 0x3FFFFFFF : static_cast<int>(total);
}

// Any earlier buffer is dropped first, so a failed allocation leaves none and all pixel access
// then does nothing. One word more than the page needs is allocated.
bool RasterAllocate() {
    RasterState& r = rasterState();
    r.buffer.clear();
    // A page of more than 256 MiB is treated as one that does not fit.
    if (r.totalWords >= (1 << 26)) return false;
    try {
        r.buffer.assign(static_cast<std::size_t>(r.totalWords) + 1, 0u);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Swapping with an empty vector frees the storage, which clear alone would keep.
void RasterRelease() {
    std::vector<std::uint32_t>().swap(rasterState().buffer);
}

// Plane k of a planar page supplies bit k of the result; the word offsets follow RasterLayout's
// row and plane sizes.
std::uint32_t RasterGetPixel(int i, int j) {
    if (!inside(i, j)) return 0;
    const RasterState& r = rasterState();
    const auto word = [&](int index) { return r.buffer[static_cast<std::size_t>(index)]; };
    switch (r.storageKind) {
        case 1:
            return (word(j * r.wordsPerRow + i / 32) >> (i % 32)) & 1u;
        case 2: {
            std::uint32_t v = 0;
            for (int k = 0; k < r.planes; ++k)
                v |= ((word(k * r.wordsPerPlane + j * r.wordsPerRow + i / 32) >> (i % 32)) & 1u)
                     << k;
            return v;
        }
        case 3:
            return (word(j * r.wordsPerRow + i / 4) >> (8 * (i % 4))) & 0xFFu;
        default:
            return word(j * r.wordsPerRow + i);
    }
}

// Each plane receives one bit of value; an 8-bit pixel replaces only its own byte of the shared
// word.
void RasterSetPixel(std::uint32_t value, int i, int j) {
    if (!inside(i, j)) return;
    RasterState& r = rasterState();
    const auto word = [&](int index) -> std::uint32_t& {
        return r.buffer[static_cast<std::size_t>(index)];
    };
    const auto setBit = [](std::uint32_t& w, int bit, bool on) {
        w = on ? (w | (1u << bit)) : (w & ~(1u << bit));
    };
    switch (r.storageKind) {
        case 1:
            setBit(word(j * r.wordsPerRow + i / 32), i % 32, value != 0);
            break;
        case 2:
            for (int k = 0; k < r.planes; ++k)
                setBit(word(k * r.wordsPerPlane + j * r.wordsPerRow + i / 32), i % 32,
                       ((value >> k) & 1u) != 0);
            break;
        case 3: {
            std::uint32_t& w = word(j * r.wordsPerRow + i / 4);
            const int shift = 8 * (i % 4);
            w = (w & ~(0xFFu << shift)) | ((value & 0xFFu) << shift);
            break;
        }
        default:
            word(j * r.wordsPerRow + i) = value;
            break;
    }
}

// Clamps the run to the row, so a run reaching past either edge still sets its visible part.
void RasterSetRun(std::uint32_t value, int i1, int j, int i2) {
    const RasterState& r = rasterState();
    if (j < 0 || j >= r.rowCount) return;
    i1 = std::max(i1, 0);
    i2 = std::min(i2, r.rowLength - 1);
    for (int i = i1; i <= i2; ++i)
        RasterSetPixel(value, i, j);
}

// One-bit pages take the fill pattern bit, with even and odd columns using two patterns; three-bit
// pages build each pixel from three patterns, one per bit. With mixedFill, pixels where column
// plus row is odd or even alternate between the previous and the current fill, giving a
// checkerboard of the two.
void RasterFillSpan(int i1, int i2, int j) {
    const RasterState& r = rasterState();
    // Pixels beyond the page cost nothing.
    if (j < 0 || j >= r.rowCount) return;
    i1 = std::max(i1, 0);
    i2 = std::min(i2, r.rowLength - 1);
    if (i2 < i1) return;
    if (r.bitsPerPixel == 1) {
        for (int i = i1; i <= i2; ++i)
            RasterSetPixel(
                static_cast<std::uint32_t>(
                    patternBit(i % 2 == 0 ? r.fillPatternEven : r.fillPatternOdd, i, j)),
                i, j);
    } else if (r.bitsPerPixel == 3) {
        for (int i = i1; i <= i2; ++i) {
            const ColourPatternTriple& p =
                r.mixedFill && (i + j) % 2 != 0 ? r.previousPatterns : r.colourPatterns;
            RasterSetPixel(static_cast<std::uint32_t>(patternBit(p.first, i, j) |
                                                      patternBit(p.second, i, j) << 1 |
                                                      patternBit(p.third, i, j) << 2),
                           i, j);
        }
    } else if (!r.mixedFill) {
        RasterSetRun(r.pixelValue, i1, j, i2);
    } else {
        for (int i = i1; i <= i2; ++i)
            RasterSetPixel((i + j) % 2 == 0 ? r.previousPixelValue : r.pixelValue, i, j);
    }
}

namespace {

// One pass of a line that advances one step along `major` per pixel and
// sometimes one along `minor`; the minor coordinate stays within its clip
// limits. Returns with the dash phase where the pass left it.
struct LinePass {
    // e is the Bresenham error term: each major step adds 2 * dMinor, and when it is not negative
    // the minor coordinate steps as well. The minor coordinate is clamped to its clip limits
    // rather than the pass being stopped.
    int major, minor, majorEnd, majorStep, minorStep, dMajor, dMinor, minorLow, minorHigh;
    bool steep;
    void run(bool skipFirst, int dashStep) const {
        RasterState& r = rasterState();
        int a = major, b = minor;
        int e = 2 * dMinor - dMajor;
        const auto advance = [&] {
            if (e >= 0) {
                b = std::clamp(b + minorStep, minorLow, minorHigh);
                e += 2 * (dMinor - dMajor);
            } else {
                e += 2 * dMinor;
            }
        };
        if (skipFirst) {
            if (a == majorEnd) return;
            a += majorStep;
            advance();
        }
        for (;;) {
            // The current dash bit decides whether a pixel is set; each bit lasts dashStep pixels,
            // after which the next bit of the pattern applies, wrapping at dashLength. Pixels
            // stepped over in a gap still advance the phase.
            if ((r.dashPattern >> r.dashBit) & 1) {
                if (steep)
                    RasterSetPixel(r.pixelValue, b, a);
                else
                    RasterSetPixel(r.pixelValue, a, b);
            }
            advance();
            if (++r.dashCount > dashStep) {
                r.dashCount = 1;
                r.dashBit = (r.dashBit + 1) % std::max(1, r.dashLength);
            }
            if (a == majorEnd) break;
            a += majorStep;
        }
    }
};

}  // namespace

// Solid horizontal and vertical lines are drawn as blocks lineWidth + 1 pixels thick, clipped to
// the clip limits. Other lines draw one pass per width step, each offset across the minor axis;
// every pass restarts from the saved dash phase so all share one pattern, and the phase after the
// last pass carries to the next line. skipFirst leaves out the starting point, so a one-pixel line
// then draws nothing.
void RasterDrawLine(int i1, int j1, int i2, int j2, bool skipFirst) {
    RasterState& r = rasterState();
    const int di = std::abs(i2 - i1), dj = std::abs(j2 - j1);
    const int si = i1 <= i2 ? 1 : -1, sj = j1 <= j2 ? 1 : -1;
    if (r.lineStyle == 0 && dj == 0) {
        int lo = std::min(i1, i2), hi = std::max(i1, i2);
        if (skipFirst) (i1 <= i2 ? lo : hi) += si;
        if (hi < lo) return;
        const int first = std::max(j1 - r.halfRows, r.clipRowMin);
        const int last = std::min(j1 - r.halfRows + r.lineWidthRows, r.clipRowMax);
        for (int j = first; j <= last; ++j)
            RasterSetRun(r.pixelValue, lo, j, hi);
        return;
    }
    if (r.lineStyle == 0 && di == 0) {
        int lo = std::min(j1, j2), hi = std::max(j1, j2);
        if (skipFirst) (j1 <= j2 ? lo : hi) += sj;
        if (hi < lo) return;
        const int first = std::max(i1 - r.halfColumns, r.clipColumnMin);
        const int last = std::min(i1 - r.halfColumns + r.lineWidthColumns, r.clipColumnMax);
        for (int j = lo; j <= hi; ++j)
            for (int i = first; i <= last; ++i)
                RasterSetPixel(r.pixelValue, i, j);
        return;
    }
    const int dashBit = r.dashBit, dashCount = r.dashCount;
    if (di < dj) {
        for (int k = 0; k <= r.lineWidthRows; ++k) {
            r.dashBit = dashBit, r.dashCount = dashCount;
            LinePass{j1, i1 - r.halfRows + k, j2, sj, si, dj, di, r.clipColumnMin,
                     r.clipColumnMax, true}
                .run(skipFirst, r.dashStepRows);
        }
    } else {
        for (int k = 0; k <= r.lineWidthColumns; ++k) {
            r.dashBit = dashBit, r.dashCount = dashCount;
            LinePass{i1, j1 - r.halfColumns + k, i2, si, sj, di, dj, r.clipRowMin,
                     r.clipRowMax, false}
                .run(skipFirst, r.dashStepColumns);
        }
    }
}

// Returns the column where the edge crosses row j, interpolating from the endpoint nearer in
// order, with integer division: edge (0,0)-(10,10) at row 5 gives 5. A horizontal edge returns
// 32767.
int RasterEdgeIntersect(int i1, int j1, int i2, int j2, int j) {
    const int d = j2 - j1;
    if (d < 0) return (i2 - i1) * (j - j2) / d + i2;
    if (d > 0) return (i2 - i1) * (j - j1) / d + i1;
    return 32767;
}

// The colour has red in the low byte. One-bit pages pick a dither cell, add 8 to the table index
// when the brightest channel exceeds 191, and take one bit of that entry; three-bit pages store
// the dither value as the pixel. With colour handling on, the pure extremes 0 and 7 are swapped,
// and colour scheme 2 complements all three bits.
void RasterImagePixel(int i, int j, int rgb) {
    const RasterState& r = rasterState();
    int red = rgb & 255, green = (rgb >> 8) & 255, blue = (rgb >> 16) & 255;
    const bool handling = hardcopyOptions()[hc::ColourHandling] != 0;
    std::uint32_t value = 0;
    switch (r.bitsPerPixel) {
        case 1: {
            int v = imageDitherValue(i, j, red, green, blue);
            if (handling && (v == 0 || v == 7)) {
                v = 7 - v;
                red = 255 - red, green = 255 - green, blue = 255 - blue;
            }
            const int index = v + (std::max({red, green, blue}) > 191 ? 8 : 0);
            value = (kImageMonoPatterns[index] >> ((i % 8) + 3 * (j % 4))) & 1u;
            break;
        }
        case 3: {
            int v = imageDitherValue(i, j, red, green, blue);
            if (handling && (v == 0 || v == 7)) v = 7 - v;
            if (r.colourScheme == 2) v = 7 - v;
            value = static_cast<std::uint32_t>(v);
            break;
        }
        case 4:
            value = static_cast<std::uint32_t>(NibbleColour(rgb));
            break;
        case 8: {
            int n = 0;
            NearestColourNumber(rgb, n);
            value = static_cast<std::uint32_t>(n);
            break;
        }
        default:
            value = static_cast<std::uint32_t>(rgb) & 0xFFFFFFu;
            break;
    }
    RasterSetPixel(value, i, j);
}

// Each of the 16 levels stands for 0 or 16 * level + 15, so level 1 is 31 and level 15 is 255, and
// each channel has its own pattern per level. The tables hold one entry for each of the 16 * 16 *
// 16 = 4096 cells. A cell whose channels differ by less than 4 counts as grey, and all three of
// its planes then use the red pattern, so greys dither the same in every plane.
void RasterDitherTable() {
    RasterState& r = rasterState();
    std::array<std::array<std::uint32_t, 16>, 3> levels{};
    for (int L = 0; L < 16; ++L) {
        const int v = L == 0 ? 0 : 16 * L + 15;
        for (int c = 0; c < 3; ++c)
            levels[static_cast<std::size_t>(c)][static_cast<std::size_t>(L)] =
                DitherPlanePattern(static_cast<float>(v) / 255.0f, c + 2);
    }
    for (auto& table : r.channelDither)
        table.assign(4096, 0u);
    for (int b = 0; b < 16; ++b)
        for (int g = 0; g < 16; ++g)
            for (int red = 0; red < 16; ++red) {
                const std::size_t index = static_cast<std::size_t>(b * 256 + g * 16 + red);
                const int vr = red == 0 ? 0 : 16 * red + 15, vg = g == 0 ? 0 : 16 * g + 15,
                          vb = b == 0 ? 0 : 16 * b + 15;
                const bool grey = std::max({vr, vg, vb}) - std::min({vr, vg, vb}) < 4;
                r.channelDither[0][index] = levels[0][static_cast<std::size_t>(red)];
                r.channelDither[1][index] =
                    grey ? levels[0][static_cast<std::size_t>(red)] : levels[1][static_cast<std::size_t>(g)];
                r.channelDither[2][index] =
                    grey ? levels[0][static_cast<std::size_t>(red)] : levels[2][static_cast<std::size_t>(b)];
            }
}

}  // namespace tk
