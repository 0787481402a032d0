// export-readable: an image export (File > Export > BMP, PNG or PCX Image
// File, of the map or of the profile window) that wrote a file wrote one
// that the toolkit's own decoder reads whole, a picture of the size of the
// window exported. A file cut short, of another kind than asked, or of
// another size than the window is no picture of it.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "explorer.h"
#include "explorer_windows.h"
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

struct Exports {
    std::optional<ImageExport> pending;
};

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

}  // namespace

void exportBefore(const std::string& step) {
    Exports& x = exports();
    if (front() != Front::Menu || step.rfind("item ", 0) != 0) return;
    int i = -1;
    std::sscanf(step.c_str(), "item %d", &i);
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
    // The command is done once nothing it opened is left in front.
    if (!x.pending || front() != Front::Views) return;
    const ImageExport e = std::move(*x.pending);
    x.pending.reset();
    for (const std::string& name : filesWritten(e.files, filesNow())) {
        if (!lower(name).ends_with(e.extension)) continue;
        reached("checked an image export reads back");
        if (const auto f = unreadable(e, name)) report(*f);
    }
}

}  // namespace explorer
