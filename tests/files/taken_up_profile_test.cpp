// A profile taken up from its slot and left as it is holds no change to
// store, whatever the profile shown before it left in the working record.

#include <gtest/gtest.h>

#include <functional>

#include "files/unsaved_changes.h"
#include "import_fixtures.h"
#include "model/profile_database.h"

namespace {

// Gives the model one body of four vertices, its property free or not, and
// the background free or not.
void giveOneBody(model::PolygonModel& m, bool backgroundFree) {
    m.NBOD = 1;
    ASSERT_TRUE(model::ALLOCPG(m, 4, 1));
    m.IV1(1) = 1;
    m.IV2(1) = 4;
    const float xs[] = {0, 100, 100, 0}, zs[] = {10, 10, 50, 50};
    for (int v = 1; v <= 4; ++v) {
        m.XVRT(v) = xs[v - 1];
        m.ZVRT(v) = zs[v - 1];
        m.IPOINT(v) = v;
    }
    m.DENS(1) = 0.3f;
    m.LVFIX(0) = backgroundFree;
    m.LVFIX(1) = true;
}

// A model without bodies whose arrays hold the background's free flag, as
// a file gives it.
void giveNoBodies(model::PolygonModel& m, bool backgroundFree) {
    m.NBOD = 0;
    ASSERT_TRUE(model::ALLOCPG(m, 0, 0));
    m.LVFIX(0) = backgroundFree;
}

TEST(TakenUpProfile, AProfileOnlyTakenUpHoldsNoChange) {
    using Set = std::function<void(model::ProfileLine&)>;
    const struct {
        const char* what;
        Set before;  // the profile shown before
        Set slot;    // the profile taken up
    } cases[] = {
        {"no bodies after a line whose background is free",
         [](auto& p) { giveOneBody(p.MODEL, true); }, [](auto& p) { giveNoBodies(p.MODEL, false); }},
        {"no bodies after a line without bodies whose background is free",
         [](auto& p) { giveNoBodies(p.MODEL, true); }, [](auto& p) { giveNoBodies(p.MODEL, false); }},
        {"no bodies and no arrays after a line whose background is free",
         [](auto& p) { giveOneBody(p.MODEL, true); }, [](auto&) {}},
        {"words in the model head's reserved places",
         [](auto&) {},
         [](auto& p) {
             p.MODEL.reserved72 = {7, 8};
             p.MODEL.reserved112 = {9, 10};
         }},
        {"a body and reserved words after a line with other reserved words",
         [](auto& p) {
             giveOneBody(p.MODEL, true);
             p.MODEL.reserved72 = {1, 2};
         },
         [](auto& p) {
             giveOneBody(p.MODEL, false);
             p.MODEL.reserved112 = {3, 4};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model::ProfileDatabase db;
        ASSERT_TRUE(model::allocateDatabase(db));
        db.NPROF = 2;
        db.profile(1) = files_test::newSlot();
        c.before(db.profile(1));
        db.profile(2) = files_test::newSlot();
        db.profile(2).PNAME.assign("LINE B");
        c.slot(db.profile(2));
        model::ProfileLine working;
        model::takeUpProfile(working, db, 1);
        EXPECT_FALSE(files::profileDiffers(working, db.profile(1)));
        model::takeUpProfile(working, db, 2);
        EXPECT_FALSE(files::profileDiffers(working, db.profile(2)));
        // A change the user makes is one all the same.
        working.MODEL.BASELN += 1.0f;
        EXPECT_TRUE(files::profileDiffers(working, db.profile(2)));
    }
}

}  // namespace
