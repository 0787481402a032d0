#pragma once
// The bytes the process holds on its heap while a test watches: what it
// holds now and the most it held since the watch began, counted by the
// address sanitizer's allocation hooks. A test of a memory bound measures
// these bytes, not the resident size (which the sanitizer's shadow and
// quarantine swell) and not time. Without the sanitizer nothing is counted
// and `counting()` says so.

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define PELK_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELK_HEAP_HOOKS 1
#endif
#endif

#ifdef PELK_HEAP_HOOKS
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace test_support {

class HeapWatch {
  public:
    HeapWatch() {
        counting_ = install();
        base_ = live().load();
        peak().store(base_);
    }
    bool counting() const { return counting_; }
    // The most the heap held above what it held when the watch began.
    std::int64_t peakGrowth() const { return peak().load() - base_; }
    // What the heap holds now above what it held when the watch began.
    std::int64_t growth() const { return live().load() - base_; }
    // Begins again from what the heap holds now.
    void restart() {
        base_ = live().load();
        peak().store(base_);
    }

  private:
    static std::atomic<std::int64_t>& live() {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
    static std::atomic<std::int64_t>& peak() {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
#ifdef PELK_HEAP_HOOKS
    static void allocated(const volatile void*, std::size_t size) {
        const std::int64_t now = live() += static_cast<std::int64_t>(size);
        std::int64_t most = peak().load();
        while (now > most && !peak().compare_exchange_weak(most, now)) {
        }
    }
    static void freed(const volatile void* p) {
        live() -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
    }
    // The hooks stay for the process: the sanitizer keeps only a few.
    static bool install() {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(allocated, freed);
        return installed;
    }
#else
    static bool install() {
        return false;
    }
#endif

    bool counting_ = false;
    std::int64_t base_ = 0;
};

}  // namespace test_support
