// Old-style metafiles: recorded, played back, and read by libwmf.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "gdi_test_support.h"
#include "platform/gdi/metafile.h"

using namespace win;

namespace {

// Each object made here is deselected before it is deleted, because DeleteObject refuses an object
// still selected (GdiRaster.SelectedObjectsCannotBeDeleted checks this). The context therefore
// ends with the selections it came in with, so the same calls can draw on a canvas or be recorded
// into a metafile.
void drawPicture(HDC dc) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 150, 0));
    // A negative height asks for a 14-unit character height, not a 14-unit cell height.
    HFONT font = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0, 0, 0,
                             "Arial");
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldFont = SelectObject(dc, font);
    MoveToEx(dc, 5, 5, nullptr);
    LineTo(dc, 90, 30);
    const POINT tri[] = {{40, 40}, {90, 80}, {10, 70}};
    Polygon(dc, tri, 3);
    Rectangle(dc, 60, 5, 95, 25);
    // A transparent background and baseline alignment put the text's baseline on y = 95, so only
    // the glyphs themselves make ink.
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE);
    TextOutA(dc, 5, 95, "Depth", 5);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(font);
    DeleteObject(brush);
    DeleteObject(pen);
}

// The same calls are drawn directly and recorded, and the playback must give exactly the same
// pixels. Afterwards the played context must hold the stock black pen, so playback does not leave
// the metafile's own pen selected.
TEST(GdiOldMetafile, PlaybackMatchesDirectDrawing) {
    gdi_test::Canvas direct(100, 100), played(100, 100);
    drawPicture(direct.dc);
    // A null file name records into memory, not into a file.
    HDC rec = CreateMetaFileA(nullptr);
    ASSERT_NE(rec, nullptr);
    drawPicture(rec);
    // After CloseMetaFile the recording context is finished; only the returned handle is used from
    // here on.
    HMETAFILE mf = CloseMetaFile(rec);
    ASSERT_NE(mf, nullptr);
    ASSERT_TRUE(PlayMetaFile(played.dc, mf));
    EXPECT_EQ(played.surface.pixels, direct.surface.pixels);
    EXPECT_EQ(GetCurrentObject(played.dc, OBJ_PEN), GetStockObject(BLACK_PEN));

    // Through the bytes and back, then drawn scaled into a mapped context.
    const UINT n = GetMetaFileBitsEx(mf, 0, nullptr);
    // The first call, with size 0 and no buffer, only reports the byte count n; the second call
    // copies that many bytes.
    std::vector<BYTE> bytes(n);
    ASSERT_EQ(GetMetaFileBitsEx(mf, n, bytes.data()), n);
    EXPECT_EQ(bytes[0], 1);  // a memory metafile
    EXPECT_EQ(bytes[2], 9);
    // A second handle is built from the bytes, so the scaled playback below draws the serialised
    // form rather than the handle that was recorded.
    HMETAFILE copy = SetMetaFileBitsEx(n, bytes.data());
    ASSERT_NE(copy, nullptr);
    gdi_test::Canvas half(100, 100);
    // A window extent of 100 against a viewport extent of 50 halves every coordinate. The
    // rectangle's right edge at 95 lands at 47.5, so the last inked column is 47 and inkBox's
    // exclusive right is 48. The text baseline at 95 lands near 47.5, which leaves room for
    // descenders up to row 52.
    SetMapMode(half.dc, MM_ANISOTROPIC);
    SetWindowExtEx(half.dc, 100, 100, nullptr);
    SetViewportExtEx(half.dc, 50, 50, nullptr);
    PlayMetaFile(half.dc, copy);
    EXPECT_EQ(half.inkBox(0xFFFFFF).right, 48);
    EXPECT_LE(half.inkBox(0xFFFFFF).bottom, 52);
    DeleteMetaFile(copy);
    DeleteMetaFile(mf);
    // A four-byte buffer cannot be accepted as a metafile, so the result must be null.
    EXPECT_EQ(SetMetaFileBitsEx(4, bytes.data()), nullptr);
}

TEST(GdiOldMetafile, PlaceableFileIsReadByLibwmf) {
    // `command -v` exits non-zero when wmf2svg is not on PATH, and the test is then skipped rather
    // than failed.
    if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "wmf2svg not installed";
    HDC rec = CreateMetaFileA(nullptr);
    // The mapping mode and window extent are recorded into the metafile, so a reader scales a 1000
    // by 1000 logical picture.
    SetMapMode(rec, MM_ANISOTROPIC);
    SetWindowExtEx(rec, 1000, 1000, nullptr);
    drawPicture(rec);
    HMETAFILE mf = CloseMetaFile(rec);
    std::vector<BYTE> bytes(GetMetaFileBitsEx(mf, 0, nullptr));
    GetMetaFileBitsEx(mf, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteMetaFile(mf);
    // The 22-byte placeable header: 1000 x 1000 units at 1000 per inch.
    std::vector<std::uint16_t> head = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 1000, 1000, 0, 0};
    // The checksum is the exclusive-or of the ten preceding 16-bit words. Appending it makes
    // eleven words, which is the 22 bytes the header needs.
    std::uint16_t sum = 0;
    for (std::uint16_t w : head)
        sum ^= w;
    head.push_back(sum);
    // The process id in the folder name keeps runs that happen at the same time apart.
    const auto dir =
        std::filesystem::temp_directory_path() / ("pelk-wmf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto wmf = dir / "picture.wmf";
    {
        // The stream is closed at the end of this block, so the whole file is on disk before
        // wmf2svg reads it.
        std::ofstream f(wmf, std::ios::binary);
        for (std::uint16_t w : head)
            f.put(static_cast<char>(w & 0xFF)).put(static_cast<char>(w >> 8));
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    const auto svg = dir / "picture.svg";
    // `timeout` bounds the conversion, the single quotes keep paths intact, and 2>&1 sends error
    // messages into the pipe so they reach the log.
    const std::string cmd =
        "timeout 600 wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string log;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p))
        log += buf;
    // pclose gives the shell's exit status, which is non-zero if wmf2svg fails or times out; the
    // captured log is printed with the failure.
    EXPECT_EQ(pclose(p), 0) << log;
    // If no SVG was written, the stream is empty and the text checks below fail.
    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos) << log;
    EXPECT_NE(text.find("Depth"), std::string::npos);
    EXPECT_NE(text.find("polygon"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Random bytes are overwritten in a valid metafile, 150 copies of six bytes each, and every copy
// is played. The test passes if each copy is accepted and playing it completes.
TEST(GdiOldMetafile, DamagedRecordsAreReadSafely) {
    HDC rec = CreateMetaFileA(nullptr);
    drawPicture(rec);
    HMETAFILE mf = CloseMetaFile(rec);
    std::vector<BYTE> good(GetMetaFileBitsEx(mf, 0, nullptr));
    GetMetaFileBitsEx(mf, static_cast<UINT>(good.size()), good.data());
    DeleteMetaFile(mf);
    gdi_test::Canvas target(64, 64);
    // A fixed seed makes every run damage the same bytes with the same values.
    std::uint32_t seed = 7;
    for (int round = 0; round < 150; ++round) {
        std::vector<BYTE> bad = good;
        for (int k = 0; k < 6; ++k) {
            // This is a linear congruential step; on std::uint32_t it wraps modulo 2^32.
            seed = seed * 1664525u + 1013904223u;
            // The offset always lands in [18, size), so the first 18 bytes are never damaged. For
            // example, with a 300-byte metafile, (seed >> 8) % 282 picks one of the last 282
            // bytes.
            const std::size_t at = 18 + (seed >> 8) % (bad.size() - 18);
            seed = seed * 1664525u + 1013904223u;
            // The new byte value comes from the top eight bits of the next step.
            bad[at] = static_cast<BYTE>(seed >> 24);
        }
        HMETAFILE h = SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data());
        ASSERT_NE(h, nullptr);
        // The return value is ignored on purpose; only getting through the damaged records counts.
        PlayMetaFile(target.dc, h);
        DeleteMetaFile(h);
    }
}

}  // namespace
