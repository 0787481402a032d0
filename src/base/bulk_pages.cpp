#include "base/bulk_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace base {

namespace {

// Below a few pages the request costs about what the touches it saves do.
constexpr std::size_t kWorthAsking = 16 * 1024;

std::uintptr_t pageSize() {
    static const std::uintptr_t size = [] {
        const long s = ::sysconf(_SC_PAGESIZE);
        return s > 0 ? static_cast<std::uintptr_t>(s) : std::uintptr_t{4096};
    }();
    return size;
}

std::uintptr_t down(std::uintptr_t a, std::uintptr_t unit) {
    return a / unit * unit;
}
std::uintptr_t up(std::uintptr_t a, std::uintptr_t unit) {
    return down(a + unit - 1, unit);
}

// The pages at the block's edges are asked for too: a page shared with a
// neighbouring block comes as it would at its first touch, whoever touches
// it, and its contents never change.
void advise(std::uintptr_t begin, std::uintptr_t end, std::uintptr_t unit, int advice) {
    const std::uintptr_t from = down(begin, unit);
    const std::uintptr_t to = up(end, unit);
    // A refusal (an older system) leaves the first touch to bring the
    // pages, as without the request.
    if (from < to) (void)::madvise(reinterpret_cast<void*>(from), to - from, advice);
}

}  // namespace

void preparePages(void* start, std::size_t size) {
    if (start == nullptr || size < kWorthAsking) return;
#ifdef MADV_POPULATE_WRITE
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t end = begin + size;
    advise(begin, end, pageSize(), MADV_POPULATE_WRITE);
#endif
}

}  // namespace base
