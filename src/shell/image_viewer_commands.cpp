#include "shell/image_viewer_commands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/toolkit_services.h"
#include "shell/export_commands.h"
#include "shell/resources/resource_ids.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/window_table.h"
#include "toolkit/output/bitmap_store.h"
#include "toolkit/output/bitmap_viewer.h"
#include "toolkit/graphics/drawing_targets.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/output/image_loading.h"
#include "toolkit/output/image_transfer.h"
#include "util/message_boxes.h"

namespace shell {

namespace {

constexpr int kOpenFlags = files::kSelectOpenFlags;
constexpr int kLargestWindow[2] = {800, 600};

// The bitmaps of viewers opened here; one whose viewer was closed is freed
// before the next is made. The handle tells a bitmap of ours from one made
// in its slot since (after a restart of the toolkit, say).
struct ShownBitmap {
    int index;
    win::HBITMAP handle;
};

std::vector<ShownBitmap>& shownBitmaps() {
    static std::vector<ShownBitmap> shown;
    return shown;
}

void freeClosedViewersBitmaps() {
    std::erase_if(shownBitmaps(), [](const ShownBitmap& b) {
        const tk::BitmapEntry* e = tk::bitmapSlot(b.index);
        if (!e || e->handle != b.handle) return true;
        if (tk::BitmapViewerFind(b.index) != 0) return false;
        int status = 0;
        tk::BitmapDelete(b.index, status);
        return true;
    });
}

// The toolkit's words for an error number.
std::string errorText(int error) {
    std::array<char, 256> text{};
    tk::ErrorTextLookup(error, text);
    std::string words(text.data(), text.size());
    words.erase(words.find_last_not_of(std::string(" \0", 2)) + 1);
    return words;
}

// A count as it is read aloud, its digits in groups of three: 20 000.
std::string grouped(long long n) {
    std::string digits = std::to_string(n);
    for (int k = static_cast<int>(digits.size()) - 3; k > 0; k -= 3)
        digits.insert(static_cast<std::size_t>(k), " ");
    return digits;
}

// The size of a picture beyond what a viewer takes, told as a size.
std::string tooLargeText(const tk::ImagePixelArray& image) {
    return "The picture is " + grouped(image.width) + " x " + grouped(image.height) +
           " pixels, more than the " + grouped(tk::kMaxImagePixels) + " pixels a picture shown may have";
}

void reportNotShown(const std::string& name, const std::string& why) {
    util::WINMSG("THE IMAGE " + name + " CANNOT BE SHOWN:\r\n" + why);
}

// The file's picture; nothing, or the words that tell why it cannot be
// shown. A file that ends early keeps the rows it holds.
std::string readImage(const std::string& name, tk::ImagePixelArray& image) {
    base::ByteBuffer bytes;
    const base::FileOutcome read = tk::ReadImageFile(name, bytes);
    if (read.problem == base::FileProblem::NotItsKind) return errorText(27);
    if (!read) return read.why();
    const int error = tk::DecodeImage(bytes.data(), bytes.size(), image);
    if (image.tooLarge) return tooLargeText(image);
    const bool shown = error == 0 && image.width > 0 && image.height > 0;
    if (!shown && image.cutShort) return "The file ends before its picture begins";
    if (error != 0) return errorText(error);
    return shown ? std::string() : errorText(27);
}

// The picture drawn into a new stored bitmap, which the graphics take as
// their drawing target meanwhile: its index, or -1 (reported).
int storeImage(const std::string& name, const tk::ImagePixelArray& image, int window) {
    int number = 0;
    tk::BitmapCreate(number, image.width, image.height, 0xFFFFFF);
    if (number <= 0) {
        reportNotShown(name, errorText(1020));
        return -1;
    }
    int error = 1066;
    tk::GrSelect(tk::BitmapTarget, number);
    if (tk::graphicsState().targetType == tk::BitmapTarget) {
        tk::ImageTransfer t;
        t.x2 = image.width - 1;
        t.y2 = image.height - 1;
        error = tk::ImagePixelsToDC(t, 0, image);
    }
    tk::GrSelect(tk::WindowTarget, window);
    if (error != 0) {
        int deleted = 0;
        tk::BitmapDelete(number - 1, deleted);
        reportNotShown(name, errorText(error));
        return -1;
    }
    return number - 1;
}

}  // namespace

int showImageFile() {
    const int caller = tk::windowSystem().CurrentSlot;
    const std::string name = chooseFileName("Image files (BMP, PNG, PCX)|*.BMP;*.PNG;*.PCX|",
                                            kOpenFlags, "Show image file");
    if (name.empty()) return 0;
    tk::ImagePixelArray image;
    if (const std::string why = readImage(name, image); !why.empty()) {
        reportNotShown(name, why);
        return 0;
    }
    freeClosedViewersBitmaps();
    const int index = storeImage(name, image, caller);
    if (index < 0) return 0;
    const int width = image.width, height = image.height;
    // The viewer fits its frame to the bitmap when it is smaller than this.
    int window = 0;
    tk::WindowOpenChildArgs a;
    a.width = std::min(width + 40, kLargestWindow[0]);
    a.height = std::min(height + 80, kLargestWindow[1]);
    a.title = std::filesystem::path(name).filename().string();
    tk::WindowOpenChild(window, a);
    int mode = 2, status = -1;
    tk::BitmapViewerOpen(index, 0, 0, mode, 3, status);
    if (window <= 0 || (status != 0 && status != 5)) {
        if (window > 0) tk::WindowCloseChild(window);
        int deleted = 0;
        tk::BitmapDelete(index, deleted);
        reportNotShown(name, "no viewer window could be opened");
        window = 0;
    } else {
        shownBitmaps().push_back({index, tk::bitmapSlot(index)->handle});
    }
    tk::OutputWindowSelect(caller);
    // Told over the picture it explains, so that the part shown is not taken
    // for the whole.
    if (window > 0 && image.cutShort)
        util::WINMSG("THE IMAGE " + name + " IS CUT SHORT:\r\nThe file ends before its picture "
                     "does; only the part that could be read is shown.");
    return window;
}

void addImageViewerCommands(CommandTable& t) {
    t.set(CMD_VIEWIMAGE, [](int) { showImageFile(); });
}

}  // namespace shell
