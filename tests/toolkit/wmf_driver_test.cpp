// The metafile driver's files: the placeable header, and a drawing read back
// by libwmf's converter (an independent reader) with its elements in place.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "graphics_test_support.h"
#include "platform/gdi/metafile.h"
#include "platform/window/clipboard_api.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/wmf_driver.h"
#include "toolkit/output/wmf_primitives.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened leaves the stream failed and
// gives an empty string, so the size checks below catch it.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Little-endian unsigned 16-bit value at byte offset at; the caller keeps at + 1 inside the
// string. For example, the bytes D7 CD give 0xCDD7.
int word(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// Each test drives the driver through XXWMF opcodes. The fixture routes the driver's settings and
// outputOff hooks to its own fields, so a test can change settings before begin() and count the
// calls that end output.
class WmfDriverTest : public test::GraphicsTest {
  protected:
    // Handed out by value through the settings hook each time the driver asks, so a change made
    // before begin() takes effect for that file.
    WmfSettings settings;
    fs::path dir;
    int offCalls = 0;

    void SetUp() override {
        GraphicsTest::SetUp();
        // One folder per process, so test processes running side by side never write the same
        // file.
        dir = fs::temp_directory_path() / ("pelk-wmfdrv-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        WmfDriverHooks& h = wmfDriverHooks();
        // Drops hooks an earlier test left behind before installing this fixture's two.
        h = WmfDriverHooks{};
        h.settings = [this] { return settings; };
        h.outputOff = [this] { ++offCalls; };
        GraphicsState& g = graphicsState();
        // Plot extent equals device span (7560 x 5400), so the device coordinates written in
        // drawPicture are the logical coordinates checked in the files.
        g.plotExtentX = 7560;  // one device unit is one logical unit
        g.plotExtentY = 5400;
        g.colourMode = 0;
        g.devX1 = 0, g.devY1 = 0, g.devX2 = 7560, g.devY2 = 5400;
        g.devSpanX = 7560, g.devSpanY = 5400;
    }
    void TearDown() override {
        // Closes an output a failed test left open, while the hooks it may call are still in
        // place.
        if (WmfIsOpen()) WmfClose();
        wmfDriverHooks() = WmfDriverHooks{};
        fs::remove_all(dir);
        GraphicsTest::TearDown();
    }
    // Opcode 18 starts output: value 1 with the name in the device text buffer, and count as the
    // clipboard flag. An empty name with the flag 1 sends the picture to the clipboard instead of
    // a file.
    void begin(const std::string& name, int clipboard = 0) {
        DeviceParameterBlock& b = deviceBlock();
        b.reset();
        b.value = 1;
        b.count = clipboard;
        deviceTextBuffer().assign(name);
        XXWMF(18);
    }
    // Opcode 3 makes the driver take up the colour just stored in the graphics state.
    void colour(int rgb) {
        graphicsState().rgb = rgb;
        XXWMF(3);
    }
    // Blue line (opcode 2), green triangle with fill style 4 (opcode 11), black text "Depth"
    // (opcodes 21, 22, 20), then opcode 19, which finishes the output. The libwmf test reads each
    // y back as 5400 minus the device y here.
    void drawPicture() {
        DeviceParameterBlock& b = deviceBlock();
        colour(0x0000FF);
        b.fx[1] = 100, b.fy[1] = 5000, b.fx[2] = 2000, b.fy[2] = 4000;
        XXWMF(2);
        graphicsState().fillStyle = 4;
        colour(0x00FF00);
        b.value = 0;
        b.fx[1] = 1000, b.fy[1] = 1000, b.fx[2] = 3000, b.fy[2] = 1000, b.fx[3] = 2000,
        b.fy[3] = 3000;
        XXWMF(11);
        colour(0x000000);
        graphicsState().textJustification = 0;
        XXWMF(21);
        deviceTextBuffer().assign("Depth");
        b.pixX[1] = 5;
        b.fx[1] = 4000, b.fy[1] = 2000, b.fx[3] = 5000, b.fy[3] = 2000;
        XXWMF(22);
        XXWMF(20);
        XXWMF(19);
    }
};

// Page sizes in points; the header box is in thousandths of an inch. For example, 756 x 540 gives
// 1000 * 756 / 72 = 10500 by 1000 * 540 / 72 = 7500, and 612 x 792 gives 8500 x 11000.
TEST_F(WmfDriverTest, PlaceableHeaderCarriesPageBoxAndChecksum) {
    struct Case {
        int width, height;
    } cases[] = {{756, 540}, {612, 792}};
    for (const Case& c : cases) {
        settings.pageWidth = c.width, settings.pageHeight = c.height;
        const fs::path file = dir / "header.wmf";
        begin(file.string());
        // Until the output ends, the file holds only the header.
        EXPECT_EQ(fs::file_size(file), 22u);
        XXWMF(19);
        const std::string b = readFile(file);
        ASSERT_GT(b.size(), 22u + 18u);
        // Integer division, as the driver must round; both cases divide exactly.
        const int right = 1000 * c.width / 72, bottom = 1000 * c.height / 72;
        EXPECT_EQ(word(b, 0), 0xCDD7);
        EXPECT_EQ(word(b, 2), 0x9AC6);
        EXPECT_EQ(word(b, 10), right);
        EXPECT_EQ(word(b, 12), bottom);
        EXPECT_EQ(word(b, 14), 1000);
        // The checksum word is the XOR of the ten words before it.
        int sum = 0;
        for (std::size_t k = 0; k < 20; k += 2)
            sum ^= word(b, k);
        EXPECT_EQ(word(b, 20), sum);
        // 0xCDD7 ^ 0x9AC6 ^ 1000 is 0x54F9, so this holds only when the other header words before
        // the checksum are zero.
        EXPECT_EQ(word(b, 20), (right ^ bottom ^ 0x54F9) & 0xFFFF);
        // The records follow: a memory metafile header of type 1 or 2.
        EXPECT_EQ(word(b, 22 + 2), 9);  // header size in words
    }
}

// The clipboard owns the picture: emptying it deletes the metafile.
TEST_F(WmfDriverTest, NoFileNamePutsThePictureOnTheClipboard) {
    // Both clipboard formats, with the same picture each time.
    for (int kind : {kPlaceableWmf, kEnhancedMetafile}) {
        settings.metafileKind = kind;
        begin("", 1);
        drawPicture();
        ASSERT_TRUE(win::OpenClipboard(nullptr));
        win::ENHMETAHEADER h{};
        win::HENHMETAFILE emf = nullptr;
        win::HMETAFILE wmf = nullptr;
        if (kind == kEnhancedMetafile) {
            emf = static_cast<win::HENHMETAFILE>(win::GetClipboardData(win::CF_ENHMETAFILE));
            ASSERT_NE(emf, nullptr);
            win::GetEnhMetaFileHeader(emf, sizeof h, &h);
            // The enhanced frame is in hundredths of a millimetre. The old-style picture below has
            // mapping mode 8 (MM_ANISOTROPIC) and carries the same extent.
            EXPECT_EQ(h.rclFrame.right, 26670);
            EXPECT_EQ(h.rclFrame.bottom, 19050);
        } else {
            win::HANDLE block = win::GetClipboardData(win::CF_METAFILEPICT);
            ASSERT_NE(block, nullptr);
            const auto* pict = static_cast<const win::METAFILEPICT*>(win::GlobalLock(block));
            EXPECT_EQ(pict->mm, 8);
            EXPECT_EQ(pict->xExt, 26670);
            EXPECT_EQ(pict->yExt, 19050);
            wmf = pict->hMF;
            // With no buffer, GetMetaFileBitsEx returns the size of the bits, so a non-zero result
            // shows the handle is live.
            EXPECT_GT(win::GetMetaFileBitsEx(wmf, 0, nullptr), 0u);
            win::GlobalUnlock(block);
        }
        // Emptying the clipboard frees what it owns. Both queries after it must then return 0,
        // showing the metafile handles are gone.
        win::EmptyClipboard();
        win::CloseClipboard();
        if (emf) {
            EXPECT_EQ(win::GetEnhMetaFileHeader(emf, sizeof h, &h), 0u);
        } else {
            EXPECT_EQ(win::GetMetaFileBitsEx(wmf, 0, nullptr), 0u);
        }
    }
}

TEST_F(WmfDriverTest, ProbeAnswersTheDriverNumber) {
    // With a nonzero count, opcode 1 answers the driver number in count. With count 0 it fills the
    // hardcopy device description instead.
    deviceBlock().count = -999;
    XXWMF(1);
    EXPECT_EQ(deviceBlock().count, 11);
    deviceBlock().count = 0;
    XXWMF(1);
    EXPECT_EQ(hardcopyDeviceInfo().capabilities.trimmed(), "00000111111111100010011011110");
}

// The device description is the printer's: gradient support is what the
// graphics layer's hook answers, not a fixed value.
TEST_F(WmfDriverTest, GradientSupportIsAskedOfTheGraphicsLayer) {
    // Saved and restored so later tests get the original hook back.
    auto& hook = graphicsServices().gradientFillSupport;
    const auto kept = hook;
    for (int support : {0, 1, 2}) {
        hook = [support] { return support; };
        deviceBlock().count = 0;
        XXWMF(1);
        EXPECT_EQ(hardcopyDeviceInfo().gradientFillAvailable, support);
    }
    hook = kept;
}

// A page beyond what the placeable header's 16-bit box and the metafile's
// coordinates hold is scaled down to fit, keeping its shape; an enhanced
// metafile's frame keeps its shape too.
TEST_F(WmfDriverTest, ALargePageIsScaledToFitTheFileKeepingItsShape) {
    // Kind 1 is checked at the placeable header box and kind 2 at the enhanced header frame. Kind
    // 0 is only checked for holding more than an 18-byte header. 900000 overflows a 16-bit box,
    // and 3000 x 200 tests an extreme shape of 15:1.
    struct Case {
        int kind, width, height;
    } cases[] = {{1, 900000, 600000},
                 {1, 3000, 200},
                 {0, 2000000000, 1000000000},
                 {2, 2000000000, 1000000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + ": " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        settings.metafileKind = c.kind;
        settings.pageWidth = c.width, settings.pageHeight = c.height;
        const fs::path file = dir / "large.wmf";
        begin(file.string());
        ASSERT_TRUE(WmfIsOpen());
        drawPicture();
        const std::string b = readFile(file);
        const double aspect = static_cast<double>(c.width) / c.height;
        if (c.kind == 1) {
            ASSERT_GT(b.size(), 22u);
            // Read as signed, so a box that wrapped past 32767 shows up negative and fails the
            // checks.
            const int right = static_cast<std::int16_t>(word(b, 10));
            const int bottom = static_cast<std::int16_t>(word(b, 12));
            EXPECT_GT(right, 0);
            EXPECT_GT(bottom, 0);
            EXPECT_NEAR(static_cast<double>(right) / bottom, aspect, aspect * 0.02);
        } else if (c.kind == 2) {
            // The frame (0.01 mm) of the header record.
            ASSERT_GT(b.size(), 40u);
            // Little-endian 32-bit value. In an enhanced metafile header, offsets 32 and 36 are
            // the frame's right and bottom.
            auto i32 = [&](std::size_t at) {
                return static_cast<std::int32_t>(word(b, at) | (word(b, at + 2) << 16));
            };
            EXPECT_GT(i32(32), 0);
            EXPECT_GT(i32(36), 0);
            EXPECT_NEAR(static_cast<double>(i32(32)) / i32(36), aspect, aspect * 0.02);
        } else {
            EXPECT_GT(b.size(), 18u);
        }
    }
}

TEST_F(WmfDriverTest, DrawingIsReadBackByLibwmf) {
    // Skipped where the converter is not installed; timeout stops a hung converter from stalling
    // the run.
    if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0) GTEST_SKIP() << "no wmf2svg";
    const fs::path wmf = dir / "drawing.wmf", svg = dir / "drawing.svg";
    begin(wmf.string());
    drawPicture();
    const std::string cmd =
        "timeout 600 wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string log;
    char buf[256];
    // The converter's stderr is merged in, so a failure reports what it printed.
    while (std::fgets(buf, sizeof buf, p))
        log += buf;
    ASSERT_EQ(pclose(p), 0) << log;
    const std::string text = readFile(svg);
    SCOPED_TRACE(text);
    // The reader fits the picture to what is drawn; its mapping is found
    // from the triangle (logical (1000, 4400), (3000, 4400), (2000, 2400))
    // and must carry the line and the text to their logical places too.
    std::smatch m;
    const std::regex polygon(
        R"re(<polygon points="([-0-9.]+),([-0-9.]+)\s+([-0-9.]+),([-0-9.]+)\s+([-0-9.]+),([-0-9.]+))re");
    ASSERT_TRUE(std::regex_search(text, m, polygon));
    const double x0 = std::stod(m[1]), y0 = std::stod(m[2]);
    // The triangle's base is 2000 logical units wide and its apex 2000 above it. That fixes the x
    // and y scale; SVG y runs down, so logical y 4400 maps to y0.
    const double sx = (std::stod(m[3]) - x0) / 2000.0, sy = (y0 - std::stod(m[6])) / 2000.0;
    auto mapX = [&](double x) { return x0 + (x - 1000.0) * sx; };
    auto mapY = [&](double y) { return y0 - (4400.0 - y) * sy; };
    // The apex at logical x 2000 checks the x mapping before it is used on the other elements.
    EXPECT_NEAR(std::stod(m[5]), mapX(2000), 0.5);
    EXPECT_NE(text.find("fill:lime"), std::string::npos);
    const std::regex line(
        R"re(<line x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)")re");
    ASSERT_TRUE(std::regex_search(text, m, line));
    // The line's device points (100, 5000) and (2000, 4000) are logical (100, 400) and (2000,
    // 1400).
    EXPECT_NEAR(std::stod(m[1]), mapX(100), 0.5);
    EXPECT_NEAR(std::stod(m[2]), mapY(400), 0.5);
    EXPECT_NEAR(std::stod(m[3]), mapX(2000), 0.5);
    EXPECT_NEAR(std::stod(m[4]), mapY(1400), 0.5);
    EXPECT_NE(text.find("stroke:red"), std::string::npos);
    const std::regex label(
        R"re(matrix\([^ ]+ [^ ]+ [^ ]+ [^ ]+ ([-0-9.]+) ([-0-9.]+)\)"\s*>Depth<)re");
    ASSERT_TRUE(std::regex_search(text, m, label));
    // The text drawn at device (4000, 2000) lands at logical (4000, 3400).
    EXPECT_NEAR(std::stod(m[1]), mapX(4000), 0.5);
    EXPECT_NEAR(std::stod(m[2]), mapY(3400), 0.5);
}

}  // namespace
}  // namespace tk
