/*
 * Draws hardcopy output into a software raster page and saves each finished page as an image,
 * appended to the plot file as PCX, BMP, run-length BMP or PNG according to the BitmapFormat
 * option. XXIMAG hands every request to one RasterHardcopyDriver, which calls initialise,
 * beginOutput, endPage and endOutput. beginOutput, at the start of a document, picks the depth,
 * lays out and allocates the page (shrinking it until allocation succeeds) and records the output
 * name. endPage writes a page only when something was drawn, and endOutput writes one blank page
 * if no page was written. For run-length BMP at 4 or 8 bits, YYBMP2 then reopens the file by that
 * name and fills in the header sizes.
 */
#include "toolkit/output/bitmap_file_driver.h"

#include <cmath>
#include <string>

#include "toolkit/core/binary_file_io.h"
#include "toolkit/core/error_report.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/lines.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"
#include "toolkit/output/image_writers.h"
#include "toolkit/output/plot_file_bytes.h"
#include "toolkit/output/plot_output_file.h"
#include "toolkit/output/raster_state.h"
#include "toolkit/output/software_rasteriser.h"

namespace tk {

namespace {

constexpr const char* kCapabilities = "00000111111111110010011111000";

// Per-driver state shared by the hooks. depth is fixed when a document starts, outputName is kept
// so that YYBMP2 can reopen the file, and pageWritten makes sure every file holds at least one
// image.
struct BitmapFileState {
    int depth = 8;
    std::string outputName;
    bool pageWritten = false;  // an image in this output's file
};

BitmapFileState& driver() {
    static BitmapFileState s;
    return s;
}

// Only 1, 4 and 24 are taken as given; any other option value, 0 and 16 included, gives 8 bits.
int depthOption() {
    const int d = hardcopyOptions()[hc::ColourDepth];
    return d == 1 || d == 4 || d == 24 ? d : 8;
}

void initialise() {
    SoftwareRasteriser(1);
    HardcopyOptions& o = hardcopyOptions();
    HardcopyDeviceState& d = hardcopyDeviceState();
    o[hc::PageWidth] = 640;
    o[hc::PageHeight] = 480;
    o[hc::Orientation] = 0;
    o[hc::BitmapFormat] = 0;
    o[hc::ColourDepth] = 8;
    d.printCommandAllowed = 0;
    d.colourCount = d.colourLimit = 256;
    hardcopyDeviceInfo().hardcopyColourCount = 256;
    hardcopyDeviceInfo().capabilities.assign(kCapabilities);
    SetDefaultFileExtension(".pcx");
    d.activeDriver = hc::BitImageDriverNumber;
}

// Lays out and allocates the page, shrinking it by about the square root
// of 10/9 after each failure.
bool allocatePage(int depth) {
    // Each failure reports error 34 and retries at about 90% of the area. For example, 640 by 480
    // with kept = trunc(0.9 * total) gives f ≈ 1.054, so the next try is 607 by 455. The loop
    // gives up when a side drops below 2 or kept falls below 1; the kept test also rules out
    // dividing by a zero total.
    int w = hardcopyOptions()[hc::PageWidth], h = hardcopyOptions()[hc::PageHeight];
    // Depth 4 is laid out as four bit planes and every other depth as one.
    const int planes = depth == 4 ? 4 : 1;
    for (;;) {
        RasterLayout(depth, w, h, planes);
        if (w > 0 && h > 0 && RasterAllocate()) return true;
        ReportLibraryError(34, "XXIMAG");
        const double total = rasterState().totalWords;
        const double kept = std::trunc(9.0 * total / 10.0);
        if (w < 2 || h < 2 || kept < 1) return false;
        const double f = std::sqrt(total / kept);
        w = static_cast<int>(w / f);
        h = static_cast<int>(h / f);
    }
}

void beginOutput() {
    RasterState& r = rasterState();
    BitmapFileState& s = driver();
    // A positive block value starts a new document. Otherwise only SoftwareRasteriser(18) runs,
    // and the page layout and output name stay as they are.
    const bool newDocument = deviceBlock().value > 0;
    if (newDocument) {
        s.depth = depthOption();
        hardcopyOptions()[hc::ColourHandling] = 0;
        r.colourScheme = 0;
        // The image holds a window's own pixels: its lines are drawn as wide
        // as the window draws them.
        r.horizontalResolution = r.verticalResolution = static_cast<float>(kWindowPixelsPerInch);
        // At 24 bits the page clears to all ones, which reads as white after the 0xFFFFFF mask in
        // pageImage. Other depths clear to 0, and at 1 bit the palette built there makes 0 white.
        r.clearValue = s.depth == 24 ? 0xFFFFFFFFu : 0u;
        hardcopyDeviceState().rasterPlanes = s.depth == 4 ? 4 : 1;
        // When no page can be had, the hardcopy driver is turned off and neither the output name
        // nor the rasteriser calls below are reached.
        if (!allocatePage(s.depth)) {
            graphicsState().hardcopyDriver = 0;
            return;
        }
        r.clearWords = r.totalWords;
        // Captured now because YYBMP2 reopens the file by this name once output ends.
        s.outputName = deviceTextBuffer().str();
        s.pageWritten = false;
        hardcopyDeviceInfo().trueColour = s.depth < 24 ? 0 : 1;
    }
    SoftwareRasteriser(18);
    if (newDocument) SoftwareRasteriser(17);
}

// The page as the image writers read it: 1 bit ink on white, 4 bits as
// indexes of the base colours, the file's colour table.
ImageToWrite pageImage() {
    const RasterState& r = rasterState();
    ImageToWrite image;
    image.width = r.rowLength;
    image.height = r.rowCount;
    image.depth = driver().depth;
    // Palette sizes are 2, 16 and 256 entries; 24-bit images get no palette.
    const int count = image.depth == 1 ? 2 : image.depth == 4 ? 16 : image.depth == 8 ? 256 : 0;
    for (int k = 0; k < count; ++k) {
        int rgb = 0;
        if (image.depth == 1)
            rgb = k == 0 ? 0xFFFFFF : 0;
        else if (image.depth == 4)
            BaseColourRgb(k, rgb);
        else
            ColourNumberRgb(k, rgb);
        image.palette.push_back(static_cast<std::uint32_t>(rgb));
    }
    const int depth = image.depth, last = r.rowCount - 1;
    // Rows are read bottom first, so image row 0 is raster row rowCount - 1. Depth 4 values pass
    // through NibblePlaneOrder, and 24-bit values keep only their low 24 bits.
    image.pixel = [depth, last](int column, int row) {
        const std::uint32_t v = RasterGetPixel(column, last - row);
        if (depth == 4) return NibblePlaneOrder(v);
        return depth == 24 ? v & 0xFFFFFFu : v;
    };
    return image;
}

// The page as it stands, appended to the file.
void writePage() {
    const int format = hardcopyOptions()[hc::BitmapFormat];
    const ImageToWrite image = pageImage();
    // Format 1 is BMP, format 2 is BMP with the flag set (the run-length file that YYBMP2 later
    // completes), format 3 is PNG, and anything else is PCX.
    const std::vector<std::uint8_t> bytes = format == 1 || format == 2 ? BmpFileBytes(image, format == 2)
                                            : format == 3             ? PngFileBytes(image)
                                                                      : PcxFileBytes(image);
    FileHandle handle = -1;
    PlotFileHandle(2, handle);
    // An empty result marks the plot file as failed. Bytes are written only to a valid handle of a
    // file that has not already failed.
    if (bytes.empty())
        plotFileFailed() = true;
    else if (handle >= 0 && !plotFileFailed())
        YYPRBU(handle, bytes);
    // Set even when nothing was written, so endOutput never tries the page a second time.
    driver().pageWritten = true;
}

void endPage() {
    // A page with nothing drawn is skipped. endOutput handles the case where no page was written
    // at all.
    if (!rasterState().pageDrawn) return;
    writePage();
    hardcopyDeviceState().pageDirty = false;
    SoftwareRasteriser(17);
}

void endOutput() {
    // Nothing drawn is a blank page, not a file without an image.
    if (!driver().pageWritten && !rasterState().buffer.empty()) writePage();
    SoftwareRasteriser(19);
    const BitmapFileState& s = driver();
    // Runs after the rasteriser's final request, and only for run-length BMP at 4 or 8 bits in a
    // file that has not failed.
    if (hardcopyOptions()[hc::BitmapFormat] == 2 && !plotFileFailed() &&
        (s.depth == 4 || s.depth == 8))
        YYBMP2(s.outputName);
}

}  // namespace

// Opens the file read-write, takes its size by seeking to the end, and reads the 54-byte header.
// The colour table size is 4 bytes per entry for 2^bits entries, so 8 bits gives 1024 and 24 bits
// or more gives 0. BmpCompleteSizes fills in the header, but only the file-size field at offset 2
// and the image-size field at offset 34 are written back. A short write reports the failure and
// stops, and the handle is closed in every case once opened.
void YYBMP2(std::string_view name) {
    FileHandle handle = -1;
    BinFileOpen(name, OpenReadWrite, handle);
    if (handle < 0) {
        // The sizes of the run-length file stay unfinished: not a whole file.
        PlotFileWriteFailed(toolkitState().FileOsErrorCode, "YYBMP2");
        return;
    }
    int size = 0;
    BinFileSeek(handle, size, SeekEnd);
    std::vector<std::uint8_t> header(54, 0);
    int offset = 0, got = 0;
    BinFileSeek(handle, offset, SeekStart);
    BinFileReadChar(handle, reinterpret_cast<char*>(header.data()), 54, got);
    const std::uint32_t bits = header[28] | header[29] << 8;
    const std::uint32_t table = bits < 24 ? 4u << bits : 0u;
    BmpCompleteSizes(header, static_cast<std::uint32_t>(size), table);
    for (int at : {2, 34}) {
        offset = at;
        BinFileSeek(handle, offset, SeekStart);
        int written = 0;
        BinFileWriteChar(handle, reinterpret_cast<const char*>(header.data() + at), 4, written);
        if (written != 4) {
            PlotFileWriteFailed(toolkitState().FileOsErrorCode, "YYBMP2");
            break;
        }
    }
    FileHandleClose(handle);
}

// The driver object is built on the first call and routes every later request to the four hooks.
void XXIMAG(int request) {
    static RasterHardcopyDriver driver(hc::BitImageDriverNumber, {initialise, beginOutput, endOutput, endPage});
    driver.request(request);
}

}  // namespace tk
