// export-readable: an image export (File > Export > BMP, PNG or PCX Image
// File, of the map or of the profile window) that wrote a file wrote one
// that the toolkit's own decoder reads whole, a picture of the size of the
// window exported. A file cut short, of another kind than asked, or of
// another size than the window is no picture of it.
// export-holds: Export > Regional Data either writes a file whose rows, read
// apart from the program (numbered rows of distance and value under their
// titles), are the regional the program holds, at least one point of it,
// or writes nothing and says why (a file of titles alone is read back by
// the import as a point, or refused as holding none).

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <iterator>
#include <optional>
#include <string>

#include "explorer.h"
#include "explorer_windows.h"
#include "base/missing_value.h"
#include "shell/shell_state.h"
#include "toolkit/core/window_table.h"
#include "toolkit/output/image_loading.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

struct ImageExport {
    std::string item;       // the menu item given
    std::string extension;  // ".png", ".bmp", ".pcx"
    int kind = -1;          // tk::image_kind
    int window = -1;        // the toolkit window exported: 0 the map
    JourneyFiles files;     // before it
};

// Export > Regional Data under way, and whether a box was shown meanwhile.
struct RegionalExport {
    JourneyFiles files;
    bool told = false;
};

struct Exports {
    std::optional<ImageExport> pending;
    std::optional<RegionalExport> regional;
};

constexpr unsigned kExportRegional = 40129;

Exports& exports() {
    static Exports e;
    return e;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<ImageExport> imageExportOf(const std::string& label) {
    if (label == "BMP Image File") return ImageExport{label, ".bmp", tk::image_kind::Bmp, -1, {}};
    if (label == "PNG Image File") return ImageExport{label, ".png", tk::image_kind::Png, -1, {}};
    if (label == "PCX Image File") return ImageExport{label, ".pcx", tk::image_kind::Pcx, -1, {}};
    return std::nullopt;
}

tk::ImagePixelArray decoded(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    tk::ImagePixelArray image;
    if (tk::DecodeImage(bytes.data(), bytes.size(), image) != 0) return {};
    return image;
}

std::optional<Failure> unreadable(const ImageExport& e, const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string what = e.item + " wrote " + name;
    const int kind = tk::ImageKindOf(bytes.data(), bytes.size());
    if (kind != e.kind) return Failure{"export-readable", what + ", which is no image of the kind"};
    tk::ImagePixelArray image;
    if (const int error = tk::DecodeImage(bytes.data(), bytes.size(), image); error != 0 || image.cutShort)
        return Failure{"export-readable", what + ", which its decoder cannot read whole (error " +
                                              std::to_string(error) + ")"};
    const auto& slots = tk::windowSystem().slots;
    if (e.window < 0 || e.window >= static_cast<int>(slots.size())) return std::nullopt;
    win::RECT r{};
    if (!slots[static_cast<std::size_t>(e.window)].client ||
        !win::GetClientRect(slots[static_cast<std::size_t>(e.window)].client, &r))
        return std::nullopt;
    if (image.width != r.right - r.left || image.height != r.bottom - r.top)
        return Failure{"export-readable", what + ", a picture of " + std::to_string(image.width) + " x " +
                                              std::to_string(image.height) + " of a window of " +
                                              std::to_string(r.right - r.left) + " x " +
                                              std::to_string(r.bottom - r.top)};
    return std::nullopt;
}

// The regional as the program holds it: each point's distance and value
// (a value not there as the missing mark).
std::vector<std::pair<float, float>> regionalHeld() {
    const model::ProfileLine& p = shell::workingProfile();
    std::vector<std::pair<float, float>> out;
    if (p.NREG > static_cast<int>(p.XREG.size())) {
        for (int i = 1; i <= p.NSTA && p.STAT.has(i); ++i)
            out.emplace_back(p.STAT(i), p.REG.has(i) ? p.REG(i) : base::kMissingValue);
        return out;
    }
    for (int k = 0; k < std::min(p.NREG, static_cast<int>(p.XREG.size())); ++k)
        out.emplace_back(p.XREG[static_cast<std::size_t>(k)], p.YREG[static_cast<std::size_t>(k)]);
    return out;
}

// Whether a number written reads back as V: to the digits written.
bool readsAs(const std::string& word, float v) {
    char* end = nullptr;
    const double read = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0') return false;
    if (!base::isPlaceValue(v)) return !base::isPlaceValue(static_cast<float>(read));
    const std::size_t dot = word.find('.');
    const std::size_t e = word.find_first_of("eE");
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>((e == std::string::npos ? word.size() : e) - dot - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(word.c_str() + e + 1);
    return std::fabs(read - v) <= 0.5 * std::pow(10.0, exponent - decimals) + 1e-6 * std::fabs(v);
}

// What a regional file holds other than POINTS: "" when nothing. Its rows
// are the lines of three numbers (the row's number, the distance, the
// value); the lines before the first are its titles.
std::string regionalFileDifference(const std::string& name, const std::vector<std::pair<float, float>>& points) {
    std::ifstream in(name);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        if (w.empty()) continue;
        const bool numbers = w.size() == 3 && std::all_of(w.begin(), w.end(), [](const std::string& s) {
            char* end = nullptr;
            std::strtod(s.c_str(), &end);
            return end != s.c_str() && *end == '\0';
        });
        if (numbers) rows.push_back(w);
        else if (!rows.empty()) return "a line \"" + line + "\" among its rows";
    }
    if (rows.empty()) return "no point, only titles";
    if (rows.size() != points.size())
        return std::to_string(rows.size()) + " points of the " + std::to_string(points.size()) + " held";
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (!readsAs(rows[k][1], points[k].first) || !readsAs(rows[k][2], points[k].second))
            return "point " + std::to_string(k + 1) + " as " + rows[k][1] + " " + rows[k][2] + " for " +
                   std::to_string(points[k].first) + " " + std::to_string(points[k].second);
    return "";
}

void regionalAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    Exports& x = exports();
    if (!x.regional) return;
    if (isMessageBox(frontDialog())) x.regional->told = true;
    if (front() != Front::Views) return;
    const RegionalExport e = std::move(*x.regional);
    x.regional.reset();
    if (shell::currentProfile() <= 0) return;
    const std::vector<std::pair<float, float>> points = regionalHeld();
    const std::vector<std::string> written = filesWritten(e.files, filesNow());
    if (written.empty()) {
        if (!points.empty() || e.told) return;
        report({"export-holds", "Export Regional Data of a profile without a regional wrote nothing and said nothing"});
        return;
    }
    for (const std::string& name : written) {
        reached("checked a regional export reads back");
        if (const std::string d = regionalFileDifference(name, points); !d.empty())
            report({"export-holds", "Export Regional Data wrote " + name + " holding " + d});
    }
}

}  // namespace

void exportBefore(const std::string& step) {
    Exports& x = exports();
    if (front() != Front::Menu || step.rfind("item ", 0) != 0) return;
    int i = -1;
    std::sscanf(step.c_str(), "item %d", &i);
    if (openMenuItemId(i) == kExportRegional) {
        x.regional = RegionalExport{filesNow(), false};
        return;
    }
    auto e = imageExportOf(openMenuItemLabel(i));
    if (!e) return;
    // The profile window's Export menu exports its files as well, the map's only pictures.
    const std::vector<std::string> labels = openMenuLabels();
    e->window = std::find(labels.begin(), labels.end(), "ASCII Data File") != labels.end() ? shell::profileWindow() : 0;
    e->files = filesNow();
    x.pending = std::move(e);
}

void exportAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    Exports& x = exports();
    regionalAfter(report, reached);
    // The command is done once nothing it opened is left in front.
    if (!x.pending || front() != Front::Views) return;
    const ImageExport e = std::move(*x.pending);
    x.pending.reset();
    for (const std::string& name : filesWritten(e.files, filesNow())) {
        if (!lower(name).ends_with(e.extension)) continue;
        reached("checked an image export reads back");
        if (const auto f = unreadable(e, name)) report(*f);
        if (e.window == shell::profileWindow()) {
            if (const auto f = fillOutsideBodies(decoded(name), e.item + " wrote " + name, reached)) report(*f);
        }
    }
}

}  // namespace explorer
