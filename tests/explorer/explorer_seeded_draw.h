#pragma once
// The explorer's draws from a step's seed: what a step writes (a sheet, a
// paste) comes from its seed alone, so that its replay writes it again.

#include <cstdint>

namespace explorer {

// The next of N values, 0 to N - 1, from STATE, which it advances.
inline std::uint64_t seededDraw(std::uint64_t& state, std::uint64_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 33) % n;
}

}  // namespace explorer
