#pragma once
// A file in memory for the fuzz targets whose readers take a file name: a
// memfd, named by its /proc path, rewritten with each input. No run, not
// even one that ends in a finding, leaves a file behind.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_support {

// The path of the memory file, which now holds the SIZE bytes of DATA.
inline const std::string& memoryFileWith(const std::uint8_t* data, std::size_t size) {
    static const int fd = ::memfd_create("pelk-fuzz", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    return path;
}

}  // namespace fuzz_support
