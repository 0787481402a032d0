/*
 * Keeps one shared set of affine transforms between map, profile and model coordinates. MAPSET
 * rebuilds the set from the header's tie point, grid rotation, azimuth, strike and baseline, and
 * the point converters and PRJP2M/PRJM2P only read it. Each affine is six floats, the linear part
 * in column order followed by the shift; MAPBLD builds one and MAPCMP chains two.
 */
#include "model/map_transforms.h"

#include <algorithm>
#include <cmath>

#include "model/strike_fold.h"

namespace model {

MapTransforms& mapTransforms() {
    static MapTransforms t;
    return t;
}

void resetMapTransforms() {
    mapTransforms() = MapTransforms{};
}

namespace {

float deviation(const ModelHeader& m) {
    float folded = 0.0f;
    STRK180(m.STRIKE, m.AZIM, folded);
    return folded - (m.AZIM - 90.0f);
}

}  // namespace

float strikeDeviationCosine(const ModelHeader& m) {
    return std::cos(deviation(m) / kDegreesPerRadian);
}

bool strikeAlongProfile(const ModelHeader& m) {
    // Written as !(>=) so that a NaN cosine also counts as along the profile.
    return !(std::abs(strikeDeviationCosine(m)) >= kParallelStrikeCosine);
}

void MAPBLD(float xp, float yp, float x0, float y0, float angle, Affine& a) {
    const float c = std::cos(angle / kDegreesPerRadian);
    const float s = std::sin(angle / kDegreesPerRadian);
    // The result turns about (xp, yp) by angle and carries that point to (x0, y0): MAPPNT gives
    // c·xp + s·yp + x0 − xp·c − yp·s = x0.
    a = {c, -s, s, c, x0 - xp * c - yp * s, y0 + xp * s - yp * c};
}

void MAPPNT(const Affine& a, float x, float y, float& xo, float& yo) {
    xo = a[0] * x + a[2] * y + a[4];
    yo = a[1] * x + a[3] * y + a[5];
}

void MAPVEC(const Affine& a, float x, float y, float& xo, float& yo) {
    xo = a[0] * x + a[2] * y;
    yo = a[1] * x + a[3] * y;
}

// The result c applies b first, then a; the temporary r lets c be the same object as a or b.
void MAPCMP(const Affine& a, const Affine& b, Affine& c) {
    const Affine r = {a[0] * b[0] + a[2] * b[1],        a[1] * b[0] + a[3] * b[1],
                      a[0] * b[2] + a[2] * b[3],        a[1] * b[2] + a[3] * b[3],
                      a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]};
    c = r;
}

bool MAPSET(const ModelHeader& m) {
    // Returns false and keeps the earlier transforms, so 1/c below is only reached when |c| is at
    // least kParallelStrikeCosine.
    if (strikeAlongProfile(m)) return false;
    const float phi = deviation(m);
    const float c = std::cos(phi / kDegreesPerRadian);
    const float s = std::sin(phi / kDegreesPerRadian);

    MapTransforms t;
    const float theta = m.GRIDROT - (m.AZIM - 90.0f);
    MAPBLD(m.TIEEAS, m.TIENOR, m.TIEPRF, 0.0f, theta, t.mapToProfile);
    MAPBLD(m.TIEPRF, 0.0f, m.TIEEAS, m.TIENOR, -theta, t.profileToMap);
    const float b = m.BASELN;
    t.modelToProfile = {c, -s, s, c, b, 0.0f};
    MAPBLD(b, 0.0f, 0.0f, 0.0f, -phi, t.profileToModel);
    MAPCMP(t.profileToModel, t.mapToProfile, t.mapToModel);
    MAPCMP(t.profileToMap, t.modelToProfile, t.modelToMap);
    // p = x/c + b and x = c·(p − b); with c = 0.5 and b = 100, x = 10 gives p = 120 and maps back
    // to 10.
    t.modelXToProfileP = {1.0f / c, b};
    t.profilePToModelX = {c, -c * b};
    // The shared set is replaced whole, and only after every part is built.
    mapTransforms() = t;
    return true;
}

void MAPG2M(float e, float n, float& x, float& y) {
    MAPPNT(mapTransforms().mapToModel, e, n, x, y);
}
void MAPM2G(float x, float y, float& e, float& n) {
    MAPPNT(mapTransforms().modelToMap, x, y, e, n);
}
void MAPG2P(float e, float n, float& p, float& q) {
    MAPPNT(mapTransforms().mapToProfile, e, n, p, q);
}
void MAPP2G(float p, float q, float& e, float& n) {
    MAPPNT(mapTransforms().profileToMap, p, q, e, n);
}
void MAPM2P(float x, float y, float& p, float& q) {
    MAPPNT(mapTransforms().modelToProfile, x, y, p, q);
}
void MAPP2M(float p, float q, float& x, float& y) {
    MAPPNT(mapTransforms().profileToModel, p, q, x, y);
}

void PRJP2M(float p, float& x) {
    const auto& s = mapTransforms().profilePToModelX;
    x = s[0] * p + s[1];
}

void PRJM2P(float x, float& p) {
    const auto& s = mapTransforms().modelXToProfileP;
    p = s[0] * x + s[1];
}

void PDISTGEN(std::span<const float> e, std::span<const float> n, std::span<float> d, int nsta) {
    if (nsta < 1 || d.empty()) return;
    d[0] = 0.0f;
    const auto count =
        std::min<std::size_t>({static_cast<std::size_t>(nsta), e.size(), n.size(), d.size()});
    for (std::size_t i = 1; i < count; ++i) {
        const float de = e[i] - e[i - 1];
        const float dn = n[i] - n[i - 1];
        // Coincident stations still add sqrt(1.0E-20) = 1.0E-10; stations (0,0) and (3,4) give d =
        // 0 and 5.
        d[i] = d[i - 1] + std::sqrt(de * de + dn * dn + 1.0E-20f);
    }
}

}  // namespace model
