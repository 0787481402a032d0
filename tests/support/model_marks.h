#pragma once
// What the tests that judge an edit compare between the model before and
// after it: a body's outline, and the free marks standing at each place
// (those of the vertices there, whichever of them leads).

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "model/polygon_model.h"

namespace model_marks {

using Place = std::pair<float, float>;
using Outline = std::vector<Place>;

struct Marks {
    bool x = false, z = false;
    bool operator==(const Marks&) const = default;
};

inline Outline outlineOf(const model::PolygonModel& m, int b) {
    Outline o;
    for (int v = m.IV1(b); v <= m.IV2(b); ++v)
        o.emplace_back(m.XVRT(v), m.ZVRT(v));
    return o;
}

inline Place placeOf(const model::PolygonModel& m, int v) {
    return {m.XVRT(v), m.ZVRT(v)};
}

inline int bodyOf(const model::PolygonModel& m, int v) {
    for (int b = 1; b <= m.NBOD; ++b)
        if (v >= m.IV1(b) && v <= m.IV2(b)) return b;
    return 0;
}

// The free marks at each place: those of the vertices standing there.
inline std::map<Place, Marks> freedPlaces(const model::PolygonModel& m) {
    std::map<Place, Marks> out;
    for (int v = 1; v <= m.vertexCount(); ++v) {
        Marks& k = out[placeOf(m, v)];
        k.x = k.x || m.LXFIX(v);
        k.z = k.z || m.LZFIX(v);
    }
    return out;
}

// The free marks each place must keep when the vertices `gone` (numbers of
// `before`) are taken out: those of the vertices that stay, and those of a
// vertex that goes while a vertex that stays follows it.
inline std::map<Place, Marks> keptPlaces(const model::PolygonModel& before,
                                         const std::vector<int>& gone) {
    auto goes = [&](int v) { return std::find(gone.begin(), gone.end(), v) != gone.end(); };
    std::map<Place, Marks> out;
    for (int v = 1; v <= before.vertexCount(); ++v) {
        bool counts = !goes(v);
        for (int u = 1; u <= before.vertexCount() && !counts; ++u)
            counts = u != v && before.IPOINT(u) == v && !goes(u);
        if (!counts) continue;
        Marks& k = out[placeOf(before, v)];
        k.x = k.x || before.LXFIX(v);
        k.z = k.z || before.LZFIX(v);
    }
    return out;
}

}  // namespace model_marks
