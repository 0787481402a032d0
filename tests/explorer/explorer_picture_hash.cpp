/*
 * Gives a window's pixels and a profile's bodies and labels each one hash, built by multiplying a
 * running value by a large odd constant and xoring in each word.
 */
#include "explorer_picture_hash.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace explorer {

std::size_t pictureHash(const win::Surface& s) {
    std::size_t h = static_cast<std::size_t>(s.width) * 31 + static_cast<std::size_t>(s.height);
    // The seed of width and height keeps pictures of the same pixels in different shapes apart.
    for (const std::uint32_t p : s.pixels) h = h * 1099511628211ull ^ p;
    return h;
}

std::size_t modelHash(const model::ProfileLine& p) {
    std::size_t h = static_cast<std::size_t>(p.MODEL.NBOD) * 31 + static_cast<std::size_t>(p.LABELS.NLAB);
    const auto mix = [&h](float v) {
        std::uint32_t bits = 0;
        // Each float's bit pattern is mixed, so 0.0 and -0.0 hash differently.
        std::memcpy(&bits, &v, sizeof bits);
        h = h * 1099511628211ull ^ bits;
    };
    for (const model::RealArray* a : {&p.MODEL.XVRT, &p.MODEL.ZVRT, &p.MODEL.DENS})
        for (const float v : a->values()) mix(v);
    const model::LabelSet& l = p.LABELS;
    for (const auto* a : {&l.XARRO, &l.YARRO, &l.XCLAB, &l.YCLAB, &l.HILAB, &l.WDLAB})
        for (const float v : *a) mix(v);
    for (const auto& t : l.CMODL) h = h * 31 ^ std::hash<std::string_view>{}(t.view());
    return h;
}

}  // namespace explorer
