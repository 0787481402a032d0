// Graphics file identification: hand-made headers of the sixteen formats,
// the files of this program's own drivers with their sizes, devices and
// pages, and the CGM and picture-file counters.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "output_test_support.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/output/image_file_identify.h"

namespace tk {
namespace {

namespace fs = std::filesystem;
using test::drawSample;

// Each value becomes one char, so callers pass 0 to 255. Building from a list lets headers hold
// NUL bytes, which would end a string literal that is passed as a plain pointer.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Little-endian 16- and 32-bit words.
std::string le16(int v) {
    // The low byte comes first: le16(0x1234) gives the bytes 0x34, 0x12.
    return bytes({v & 0xFF, v >> 8 & 0xFF});
}
// The low half comes first. A long long parameter keeps a value such as 0x9AC6CDD7 from going
// negative before it is masked.
std::string le32(long long v) {
    return le16(static_cast<int>(v & 0xFFFF)) + le16(static_cast<int>(v >> 16 & 0xFFFF));
}
// These are the big-endian forms, used for PNG and CGM fields.
std::string be16(int v) {
    return bytes({v >> 8 & 0xFF, v & 0xFF});
}
std::string be32(long long v) {
    return be16(static_cast<int>(v >> 16 & 0xFFFF)) + be16(static_cast<int>(v & 0xFFFF));
}
// Grows S with zero bytes to at least N bytes and never shrinks it, so a header padded to the
// default 128 keeps everything written into it.
std::string padded(std::string s, std::size_t n = 128) {
    s.resize(std::max(s.size(), n), '\0');
    return s;
}

// A CGM element in the short form.
std::string cgm(int cls, int id, const std::string& parameters = {}) {
    // The class sits in the top 4 bits, the id in the next 7 and the parameter length in the low
    // 5. For example, cgm(0, 2) is the single word 0x0040. Parameters must stay under 31 bytes,
    // because 31 marks the long form that is built by hand further down.
    std::string e = be16(cls << 12 | id << 5 | static_cast<int>(parameters.size()));
    e += parameters;
    // An odd parameter count gets one zero byte, so the next element starts on a 16-bit boundary.
    if (parameters.size() % 2) e += '\0';
    return e;
}

// Files go into the folder of the OutputFileTest fixture.
class Identify : public test::OutputFileTest {
  protected:
    fs::path write(const std::string& name, const std::string& content) {
        const fs::path p = folder / name;
        // The file is opened in binary mode, so CR LF pairs and NUL bytes land unchanged. The
        // temporary stream closes at the end of this statement, so the file is complete before it
        // is identified.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    // A fresh ImageFileInfo per call means no entry from an earlier case carries over. The default
    // wanted of 6 asks for all six entries.
    ImageFileInfo identify(const fs::path& p, int wanted = 6) {
        ImageFileInfo info;
        ImageFileIdentify(p.string(), info, wanted);
        return info;
    }
};

TEST_F(Identify, HeadersOfEveryKind) {
    struct Case {
        const char* name;
        std::string content;
        std::array<int, 6> expected;
    };
    const std::string bmp = "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(640) +
                            le32(480) + le16(1) + le16(32) + le32(1);
    // The window is inclusive: 0 to 99 gives a width of 100, and 0 to 49 gives a height of 50.
    const std::string pcx = bytes({10, 5, 1, 8}) + le16(0) + le16(0) + le16(99) + le16(49);
    std::string pcx128 = padded(pcx);
    // Byte 65 holds the plane count: 3 planes of 8 bits give the expected 24.
    pcx128[65] = 3;
    // A box of 1439 by 719 units at 1440 units an inch comes out as 72 by 36 points.
    const std::string placeable = le32(0x9AC6CDD7LL) + le16(0) + le16(0) + le16(0) + le16(1439) +
                                  le16(719) + le16(1440);
    // The frame, in hundredths of a millimetre, is 25399 by 12699, that is 10 by 5 inches, giving
    // 720 by 360 points.
    std::string emf = padded(le32(1) + le32(108) + le32(0) + le32(0) + le32(99) + le32(99) +
                             le32(0) + le32(0) + le32(25399) + le32(12699));
    // Offset 40 holds the EMF signature.
    emf.replace(40, 4, " EMF");
    const std::string png = bytes({137, 'P', 'N', 'G', 13, 10, 26, 10}) + be32(13) + "IHDR" +
                            be32(300) + be32(200) + bytes({8, 0, 0, 0, 1});
    // A width of 300.7 is expected as 300, with the fraction dropped.
    const std::string svg =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE svg SYSTEM \"\">\n<svg width=\"300.7\" height=\"90\">\n";
    // A three-byte file gives -1 even for the kind, while a readable file of no known kind, such
    // as a.txt or c.dxf, gives 0.
    const Case cases[] = {
        {"a.bmp", padded(bmp), {1, 640, 480, 16777216, 1, 32}},
        {"a.pcx", pcx128, {2, 100, 50, 16777216, 5, 24}},
        {"a.wmf", padded(placeable), {3, 72, 36, 1, -1, -1}},
        {"b.emf", emf, {3, 720, 360, 2, -1, -1}},
        {"c.wmf", padded(bytes({1, 0, 9, 0, 0, 3})), {3, -1, -1, 0, -1, -1}},
        {"a.pic", padded(bytes({1, 0, 0, 0, 1, 0, 8, 0, 68, 0, 0, 0, 0, 12}) + bytes({100})),
         {7, 3201, 2312, 1, -1, -1}},
        {"a.drw", padded("Draw" + std::string(28, '\0') + le32(6400) + le32(3200)),
         {8, 10, 5, -1, -1, -1}},
        {"a.trm", padded("\x1b[?38h"), {9, -1, -1, -1, -1, -1}},
        {"a.pcl", padded("\x1b" "E\x1b&l0O\x1b*t300R\x1b(s-3u1A"), {11, -1, -1, 8, 300, -1}},
        {"a.esc", padded(bytes({27, 64, 27, 'r', 4, 27, '(', 'U', 1, 0, 10})),
         {12, -1, -1, 8, 360, -1}},
        {"b.esc", padded(bytes({27, 'U', 1})), {13, -1, -1, 0, -1, -1}},
        {"a.png", padded(png), {15, 300, 200, -1, 1, -1}},
        {"a.svg", svg, {16, 300, 90, -1, -1, -1}},
        {"a.ps", "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 540 756\r\n", {10, 540, 756, 1, -1, -1}},
        {"b.ps", "  %!PS\nshowpage\n", {10, -1, -1, 0, -1, -1}},
        {"a.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", {14, -1, -1, -1, -1, -1}},
        {"b.dxf", "999\r\nmade by hand\r\n  0\r\nSECTION\r\n", {14, -1, -1, -1, -1, -1}},
        {"c.dxf", "999\r\nmade by hand\r\n  0\r\nEOF\r\n", {0, -1, -1, -1, -1, -1}},
        {"a.txt", "Just some words.\n", {0, -1, -1, -1, -1, -1}},
        // A line of one character among the commands.
        {"a.plt", "\x1b%0B\r\nC\r\nIN;\r\n", {5, -1, -1, -1, -1, 1}},
        {"short", "abc", {-1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        const ImageFileInfo info = identify(write(c.name, c.content));
        EXPECT_EQ(info.entries, c.expected) << c.name;
    }
    // Only the kind for fewer entries; nothing at all without a file.
    EXPECT_EQ(identify(folder / "a.bmp", 1).entries,
              (std::array<int, 6>{1, -1, -1, -1, -1, -1}));
    // Indexing starts at 1 here: [1] is the first entry of entries, and [6] is used below for the
    // last.
    EXPECT_EQ(identify(folder / "none.bmp")[1], -1);
    EXPECT_EQ(identify("")[1], -1);
    // None of the calls above, the missing file and the empty path included, may leave an error
    // number.
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
}

TEST_F(Identify, FilesOfTheProgramsOwnDrivers) {
    struct Case {
        int driver;
        const char* name;
        std::array<int, 6> expected;
    };
    HardcopySelectDriver(1, 2);
    HardcopyOptionSet(22, 1);
    const fs::path eps = folder / "view.eps";
    HardcopySwitch(eps.string());
    drawSample();
    HardcopySwitch("S");
    // The file written by the driver must read like the hand-made a.ps header: 540 by 756 and one
    // page.
    EXPECT_EQ(identify(eps).entries, (std::array<int, 6>{10, 540, 756, 1, -1, -1}));
    // The DXF case expects the EPS sizes swapped, 756 by 540.
    const Case cases[] = {
        {3, "view.svg", {16, 640, 480, -1, -1, -1}},
        {8, "view.dxf", {14, 756, 540, -1, -1, -1}},
        {9, "view.cgm", {6, 1000, 714, 1, -1, -1}},
        {11, "view.wmf", {3, 756, 540, 1, -1, -1}},
    };
    for (const Case& c : cases) {
        const fs::path file = start(c.driver, c.name);
        drawSample();
        // Each file is closed with HardcopySwitch("S") before it is identified.
        HardcopySwitch("S");
        EXPECT_EQ(identify(file).entries, c.expected) << c.name;
    }
}

TEST_F(Identify, PlotterFilesTellTheirDeviceAndPages) {
    for (int driver : {1, 12}) {
        // The colour mode is set again on each pass and put back to 0 after the loop.
        toolkitState().PrinterColourMode = 2;
        const fs::path file = start(driver, "pages.plt");
        for (int page = 0; page < 3; ++page) {
            drawSample();
            // There are page breaks only between the three drawings, two in all, so three pages
            // are expected.
            if (page < 2) NewGraphicsPage();
        }
        HardcopySwitch("S");
        const ImageFileInfo info = identify(file);
        if (driver == 1)
            EXPECT_EQ(info.entries, (std::array<int, 6>{4, 742, 530, 4, 1, 3}));
        else
            EXPECT_EQ(info.entries, (std::array<int, 6>{5, 769, 561, 256, 2, 3}));
        // pages starts at 0, so a call that never sets it fails the check.
        int pages = 0;
        YYCNTHPG(file.string(), pages);
        EXPECT_EQ(pages, 3);
    }
    toolkitState().PrinterColourMode = 0;
    // A file without page records is one page.
    int pages = 0;
    // This file holds no page records.
    YYCNTHPG(write("one.plt", "IN;SP1;PU0 0;PD100 100;\r\n").string(), pages);
    EXPECT_EQ(pages, 1);
}

// A plotter size near the largest number a file can give is turned into
// points without overflowing.
TEST_F(Identify, PlotterFilesOfTheLargestSizes) {
    const ImageFileInfo hpgl =
        identify(write("wide.plt", "IN;\r\nSC-13 1;\r\nIP 0 0 2147483646 2147483646;\r\n"));
    EXPECT_EQ(hpgl[1], 4);
    // 2147483646 × 72 / 1016, truncated, is 152183880. The product, about 1.5 × 10^11, is far
    // beyond 32 bits, so this checks that the conversion is done in wider arithmetic.
    EXPECT_EQ(hpgl[2], 152183880);
    EXPECT_EQ(hpgl[3], 152183880);
    const ImageFileInfo hpgl2 = identify(
        write("wide2.plt", "\x1b%0B\r\nIN;\r\nCO\"13 3 1.2 9\";\r\nIP 0 0 2147483646 2147483646;\r\n"));
    EXPECT_EQ(hpgl2[1], 5);
    EXPECT_EQ(hpgl2[2], 152183880);
    EXPECT_EQ(hpgl2[5], 3);
}

// Numbers of a plotter file far outside what a device or a size can be are
// taken as no device and as the largest size, never computed with beyond
// the range of an integer.
TEST_F(Identify, PlotterNumbersOutsideTheIntegerRangeAreKeptInRange) {
    struct Case {
        const char* what;
        std::string content;
        std::array<int, 6> expected;
    };
    const std::string hpgl2 = "\x1b%0B\r\nIN;\r\n";
    // Values past the 32-bit range give -1 for the device entries rather than wrapping. The last
    // case's height of 10 units is 10 × 72 / 1016, about 0.7, so 0 points.
    const Case cases[] = {
        {"HP-GL/2 device far below", hpgl2 + "SC-13 -3000000000;\r\n", {5, -1, -1, -1, -1, 1}},
        {"HP-GL/2 device far above", hpgl2 + "SC-13 3000000000;\r\n", {5, -1, -1, -1, -1, 1}},
        {"HP-GL/2 device comment", hpgl2 + "CO\"13 -2147483648\";\r\n", {5, -1, -1, -1, -1, 1}},
        {"HP-GL/2 device 11 as SC", hpgl2 + "SC-13 11;\r\n", {5, -1, -1, 2, 1, 1}},
        {"HP-GL model far below", "IN;SC-13 -3000000000;\r\n", {4, -1, -1, -1, -1, 1}},
        {"HP-GL/2 window of every size",
         hpgl2 + "IP -3000000000 -3000000000 3000000000 3000000000;\r\n",
         {5, 152183880, 152183880, -1, -1, 1}},
        {"HP-GL window wider than every size",
         "IN;SC-13 1;IP -3000000000 0 3000000000 10;\r\n",
         {4, 152183880, 0, 4, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file name is rewritten for every case.
        EXPECT_EQ(identify(write("p.plt", c.content)).entries, c.expected);
    }
    // A file the fuzzer made: HP-GL commands with long numbers and bytes of
    // every value between them.
    const ImageFileInfo found =
        identify(PELK_SOURCE_DIR "/fuzz/regressions/identify/overflow.bin");
    EXPECT_EQ(found[1], 4);
    EXPECT_EQ(found[6], 1);
}

TEST_F(Identify, CgmCountersTakeTheMaximumExtentFirst) {
    // The aspect follows the maximum extent even though it stands after the extent. The extent
    // alone, 400 by 100, would give 4, and the maximum, 300 by 100, gives 3.
    const std::string header = cgm(0, 1, "\x03" "abc") + cgm(1, 1, be16(1));
    const std::string extent = cgm(2, 6, be16(0) + be16(0) + be16(400) + be16(100));
    const std::string maximum = cgm(1, 17, be16(0) + be16(0) + be16(300) + be16(100));
    const std::string picture = cgm(0, 3, "\x01p") + cgm(0, 4) + cgm(4, 1, be32(0) + be32(0)) +
                                cgm(0, 5);
    int pictures = 0;
    float aspect = 0;
    // Two copies of the picture precede the final element, hence two pictures.
    YYINFOCGM(write("a.cgm", header + extent + maximum + picture + picture + cgm(0, 2)).string(),
              pictures, aspect);
    EXPECT_EQ(pictures, 2);
    EXPECT_FLOAT_EQ(aspect, 3.0f);
    // Real VDC: the type and the extents as IEEE singles, inside the
    // defaults replacement, in long form.
    auto real = [](float v) {
        // memcpy copies the float's bits into the word, which be32 then writes big-endian.
        std::uint32_t w = 0;
        std::memcpy(&w, &v, 4);
        return be32(w);
    };
    const std::string body = cgm(2, 6, real(0) + real(0) + real(2.5f) + real(1));
    const std::string replacement =
        be16(1 << 12 | 12 << 5 | 31) + be16(static_cast<int>(body.size())) + body;
    YYINFOCGM(write("b.cgm", header + cgm(1, 3, be16(1)) + replacement + picture + cgm(0, 2))
                  .string(),
              pictures, aspect);
    EXPECT_EQ(pictures, 1);
    EXPECT_FLOAT_EQ(aspect, 2.5f);
    // Cut short: what was read counts, and the short read is reported.
    toolkitState().LastErrorNumber = 0;
    // The first element of the picture takes 4 bytes, so cutting after 5 bytes keeps it whole and
    // counts one picture. Only the extent was read, so the aspect is 400 / 100 = 4.
    YYINFOCGM(write("c.cgm", header + extent + picture.substr(0, 5)).string(), pictures, aspect);
    EXPECT_EQ(pictures, 1);
    EXPECT_FLOAT_EQ(aspect, 4.0f);
    EXPECT_EQ(toolkitState().LastErrorNumber, 2);
}

TEST_F(Identify, PictureFilesCountTheirPictures) {
    const std::string head =
        bytes({1, 0, 0, 0, 1, 0, 8, 0, 68, 0, 0, 0, 0, 12, 0, 0, 0});
    const std::string body = bytes({96, 160, 1, 2, 3, 4, 168, 9, 'a', 'b', 0, 100, 48}) + le32(1) +
                             std::string(8, '\x60') + bytes({111});
    int pictures = 0;
    YYCNTPIC(write("a.pic", head + body).string(), pictures);
    EXPECT_EQ(pictures, 3);
    YYCNTPIC(write("b.pic", head).string(), pictures);
    EXPECT_EQ(pictures, 1);
    // The error number is cleared so that the 2 can only come from the cut file.
    toolkitState().LastErrorNumber = 0;
    YYCNTPIC(write("c.pic", head + bytes({160, 1})).string(), pictures);
    EXPECT_EQ(toolkitState().LastErrorNumber, 2);
    // It is not cleared here, so the check relies on the missing file overwriting the earlier 2
    // with 1.
    YYCNTPIC((folder / "none.pic").string(), pictures);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1);
}

}  // namespace
}  // namespace tk
