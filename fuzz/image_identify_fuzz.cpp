// Feeds an arbitrary file to the graphics file identification with every
// entry wanted, so the header tests, the text parsing of plotter,
// PostScript, DXF and SVG files and the CGM and picture-file counters all
// run on it. Whatever the file holds, the call must end without a memory
// error or an undefined operation and answer a known kind.
// The file lives in memory, so no run leaves a file behind.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "memory_file.h"
#include "toolkit/output/image_file_identify.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz_support::memoryFileWith(data, size);
    tk::ImageFileInfo info;
    tk::ImageFileIdentify(path, info, 6);
    if (info[1] < tk::ImageUnreadable || info[1] > tk::ImageSvg) std::abort();
    if (size < 4 && info[1] != tk::ImageUnreadable) std::abort();
    return 0;
}
