// The profile window of the running program exported as BMP, PNG and PCX
// files from its File > Export menu, each read by independent readers and
// compared with the screen, and the PNG shown again in a bitmap viewer window.

#include <functional>
#include <map>
#include <sstream>

#include <zlib.h>

#include "dialog_test_support.h"
#include "export_test_support.h"
#include "shell/window_views.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/drawing_targets.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/output/bitmap_store.h"
#include "toolkit/output/bitmap_viewer.h"
#include "toolkit/output/image_loading.h"
#include "toolkit/output/image_transfer.h"

namespace shell::test {
namespace {

struct ImageExport {
    const char* item;
    const char* title;
    const char* file;
    const char* reader;  // netpbm's converter to PPM
};

constexpr ImageExport kImageExports[] = {
    {"BMP Image File", "BMP image file", "profile.bmp", "bmptopnm"},
    {"PNG Image File", "PNG image file", "profile.png", "pngtopnm"},
    {"PCX Image File", "PCX image file", "profile.pcx", "pcxtoppm"},
};

// The file is the picture of the toolkit window: what was drawn, where the
// screen drew it.
void expectScreenPicture(const fs::path& file, int window) {
    SCOPED_TRACE(file.string());
    const win::SIZE size = clientOf(window);
    tk::ImagePixelArray image;
    tk::GrLoadImageData(file.string(), image);
    ASSERT_EQ(image.width, size.cx);
    ASSERT_EQ(image.height, size.cy);
    win::HWND client = tk::windowSystem().slots[static_cast<std::size_t>(window)].client;
    win::HDC screen = win::GetDC(client);
    int drawn = 0, same = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            drawn += image.at(x, y) != 0xFFFFFFu;
            same += win::GetPixel(screen, x, y) == image.at(x, y);
        }
    win::ReleaseDC(client, screen);
    EXPECT_GT(drawn, 50);
    // The labels' letters are the rasteriser's strokes where the screen
    // draws its font's: the rest is equal.
    EXPECT_GT(same, size.cx * size.cy * 97 / 100);
}

// The viewer shows the file's pixels (or those of a reference picture) from
// its top-left corner.
void expectViewerShows(int viewer, const fs::path& file, const fs::path& reference = {}) {
    tk::ImagePixelArray image;
    tk::GrLoadImageData((reference.empty() ? file : reference).string(), image);
    win::HWND view = reinterpret_cast<win::HWND>(
        tk::windowSystem().slots[static_cast<std::size_t>(viewer)].record->words[5]);
    win::RECT r{};
    win::GetClientRect(view, &r);
    const int w = std::min<int>(r.right, image.width), h = std::min<int>(r.bottom, image.height);
    ASSERT_GT(w * h, 10000);
    win::HDC dc = win::GetDC(view);
    int same = 0, coloured = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            same += win::GetPixel(dc, x, y) == image.at(x, y);
            coloured += image.at(x, y) != 0xFFFFFFu;
        }
    win::ReleaseDC(view, dc);
    EXPECT_GT(coloured, 50);
    EXPECT_EQ(same, w * h);
}

TEST_F(ProgramTest, TheProfileWindowIsExportedAsImagesAndShownInABitmapViewer) {
    writeDatabase("SITE");
    Script s;
    for (const ImageExport& e : kImageExports) exportFrom(s, profileFrame, e.item, e.title, e.file);
    exportFrom(s, mainWindow, "PNG Image File", "PNG image file", "map.png");
    win::SIZE size{}, mapSize{};
    s.check([&] {
        ASSERT_GT(profileWindow(), 0);
        size = clientOf(profileWindow());
        for (const ImageExport& e : kImageExports) expectScreenPicture(dir_ / e.file, profileWindow());
        mapSize = clientOf(0);

        // The map's picture has the main window's drawing area as its size.
    EXPECT_EQ(commandOutput("identify -format '%w %h' '" + (dir_ / "map.png").string() + "' 2>&1"),
              std::to_string(mapSize.cx) + " " + std::to_string(mapSize.cy));
    for (const char* png : {"profile.png", "map.png"})
            fs::copy_file(dir_ / png, fs::path(PELK_SCREENSHOT_DIR) / ("shell_export_" + std::string(png)),
                          fs::copy_options::overwrite_existing);
    });
    // The PNG file shown in a viewer window of its own.
    showImage(s, "profile.png");
    int viewer = 0;
    s.check([&] {
        ASSERT_EQ(openViewers().size(), 1u);
        viewer = openViewers().front();
        EXPECT_EQ(win::robot::windowText(frameOf(viewer)), "profile.png");
        EXPECT_EQ(tk::BitmapViewerInfo(viewer, 101), size.cx);
        EXPECT_EQ(tk::BitmapViewerInfo(viewer, 102), size.cy);
        expectViewerShows(viewer, dir_ / "profile.png");
        fs::create_directories(PELK_SCREENSHOT_DIR);
        EXPECT_TRUE(win::robot::saveScreenPng(PELK_SCREENSHOT_DIR "/shell_profile_png_viewer.png"));
        win::PostMessageA(frameOf(viewer), win::WM_CLOSE, 0, 0);
    });
    // Its window closed, its bitmap is given back before the next one is made.
    showImage(s, "profile.pcx");
    s.check([&] {
        ASSERT_EQ(openViewers().size(), 1u);
        viewer = openViewers().front();
        EXPECT_EQ(win::robot::windowText(frameOf(viewer)), "profile.pcx");
        EXPECT_EQ(tk::BitmapViewerInfo(viewer, 3), 1);
        expectViewerShows(viewer, dir_ / "profile.pcx");
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);

    const std::string dimensions = std::to_string(size.cx) + " " + std::to_string(size.cy);
    for (const ImageExport& e : kImageExports) {
        SCOPED_TRACE(e.file);
        const std::string file = "'" + (dir_ / e.file).string() + "'";
        EXPECT_EQ(commandOutput(std::string(e.reader) + " " + file + " 2>/dev/null").rfind("P6\n" + dimensions + "\n", 0), 0u);
        EXPECT_EQ(commandOutput("identify -format '%w %h %z' " + file + " 2>&1"), dimensions + " 8");
    }
    // The map's picture has the main window's drawing area as its size.
    EXPECT_EQ(commandOutput("identify -format '%w %h' '" + (dir_ / "map.png").string() + "' 2>&1"),
              std::to_string(mapSize.cx) + " " + std::to_string(mapSize.cy));
    for (const char* png : {"profile.png", "map.png"})
        EXPECT_EQ(commandOutput("pngcheck -q '" + (dir_ / png).string() + "'; echo $?"), "0\n") << png;
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

// The map of a start without a database shows nothing but its white. Each
// image of it is that white picture at the window's size, as netpbm reads
// it: nothing drawn once made no file, and "nothing was written" was all
// the user was told.
TEST_F(ProgramTest, TheImagesOfAnEmptyMapAreItsWhiteWindow) {
    constexpr ImageExport kMaps[] = {
        {"BMP Image File", "BMP image file", "map.bmp", "bmptopnm"},
        {"PNG Image File", "PNG image file", "map.png", "pngtopnm"},
        {"PCX Image File", "PCX image file", "map.pcx", "pcxtoppm"},
    };
    auto size = std::make_shared<win::SIZE>();
    Script s;
    s.check([] {
        ASSERT_EQ(database().NPROF, 0);
        ASSERT_TRUE(dialogTitled("Hints"));
    });
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_FALSE(dialogTitled("Hints")); });
    for (const ImageExport& e : kMaps) {
        exportFrom(s, mainWindow, e.item, e.title, e.file);
        s.check([] { ASSERT_FALSE(dialogTitled(kLibraryMessageTitle)) << lastMessage(); });
    }
    s.check([size] { *size = clientOf(0); });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm", std::move(s)), 0);
    const std::string head =
        "P6\n" + std::to_string(size->cx) + " " + std::to_string(size->cy) + "\n255\n";
    for (const ImageExport& e : kMaps) {
        SCOPED_TRACE(e.file);
        const std::string picture =
            commandOutput(std::string(e.reader) + " '" + (dir_ / e.file).string() + "' 2>/dev/null");
        ASSERT_EQ(picture.rfind(head, 0), 0u);
        const std::string pixels = picture.substr(head.size());
        EXPECT_EQ(pixels.size(), 3u * static_cast<std::size_t>(size->cx * size->cy));
        EXPECT_EQ(pixels.find_first_not_of('\xFF'), std::string::npos);
    }
}

// BMP files as other programs write them (ImageMagick's headers of 108 and
// 124 bytes, a colour table, rows stored top-down) show the same picture as
// the PNG they were made from.
TEST_F(ProgramTest, BitmapFilesOfOtherProgramsShowTheirPicture) {
    writeDatabase("SITE");
    Script s;
    exportFrom(s, profileFrame, "PNG Image File", "PNG image file", "profile.png");
    const char* kinds[][2] = {{"truecolor.bmp", "-type truecolor"},
                              {"palette.bmp", "-colors 256 -type palette -compress none"},
                              {"topdown.bmp", "-type truecolor -flip"}};
    s.check([&] {
        for (const auto& [name, options] : kinds)
            ASSERT_EQ(std::system(("/usr/bin/convert '" + (dir_ / "profile.png").string() + "' " + options +
                                   " '" + (dir_ / name).string() + "'")
                                      .c_str()),
                      0)
                << name;
        // The flipped picture stored bottom-up is the picture stored top-down.
        std::string top = readFile(dir_ / "topdown.bmp");
        const int width = static_cast<unsigned char>(top[18]) | static_cast<unsigned char>(top[19]) << 8;
        const int height = static_cast<unsigned char>(top[22]) | static_cast<unsigned char>(top[23]) << 8;
        const std::uint32_t negative = static_cast<std::uint32_t>(-height);
        for (int k = 0; k < 4; ++k) top[22 + k] = static_cast<char>(negative >> (8 * k));
        ASSERT_GT(width, 0);
        std::ofstream(dir_ / "topdown.bmp", std::ios::binary) << top;
    });
    for (const auto& kind : kinds) {
        const std::string name = kind[0];
        showImage(s, name);
        s.check([&, name] {
            ASSERT_EQ(openViewers().size(), 1u) << name;
            const int viewer = openViewers().front();
            EXPECT_EQ(win::robot::windowText(frameOf(viewer)), name);
            if (name == "palette.bmp") {
                EXPECT_NE(readFile(dir_ / name).substr(14, 1), std::string(1, '\x28'));  // not 40 bytes
            }
            expectViewerShows(viewer, dir_ / name, dir_ / "profile.png");
            win::PostMessageA(frameOf(viewer), win::WM_CLOSE, 0, 0);
        });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The view window of a bitmap viewer and its scroll positions.
win::HWND viewOf(int viewer) {
    return reinterpret_cast<win::HWND>(
        tk::windowSystem().slots[static_cast<std::size_t>(viewer)].record->words[5]);
}

win::POINT scrolled(int viewer) {
    return {tk::BitmapViewerInfo(viewer, 4), tk::BitmapViewerInfo(viewer, 5)};
}

// A picture larger than its viewer is moved through by the keys and by a
// drag of the picture, as the user reaches it: a click into it first.
TEST_F(ProgramTest, ALargePictureScrollsByTheKeysAndADrag) {
    writeDatabase("SITE");
    ASSERT_EQ(std::system(("/usr/bin/convert -size 1500x1100 gradient:red-blue '" +
                           (dir_ / "large.png").string() + "'")
                              .c_str()),
              0);
    Script s;
    showImage(s, "large.png");
    auto viewer = std::make_shared<int>(0);
    auto page = std::make_shared<win::SIZE>();
    s.check([viewer, page] {
        ASSERT_EQ(openViewers().size(), 1u);
        *viewer = openViewers().front();
        win::RECT r{};
        win::GetClientRect(viewOf(*viewer), &r);
        *page = {r.right, r.bottom};
        ASSERT_LT(page->cx, 1500);
        ASSERT_LT(page->cy, 1100);
        EXPECT_EQ(scrolled(*viewer).x, 0);
        EXPECT_EQ(scrolled(*viewer).y, 0);
    });
    const auto centre = [viewer] { return win::robot::centreOfWindow([viewer] { return viewOf(*viewer); })(); };
    s.clickAt(centre);
    struct Step {
        const char* what;
        std::function<void(Script&)> play;
        std::function<win::POINT(win::POINT before, win::SIZE page)> expected;
    };
    const std::vector<Step> steps = {
        {"Page Down", [](Script& t) { t.key(win::VK_NEXT); },
         [](win::POINT b, win::SIZE p) { return win::POINT{b.x, b.y + p.cy / 2}; }},
        {"End", [](Script& t) { t.key(win::VK_END); },
         [](win::POINT b, win::SIZE p) { return win::POINT{b.x + p.cx / 2, b.y}; }},
        {"Left", [](Script& t) { t.key(win::VK_LEFT); },
         [](win::POINT b, win::SIZE) { return win::POINT{b.x - 1, b.y}; }},
        {"Down", [](Script& t) { t.key(win::VK_DOWN); },
         [](win::POINT b, win::SIZE) { return win::POINT{b.x, b.y + 1}; }},
        {"Page Up", [](Script& t) { t.key(win::VK_PRIOR); },
         [](win::POINT b, win::SIZE p) { return win::POINT{b.x, b.y - p.cy / 2}; }},
        {"a drag of the picture right and up", [centre](Script& t) {
             t.dragAt(centre, [centre] { const win::POINT c = centre(); return win::POINT{c.x + 60, c.y - 40}; });
         },
         [](win::POINT b, win::SIZE) { return win::POINT{b.x - 60, b.y + 40}; }},
    };
    auto before = std::make_shared<win::POINT>();
    for (const Step& step : steps) {
        s.check([viewer, before] { *before = scrolled(*viewer); });
        step.play(s);
        s.check([viewer, before, page, &step] {
            const win::POINT want = step.expected(*before, *page);
            EXPECT_EQ(scrolled(*viewer).x, want.x) << step.what;
            EXPECT_EQ(scrolled(*viewer).y, want.y) << step.what;
        });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Another program's PNG with transparent parts, full alpha or a palette's:
// the parts show the viewer's white, as the program drawing them meant,
// not the black stored under them.
TEST_F(ProgramTest, TheTransparentPartsOfAPngShowWhite) {
    writeDatabase("SITE");
    const char* kinds[] = {"PNG32:rgba.png", "PNG8:palette.png"};
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([&] {
        for (const char* kind : kinds)
            ASSERT_EQ(std::system(("cd '" + dir_.string() +
                                   "' && /usr/bin/convert -size 160x120 xc:none -fill 'rgb(200,0,0)' "
                                   "-draw 'rectangle 40,30 119,89' " + kind)
                                      .c_str()),
                      0);
    });
    for (const char* kind : kinds) {
        const std::string name = std::string(kind).substr(std::string(kind).find(':') + 1);
        showImage(s, name);
        s.check([name, played] {
            ASSERT_EQ(openViewers().size(), 1u) << name;
            const int viewer = openViewers().front();
            win::HWND view = reinterpret_cast<win::HWND>(
                tk::windowSystem().slots[static_cast<std::size_t>(viewer)].record->words[5]);
            win::HDC dc = win::GetDC(view);
            EXPECT_EQ(win::GetPixel(dc, 5, 5), 0xFFFFFFu) << name;
            EXPECT_EQ(win::GetPixel(dc, 150, 110), 0xFFFFFFu) << name;
            EXPECT_EQ(win::GetPixel(dc, 80, 60), 0x0000C8u) << name;
            win::ReleaseDC(view, dc);
            win::PostMessageA(frameOf(viewer), win::WM_CLOSE, 0, 0);
            ++*played;
        });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// Another program's PNG of each kind the format has, pngcheck telling which
// it is: each is shown, white with a dark box in its middle. A picture too
// large for a viewer is told by its size.
TEST_F(ProgramTest, EveryKindOfPngIsShownAndOneTooLargeIsToldItsSize) {
    writeDatabase("SITE");
    struct Kind {
        const char* name;
        const char* ground;  // white, or none to be laid over the viewer's white
        const char* options;
        const char* told;  // what pngcheck says of it
    };
    const Kind kinds[] = {
        {"grey1.png", "white", "-define png:color-type=0 -define png:bit-depth=1", "1-bit grayscale"},
        {"grey8.png", "white", "-define png:color-type=0", "8-bit grayscale"},
        {"greyalpha.png", "none", "-define png:color-type=4", "16-bit grayscale+alpha"},
        {"greyalpha16.png", "none", "-define png:color-type=4 -define png:bit-depth=16",
         "32-bit grayscale+alpha"},
        {"rgb16.png", "white", "-define png:color-type=2 -define png:bit-depth=16", "48-bit RGB"},
        {"interlaced.png", "white", "-define png:color-type=2 -interlace PNG", "interlaced"},
        {"greyinterlaced.png", "white", "-define png:color-type=0 -interlace PNG", "interlaced"},
    };
    auto shown = std::make_shared<int>(0);
    Script s;
    s.check([&] {
        for (const Kind& k : kinds) {
            const std::string made = "cd '" + dir_.string() + "' && /usr/bin/convert -size 160x120 xc:" +
                                     k.ground + " -fill black -draw 'rectangle 40,30 119,89' " +
                                     k.options + " " + k.name;
            ASSERT_EQ(std::system(made.c_str()), 0) << made;
            const std::string check = commandOutput("pngcheck '" + (dir_ / k.name).string() + "'");
            ASSERT_NE(check.find(k.told), std::string::npos) << check;
        }
        // A sound file whose header says 20 000 x 20 000 pixels.
        std::string png = readFile(dir_ / "grey8.png");
        for (int b = 0; b < 4; ++b)
            png[16 + b] = png[20 + b] = static_cast<char>((20000u >> (24 - 8 * b)) & 255u);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
        for (int b = 0; b < 4; ++b) png[29 + b] = static_cast<char>((crc >> (24 - 8 * b)) & 255u);
        std::ofstream(dir_ / "huge.png", std::ios::binary) << png;
        win::testing::resetMessageBoxes();
    });
    for (const Kind& k : kinds) {
        const std::string name = k.name;
        showImage(s, name);
        s.check([name, shown] {
            EXPECT_TRUE(win::testing::messageBoxes().empty()) << name << ": " << lastMessage();
            ASSERT_EQ(openViewers().size(), 1u) << name;
            const int viewer = openViewers().front();
            ASSERT_EQ(tk::BitmapViewerInfo(viewer, 101), 160) << name;
            std::vector<std::int32_t> pixels(160 * 120);
            int status = -1;
            tk::BitmapGetPixels(tk::BitmapViewerInfo(viewer, 3) - 1, pixels.data(), 0, 0, 159, 119,
                                status);
            ASSERT_EQ(status, 0) << name;
            EXPECT_EQ(static_cast<std::uint32_t>(pixels[5 * 160 + 5]), 0xFFFFFFu) << name;
            EXPECT_EQ(static_cast<std::uint32_t>(pixels[60 * 160 + 80]), 0u) << name;
            win::PostMessageA(frameOf(viewer), win::WM_CLOSE, 0, 0);
            ++*shown;
        });
    }
    s.answerMessageBox(win::IDOK);
    showImage(s, "huge.png");
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_NE(win::testing::lastMessageBox()->text.find(
                      "CANNOT BE SHOWN:\r\nThe picture is 20 000 x 20 000 pixels, more than the "),
                  std::string::npos)
            << win::testing::lastMessageBox()->text;
        EXPECT_EQ(openViewers(), std::vector<int>{});
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*shown, static_cast<int>(std::size(kinds)));
}

TEST_F(ProgramTest, AFileThatIsNoImageIsReportedAndOpensNoViewer) {
    writeDatabase("SITE");
    std::ofstream(dir_ / "notes.png", std::ios::binary) << "plain text, not a picture";
    Script s;
    s.answerMessageBox(win::IDOK);
    showImage(s, "notes.png");
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        const std::string text = win::testing::lastMessageBox()->text;
        EXPECT_NE(text.find("notes.png CANNOT BE SHOWN:\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("not supported"), std::string::npos) << text;
        EXPECT_EQ(openViewers(), std::vector<int>{});
        EXPECT_EQ(tk::bitmapSlot(0)->handle, nullptr);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Where the pixel data of an exported picture lie: from the offset the BMP
// header gives, after the 128 bytes of the PCX header, between the first
// IDAT chunk of a PNG and its IEND.
std::pair<std::size_t, std::size_t> pixelData(const std::string& bytes, const std::string& name) {
    if (name.ends_with(".bmp"))
        return {static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8,
                bytes.size()};
    if (name.ends_with(".pcx")) return {128, bytes.size()};
    return {bytes.find("IDAT"), bytes.find("IEND")};
}

// A picture whose file was cut in the middle of its pixels opens a viewer
// on the rows that were read and tells, once for each viewer, that the file
// is cut short; the viewers stay side by side. A file cut inside its header
// has nothing to show: it is told so and opens no viewer. The whole file
// opens with no message.
TEST_F(ProgramTest, AnImageFileCutShortIsShownAndToldOnce) {
    writeDatabase("SITE");
    Script s;
    for (const ImageExport& e : kImageExports) exportFrom(s, profileFrame, e.item, e.title, e.file);
    const std::vector<std::string> cut = {"cut.png", "cut.bmp", "cut.pcx"};
    const std::vector<std::string> headless = {"head.png", "head.bmp", "head.pcx", "noidat.png"};
    s.check([&] {
        for (const ImageExport& e : kImageExports) {
            const std::string bytes = readFile(dir_ / e.file);
            const auto [begin, end] = pixelData(bytes, e.file);
            ASSERT_LT(begin + 1000, end) << e.file;
            const std::string kind = fs::path(e.file).extension().string();
            std::ofstream(dir_ / ("cut" + kind), std::ios::binary) << bytes.substr(0, (begin + end) / 2);
            std::ofstream(dir_ / ("head" + kind), std::ios::binary) << bytes.substr(0, 20);
            if (kind == ".png")
                std::ofstream(dir_ / "noidat.png", std::ios::binary) << bytes.substr(0, begin - 4);
        }
        win::testing::resetMessageBoxes();
    });
    for (std::size_t k = 0; k < cut.size(); ++k) {
        const std::string name = cut[k];
        showImage(s, name);
        closeMessage(s, k == 0 ? "image_cut_short" : "");
        s.check([&, k, name] {
            ASSERT_EQ(openViewers().size(), k + 1) << name;
            const int viewer = openViewers().back();
            EXPECT_EQ(win::robot::windowText(frameOf(viewer)), name);
            ASSERT_EQ(win::testing::messageBoxes().size(), k + 1) << name;
            const std::string told = lastMessage();
            EXPECT_EQ(told.rfind("THE IMAGE " + (dir_ / name).string() + " IS CUT SHORT:\r\n", 0), 0u)
                << told;
            EXPECT_NE(told.find("only the part that could be read is shown"), std::string::npos) << told;
            // The viewer's bitmap holds the rows that were read as in the
            // whole file, from the top (from the bottom for a BMP, stored
            // bottom up), and the rows the file lost in black.
            tk::ImagePixelArray whole;
            tk::GrLoadImageData((dir_ / ("profile" + fs::path(name).extension().string())).string(),
                                whole);
            ASSERT_EQ(tk::BitmapViewerInfo(viewer, 101), whole.width);
            ASSERT_EQ(tk::BitmapViewerInfo(viewer, 102), whole.height);
            const int w = whole.width, h = whole.height;
            std::vector<std::int32_t> shown(static_cast<std::size_t>(w * h));
            int status = -1;
            tk::BitmapGetPixels(tk::BitmapViewerInfo(viewer, 3) - 1, shown.data(), 0, 0, w - 1, h - 1,
                                status);
            ASSERT_EQ(status, 0);
            const bool bottomUp = name == "cut.bmp";
            const auto rowOf = [&](int k) { return bottomUp ? h - 1 - k : k; };
            const auto rowIs = [&](int y, auto colour) {
                for (int x = 0; x < w; ++x)
                    if (static_cast<std::uint32_t>(shown[static_cast<std::size_t>(y * w + x)]) !=
                        colour(x, y))
                        return false;
                return true;
            };
            int read = 0;
            while (read < h && rowIs(rowOf(read), [&](int x, int y) { return whole.at(x, y); })) ++read;
            EXPECT_GE(read, h / 4) << name;
            EXPECT_LT(read, h) << name;
            // The row where the data ended may hold part of its pixels.
            for (int k = read + 1; k < h; ++k)
                ASSERT_TRUE(rowIs(rowOf(k), [](int, int) { return 0u; })) << name << " row " << k;
        });
    }
    s.check([] { saveShot(mainWindow(), "shell_cut_images.png"); });
    for (const std::string& name : headless) {
        showImage(s, name);
        closeMessage(s, name == "head.png" ? "image_cut_in_header" : "");
        s.check([&, name] {
            EXPECT_EQ(lastMessage(), "THE IMAGE " + (dir_ / name).string() +
                                         " CANNOT BE SHOWN:\r\nThe file ends before its picture begins");
            EXPECT_EQ(openViewers().size(), 3u) << name;
        });
    }
    s.check([] { win::testing::resetMessageBoxes(); });
    showImage(s, "profile.png");
    s.check([] {
        EXPECT_EQ(openViewers().size(), 4u);
        EXPECT_TRUE(win::testing::messageBoxes().empty()) << lastMessage();
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The horizontal bands of the picture that hold a run of at least RUN
// pixels of COLOUR: one per straight line drawn across it in that colour.
int lineBands(const tk::ImagePixelArray& image, std::uint32_t colour, int run) {
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height; ++y) {
        int longest = 0, current = 0;
        for (int x = 0; x < image.width; ++x) {
            current = image.at(x, y) == colour ? current + 1 : 0;
            longest = std::max(longest, current);
        }
        const bool hit = longest >= run;
        bands += hit && !inBand;
        inBand = hit;
    }
    return bands;
}

// The screen marks the current profile's line by exclusive-or, which turns
// the profile lines' colour into its complement; the map's picture shows the
// mark where the screen does, and every other line as drawn.
TEST_F(ProgramTest, TheExportedMapMarksTheCurrentProfileAsTheScreenDoes) {
    writeDatabase("SITE");
    Script s;
    exportFrom(s, mainWindow, "PNG Image File", "PNG image file", "map.png");
    exportFrom(s, mainWindow, "DXF Graphics File", "DXF graphics file", "map.dxf");
    s.check([this] {
        ASSERT_EQ(model::sessionState().CurrentProfile, 1);
        tk::ImagePixelArray image;
        tk::GrLoadImageData((dir_ / "map.png").string(), image);
        const win::SIZE size = clientOf(0);
        ASSERT_EQ(image.width, size.cx);
        ASSERT_EQ(image.height, size.cy);
        // The mark: the pixels that taking it away changes.
        const std::vector<std::uint32_t> marked = screenPixels(0);
        unmarkCurrentProfile();
        const std::vector<std::uint32_t> plain = screenPixels(0);
        markCurrentProfile();
        int mark = 0, shown = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * size.cx + x);
                if (marked[at] == plain[at]) continue;
                ++mark;
                shown += image.at(x, y) == marked[at];
            }
        EXPECT_GT(mark, 100);
        EXPECT_GT(shown, mark * 9 / 10) << shown << " of " << mark;
        // The other profile keeps the profile lines' colour.
        int lineColour = 0;
        tk::ColourNumberRgb(files::viewSettings().K_PLIN, lineColour);
        EXPECT_EQ(lineBands(image, static_cast<std::uint32_t>(lineColour), image.width / 4), 1);
        fs::copy_file(dir_ / "map.png", fs::path(PELK_SCREENSHOT_DIR) / "shell_export_map_lines.png",
                      fs::copy_options::overwrite_existing);
        fs::create_directories(PELK_SCREENSHOT_DIR);
        EXPECT_TRUE(
            win::robot::saveWindowPng(mainWindow(), PELK_SCREENSHOT_DIR "/shell_map_marked.png"));
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);

    // The drawing: over each profile's stations, the colours of the lines
    // from its first to its last station, in the order drawn. The current
    // profile's ends in the mark's blue (colour 5), the other's does not.
    std::ofstream(dir_ / "lines.py")
        << "import sys, ezdxf\n"
           "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
           "near = lambda a, b: abs(a.x - b.x) + abs(a.y - b.y) < 1e-3\n"
           "for p in msp.query('POLYLINE'):\n"
           "    v = [x.dxf.location for x in p.vertices]\n"
           "    print(' '.join(str(e.dxf.color) for e in msp.query('LINE')\n"
           "                   if near(e.dxf.start, v[0]) and near(e.dxf.end, v[-1])))\n";
    std::string output;
    ASSERT_EQ(readerStatus("/usr/bin/python3 '" + (dir_ / "lines.py").string() + "' '" +
                               (dir_ / "map.dxf").string() + "'",
                           output),
              0)
        << output;
    std::istringstream lines(output);
    std::string current, other;
    std::getline(lines, current);
    std::getline(lines, other);
    EXPECT_TRUE(current.ends_with(" 5")) << output;
    EXPECT_FALSE(other.empty()) << output;
    EXPECT_EQ((" " + other + " ").find(" 5 "), std::string::npos) << output;
}

// The straight lines of a picture: for every colour but white, each band of
// rows (of columns, when not `across`) that hold a run of at least RUN
// pixels of the colour, by its colour, first row and thickness.
struct StraightLine {
    std::uint32_t colour;
    bool across;
    int at, thickness;
    bool operator==(const StraightLine&) const = default;
};

std::vector<StraightLine> straightLines(const std::function<std::uint32_t(int, int)>& pixel, int width,
                                        int height, int run) {
    std::vector<StraightLine> lines;
    for (const bool across : {true, false}) {
        const int count = across ? height : width, length = across ? width : height;
        std::map<std::uint32_t, int> open;  // colour: first row of its band
        for (int k = 0; k <= count; ++k) {
            std::map<std::uint32_t, int> longest;
            std::uint32_t last = 0xFFFFFFu;
            int current = 0;
            for (int j = 0; j < length && k < count; ++j) {
                const std::uint32_t c = across ? pixel(j, k) : pixel(k, j);
                current = c == last ? current + 1 : 1;
                last = c;
                if (c != 0xFFFFFFu) longest[c] = std::max(longest[c], current);
            }
            for (auto it = open.begin(); it != open.end();) {
                if (longest[it->first] >= run) {
                    ++it;
                    continue;
                }
                lines.push_back({it->first, across, it->second, k - it->second});
                it = open.erase(it);
            }
            for (const auto& [c, n] : longest)
                if (n >= run && !open.count(c)) open[c] = k;
        }
    }
    return lines;
}

// A line the window draws, that is also drawn in the picture.
std::string described(const StraightLine& l) {
    std::ostringstream out;
    out << std::hex << l.colour << std::dec << (l.across ? " across at row " : " down at column ") << l.at
        << ", " << l.thickness << " wide";
    return out.str();
}

// Every straight line the window draws (a band of up to 8 pixels) stands in
// the exported picture as wide as the window draws it, where it draws it.
void expectLinesAsWide(const fs::path& file, int window) {
    SCOPED_TRACE(file.string());
    tk::ImagePixelArray image;
    tk::GrLoadImageData(file.string(), image);
    const win::SIZE size = clientOf(window);
    ASSERT_EQ(image.width, size.cx);
    ASSERT_EQ(image.height, size.cy);
    const std::vector<std::uint32_t> screen = screenPixels(window);
    const int run = std::min(size.cx, size.cy) / 10;
    const auto onScreen = straightLines(
        [&](int x, int y) { return screen[static_cast<std::size_t>(y * size.cx + x)]; }, size.cx, size.cy, run);
    const auto inFile = straightLines([&](int x, int y) { return image.at(x, y); }, size.cx, size.cy, run);
    int lines = 0;
    for (const StraightLine& l : onScreen) {
        if (l.thickness > 8) continue;
        ++lines;
        std::string there;
        for (const StraightLine& f : inFile)
            if (f.colour == l.colour && f.across == l.across) there += "; " + described(f);
        EXPECT_NE(std::find(inFile.begin(), inFile.end(), l), inFile.end())
            << described(l) << ", in the picture" << there;
    }
    EXPECT_GE(lines, 4);
}

// File > Export > PNG of the map and of the profile window: the picture's
// lines are as wide as the window's, at the width the user set.
TEST_F(ProgramTest, TheExportedPicturesDrawLinesAsWideAsTheWindow) {
    writeDatabase("SITE");
    Script s;
    exportFrom(s, mainWindow, "PNG Image File", "PNG image file", "map.png");
    exportFrom(s, profileFrame, "PNG Image File", "PNG image file", "profile.png");
    s.check([this] {
        ASSERT_EQ(files::viewSettings().LineWidth, 2);
        expectLinesAsWide(dir_ / "map.png", 0);
        ASSERT_GT(profileWindow(), 0);
        expectLinesAsWide(dir_ / "profile.png", profileWindow());
        fs::copy_file(dir_ / "profile.png", fs::path(PELK_SCREENSHOT_DIR) / "shell_export_line_widths.png",
                      fs::copy_options::overwrite_existing);
        saveShot(profileFrame(), "shell_export_line_widths_window.png");
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
