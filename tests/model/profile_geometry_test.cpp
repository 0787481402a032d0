/*
 * Tests the geometry operations on profile records. SETGEOMETRY takes the azimuth, strike and tie
 * point from the end stations and turns grid directions by GRIDROT. DELETEPOINT removes a station
 * from every per-station array, and from the topography where the surface follows the stations.
 * groundAtStation reads the surface height under a station, and XFER turns synthetics into noisy
 * data. The stations helper fills each array from the station number and marks the synthetics as
 * calculated, so each test can check through syntheticsCurrent whether an operation left them
 * stale.
 */
#include "model/profile_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/map_transforms.h"
#include "model/model_services.h"
#include "model/polygon_model.h"
#include "model/value_ranges.h"

using model::ProfileLine;

namespace {

// Station i gets STAT 100i, ELEV i, DAT 10i + k, SYN -(10i + k) and REG 1000i, and only station 2
// is masked.
ProfileLine stations(std::vector<float> east, std::vector<float> north, int ncomp = 1) {
    ProfileLine p;
    p.NSTA = static_cast<int>(east.size());
    p.NCOMP = ncomp;
    int status = 0;
    model::ALLOCPF(p, status);
    for (int i = 1; i <= p.NSTA; ++i) {
        p.EAST(i) = east[static_cast<std::size_t>(i - 1)];
        p.NORT(i) = north[static_cast<std::size_t>(i - 1)];
        p.STAT(i) = 100.0f * static_cast<float>(i);
        p.ELEV(i) = static_cast<float>(i);
        for (int k = 1; k <= ncomp; ++k) {
            p.DAT(i, k) = static_cast<float>(10 * i + k);
            p.SYN(i, k) = static_cast<float>(-10 * i - k);
            p.MASK(i, k) = i == 2;
        }
        p.REG(i) = static_cast<float>(1000 * i);
    }
    model::recordSynthetics(p);  // as calculated for these stations
    return p;
}

}  // namespace

TEST(ProfileGeometry, DirectionStrikeAndTieFromTheEndStations) {
    struct Case {
        float e2, n2, azim, strike;
    } cases[] = {{10, 0, 90, 0}, {0, -10, 180, 90}, {-10, 0, -90, -180}, {0, 0, 0, -90}};
    // Strike is the azimuth turned back by 90 into the same range: east gives 90 and 0, south 180
    // and 90, west -90 and -180, and coincident end stations give 0 and -90.
    for (auto c : cases) {
        auto p = stations({0, c.e2 / 2, c.e2}, {0, c.n2 / 2, c.n2});
        model::SETGEOMETRY(p);
        EXPECT_NEAR(p.MODEL.AZIM, c.azim, 1e-3) << c.e2 << " " << c.n2;
        EXPECT_NEAR(p.MODEL.STRIKE, c.strike, 1e-3);
        // A change of geometry leaves the synthetics stale.
        EXPECT_FALSE(model::syntheticsCurrent(p));
    }
    auto p = stations({500, 600}, {700, 700});
    model::SETGEOMETRY(p);
    // The tie point is taken from the first station: distance 100, east 500, north 700.
    EXPECT_EQ(p.MODEL.TIEPRF, 100.0f);
    EXPECT_EQ(p.MODEL.BASELN, 100.0f);
    EXPECT_EQ(p.MODEL.TIEEAS, 500.0f);
    EXPECT_EQ(p.MODEL.TIENOR, 700.0f);
    EXPECT_EQ(p.EAST(2), 600.0f);
    // An empty profile keeps its geometry: nothing its synthetics were
    // calculated from changed.
    auto empty = stations({}, {});
    model::SETGEOMETRY(empty);
    EXPECT_TRUE(model::syntheticsCurrent(empty));
}

// Eastings and northings are grid coordinates: the direction taken from
// them is turned by the grid's rotation into one from true north, so that
// every station then lies on the line at its own distance.
TEST(ProfileGeometry, DirectionFromTheStationsTakesTheGridRotation) {
    struct Case {
        float gridAzimuth, rotation;
    } cases[] = {{90, 0}, {90, 10}, {45, -25}, {-170, -20}, {170, 30}, {-170, -200}};
    for (const Case& c : cases) {
        // 57.29578 is degrees per radian; the four stations lie 100 apart along the grid azimuth
        // from 1000, 5000 and are given distances 50, 150, 250 and 350.
        const float a = c.gridAzimuth / 57.29578f;
        std::vector<float> east, north;
        for (int i = 0; i < 4; ++i) {
            east.push_back(1000.0f + 100.0f * static_cast<float>(i) * std::sin(a));
            north.push_back(5000.0f + 100.0f * static_cast<float>(i) * std::cos(a));
        }
        auto p = stations(east, north);
        for (int i = 1; i <= p.NSTA; ++i)
            p.STAT(i) = 50.0f + 100.0f * static_cast<float>(i - 1);
        p.MODEL.GRIDROT = c.rotation;
        model::SETGEOMETRY(p);
        const std::string label = std::to_string(c.gridAzimuth) + " " + std::to_string(c.rotation);
        // std::remainder folds the azimuth-strike difference into -180..180, so a pair on opposite
        // sides of the range end still compares as 90.
        EXPECT_TRUE(model::kTurnAngleRange.holds(p.MODEL.AZIM)) << label;
        EXPECT_TRUE(model::kTurnAngleRange.holds(p.MODEL.STRIKE)) << label;
        EXPECT_NEAR(std::remainder(p.MODEL.AZIM - p.MODEL.STRIKE, 360.0f), 90.0f, 1e-3) << label;
        EXPECT_EQ(p.MODEL.GRIDROT, c.rotation) << label;
        // MAPSET must succeed from the new geometry before MAPG2P maps each station back to its
        // own distance along the line and almost no offset across it, within 0.05.
        ASSERT_TRUE(model::MAPSET(p.MODEL));
        for (int i = 1; i <= p.NSTA; ++i) {
            float along = 0, across = 0;
            model::MAPG2P(p.EAST(i), p.NORT(i), along, across);
            EXPECT_NEAR(along, p.STAT(i), 0.05f) << label << " station " << i;
            EXPECT_NEAR(across, 0.0f, 0.05f) << label << " station " << i;
        }
    }
}

TEST(ProfileGeometry, DeletingAStationMovesEveryArrayWithTheData) {
    auto p = stations({1, 2, 3, 4}, {5, 6, 7, 8}, 2);
    int ista = 2;
    // DELETEPOINT sets ista to 0 and shifts every array down: old station 3 now sits at 2 with DAT
    // 31 and 32, SYN -32 and REG 3000, and its unset mask replaces station 2's set one.
    model::DELETEPOINT(p, ista);
    EXPECT_EQ(ista, 0);
    EXPECT_EQ(p.NSTA, 3);
    EXPECT_EQ(p.EAST(2), 3.0f);
    EXPECT_EQ(p.NORT(3), 8.0f);
    EXPECT_EQ(p.STAT(2), 300.0f);
    EXPECT_EQ(p.ELEV(2), 3.0f);
    EXPECT_EQ(p.DAT(2, 1), 31.0f);
    EXPECT_EQ(p.DAT(2, 2), 32.0f);
    EXPECT_FALSE(p.MASK(2, 1));
    EXPECT_FALSE(p.MASK(2, 2));
    EXPECT_EQ(p.SYN(2, 2), -32.0f);
    EXPECT_EQ(p.REG(2), 3000.0f);
    EXPECT_FALSE(model::syntheticsCurrent(p));

    ista = 3;  // the last station only lowers the count
    model::DELETEPOINT(p, ista);
    EXPECT_EQ(p.NSTA, 2);
    EXPECT_EQ(p.EAST(2), 3.0f);
    // Deleting the first station moves the rest down: EAST was 1, 3 and is now 3.
    ista = 1;
    model::DELETEPOINT(p, ista);
    EXPECT_EQ(p.EAST(1), 3.0f);
}

// The surface points go with their stations only where there is one under
// every station, at its distance; the closing points follow the new ends. A
// surface of as many points at other distances stays whole.
TEST(ProfileGeometry, DeletingAStationTakesItsOwnSurfacePoint) {
    struct Case {
        int ntopo, ista;
        std::vector<float> surface;  // ZTOPO(1..NTOPO) afterwards
        float shift = 0.0f;          // of the surface points from the stations
    } cases[] = {{4, 2, {10, 30, 40}},           {4, 4, {10, 20, 30}},
                 {4, 1, {20, 30, 40}},           {6, 2, {10, 20, 30, 40, 50, 60}},
                 {4, 2, {10, 20, 30, 40}, 50.0f}, {4, 4, {10, 20, 30, 40}, -0.5f}};
    // Cases 4/2, 4/4 and 4/1 have one surface point at each station and lose the deleted one; six
    // points, or four shifted by 50 or -0.5 from the stations, keep all their points.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ntopo) + " " + std::to_string(c.ista) + " " +
                     std::to_string(c.shift));
        auto p = stations({1, 2, 3, 4}, {5, 6, 7, 8});
        model::PolygonModel& m = p.MODEL;
        m.NTOPO = c.ntopo;
        ASSERT_TRUE(model::ALLOCPG(m, 0, 0));
        for (int i = 1; i <= c.ntopo; ++i) {
            m.XTOPO(i) = 100.0f * static_cast<float>(i) + c.shift;
            m.ZTOPO(i) = 10.0f * static_cast<float>(i);
        }
        // The topography is closed first so the deletion has closing points to move.
        model::closeTopography(m);
        int ista = c.ista;
        model::DELETEPOINT(p, ista);
        const int n = static_cast<int>(c.surface.size());
        ASSERT_EQ(m.NTOPO, n);
        // The arrays shrink with NTOPO to n + 4 entries, and the closing points follow the new
        // ends: entry n + 1 takes the last height and entry n + 4 the first.
        ASSERT_EQ(m.ZTOPO.size(), n + 4);
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(m.ZTOPO(i), c.surface[static_cast<std::size_t>(i - 1)]) << i;
            // The distances must match the stations' only where one point per station remains.
            if (n == p.NSTA) {
                EXPECT_EQ(m.XTOPO(i), p.STAT(i)) << i;
            }
        }
        EXPECT_EQ(m.ZTOPO(n + 1), c.surface.back());
        EXPECT_EQ(m.ZTOPO(n + 4), c.surface.front());
        EXPECT_EQ(m.XTOPO(n + 1), model::kFarAway);
    }
}

// The ground under a station is the surface at its distance: a station's
// own point, interpolated between points, held level beyond the ends;
// nothing without a surface.
TEST(ProfileGeometry, TheGroundUnderAStationIsTheSurfaceAtItsDistance) {
    struct Case {
        std::vector<float> x, z;          // the surface points
        std::vector<float> ground;        // under the stations at 100, 200, 300
    } cases[] = {{{100, 200, 300}, {7, 8, 9}, {7, 8, 9}},
                 {{0, 200, 400}, {10, 30, 50}, {20, 30, 40}},
                 {{150, 250}, {10, 20}, {10, 15, 20}},
                 {{200}, {5}, {5, 5, 5}},
                 {{400, 0}, {50, 10}, {20, 30, 40}}};
    // Stations sit at 100, 200 and 300: points at 0 and 200 with heights 10 and 30 give 20 at 100,
    // and points at 150 and 250 hold 10 before the first and 20 beyond the last. A single point
    // gives its height everywhere, and points listed east to west interpolate as if sorted.
    for (const Case& c : cases) {
        auto p = stations({1, 2, 3}, {0, 0, 0});
        model::PolygonModel& m = p.MODEL;
        m.NTOPO = static_cast<int>(c.x.size());
        ASSERT_TRUE(model::ALLOCPG(m, 0, 0));
        for (int i = 1; i <= m.NTOPO; ++i) {
            m.XTOPO(i) = c.x[static_cast<std::size_t>(i - 1)];
            m.ZTOPO(i) = c.z[static_cast<std::size_t>(i - 1)];
        }
        model::closeTopography(m);
        // value_or(-1) turns a missing value into a number no case expects.
        for (int i = 1; i <= 3; ++i)
            EXPECT_FLOAT_EQ(model::groundAtStation(p, i).value_or(-1.0f),
                            c.ground[static_cast<std::size_t>(i - 1)])
                << c.x.size() << " points, station " << i;
    }
    // Two stations at one distance keep their own surface points.
    auto twin = stations({1, 2}, {0, 0});
    // With both stations at one distance, the second station must get its own point, height 4, not
    // the first point found at that distance.
    twin.STAT(2) = twin.STAT(1);
    twin.MODEL.NTOPO = 2;
    ASSERT_TRUE(model::ALLOCPG(twin.MODEL, 0, 0));
    twin.MODEL.XTOPO(1) = twin.MODEL.XTOPO(2) = twin.STAT(1);
    twin.MODEL.ZTOPO(1) = 3.0f;
    twin.MODEL.ZTOPO(2) = 4.0f;
    EXPECT_TRUE(model::surfaceFollowsStations(twin));
    EXPECT_EQ(model::groundAtStation(twin, 2), 4.0f);
    // A profile with no topography has no ground value.
    EXPECT_FALSE(model::groundAtStation(stations({1}, {0}), 1).has_value());
}

TEST(ProfileGeometry, TransferScattersSyntheticsByTheDeviates) {
    std::vector<float> deviates{1.0f, -2.0f, 0.5f, 3.0f};
    std::size_t next = 0;
    std::vector<int> seeds;
    // The hook hands out 1, -2, 0.5 and 3 in turn, records the seed it was given, and advances
    // that seed through the reference.
    model::modelServices().gaussianDeviate = [&](std::int16_t& seed) {
        seeds.push_back(seed);
        ++seed;
        return deviates[next++ % deviates.size()];
    };
    auto one = stations({1, 2}, {0, 0}, 1);
    model::xferSeed() = 0;
    // With noise 10 the expected data fit the synthetic times 1 plus a tenth of the first draw of
    // each pair: 1.1 × -11 for station 1 (draw 1.0) and 1.05 × -21 for station 2 (draw 0.5).
    model::XFER(one, 10.0f);
    EXPECT_EQ(next, 4u);  // two draws per station
    EXPECT_FLOAT_EQ(one.DAT(1, 1), 1.1f * -11.0f);
    EXPECT_FLOAT_EQ(one.DAT(2, 1), 1.05f * -21.0f);
    EXPECT_EQ(seeds, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(model::syntheticsCurrent(one));
    // The seed carries over between calls through xferSeed, here 4 after four draws.
    EXPECT_EQ(model::xferSeed(), 4);

    // The calculation computes the first component only: the second keeps
    // what was observed.
    next = 0;
    auto two = stations({1}, {0}, 2);
    model::XFER(two, 10.0f);
    EXPECT_EQ(next, 2u);
    EXPECT_FLOAT_EQ(two.DAT(1, 1), 1.1f * -11.0f);
    EXPECT_EQ(two.DAT(1, 2), 12.0f);

    // With noise 0 the first component equals the synthetic exactly, and the second still keeps
    // the observed value.
    auto exact = stations({1}, {0}, 2);
    model::XFER(exact, 0.0f);
    EXPECT_EQ(exact.DAT(1, 1), -11.0f);
    EXPECT_EQ(exact.DAT(1, 2), 12.0f);
    // Hook and seed are cleared so later tests draw nothing left over from this one.
    model::modelServices().gaussianDeviate = nullptr;
    model::xferSeed() = 0;
}
