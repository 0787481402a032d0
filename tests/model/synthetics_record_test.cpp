// The synthetics are current while the profile gives the record the
// calculation took: any change of what the anomaly is calculated from, or
// of what the calculation wrote, leaves them behind; what the calculation
// does not read does not, and a change taken back makes them current again.

#include "model/synthetics_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/profile_database.h"
#include "model/profile_line.h"
#include "model/session_state.h"
#include "outline_model.h"

namespace {

// Five stations over a block and a layer, as a calculation leaves them.
model::ProfileLine calculatedProfile() {
    model::ProfileLine p;
    p.DTYPE.assign("Gravity Data");
    p.XUNIT.assign("M");
    p.ZUNIT.assign("M");
    p.IDENUN = p.ISUSUN = 1;
    p.NSTA = 5;
    p.NCOMP = 1;
    int status = 0;
    model::ALLOCPF(p, status);
    EXPECT_EQ(status, 0);
    for (int i = 1; i <= 5; ++i) {
        p.STAT(i) = 100.0f * static_cast<float>(i - 1);
        p.EAST(i) = 1000.0f + p.STAT(i);
        p.NORT(i) = 2000.0f;
        p.DAT(i, 1) = 0.5f * static_cast<float>(i);
        p.SYN(i, 1) = 0.4f * static_cast<float>(i);
    }
    p.RMSERR = p.RMSERR2 = 0.25f;
    p.MODEL.AZIM = 90.0f;
    const float far = 1.0E15f;
    EXPECT_TRUE(model_test::allocateOutlines(
        p.MODEL,
        {{{100, -50}, {100, -150}, {300, -150}, {300, -50}},
         {{0, -200}, {400, -220}, {far, -220}, {far, -far}, {-far, -far}, {-far, -200}}},
        {{0, 0}, {400, 0}}));
    p.MODEL.DENS(1) = 0.3f;
    p.MODEL.DENS(2) = 0.1f;
    p.MODEL.LAYER(2) = true;
    p.MODEL.AREAS(1) = -40000.0f;
    p.MODEL.AREAS(2) = 1.0E30f;
    model::recordSynthetics(p);
    return p;
}

struct Change {
    const char* what;
    std::function<void(model::ProfileLine&)> make;
    bool leavesThemBehind;
};

TEST(SyntheticsRecord, WhatTheCalculationReadOrWroteDecidesWhetherTheyAreCurrent) {
    const Change changes[] = {
        {"the data type", [](auto& p) { p.DTYPE.assign("Microgravity Data"); }, true},
        {"a station's distance", [](auto& p) { p.STAT(3) += 1.0f; }, true},
        {"a station's elevation", [](auto& p) { p.ELEV(2) = 5.0f; }, true},
        {"the sensors set above the surface",
         [](auto& p) {
             p.IELEV = 2;
             p.SENSHT = 100.0f;
         },
         true},
        {"a station's northing", [](auto& p) { p.NORT(5) = 2001.0f; }, true},
        {"a station fewer", [](auto& p) { p.NSTA = 4; }, true},
        {"a datum", [](auto& p) { p.DAT(4, 1) = 9.0f; }, true},
        {"the mask", [](auto& p) { p.MASK(2, 1) = true; }, true},
        {"masked points used", [](auto& p) { p.LMASKU = true; }, true},
        {"the vertical unit", [](auto& p) { p.ZUNIT.assign("FT"); }, true},
        {"the density unit", [](auto& p) { p.IDENUN = 2; }, true},
        {"the inducing field", [](auto& p) { p.FINCL = 60.0f; }, true},
        {"the regional mode", [](auto& p) { p.NREG = 1; }, true},
        {"a regional control value", [](auto& p) { p.YREG[0] = 1.0f; }, true},
        {"the profile direction", [](auto& p) { p.MODEL.AZIM = 80.0f; }, true},
        {"the strike", [](auto& p) { p.MODEL.STRIKE = 20.0f; }, true},
        {"the baseline", [](auto& p) { p.MODEL.BASELN = 10.0f; }, true},
        {"the coordinate mode", [](auto& p) { p.MODEL.ICOORD = 2; }, true},
        {"the background", [](auto& p) { p.MODEL.DBKG = 2.67f; }, true},
        {"a density", [](auto& p) { p.MODEL.DENS(1) = 0.31f; }, true},
        {"a strike extent", [](auto& p) { p.MODEL.XTENT1(1) = 50.0f; }, true},
        {"a body hidden", [](auto& p) { p.MODEL.LHIDE(1) = true; }, true},
        {"a vertex", [](auto& p) { p.MODEL.ZVRT(2) = -151.0f; }, true},
        {"a layer's extension", [](auto& p) { p.MODEL.ZVRT(7) = -230.0f; }, true},
        {"a body fewer", [](auto& p) { p.MODEL.NBOD = 1; }, true},
        {"the surface", [](auto& p) { p.MODEL.ZTOPO(2) = 3.0f; }, true},
        {"hidden bodies counted", [](auto&) { model::sessionState().HiddenBodies = false; }, true},
        {"a synthetic", [](auto& p) { p.SYN(1, 1) = 7.0f; }, true},
        {"the regional at a station", [](auto& p) { p.REG(2) = 7.0f; }, true},
        {"the misfit", [](auto& p) { p.RMSERR = 0.5f; }, true},
        // What the calculation does not read, or writes only for itself.
        {"the strike turned by half a circle", [](auto& p) { p.MODEL.STRIKE = 180.0f; }, false},
        {"the size of an area", [](auto& p) { p.MODEL.AREAS(1) = -3.0f; }, false},
        // The calculation orients a body by its vertices.
        {"an area of the other sign kept", [](auto& p) { p.MODEL.AREAS(1) = 40000.0f; }, false},
        // The sensors stand where they stood: on the surface at 0.
        {"the sensors set on the surface they stand on", [](auto& p) { p.IELEV = 1; }, false},
        {"a pivot", [](auto& p) { p.MODEL.XPIVOT(1) = 200.0f; }, false},
        {"a free flag", [](auto& p) { p.MODEL.LZFIX(2) = true; }, false},
        {"a lock", [](auto& p) { p.MODEL.IPOINT(3) = 2; }, false},
        {"a nesting level", [](auto& p) { p.MODEL.ILEVL(1) = 3; }, false},
        // The calculation finds each body's parent from the vertices.
        {"a parent kept that the vertices do not give", [](auto& p) { p.MODEL.INCLBD(1) = 2; },
         false},
        {"the layers-extended flag", [](auto& p) { p.MODEL.LEXTND = !p.MODEL.LEXTND; }, false},
        {"the folded strike kept", [](auto& p) { p.MODEL.DECREF = 12.0f; }, false},
        {"a label", [](auto& p) { p.LABELS.NLAB = 1; }, false},
        {"the data unit", [](auto& p) { p.DUNIT[0].assign("ugal"); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        model::resetSessionState();
        model::ProfileLine p = calculatedProfile();
        ASSERT_TRUE(model::syntheticsCurrent(p));
        c.make(p);
        EXPECT_EQ(model::syntheticsCurrent(p), !c.leavesThemBehind);
    }
    model::resetSessionState();
}

// A change taken back exactly leaves nothing behind: the synthetics are
// those of the profile as it stands again.
TEST(SyntheticsRecord, AChangeTakenBackMakesThemCurrentAgain) {
    model::ProfileLine p = calculatedProfile();
    p.MODEL.XVRT(3) += 64.0f;
    p.MASK(4, 1) = true;
    EXPECT_FALSE(model::syntheticsCurrent(p));
    p.MODEL.XVRT(3) -= 64.0f;
    p.MASK(4, 1) = false;
    EXPECT_TRUE(model::syntheticsCurrent(p));
}

TEST(SyntheticsRecord, TravelsWithTheProfileAndCanBeForgotten) {
    model::ProfileLine p = calculatedProfile();
    model::ProfileLine copy;
    model::COPYPFLINE(copy, p);
    EXPECT_TRUE(model::syntheticsCurrent(copy));

    // A database slot moved down by a deletion keeps its synthetics.
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    db.profile(2) = p;
    db.NPROF = 2;
    int status = 0;
    model::DELETEPFLINE(db, 1, status);
    EXPECT_TRUE(model::syntheticsCurrent(db.profile(1)));
    EXPECT_FALSE(model::syntheticsCurrent(db.profile(2)));

    // Profiles alike but for their synthetics' record are not alike.
    model::ProfileLine same = p;
    EXPECT_TRUE(same == p);
    model::forgetSynthetics(p);
    EXPECT_FALSE(model::syntheticsCurrent(p));
    EXPECT_FALSE(same == p);
    EXPECT_FALSE(model::syntheticsCurrent(model::ProfileLine{})) << "never calculated";
}

// Recorded with another model in the profile's place, they are that
// model's, not the profile's.
TEST(SyntheticsRecord, RecordedForAnotherModelTheyAreNotTheProfiles) {
    model::ProfileLine p = calculatedProfile();
    model::PolygonModel other = p.MODEL;
    other.DENS(1) = 0.9f;
    model::recordSynthetics(p, other);
    EXPECT_FALSE(model::syntheticsCurrent(p));
    p.MODEL.DENS(1) = 0.9f;
    EXPECT_TRUE(model::syntheticsCurrent(p));
}

}  // namespace
