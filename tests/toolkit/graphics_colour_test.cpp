/*
 * Checks the colour tables and conversions: the default 256-entry table with its base, group and
 * device-palette companions, HLS to RGB and RGB to HSV, nearest-colour lookup and colour names.
 * Further checks cover colour selection in palette and 24-bit modes, colour numbers mapped to
 * device values for several device colour counts, and what a redefined entry updates and sends to
 * drivers. Colours are packed integers, and n * 65793 repeats the byte n in all three colour
 * bytes, a grey.
 */
#include <string>
#include <vector>

#include "graphics_test_support.h"

namespace tk::test {
namespace {

class GraphicsColourTest : public GraphicsTest {};

// Every 32nd entry from 31 to 223 holds a colour whose bytes are each 0 or 255; entries between
// them, such as 15 and 16, are ramps, and 208..255 are greys.
TEST_F(GraphicsColourTest, DefaultTableHoldsThePureColoursAndGreyRamps) {
    const auto& t = colourTable().table;
    EXPECT_EQ(t[0], 16777215);
    EXPECT_EQ(t[31], 255);
    EXPECT_EQ(t[63], 65535);
    EXPECT_EQ(t[95], 65280);
    EXPECT_EQ(t[127], 16776960);
    EXPECT_EQ(t[159], 16711680);
    EXPECT_EQ(t[191], 16711935);
    EXPECT_EQ(t[223], 0);
    EXPECT_EQ(t[15], 195 * 65793);
    EXPECT_EQ(t[16], 195);
    EXPECT_EQ(t[32], 131);
    EXPECT_EQ(t[208], 60 * 65793);
    EXPECT_EQ(t[224], 124 * 65793);
    EXPECT_EQ(t[255], 131 * 65793);
    EXPECT_EQ(colourTable().base[1], t[175]);
    EXPECT_EQ(colourTable().base[15], 0);
    EXPECT_EQ(colourTable().group[4], 255);
}

TEST_F(GraphicsColourTest, HlsHueAnchorsAreBlueRedGreen) {
    struct Case {
        int h, l, s, rgb;
    };
    // Hue 500 is clamped to 359, so the result sits 4 * 256 off the hue-0 colour; saturation 0 at
    // lightness 40 gives a grey of 102 (40% of 255); lightness 100 gives white, and 25 halves the
    // channel to 127.
    const std::vector<Case> cases = {
        {0, 50, 100, 16711680},    {120, 50, 100, 255},
        {240, 50, 100, 65280},     {60, 50, 100, 16711935},
        {180, 50, 100, 65535},     {300, 50, 100, 16776960},
        {77, 40, 0, 102 * 65793},  {500, 50, 100, 16711680 + 4 * 256},  // clamped to 359
        {120, 100, 100, 16777215}, {120, 25, 100, 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HlsToRgb(c.h, c.l, c.s), c.rgb) << c.h << " " << c.l << " " << c.s;
}

TEST_F(GraphicsColourTest, RgbToHsvAndNearestColour) {
    float h = 0, s = 0, v = 0;
    RgbToHsv(255, h, s, v);  // red maximum, green minimum
    // The hue comes back in radians, and here it is 360 degrees (about 6.283), not 0.
    EXPECT_NEAR(h, 5.0f * 60.0f * 0.017453292f + 60.0f * 0.017453292f, 1e-4);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    RgbToHsv(0x808080, h, s, v);
    EXPECT_EQ(s, 0.0f);
    // n starts at -5 so the check shows it was overwritten.
    int n = -5;
    NearestColourNumber(16777215, n);
    EXPECT_EQ(n, 0);
    NearestColourNumber(250, n);  // a red just short of pure red
    // 250 is one step short of the pure entry 31, so the nearest table entry is 30.
    EXPECT_EQ(n, 30);
    NearestColourNumber(65536 * 140, n);
    EXPECT_EQ(n, 162);
}

TEST_F(GraphicsColourTest, ColourNamesParseAsDocumented) {
    struct Case {
        const char* name;
        int code;
    };
    // Names are read without case and after leading blanks; a "B" prefix adds 8 (RED 4 gives BRED
    // 12), BROWN shares 12 with BRED, and an unknown or blank name gives -1.
    const std::vector<Case> cases = {
        {"BLACK", 0},  {"BLUE", 1},    {"RED", 4},      {"BRED", 12},  {"BBLUE", 9},
        {"BROWN", 12}, {"ORANGE", -1}, {"   white", 7}, {"", -1},      {"   ", -1},
        {"green", 2},  {"Cyan", 3},    {"mAgenta", 5},  {"YELLOW", 6}, {"BYELLOW", 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColourName(c.name), c.code) << c.name;
}

TEST_F(GraphicsColourTest, NamedBrightColourSelectsTheSameColourAsPlain) {
    // The selection before this one, 223, becomes the previous colour.
    GrColour("BRIGHT RED");
    EXPECT_EQ(graphicsState().colourNumber, 31);
    EXPECT_EQ(graphicsState().previousColourNumber, 223);
    // An unknown name gives error 42 and leaves the current colour unchanged.
    GrColour("ORANGE");
    EXPECT_EQ(toolkitState().LastErrorNumber, 42);
    EXPECT_EQ(graphicsState().colourNumber, 31);
    SetColourMode(24);
    // In 24-bit mode a name sets the rgb value directly.
    GrColour("blue");
    EXPECT_EQ(graphicsState().rgb, 16711680);
}

TEST_F(GraphicsColourTest, ColourNumbersAndDeviceValues) {
    GraphicsState& g = graphicsState();
    g.deviceColourCount = 16;
    GrColourN(223);
    EXPECT_EQ(g.rgb, 0);
    EXPECT_EQ(g.deviceColour, 15);
    // Colour 256 is out of range: error 42, and the current colour stays 223.
    GrColourN(256);
    EXPECT_EQ(toolkitState().LastErrorNumber, 42);
    EXPECT_EQ(g.colourNumber, 223);
    struct Case {
        int count, n, value;
    };
    // With 256 device colours the number passes through unchanged, and -1 stays -1 at any count.
    const std::vector<Case> cases = {
        {2, 100, 1}, {8, 31, 4},    {8, 159, 1},   {16, 31, 12}, {16, 47, 4},
        {16, 0, 0},  {64, 200, 50}, {256, 77, 77}, {16, -1, -1},
    };
    for (const Case& c : cases) {
        g.deviceColourCount = c.count;
        EXPECT_EQ(DeviceColourValue(c.n), c.value) << c.count << " " << c.n;
    }
}

TEST_F(GraphicsColourTest, RgbModeKeepsNoColourNumberOnATrueColourScreen) {
    recordScreen(true);
    YYGAPI(1);
    // On a true-colour screen in 24-bit mode the colour is held only as rgb, and both colour
    // number and device colour read -1.
    SetColourMode(24);
    GrColourN(255);
    EXPECT_EQ(graphicsState().colourNumber, -1);
    EXPECT_EQ(graphicsState().rgb, 255);
    EXPECT_EQ(graphicsState().deviceColour, -1);
    // Back in palette mode the colour finds its table entry.
    SetColourMode(8);
    EXPECT_EQ(graphicsState().colourNumber, 31);
    screenDeviceInfo().trueColour = 0;
    // Without a true-colour screen, 24-bit mode still keeps a colour number, the nearest entry:
    // 250 gives 30.
    SetColourMode(24);
    GrColourN(250);
    EXPECT_EQ(graphicsState().colourNumber, 30);
}

TEST_F(GraphicsColourTest, RedefiningAColourUpdatesItsCompanions) {
    recordScreen();
    recordHardcopy();
    // Entry 159 is mirrored into base[9] and group[1], the third argument goes out in pixX[4], and
    // both drivers get request 28.
    DefinePaletteColour(159, 0x123456, 1);
    EXPECT_EQ(colourTable().table[159], 0x123456);
    EXPECT_EQ(colourTable().base[9], 0x123456);
    EXPECT_EQ(colourTable().group[1], 0x123456);
    EXPECT_EQ(deviceBlock().pixX[4], 1);
    EXPECT_EQ(screenLog, std::vector<int>{28});
    EXPECT_EQ(hardcopyLog, std::vector<int>{28});
    graphicsState().deviceColourCount = 64;
    // With 64 device colours, entry 40 sets devicePalette[10] as well as base[12].
    PaletteEntryFromHLS(40, 120, 50, 100);
    EXPECT_EQ(colourTable().table[40], 255);
    EXPECT_EQ(colourTable().devicePalette[10], 255);
    EXPECT_EQ(colourTable().base[12], 255);
}

// A colour redefined while it is current, or the one before the current,
// reaches an output driver in its new shade at once: a driver that keeps
// the current colour and the one before it (for half-tones) holds both,
// each in its place, in their shades of now.
TEST_F(GraphicsColourTest, AColourRedefinedWhileInUseReachesTheDriverInItsNewShade) {
    struct Held {
        int number = -1, rgb = -1;
    };
    Held current, previous;
    recordBoth();
    // Records what the hardcopy driver holds after each colour request (code 3): the colour that
    // was current moves to previous.
    hardcopyAnswer = [&](int code) {
        if (code != 3) return;
        previous = current;
        current = {graphicsState().colourNumber, graphicsState().rgb};
    };
    // The loop redefines first the current colour (50), then the previous one (40).
    for (int redefined : {50, 40}) {
        SCOPED_TRACE(redefined);
        GrColourN(40);
        GrColourN(50);
        DefinePaletteColour(redefined, 0x00FF00 + redefined);
        int rgb40 = 0, rgb50 = 0;
        ColourNumberRgb(40, rgb40);
        ColourNumberRgb(50, rgb50);
        EXPECT_EQ(current.number, 50);
        EXPECT_EQ(current.rgb, rgb50);
        EXPECT_EQ(previous.number, 40);
        EXPECT_EQ(previous.rgb, rgb40);
        EXPECT_EQ(redefined == 50 ? rgb50 : rgb40, 0x00FF00 + redefined);
    }
}

TEST_F(GraphicsColourTest, DevicePaletteTakesTheBrightestOfEachStep) {
    graphicsState().deviceColourCount = 32;
    // The table is rebuilt after the device colour count changes, so the device palette reflects
    // 32 colours.
    BuildDefaultColourTable();
    const auto& t = colourTable();
    EXPECT_EQ(t.devicePalette[0], t.table[0]);
    EXPECT_EQ(t.devicePalette[1], t.table[8]);
    EXPECT_EQ(t.devicePalette[2], t.table[23]);
    EXPECT_EQ(t.devicePalette[3], t.table[31]);
    EXPECT_EQ(t.devicePalette[30], t.table[240]);
    EXPECT_EQ(t.devicePalette[31], t.table[248]);
    // Out-of-range arguments give -1, as with 16 and 0.
    EXPECT_EQ(ColourGroupIndex(9, 1), 13);
    EXPECT_EQ(ColourGroupIndex(16, 0), -1);
}

}  // namespace
}  // namespace tk::test
