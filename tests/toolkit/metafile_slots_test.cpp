// Metafile slots: the memory CGM buffer and driver, and the enhanced
// metafile slots' recording, playing, saving and loading.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cgm_test_support.h"
#include "graphics_test_support.h"
#include "platform/gdi/metafile.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/drawing_targets.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/lines.h"
#include "toolkit/graphics/screen_primitives.h"
#include "toolkit/output/cgm_driver.h"
#include "toolkit/output/cgm_encoding.h"
#include "toolkit/output/cgm_memory_driver.h"
#include "toolkit/output/metafile_slots.h"

namespace tk {
namespace {

class MetafileSlotsTest : public test::GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        FreeAllMetafileSlots();
        ResetMemoryCgmDriver();
        MetafileSlotsBind();
    }
    void TearDown() override {
        FreeAllMetafileSlots();
        ResetMemoryCgmDriver();
        GraphicsTest::TearDown();
    }
    // A memory-CGM slot as a creator makes it, selected, with its header.
    MetafileSlot& memorySlot(int n, int width, int height, int capacity = 4096) {
        MetafileSlot& s = metafileSlot(n);
        s.SlotPageWidth = width, s.SlotPageHeight = height;
        s.SlotKind = kMemoryCgmSlot, s.SlotInUse = 1;
        s.BufferCapacity = capacity, s.BufferUsed = 0;
        s.SlotBuffer.assign(static_cast<std::size_t>(capacity), 0);
        select(n);
        MemoryCgmDriver(39);
        MemoryCgmDriver(18);
        return s;
    }
    void select(int n) {
        graphicsState().targetId = n;
        graphicsState().targetType = MetafileTarget;
    }
    static std::string contents(const MetafileSlot& s) {
        return std::string(s.SlotBuffer.begin(), s.SlotBuffer.begin() + s.BufferUsed);
    }
};

TEST_F(MetafileSlotsTest, BufferTakesWhatFitsAndReportsOverflow) {
    MetafileSlot& s = metafileSlot(3);
    s.SlotKind = kMemoryCgmSlot, s.SlotInUse = 1, s.BufferCapacity = 100, s.BufferUsed = 98;
    s.SlotBuffer.assign(100, 0);
    select(3);
    const std::uint8_t bytes[3] = {1, 2, 3};
    YYGCGM1(bytes, 3);
    EXPECT_EQ(s.BufferUsed, 98);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1062);
    YYGCGM1(bytes, 2);
    EXPECT_EQ(s.BufferUsed, 100);
    EXPECT_EQ(s.SlotBuffer[99], 2);
}

TEST_F(MetafileSlotsTest, HeaderMatchesAFileHeaderAndSetsTheDrawable) {
    struct Case {
        int w, h, dw, dh;
    } cases[] = {{756, 540, 6300, 4500}, {4000, 2000, 32767, 16383}};
    for (const Case& c : cases) {
        FreeAllMetafileSlots();
        const MetafileSlot& s = memorySlot(1, c.w, c.h);
        EXPECT_EQ(s.DrawableWidth, c.dw);
        EXPECT_EQ(s.DrawableHeight, c.dh);
        std::string expected;
        CgmWriter w([&](std::string_view b) { expected.append(b); });
        w.metafileHeader("ZAZ CGM File", 2, c.dw, c.dh);
        EXPECT_EQ(contents(s), expected);
    }
    // Selection through the graphics layer reaches the slot's drawable.
    int status = 1, width = 0, height = 0;
    SelectMetafileSlot(1, status, width, height);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(width, 32767);
    EXPECT_EQ(graphicsState().memoryCgmTarget, 1);
}

// A filled triangle whose far corner lies well beyond the page, as a block
// of corners and as the point buffer: the polygon is cut at the graphics
// area's right edge, its 16-bit words all within the area, instead of the
// corner wrapping round to the far left.
TEST_F(MetafileSlotsTest, APolygonBeyondTheAreaIsCutAtItsEdge) {
    const float x[] = {1000.0f, 1000.0f, 200000.0f}, y[] = {1000.0f, 3000.0f, 2000.0f};
    for (DeviceRequest request : {11, 15}) {
        SCOPED_TRACE(request);
        FreeAllMetafileSlots();
        MetafileSlot& s = memorySlot(1, 756, 540);
        const std::size_t header = static_cast<std::size_t>(s.BufferUsed);
        GraphicsState& g = graphicsState();
        g.devX1 = 0, g.devY1 = 0, g.devX2 = 6300, g.devY2 = 4500;
        g.fillStyle = 4;
        DeviceParameterBlock& b = deviceBlock();
        devicePointArrays().x.assign(std::begin(x), std::end(x));
        devicePointArrays().y.assign(std::begin(y), std::end(y));
        b.count = 3;
        for (int k = 1; k <= 3; ++k)
            b.fx[k] = x[k - 1], b.fy[k] = y[k - 1];
        b.value = 0;
        MemoryCgmDriver(request);
        const auto elements = decodeCgm(contents(s).substr(header));
        const auto polygons = find(elements, 4, 7);
        ASSERT_EQ(polygons.size(), 1u);
        const DecodedElement& e = *polygons[0];
        ASSERT_EQ(e.params.size(), 4u * 4u) << "four corners";
        std::vector<int> rightEdge;
        for (std::size_t k = 0; k < 4; ++k) {
            const int px = e.word(2 * k), py = e.word(2 * k + 1);
            EXPECT_TRUE(px >= 1000 && px <= 6300 && py >= 1000 && py <= 3000) << px << "," << py;
            if (px == 6300) rightEdge.push_back(py);
        }
        // The long edges cross x = 6300 where they run 5300 of their 199000.
        ASSERT_EQ(rightEdge.size(), 2u);
        EXPECT_NEAR(std::min(rightEdge[0], rightEdge[1]), 1000 + 1000 * 5300 / 199000, 1);
        EXPECT_NEAR(std::max(rightEdge[0], rightEdge[1]), 3000 - 1000 * 5300 / 199000, 1);
    }
}

// A filled circle, a thin sector of it and the circle's outline, centred
// far outside the area and reaching into it: each is written as the polygon
// or the open line of its curve cut at the area's edges, every corner
// inside the area and on the shape's border, instead of an ellipse or a fan
// whose far words wrap round.
TEST_F(MetafileSlotsTest, AnEllipseBeyondTheWordsIsCutAtTheAreasEdge) {
    constexpr double r = 96751, pi = 3.14159265358979;
    const struct {
        DeviceRequest request;
        double cx, cy;
        double from, to;  // the sector's angles
        int element;      // the id of the polygon (7) or polyline (1) written for it
        double peakX, peakY;  // the curve's point deepest in the area
    } cases[] = {
        {5, 3150, 2250 - r, -pi, pi, 7, 3150, 2250},
        {13, 3150, 2250 - r, pi / 2 - 0.02, pi / 2 + 0.02, 7, 3150, 2250},
        {4, 3150, 2250 - r, -pi, pi, 1, 3150, 2250},
        // The curve starts and ends inside the area: still one line.
        {4, 3000 - r, 2250, -pi, pi, 1, 3000, 2250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.request) + " round " + std::to_string(c.cx) + "," +
                     std::to_string(c.cy));
        FreeAllMetafileSlots();
        MetafileSlot& s = memorySlot(1, 756, 540);
        const std::size_t header = static_cast<std::size_t>(s.BufferUsed);
        GraphicsState& g = graphicsState();
        g.devX1 = 0, g.devY1 = 0, g.devX2 = 6300, g.devY2 = 4500;
        // A circle in the slot: its height is the radius on this page.
        g.plotExtentX = 6300, g.plotExtentY = 4500, g.areaSpanX = g.areaSpanY = 1;
        g.aspectRatio = 756.0f / 540.0f;
        g.fillStyle = c.request == 4 ? 0 : 4;
        DeviceParameterBlock& b = deviceBlock();
        b.fx[1] = static_cast<float>(c.cx), b.fy[1] = static_cast<float>(c.cy);
        b.fx[2] = b.fy[2] = static_cast<float>(r);
        b.pixX[1] = static_cast<int>(c.cx), b.pixY[1] = static_cast<int>(c.cy);
        b.pixX[2] = static_cast<int>(r);
        b.fx[3] = c.request == 13 ? static_cast<float>(c.from) : 1.0f;
        b.fy[3] = static_cast<float>(c.to);
        MemoryCgmDriver(c.request);
        const auto elements = decodeCgm(contents(s).substr(header));
        EXPECT_TRUE(find(elements, 4, 17).empty()) << "no ellipse element";
        EXPECT_TRUE(find(elements, 4, 8 - c.element).empty()) << "nothing of the other kind";
        const auto shapes = find(elements, 4, c.element);
        ASSERT_EQ(shapes.size(), 1u);
        const DecodedElement& e = *shapes[0];
        const std::size_t corners = e.params.size() / 4;
        ASSERT_GE(corners, 3u);
        double peak = 1e9;
        for (std::size_t k = 0; k < corners; ++k) {
            const int px = e.word(2 * k), py = e.word(2 * k + 1);
            SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
            EXPECT_TRUE(px >= 0 && px <= 6300 && py >= 0 && py <= 4500);
            const double dx = px - c.cx, dy = py - c.cy, a = std::atan2(dy, dx);
            const double slack = 2 / std::hypot(dx, dy);
            EXPECT_LE(std::hypot(dx, dy), r + 2);
            EXPECT_TRUE(a >= c.from - slack && a <= c.to + slack);
            // Every corner off the area's bottom edge lies on the curve,
            // and so does every point of an outline.
            if (py > 0 || c.request == 4) {
                EXPECT_NEAR(std::hypot(dx, dy), r, 2);
            }
            peak = std::min(peak, std::hypot(px - c.peakX, py - c.peakY));
        }
        EXPECT_LE(peak, 2) << "the curve's deepest point is a corner";
        if (c.request == 4) {
            // The line ends where the curve leaves the area, at two places
            // on its border: it is not closed along the border.
            const auto onBorder = [](int x, int y) {
                return x == 0 || x == 6300 || y == 0 || y == 4500;
            };
            const int x0 = e.word(0), y0 = e.word(1);
            const int xn = e.word(2 * corners - 2), yn = e.word(2 * corners - 1);
            EXPECT_TRUE(onBorder(x0, y0)) << x0 << "," << y0;
            EXPECT_TRUE(onBorder(xn, yn)) << xn << "," << yn;
            EXPECT_GT(std::hypot(xn - x0, yn - y0), 4000);
        }
    }
}

TEST_F(MetafileSlotsTest, EachSlotKeepsItsOwnAttributeCache) {
    MetafileSlot& a = memorySlot(1, 756, 540);
    MetafileSlot& b = memorySlot(2, 756, 540);
    const std::size_t aHeader = static_cast<std::size_t>(a.BufferUsed);
    const std::size_t bHeader = static_cast<std::size_t>(b.BufferUsed);
    graphicsState().colourMode = 0;
    graphicsState().rgb = 0x0000FF;
    DeviceParameterBlock& p = deviceBlock();
    p.pixX[1] = 1, p.pixY[1] = 2, p.pixX[2] = 3, p.pixY[2] = 4;
    for (int n : {1, 1, 2, 1, 2}) {
        select(n);
        MemoryCgmDriver(3);
        MemoryCgmDriver(2);
    }
    const auto ea = decodeCgm(contents(a).substr(aHeader));
    const auto eb = decodeCgm(contents(b).substr(bHeader));
    EXPECT_EQ(find(ea, 5, 4).size(), 1u);
    EXPECT_EQ(find(ea, 4, 1).size(), 3u);
    EXPECT_EQ(find(eb, 5, 4).size(), 1u);
    EXPECT_EQ(find(eb, 4, 1).size(), 2u);
    EXPECT_EQ(hex(find(eb, 4, 1)[0]->params), "00 01 00 02 00 03 00 04");
}

TEST_F(MetafileSlotsTest, WidthsPixelReadAndClosing) {
    MetafileSlot& s = memorySlot(5, 756, 540);
    const std::size_t header = static_cast<std::size_t>(s.BufferUsed);
    graphicsState().lineWidthScreen = 2;
    DeviceParameterBlock& p = deviceBlock();
    p.pixX[1] = 100, p.pixY[1] = 100, p.pixX[2] = 50;
    MemoryCgmDriver(4);
    MemoryCgmDriver(30);
    MemoryCgmDriver(31);
    EXPECT_EQ(p.pixX[1], -1);
    MemoryCgmDriver(19);
    const auto es = decodeCgm(contents(s).substr(header));
    EXPECT_EQ(find(es, 5, 28)[0]->word(0), 8);  // edge width
    EXPECT_EQ(find(es, 5, 3)[0]->word(0), 1);   // line width 6300 x 2 / 7560
    EXPECT_EQ(es.back().cls, 0);
    EXPECT_EQ(es.back().id, 2);
    EXPECT_EQ(es[es.size() - 2].id, 5);
}

TEST_F(MetafileSlotsTest, EnhancedSlotRecordsPlaysSavesAndLoads) {
    int hres = 0, vres = 0, hsize = 0, vsize = 0;
    MetafileSlotCreate(0, 756, 540, hres, vres, hsize, vsize);
    EXPECT_GT(hres, 0);
    int status = 1;
    MetafileSlotUseDC(0, 200, 100, status);
    EXPECT_EQ(status, 0);
    win::Rectangle(drawingSurface().dc, 10, 10, 50, 50);
    const auto dir =
        std::filesystem::temp_directory_path() / ("pelk-slots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "slot.emf").string();
    int error = 0;
    MetafileSlotSave(0, status, error, file);
    ASSERT_EQ(status, 0);
    // Saving closed the recording: the slot can no longer be drawn into.
    MetafileSlotUseDC(0, 200, 100, status);
    EXPECT_EQ(status, 1);
    win::HENHMETAFILE saved = win::GetEnhMetaFileA(file.c_str());
    ASSERT_NE(saved, nullptr);
    win::ENHMETAHEADER h;
    win::GetEnhMetaFileHeader(saved, sizeof h, &h);
    EXPECT_EQ(h.rclFrame.right, 26670);
    EXPECT_EQ(h.rclFrame.bottom, 19050);
    win::DeleteEnhMetaFile(saved);
    const int size = static_cast<int>(std::filesystem::file_size(file));
    MetafileSlotLoad(4, size + 10, status, error, file);
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(MetafileSlotOccupied(4));
    MetafileSlotLoad(4, size, status, error, file);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(MetafileSlotOccupied(4));
    MetafileSlotLoad(6, size, status, error, (dir / "missing.emf").string());
    EXPECT_EQ(status, 1);
    // Deleting a slot that is still recording closes and frees it at once.
    MetafileSlotCreate(7, 100, 100, hres, vres, hsize, vsize);
    MetafileSlotDelete(7);
    EXPECT_FALSE(MetafileSlotOccupied(7));
    MetafileSlotDelete(0);
    MetafileSlotDelete(4);
    std::filesystem::remove_all(dir);
}

// On an enhanced-metafile slot the metafile line width (tenths of a
// millimetre) becomes pixels of the slot's drawable over its page.
TEST_F(MetafileSlotsTest, MetafileLineWidthIsMillimetresOfTheSlotPage) {
    int hres = 0, vres = 0, hsize = 0, vsize = 0;
    MetafileSlotCreate(0, 720, 360, hres, vres, hsize, vsize);  // 254 by 127 mm
    MetafileSlot& slot = metafileSlot(1);
    slot.SlotPageWidth = 720, slot.SlotPageHeight = 360;
    slot.DrawableWidth = 1270, slot.DrawableHeight = 635;
    slot.SlotKind = 3, slot.SlotInUse = 1;
    int status = 1;
    MetafileSlotUseDC(0, 1270, 635, status);
    ASSERT_EQ(status, 0);
    select(1);
    SetLineThickness(std::nullopt, std::nullopt, 20);  // 2 mm
    EXPECT_EQ(screen::primitives().penWidth, 10);
    MetafileSlotDelete(0);
}

TEST_F(MetafileSlotsTest, DriversAnswerTheProbeUnderTheirNumbers) {
    RegisterMetafileDrivers();
    for (int number : {9, 11}) {
        SelectHardcopyDriverNumber(number);
        deviceBlock().count = -999;
        HardcopyDriverRequest(1);
        EXPECT_EQ(deviceBlock().count, number);
    }
    cgmDriverHooks() = CgmDriverHooks{};
}

}  // namespace
}  // namespace tk
