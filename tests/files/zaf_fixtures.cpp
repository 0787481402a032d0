/*
 * Builds sibling binary files byte by byte for the import tests. zafFile writes every item of a
 * ZafSpec in the order and size that the tag's version calls for, and version checks decide which
 * records appear and how long the blank stretches are. Each real a test may want to change goes
 * through the local real lookup, so a ZafSpec::Real with a matching item and index replaces the
 * usual value without moving any byte. zafVersionOf gives the number those version checks compare
 * against, and the tests find items by adding up the same sizes.
 */
#include "zaf_fixtures.h"

#include <string_view>

#include "base/little_endian.h"

namespace files_test {

// Reads only the fourth character and does not check the first three. A digit 2 to 9 gives itself
// and a letter counts on from 10, so "VERA" gives 10 and "VERG" gives 16.
int zafVersionOf(const std::string& tag) {
    const char c = tag[3];
    return c >= '2' && c <= '9' ? c - '0' : c - 'A' + 10;
}

std::vector<std::uint8_t> zafFile(const ZafSpec& s) {
    const int v = zafVersionOf(s.tag);
    const int ns = s.stations, nb = s.bodies;
    const int nv = 3 * nb + s.extraVertices;
    const int nlab = static_cast<int>(s.labels.size());
    // Searches linearly and the first matching override wins. An item the version never writes,
    // such as "easting" below version 6, is never looked up, so its override has no effect.
    const auto real = [&s](std::string_view item, int index, float usual) {
        for (const ZafSpec::Real& r : s.reals)
            if (r.item == item && r.index == index) return r.value;
        return usual;
    };
    base::ByteWriter w;
    // The fixed-width head is a 4-byte tag, a 32-bit zero, client texts of 90 + 5 + 30 + 10 bytes
    // and two 8-byte unit fields, which makes 159 bytes before the flags.
    w.text(s.tag, 4);
    w.i32(0);
    w.text("Client one", 30);
    w.text("Client two", 30);
    w.text("Client three", 30);
    w.text("SHORT", 5);
    w.text("Client four", 30);
    w.text("TENCHARS!!", 10);
    w.text("KM", 8);
    w.text("M", 8);
    // Writes six flag bytes, with the spec's three flags in the first, third and fifth. The
    // geometry record therefore starts at byte 165.
    for (bool f : {s.synthetics, false, s.sensorMeasured, false, s.fromSeaLevel, false})
        w.bytes(std::vector<std::uint8_t>{static_cast<std::uint8_t>(f ? 1 : 0)});

    // Geometry: field 50000, inclination 60, declination 5, azimuth 30, tie
    // distance 7, tie point, strike 120, baseline 8, grid rotation 2.
    if (v >= 11) {
        // From version 11 the record is 14 reals, two 16-bit values and 4 zero bytes, 64 bytes in
        // all. The older layout is 40 bytes, and version 10 pads it to 64.
        for (float f : {9.0f, 0.0f, 0.0f, 0.0f, real("field", 0, 50000.0f), 60.0f, 30.0f, 7.0f,
                        s.tieEasting, 200.0f, real("strike", 0, 120.0f), 8.0f, 2.0f, 5.0f})
            w.f32(f);
        w.i16(2);
        w.i16(0);
        w.zeros(4);
    } else {
        for (float f : {real("field", 0, 50000.0f), 60.0f, real("strike", 0, 120.0f), 30.0f, 5.0f})
            w.f32(f);
        w.zeros(4);
        for (float f : {s.tieEasting, 200.0f, 7.0f, 8.0f})
            w.f32(f);
        if (v == 10) {
            w.f32(2.0f);
            w.i16(2);
            w.zeros(18);
        }
    }
    // Writes a blank record of 118 bytes from version 10 on and 63 bytes before it. The fit and
    // background reals follow straight after it.
    w.zeros(v >= 10 ? 118 : 63);
    int k = 0;
    for (float f : {1.0f, 2.5f, 3.0f, 4.5f})
        w.f32(real("fit", k++, f));
    k = 0;
    for (float f : {0.5f, 11.0f, 12.0f, 0.25f, 13.0f, 14.0f})
        w.f32(real("background", k++, f));

    w.i16(static_cast<std::int16_t>(nb));
    if (nb > 0) {
        // Writes six property arrays, each holding base + b for body b. Only the first (density)
        // and the fourth (remanence) take overrides.
        for (float f : {2.0f, 100.0f, 200.0f, 0.5f, 10.0f, 20.0f})
            for (int b = 0; b < nb; ++b)
                w.f32(f == 2.0f   ? real("density", b, f + static_cast<float>(b))
                      : f == 0.5f ? real("remanence", b, f + static_cast<float>(b))
                                  : f + static_cast<float>(b));
        // Body b covers vertices 3b+1 to 3b+3, counted from 1, and the last body also takes the
        // extra vertices. For example, two bodies with two extra vertices end at vertex 8.
        for (int b = 0; b < nb; ++b)
            w.i16(static_cast<std::int16_t>(3 * b + 1));
        for (int b = 0; b < nb; ++b)
            w.i16(static_cast<std::int16_t>(b == nb - 1 ? nv : 3 * b + 3));
        for (int b = 0; b < nb; ++b)
            w.i16(1);
        for (int b = 0; b < nb; ++b)
            w.bytes(std::vector<std::uint8_t>{0});
        // Each triangle has vertices at x 0, 10 and 5, shifted by 20 per triangle. For example,
        // vertex i = 4 is at 10 + 1 × 20 = 30.
        for (int i = 0; i < nv; ++i)
            w.f32(real("vertex x", i,
                       static_cast<float>(i % 3 == 1   ? 10
                                          : i % 3 == 2 ? 5
                                                       : 0) +
                           static_cast<float>(i / 3) * 20.0f));
        // Every third vertex sits at -6. Each other vertex gets its own height, -1 - 0.001 i.
        for (int i = 0; i < nv; ++i)
            w.f32(real("vertex z", i, i % 3 == 2 ? -6.0f : -1.0f - 0.001f * static_cast<float>(i)));
        for (int i = 0; i < nv; ++i)
            w.i16(static_cast<std::int16_t>(i + 1));
        // Only the first vertex has its flag byte set.
        for (int i = 0; i < nv; ++i)
            w.bytes(std::vector<std::uint8_t>{static_cast<std::uint8_t>(i == 0)});
        for (int i = 0; i < nv; ++i)
            w.bytes(std::vector<std::uint8_t>{0});
        for (int b = 0; b < nb; ++b)
            w.bytes(std::vector<std::uint8_t>{1});
    }
    w.i16(static_cast<std::int16_t>(nlab));
    if (nlab > 0) {
        for (const auto& t : s.labels)
            w.text(t, 20);
        // Writes five per-label arrays holding 1, 2, 3, 4 and 0.2. Only the first array takes the
        // "arrow x" override.
        for (float f : {1.0f, 2.0f, 3.0f, 4.0f, 0.2f})
            for (int i = 0; i < nlab; ++i)
                w.f32(f == 1.0f ? real("arrow x", i, f) : f);
        if (v >= 14) {
            for (int i = 0; i < nlab; ++i)
                w.f32(0.9f);
            for (int i = 0; i < nlab; ++i)
                w.i16(0);
        }
    }
    w.i16(static_cast<std::int16_t>(ns));
    // Only version 16 puts an extra real between the station count and the distances.
    if (v == 16) w.f32(-1.0f);
    // Distances, ground heights and sensor heights each carry four values past the stations. These
    // are 1E15 for distances, -1E15 for ground and 0 for sensor.
    for (int i = 0; i < ns + 4; ++i)
        w.f32(real("distance", i, i < ns ? 25.0f * static_cast<float>(i) : 1.0E15f));
    for (int i = 0; i < ns; ++i)
        w.f32(real("reading", i, 0.5f * static_cast<float>(i + 1)));
    for (int i = 0; i < ns; ++i)
        w.f32(real("synthetic", i, 0.25f * static_cast<float>(i + 1)));
    w.text(s.key, 4);
    w.text("NONENONE", 8);
    for (int i = 0; i < ns + 4; ++i)
        w.f32(real("ground", i, i < ns ? 120.5f : -1.0E15f));
    for (int i = 0; i < ns + 4; ++i)
        w.f32(real("sensor", i, i < ns ? 121.5f : 0.0f));
    k = 0;
    for (float f : {0.0f, 10.0f, 20.0f, 30.0f, 40.0f})
        w.f32(real("regional x", k++, f));
    for (float f : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
        w.f32(f);
    // The size of this blank block depends on the version: 800 bytes in version 2, 4000 bytes up
    // to version 7, and 4 bytes per station after that.
    w.zeros(v == 2 ? 800 : v <= 7 ? 4000 : static_cast<std::size_t>(ns) * 4);
    w.i16(3);
    // Versions 4 to 9 write a 130-byte map axis record that holds the 6 and 25.0 the tests read
    // back. Version 10 on writes a 140-byte record of seven slots instead.
    if (v >= 4 && v <= 9) {
        w.zeros(8);
        w.i16(6);
        w.i16(4);
        for (float f : {100.0f, 200.0f, 50.0f, 25.0f})
            w.f32(f);
        w.i16(1);
        w.i16(2);
        w.zeros(20 + 30 + 24 + 24);
    } else if (v >= 10) {
        // Slot s starts at -10 s unless it is overridden.
        for (int slot = 0; slot < 7; ++slot)
            w.f32(real("axis start", slot, static_cast<float>(slot) * -10.0f));
        for (int slot = 0; slot < 7; ++slot)
            w.f32(static_cast<float>(slot + 1));
        w.zeros(56);
        for (int slot = 0; slot < 7; ++slot)
            w.i16(static_cast<std::int16_t>(slot + 2));
        for (int slot = 0; slot < 7; ++slot)
            w.i16(static_cast<std::int16_t>(5));
    }
    if (v >= 5 && v <= 7) w.zeros(201);
    if (v >= 6) {
        for (int i = 0; i < ns; ++i)
            w.f32(real("easting", i, 5000.0f + static_cast<float>(i)));
        for (int i = 0; i < ns; ++i)
            w.f32(real("northing", i, 7000.0f - static_cast<float>(i)));
    }
    if (v >= 10) {
        for (auto c : s.extraCounts)
            w.i16(static_cast<std::int16_t>(c));
        // Four counts are followed by arrays of 4, 2, 1 and 1 bytes per count. The default {2, 1,
        // 1, 3} gives 8 + 2 + 1 + 3 = 14 bytes, and extraCounts must hold at least four entries.
        w.zeros(s.extraCounts[0] * 4u + s.extraCounts[1] * 2u + s.extraCounts[2] +
                s.extraCounts[3]);
    }
    if (v >= 12) w.zeros(53);
    if (v >= 13) {
        w.i16(s.unitsCode);
        w.bytes(std::vector<std::uint8_t>{1});
        w.zeros(9);
    }
    // From version 15 there is one byte per station, set only for the second station.
    if (v >= 15)
        for (int i = 0; i < ns; ++i)
            w.bytes(std::vector<std::uint8_t>{static_cast<std::uint8_t>(i == 1)});
    return w.take();
}

}  // namespace files_test
