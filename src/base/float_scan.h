#pragma once
// The first value of a long array of floats that a test picks. A file's
// station arrays hold millions of values and almost never one picked, so
// they are tested in blocks without a branch per value, which the compiler
// turns into vector instructions, and only a block holding one is searched.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

namespace base {

template <typename Picked>
std::optional<std::size_t> firstPicked(std::span<const float> values, Picked picked) {
    constexpr std::size_t kBlock = 256;
    for (std::size_t at = 0; at < values.size(); at += kBlock) {
        const std::span<const float> block =
            values.subspan(at, std::min(kBlock, values.size() - at));
        unsigned any = 0;
        for (const float v : block)
            any |= picked(v) ? 1u : 0u;
        if (any == 0) continue;
        for (std::size_t i = 0; i < block.size(); ++i)
            if (picked(block[i])) return at + i;
    }
    return std::nullopt;
}

}  // namespace base
