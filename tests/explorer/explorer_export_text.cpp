// export-text-height: the texts of a vector export (SVG, EPS) of a window
// stand as tall, relative to the page, as the same texts on the window. The
// export's page is the window's, so the file drawn by its own reader
// (rsvg-convert, Ghostscript) at the window's size shows each text where
// the window does: the ink of every upright text the file places, measured
// in both pictures at that place, stands as tall in the file's picture as
// on the screen (summed over the texts, within a quarter: readers and the
// screen draw with fonts of their own).

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "explorer.h"
#include "explorer_windows.h"
#include "shell/editing_test_support.h"
#include "shell/shell_state.h"
#include "toolkit/core/window_table.h"
#include "toolkit/output/image_loading.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

constexpr unsigned kExportEps = 40161, kExportSvg = 40162;

struct VectorExport {
    int window = -1;
    JourneyFiles files;
};

std::optional<VectorExport>& pending() {
    static std::optional<VectorExport> p;
    return p;
}

// A text the file places: its start on the page (from the top left, in the
// page's units), its characters and the width of its character cell.
struct PlacedText {
    double x = 0, y = 0, cellWidth = 0;
    std::size_t characters = 0;
};

struct ExportedPage {
    double width = 0, height = 0;
    std::vector<PlacedText> texts;
    bool svg = false;
};

std::string readAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The upright texts set from their start (neither turned nor centred nor
// set from their end: their ink lies right of and above the point given).
std::optional<ExportedPage> svgPage(const std::string& bytes) {
    ExportedPage page;
    page.svg = true;
    std::smatch m;
    static const std::regex size(R"re(<svg width="([0-9.]+)" height="([0-9.]+)")re");
    if (!std::regex_search(bytes, m, size)) return std::nullopt;
    page.width = std::stod(m[1]), page.height = std::stod(m[2]);
    static const std::regex item(
        R"re(<g style="([^"]*)">|<text transform="translate\(([-0-9.]+),([-0-9.]+)\)([^"]*)">([^<]*)</text>)re");
    double cellWidth = 0;
    bool fromStart = true;
    for (std::sregex_iterator i(bytes.begin(), bytes.end(), item), none; i != none; ++i) {
        const std::smatch& t = *i;
        if (t[1].matched) {
            const std::string style = t[1];
            const std::size_t at = style.find("font-size:");
            cellWidth = at == std::string::npos ? 0 : std::atof(style.c_str() + at + 10);
            fromStart = style.find("text-anchor") == std::string::npos;
            continue;
        }
        if (!fromStart || cellWidth <= 0 || t[4].str().find("rotate") != std::string::npos) continue;
        page.texts.push_back({std::stod(t[2]), std::stod(t[3]), cellWidth, t[5].str().size()});
    }
    return page;
}

std::optional<ExportedPage> epsPage(const std::string& bytes) {
    ExportedPage page;
    std::smatch m;
    static const std::regex box(R"(%%BoundingBox: ([-0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+))");
    if (!std::regex_search(bytes, m, box)) return std::nullopt;
    page.width = std::stod(m[3]) - std::stod(m[1]), page.height = std::stod(m[4]) - std::stod(m[2]);
    const double bottom = std::stod(m[2]), left = std::stod(m[1]);
    static const std::regex item(
        R"(\[\s*([-0-9.]+) 0 0 ([-0-9.]+) 0 0\] ms|([-0-9.]+) ([-0-9.]+) m\s+(-?[0-9.]+ ro\s+)?\(((?:[^)\\]|\\.)*)\) (lsh|csh|rsh))");
    double cellWidth = 0;
    for (std::sregex_iterator i(bytes.begin(), bytes.end(), item), none; i != none; ++i) {
        const std::smatch& t = *i;
        if (t[1].matched) {
            cellWidth = std::stod(t[1]);
            continue;
        }
        if (t[5].matched || t[7] != "lsh" || cellWidth <= 0) continue;
        page.texts.push_back({std::stod(t[3]) - left, page.height - (std::stod(t[4]) - bottom), cellWidth,
                              t[6].str().size()});
    }
    return page;
}

// A picture as rows of pixels, whatever their order of channels.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool ink(int x, int y) const {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x)];
        const int sum = static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
        return sum < 3 * 255 - 150;
    }
};

std::string readerOf(bool svg) {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/"}) {
        const std::string p = std::string(dir) + (svg ? "rsvg-convert" : "gs");
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

// The file drawn by its reader at WIDTH x HEIGHT pixels.
std::optional<Picture> drawnByReader(const std::string& file, const ExportedPage& page, int width, int height) {
    const std::string reader = readerOf(page.svg);
    if (reader.empty()) return std::nullopt;
    const std::string png =
        (std::filesystem::temp_directory_path() / ("pelk-export-text-" + std::to_string(::getpid()) + ".png"))
            .string();
    char command[2048];
    if (page.svg)
        std::snprintf(command, sizeof command, "'%s' -b white -w %d -h %d -o '%s' '%s' >/dev/null 2>&1",
                      reader.c_str(), width, height, png.c_str(), file.c_str());
    else
        std::snprintf(command, sizeof command,
                      "'%s' -q -dSAFER -dNOPAUSE -dBATCH -dEPSCrop -r%.4fx%.4f -sDEVICE=png16m "
                      "-sOutputFile='%s' '%s' >/dev/null 2>&1",
                      reader.c_str(), 72.0 * width / page.width, 72.0 * height / page.height, png.c_str(),
                      file.c_str());
    const int status = std::system(command);
    const std::string bytes = readAll(png);
    std::error_code ec;
    std::filesystem::remove(png, ec);
    if (status != 0 || bytes.empty()) return std::nullopt;
    tk::ImagePixelArray image;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (tk::DecodeImage(data, bytes.size(), image) != 0 || image.cutShort) return std::nullopt;
    return Picture{image.width, image.height, std::move(image.pixels)};
}

// The height of the ink standing on the base line Y over columns X0..X1:
// the rows with ink from just below the line upward, without a gap; 0 when
// there is none, -1 when it reaches LIMIT rows (a line drawn through).
int inkHeight(const Picture& p, int x0, int x1, int y, int limit) {
    x0 = std::max(x0, 0), x1 = std::min(x1, p.width - 1);
    const auto rowInk = [&](int r) {
        if (r < 0 || r >= p.height) return false;
        for (int x = x0; x <= x1; ++x)
            if (p.ink(x, r)) return true;
        return false;
    };
    int start = -1;
    for (int r = y + 2; r >= y - limit / 3 && start < 0; --r)
        if (rowInk(r)) start = r;
    if (start < 0) return 0;
    int top = start;
    while (rowInk(top - 1)) {
        --top;
        if (start - top >= limit) return -1;
    }
    return start - top + 1;
}

std::optional<Failure> shorterTexts(const std::string& name, const ExportedPage& page, const Picture& screen,
                                    const Picture& drawn, const std::function<void(const std::string&)>& reached) {
    const double sx = screen.width / page.width, sy = screen.height / page.height;
    int onScreen = 0, inFile = 0, texts = 0;
    for (const PlacedText& t : page.texts) {
        const int x0 = static_cast<int>(std::lround(t.x * sx)) + 1;
        const int x1 = static_cast<int>(std::lround((t.x + t.cellWidth * static_cast<double>(t.characters)) * sx)) - 1;
        const int y = static_cast<int>(std::lround(t.y * sy));
        if (x1 <= x0 || y < 0 || y >= screen.height) continue;
        const int limit = 60;
        const int a = inkHeight(screen, x0, x1, y, limit), b = inkHeight(drawn, x0, x1, y, limit);
        // Ink too small to measure, or a line drawn through either: nothing to compare.
        if (a < 4 || b < 0) continue;
        onScreen += a;
        inFile += b;
        ++texts;
    }
    if (texts < 3) return std::nullopt;
    reached("checked the text heights of a vector export");
    const double ratio = static_cast<double>(inFile) / onScreen;
    if (ratio >= 0.75 && ratio <= 1.0 / 0.75) return std::nullopt;
    char text[300];
    std::snprintf(text, sizeof text,
                  "%s wrote %s, whose %d texts stand %.0f%% as tall as on the window (%d pixels of ink against %d)",
                  page.svg ? "SVG Graphics File" : "EPS Graphics File", name.c_str(), texts, 100.0 * ratio, inFile,
                  onScreen);
    return Failure{"export-text-height", text};
}

}  // namespace

void exportTextBefore(const std::string& step) {
    if (front() != Front::Menu || step.rfind("item ", 0) != 0) return;
    int i = -1;
    std::sscanf(step.c_str(), "item %d", &i);
    const unsigned id = openMenuItemId(i);
    if (id != kExportEps && id != kExportSvg) return;
    // The profile window's Export menu exports its files as well, the map's only pictures.
    const std::vector<std::string> labels = openMenuLabels();
    const bool profile = std::find(labels.begin(), labels.end(), "ASCII Data File") != labels.end();
    pending() = VectorExport{profile ? shell::profileWindow() : 0, filesNow()};
}

void exportTextAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    if (!pending() || front() != Front::Views) return;
    const VectorExport e = std::move(*pending());
    pending().reset();
    const auto& slots = tk::windowSystem().slots;
    if (e.window < 0 || e.window >= static_cast<int>(slots.size())) return;
    const win::HWND client = slots[static_cast<std::size_t>(e.window)].client;
    if (!client) return;
    for (const std::string& name : filesWritten(e.files, filesNow())) {
        const std::string bytes = readAll(name);
        std::optional<ExportedPage> page;
        if (bytes.rfind("%!PS", 0) == 0) page = epsPage(bytes);
        else if (bytes.find("<svg") != std::string::npos) page = svgPage(bytes);
        if (!page || page->width <= 0 || page->height <= 0) continue;
        const win::Surface s = shell::test::capture(client);
        const Picture screen{s.width, s.height, s.pixels};
        const auto drawn = drawnByReader(name, *page, s.width, s.height);
        if (!drawn || drawn->width != s.width || drawn->height != s.height) continue;
        if (const auto f = shorterTexts(name, *page, screen, *drawn, reached)) report(*f);
    }
}

}  // namespace explorer
