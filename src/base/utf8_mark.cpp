/*
 * Strips a leading UTF-8 byte-order mark from a file's bytes in place, leaving every other buffer
 * unchanged.
 */
#include "base/utf8_mark.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace base {

void dropUtf8Mark(ByteBuffer& bytes) {
    constexpr std::uint8_t kMark[] = {0xEF, 0xBB, 0xBF};
    // The size test comes first, so std::equal never reads past a buffer shorter than the mark.
    if (bytes.size() >= std::size(kMark) &&
        std::equal(std::begin(kMark), std::end(kMark), bytes.begin()))
        bytes.erase(bytes.begin(), bytes.begin() + std::ssize(kMark));
}

}  // namespace base
