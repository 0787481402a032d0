// Feeds an arbitrary file to the graphics file identification with every
// entry wanted, so the header tests, the text parsing of plotter,
// PostScript, DXF and SVG files and the CGM and picture-file counters all
// run on it. Whatever the file holds, the call must end without a memory
// error or an undefined operation and answer a known kind.
//
// The file lives in memory (a memfd named by its /proc path), so no run,
// not even one that ends in a finding, leaves a file behind.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toolkit/output/image_file_identify.h"

namespace {

int memoryFile() {
    static const int fd = ::memfd_create("pelk-identify-fuzz", 0);
    if (fd < 0) std::abort();
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = memoryFile();
    if (::ftruncate(fd, 0) != 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    tk::ImageFileInfo info;
    tk::ImageFileIdentify(path, info, 6);
    if (info[1] < tk::ImageUnreadable || info[1] > tk::ImageSvg) std::abort();
    if (size < 4 && info[1] != tk::ImageUnreadable) std::abort();
    return 0;
}
