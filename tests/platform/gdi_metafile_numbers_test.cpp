// Metafiles from outside whose numbers reach beyond their records or beyond
// the int range: offsets and lengths that wrap, colour counts beyond their
// header, coordinates and sizes at the ends of the int range. Playback stays
// inside the file's bytes (AddressSanitizer), reckons without overflow
// (UndefinedBehaviorSanitizer) and draws what the records can mean.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "gdi_test_support.h"
#include "metafile_builder.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_records.h"

using namespace win;
using namespace win::gdi;
using namespace metafile_test;

namespace {

constexpr int kSize = 96;      // pixels of the canvas
constexpr LONG kFrame = 2540;  // the same in hundredths of a millimetre at 96 dpi
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kPatCopy = 0x00F00021, kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kBlackStockBrush = kStock | BLACK_BRUSH;

// A packed DIB of one black pixel: the header, `colours` black table
// entries and the row. `claimedColours` is the colour count the header states.
std::vector<std::uint8_t> dib(int bitCount, std::uint32_t claimedColours, int colours,
                              std::uint32_t headerSize = 40) {
    return packedDib(bitCount, claimedColours,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(colours), 0), headerSize);
}

// An enhanced metafile whose frame is the canvas.
EmfBuilder emf() {
    return EmfBuilder({0, 0, kFrame, kFrame});
}

// The records played onto `canvas` (the last record ends the bytes: any read
// past it leaves the allocation).
void play(const EmfBuilder& file, gdi_test::Canvas& canvas) {
    const std::vector<std::uint8_t>& b = file.bytes();
    HENHMETAFILE m = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data());
    ASSERT_NE(m, nullptr);
    const RECT all{0, 0, kSize, kSize};
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, m, &all));
    DeleteEnhMetaFile(m);
}

void play(const WmfBuilder& file, gdi_test::Canvas& canvas) {
    const std::vector<std::uint8_t> b = file.bytes();
    HMETAFILE m = SetMetaFileBitsEx(static_cast<UINT>(b.size()), b.data());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(PlayMetaFile(canvas.dc, m));
    DeleteMetaFile(m);
}

std::uint16_t u16(int v) {
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
}
std::uint32_t u32(long long v) {
    return static_cast<std::uint32_t>(v);
}

// What a played metafile leaves on the white canvas.
enum class Shows {
    Nothing,      // the damaged records draw nothing
    Something,    // (the sound record beside a damaged one)
    BlackFrom10,  // black from column 10 to the right edge, white left of it
    BlackAll,     // black everywhere
};

void expectShows(const gdi_test::Canvas& c, Shows shows) {
    switch (shows) {
        case Shows::Nothing:
            EXPECT_EQ(c.countNot(kWhite), 0);
            return;
        case Shows::Something:
            EXPECT_GT(c.countNot(kWhite), 0);
            return;
        case Shows::BlackFrom10:
        case Shows::BlackAll: {
            // The frame maps onto the canvas within a hair of a pixel: the
            // column at the edge may go either way.
            const int white = shows == Shows::BlackAll ? 0 : 10;
            const int black = shows == Shows::BlackAll ? 0 : 11;
            int wrong = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    wrong += (x < white && c.at(x, y) != kWhite) || (x >= black && c.at(x, y) != 0);
            EXPECT_EQ(wrong, 0);
            return;
        }
    }
}

// EMR_EXTTEXTOUTA of "Pelk" at (10, 50) whose string lies at `offset` with
// `count` bytes.
std::vector<std::uint32_t> textRecord(std::uint32_t count, std::uint32_t offset) {
    return {0,      0, u32(-1), u32(-1), GM_COMPATIBLE, 0,       0, 10, 50, count,
            offset, 0, 0,       0,       u32(-1),       u32(-1), 0};
}
const std::vector<std::uint8_t> kPelk{'P', 'e', 'l', 'k'};

// EMR_CREATEDIBPATTERNBRUSHPT into slot 1 of `packed` (header `headerBytes`
// long), its header and bits where the record says.
std::vector<std::uint32_t> patternRecord(std::uint32_t offBmi, std::uint32_t cbBmi,
                                         std::uint32_t offBits, std::uint32_t cbBits) {
    return {1, DIB_RGB_COLORS, offBmi, cbBmi, offBits, cbBits};
}

// EMR_STRETCHDIBITS of a packed DIB to (x, 0) at cx by the canvas height.
std::vector<std::uint32_t> stretchRecord(std::int32_t x, std::int32_t cx, std::uint32_t offBmi,
                                         std::uint32_t cbBmi, std::uint32_t offBits,
                                         std::uint32_t cbBits) {
    return {0,      0,     0,       0,      u32(x),         0,        0,       0,    1, 1,
            offBmi, cbBmi, offBits, cbBits, DIB_RGB_COLORS, kSrcCopy, u32(cx), kSize};
}

// EMR_BITBLT of the selected brush over (x, y, cx, cy).
std::vector<std::uint32_t> patBltRecord(std::int32_t x, std::int32_t y, std::int32_t cx,
                                        std::int32_t cy) {
    std::vector<std::uint32_t> w{0, 0, 0, 0, u32(x), u32(y), u32(cx), u32(cy), kPatCopy, 0, 0};
    const float unit[6] = {1, 0, 0, 1, 0, 0};
    for (float f : unit) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        w.push_back(v);
    }
    for (int k = 0; k < 6; ++k)
        w.push_back(0);
    return w;
}

struct EmfCase {
    const char* name;
    EmfBuilder file;
    Shows shows;
};

TEST(GdiMetafileNumbers, EnhancedRecordsStayInsideTheirBytesAndTheIntRange) {
    const std::vector<std::uint8_t> black24 = dib(24, 0, 0);
    const std::uint32_t n24 = static_cast<std::uint32_t>(black24.size());
    // 8 bits a pixel, one colour stored, a count of sixteen million claimed.
    const std::vector<std::uint8_t> manyColours = dib(8, 0x01000000, 1);
    const std::uint32_t nMany = static_cast<std::uint32_t>(manyColours.size());
    auto fillWithSlot1 = [](EmfBuilder& e) -> EmfBuilder& {
        return e.add(EMR_SELECTOBJECT, {1}).add(EMR_BITBLT, patBltRecord(0, 0, kSize, kSize));
    };
    const EmfCase cases[] = {
        {"text within its record", emf().add(EMR_EXTTEXTOUTA, textRecord(4, 76), kPelk),
         Shows::Something},
        {"text whose offset plus length wraps past 2^32",
         emf().add(EMR_EXTTEXTOUTA, textRecord(10, u32(-8)), kPelk), Shows::Nothing},
        {"text longer than its record", emf().add(EMR_EXTTEXTOUTA, textRecord(400, 76), kPelk),
         Shows::Nothing},
        {"pattern brush within its record",
         fillWithSlot1(
             emf().add(EMR_CREATEDIBPATTERNBRUSHPT, patternRecord(32, 40, 72, n24 - 40), black24)),
         Shows::BlackAll},
        {"pattern brush whose header offset wraps",
         fillWithSlot1(emf().add(EMR_CREATEDIBPATTERNBRUSHPT,
                                 patternRecord(u32(-12), 40, 72, n24 - 40), black24)),
         Shows::Nothing},
        {"pattern brush whose bits offset wraps",
         fillWithSlot1(
             emf().add(EMR_CREATEDIBPATTERNBRUSHPT, patternRecord(32, 40, u32(-4), 8), black24)),
         Shows::Nothing},
        {"pattern brush with more colours than its header holds",
         fillWithSlot1(emf().add(EMR_CREATEDIBPATTERNBRUSHPT,
                                 patternRecord(32, nMany - 4, 28 + nMany, 4), manyColours)),
         Shows::Nothing},
        {"stretched bitmap within its record",
         emf().add(EMR_STRETCHDIBITS, stretchRecord(10, 20, 80, 40, 120, n24 - 40), black24),
         Shows::Something},
        {"stretched bitmap whose bits offset wraps",
         emf().add(EMR_STRETCHDIBITS, stretchRecord(10, 20, 80, 40, u32(-4), 8), black24),
         Shows::Nothing},
        {"stretched bitmap with more colours than its header holds",
         emf().add(EMR_STRETCHDIBITS, stretchRecord(10, 20, 80, nMany - 4, 76 + nMany, 4),
                   manyColours),
         Shows::Nothing},
        {"stretched bitmap whose destination reaches past the int range",
         emf().add(EMR_STRETCHDIBITS, stretchRecord(10, INT_MAX, 80, 40, 120, n24 - 40), black24),
         Shows::BlackFrom10},
        {"pattern block reaching past the int range",
         emf()
             .add(EMR_SELECTOBJECT, {kBlackStockBrush})
             .add(EMR_BITBLT, patBltRecord(10, 0, INT_MAX, INT_MAX)),
         Shows::BlackFrom10},
        {"pattern block from the end of the int range",
         emf()
             .add(EMR_SELECTOBJECT, {kBlackStockBrush})
             .add(EMR_BITBLT, patBltRecord(INT_MAX, INT_MAX, INT_MAX, INT_MAX)),
         Shows::Nothing},
        {"viewport scaled beyond the int range",
         emf()
             .add(EMR_SETMAPMODE, {MM_ANISOTROPIC})
             .add(EMR_SETVIEWPORTEXTEX, {100000, 100000})
             .add(EMR_SCALEVIEWPORTEXTEX, {100000, 1, 100000, 1})
             .add(EMR_SELECTOBJECT, {kBlackStockBrush})
             .add(EMR_BITBLT, patBltRecord(0, 0, 1, 1)),
         Shows::BlackAll},
        {"window scaled beyond the int range",
         emf()
             .add(EMR_SETMAPMODE, {MM_ANISOTROPIC})
             .add(EMR_SETWINDOWEXTEX, {100000, 100000})
             .add(EMR_SCALEWINDOWEXTEX, {100000, 1, 100000, 1})
             .add(EMR_SELECTOBJECT, {kBlackStockBrush})
             .add(EMR_BITBLT, patBltRecord(0, 0, INT_MAX, INT_MAX)),
         Shows::BlackAll},
    };
    for (const EmfCase& c : cases) {
        SCOPED_TRACE(c.name);
        gdi_test::Canvas canvas(kSize, kSize);
        play(c.file, canvas);
        expectShows(canvas, c.shows);
    }
}

// META_PATBLT's parameters for the selected brush over (x, y, w, h).
std::vector<std::uint16_t> patBltParams(int x, int y, int w, int h) {
    return {kPatCopy & 0xFFFF, kPatCopy >> 16, u16(h), u16(w), u16(y), u16(x)};
}

// META_STRETCHDIB's parameters to (x, 0) at w by the canvas height.
std::vector<std::uint16_t> stretchParams(int x, int w) {
    return {
        kSrcCopy & 0xFFFF, kSrcCopy >> 16, DIB_RGB_COLORS, 1, 1, 0, 0, kSize, u16(w), 0, u16(x)};
}

struct WmfCase {
    const char* name;
    WmfBuilder file;
    Shows shows;
};

TEST(GdiMetafileNumbers, OldStyleRecordsStayInsideTheirBytesAndTheIntRange) {
    const std::vector<std::uint8_t> black24 = dib(24, 0, 0);
    const std::vector<std::uint8_t> manyColours = dib(8, 0x01000000, 1);
    // 8 bits a pixel: its colour table would lie beyond the long header.
    const std::vector<std::uint8_t> longHeader = dib(8, 0, 0, 0x10000);
    auto fillWithSlot0 = [](WmfBuilder& w) -> WmfBuilder& {
        return w.add(META_SELECTOBJECT, {0}).add(META_PATBLT, patBltParams(0, 0, kSize, kSize));
    };
    const std::uint16_t dibPatternStyle = 5;
    const std::vector<std::uint16_t> pattern{dibPatternStyle, DIB_RGB_COLORS};
    const WmfCase cases[] = {
        {"pattern brush within its record",
         fillWithSlot0(WmfBuilder().add(META_DIBCREATEPATTERNBRUSH, pattern, black24)),
         Shows::BlackAll},
        {"pattern brush with more colours than its header holds",
         fillWithSlot0(WmfBuilder().add(META_DIBCREATEPATTERNBRUSH, pattern, manyColours)),
         Shows::Nothing},
        {"pattern brush whose header is longer than its record",
         fillWithSlot0(WmfBuilder().add(META_DIBCREATEPATTERNBRUSH, pattern, longHeader)),
         Shows::Nothing},
        {"stretched bitmap within its record",
         WmfBuilder().add(META_STRETCHDIB, stretchParams(10, 20), black24), Shows::Something},
        {"stretched bitmap with more colours than its header holds",
         WmfBuilder().add(META_STRETCHDIB, stretchParams(10, 20), manyColours), Shows::Nothing},
        {"stretched bitmap whose header is longer than its record",
         WmfBuilder().add(META_STRETCHDIB, stretchParams(10, 20), longHeader), Shows::Nothing},
        {"viewport scaled beyond the int range",
         WmfBuilder()
             .add(META_SETMAPMODE, {MM_ANISOTROPIC})
             .add(META_SETVIEWPORTEXT, {30000, 30000})
             .repeat(2, META_SCALEVIEWPORTEXT, {1, 30000, 1, 30000})
             .add(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0, 0, 0})
             .add(META_SELECTOBJECT, {0})
             .add(META_PATBLT, patBltParams(0, 0, 1, 1)),
         Shows::BlackAll},
    };
    for (const WmfCase& c : cases) {
        SCOPED_TRACE(c.name);
        gdi_test::Canvas canvas(kSize, kSize);
        play(c.file, canvas);
        expectShows(canvas, c.shows);
    }
}

// A clip moved off the device many times over stays off it.
TEST(GdiMetafileNumbers, AClipMovedManyTimesStaysOffTheDevice) {
    EmfBuilder far = emf();
    far.add(EMR_INTERSECTCLIPRECT, {0, 0, 50, 50});
    for (int i = 0; i < 40; ++i)
        far.add(EMR_OFFSETCLIPRGN, {1u << 30, 1u << 30});
    far.add(EMR_SELECTOBJECT, {kBlackStockBrush}).add(EMR_BITBLT, patBltRecord(0, 0, kSize, kSize));
    gdi_test::Canvas canvas(kSize, kSize);
    play(far, canvas);
    expectShows(canvas, Shows::Nothing);

    WmfBuilder wide;
    wide.add(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0, 0, 0})
        .add(META_SELECTOBJECT, {0})
        .add(META_INTERSECTCLIPRECT, {50, 50, 0, 0});
    // 2^31 / 32767 moves reach past the int range.
    wide.repeat(65600, META_OFFSETCLIPRGN, {u16(32767), u16(32767)});
    wide.add(META_PATBLT, patBltParams(0, 0, kSize, kSize));
    gdi_test::Canvas old(kSize, kSize);
    play(wide, old);
    expectShows(old, Shows::Nothing);
}

}  // namespace

// What the players rely on from the context: an extent scaled beyond the int
// range (or to nothing) is refused and kept as it was; a region moved beyond
// the device's range is gone, without overflow.
TEST(GdiMetafileNumbers, ExtentsAndRegionsStayInsideTheirRange) {
    gdi_test::Canvas c(kSize, kSize);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetViewportExtEx(c.dc, 100000, -100000, nullptr);
    SetWindowExtEx(c.dc, 3, 4, nullptr);
    struct Scale {
        int xn, xd, yn, yd;
        BOOL done;
        SIZE viewport;
    };
    const Scale scales[] = {
        {1, 2, 3, 4, TRUE, {50000, -75000}},        {INT_MAX, 1, 1, 1, FALSE, {50000, -75000}},
        {1, 1, INT_MIN, 1, FALSE, {50000, -75000}}, {0, 1, 1, 1, FALSE, {50000, -75000}},
        {1, INT_MAX, 1, 1, FALSE, {50000, -75000}}, {-40000, 1, 1, -1, TRUE, {-2000000000, 75000}},
    };
    for (const Scale& s : scales) {
        EXPECT_EQ(ScaleViewportExtEx(c.dc, s.xn, s.xd, s.yn, s.yd, nullptr), s.done);
        SIZE now;
        GetViewportExtEx(c.dc, &now);
        EXPECT_EQ(now.cx, s.viewport.cx);
        EXPECT_EQ(now.cy, s.viewport.cy);
    }
    EXPECT_FALSE(ScaleWindowExtEx(c.dc, INT_MAX, 1, INT_MAX, 1, nullptr));
    SIZE window;
    GetWindowExtEx(c.dc, &window);
    EXPECT_EQ(window.cx, 3);
    EXPECT_EQ(window.cy, 4);

    HRGN r = CreateRectRgn(10, 20, 30, 40);
    EXPECT_EQ(OffsetRgn(r, 5, -5), SIMPLEREGION);
    RECT box;
    GetRgnBox(r, &box);
    EXPECT_EQ(box.left, 15);
    EXPECT_EQ(box.top, 15);
    EXPECT_EQ(box.right, 35);
    EXPECT_EQ(box.bottom, 35);
    for (int i = 0; i < 3; ++i)
        OffsetRgn(r, INT_MAX, INT_MIN);
    EXPECT_EQ(OffsetRgn(r, INT_MIN, INT_MAX), NULLREGION);
    DeleteObject(r);
}
