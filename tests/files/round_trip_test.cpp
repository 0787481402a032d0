// Every file the program writes, written from the example survey and read
// back into a fresh database: whatever the format carries comes back as it
// was, to the precision the format writes.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "files/ascii_export.h"
#include "files/column_import.h"
#include "files/database_file.h"
#include "files/model_file.h"
#include "files/mog_import.h"
#include "files/regional_file.h"
#include "files/session_state.h"
#include "files/text_lines.h"
#include "files/view_settings.h"
#include "files/xyz_export.h"
#include "files/xyz_import.h"
#include "import_fixtures.h"
#include "model/session_state.h"
#include "test_support.h"

namespace {

class RoundTrip : public ::testing::Test, protected files_test::ImportWorld {
  protected:
    // Loads the example survey, so every test starts from the same ten profiles; the count is
    // asserted because the tests below loop up to NPROF, and a smaller example would quietly test
    // fewer profiles.
    void SetUp() override {
        util::AxisRecord axis{};
        int status = 99;
        files::BIOPELK(survey, axis, "LOAD", PELK_SOURCE_DIR "/examples/BASIN.TQM", status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(survey.NPROF, 10);  // five lines of gravity, five of magnetics
    }
    // Clears the database and both session states, so a value a test sets, such as the current
    // profile at 490, is not seen by the next test.
    void TearDown() override {
        model::CLEARDB(survey);
        model::resetSessionState();
        files::sessionState().reset();
    }

    // A failed read is recorded with EXPECT rather than ASSERT, so the function still returns
    // (possibly empty) text, and the parse that follows then fails on its own status check.
    std::string textOf(const std::string& name) {
        const files::TextFile f = files::readTextFile(folder.file(name));
        EXPECT_TRUE(f.read()) << name << ": " << f.outcome.why();
        return std::string(f.text());
    }

    // The stations of a written column file read back under the columns.
    model::ProfileLine columnsBack(const std::string& name, int east, int north, int elev,
                                   int dist, int data) {
        // readColumnText takes its column numbers from the shared view settings, so they must be
        // set before the call; each number is the 1-based position of a word in a written row.
        auto& vs = files::viewSettings();
        vs.EastingColumn = east;
        vs.NorthingColumn = north;
        vs.ElevationColumn = elev;
        vs.PDistColumn = dist;
        vs.DataColumn = data;
        model::ProfileLine back = files_test::newSlot();
        int status = 99;
        files::readColumnText(back, textOf(name), base::FixedString<256>(name), status);
        EXPECT_EQ(status, 0) << name;
        return back;
    }

    model::ProfileDatabase survey;
};

// Within the last decimal the format writes, and a float's own precision.
void expectWithin(const model::RealArray& got, const model::RealArray& want, int n, float step,
                  const char* what) {
    // The size check runs first so that got(i) never reads past the array. The tolerance grows
    // with the value: for want 8000 and step 1.0E-4 it is 1.0E-4 + 0.008 = 0.0081.
    ASSERT_GE(got.size(), n) << what;
    for (int i = 1; i <= n; ++i)
        EXPECT_NEAR(got(i), want(i), step + 1.0E-6f * std::fabs(want(i))) << what << " " << i;
}

// Only data column 1 is compared; the 1.0E-4 floor lets values near zero pass, where the relative
// term alone would demand an exact match.
void expectDataWithin(const model::ProfileLine& got, const model::Array2<float>& want, int n,
                      float relative, const char* what) {
    for (int i = 1; i <= n; ++i)
        EXPECT_NEAR(got.DAT(i, 1), want(i, 1), relative * std::fabs(want(i, 1)) + 1.0E-4f)
            << what << " " << i;
}

TEST_F(RoundTrip, TheDatabaseFileCarriesEveryProfileWhole) {
    util::AxisRecord axis{};
    // Set before saving; the check at 504 shows that a save and a reload leave the current profile
    // at 3.
    model::sessionState().CurrentProfile = 3;
    toolkit.selection = folder.file("COPY.TQM");
    int status = 99;
    // With no name given, the save writes to the file the toolkit selection holds (set at 491),
    // which is why the load below reads COPY.TQM.
    files::BIOPELK(survey, axis, "SAVEAS", "", status);
    ASSERT_EQ(status, 0);
    model::ProfileDatabase back;
    files::BIOPELK(back, axis, "LOAD", folder.file("COPY.TQM"), status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(back.NPROF, survey.NPROF);
    for (int k = 1; k <= survey.NPROF; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(back.profile(k) == survey.profile(k));
        EXPECT_EQ(back.name(k), survey.name(k));
    }
    EXPECT_EQ(model::sessionState().CurrentProfile, 3);
    // TearDown clears only the survey, so the second database is cleared here.
    model::CLEARDB(back);
}

TEST_F(RoundTrip, AsciiDataAndSyntheticsComeBackThroughTheColumnImport) {
    for (int k = 1; k <= survey.NPROF; ++k) {
        SCOPED_TRACE(k);
        // A copy, so the synthetics written below never reach the shared survey.
        model::ProfileLine p = survey.profile(k);
        const int n = p.NSTA;
        // Synthetics of a calculation, told apart from the data.
        for (int i = 1; i <= n; ++i)
            p.SYN(i, 1) = 0.75f * p.DAT(i, 1) + 0.125f;
        // Stores the synthetics in the copy before either export, so both files are written from
        // the same profile.
        model::recordSynthetics(p);
        // The last argument picks the file: false writes the data and true the synthetics, as the
        // reads at 520 and 533 compare them with DAT and SYN.
        files::ASCIIOUT(p, 0.0f, folder.file("data.dat"), false);
        files::ASCIIOUT(p, 0.0f, folder.file("syn.dat"), true);
        // No. distance easting northing value topography sensor
        const model::ProfileLine data = columnsBack("data.dat", 3, 4, 7, 2, 5);
        ASSERT_EQ(data.NSTA, n);
        expectWithin(data.STAT, p.STAT, n, 1.0E-4f, "distance");
        expectWithin(data.EAST, p.EAST, n, 1.0E-4f, "easting");
        expectWithin(data.NORT, p.NORT, n, 1.0E-4f, "northing");
        expectWithin(data.ELEV, p.ELEV, n, 1.0E-4f, "sensor");
        expectDataWithin(data, p.DAT, n, 1.0E-6f, "data");
        EXPECT_EQ(data.EFIRST, p.EAST(1));
        EXPECT_EQ(data.NLAST, p.NORT(n));
        // The topography column read as the elevation.
        const model::ProfileLine ground = columnsBack("data.dat", 3, 4, 6, 2, 5);
        for (int i = 1; i <= n; ++i)
            EXPECT_NEAR(ground.ELEV(i), files::stationTopography(p, i), 1.0E-4f) << i;
        const model::ProfileLine syn = columnsBack("syn.dat", 3, 4, 7, 2, 5);
        ASSERT_EQ(syn.NSTA, n);
        expectDataWithin(syn, p.SYN, n, 1.0E-6f, "synthetics");
    }
}

TEST_F(RoundTrip, TheRegionalControlPointsComeBack) {
    model::ProfileLine p = survey.profile(3);
    // Four points, within the five the record holds; 5250.5 and 2.0625 carry fractions that the
    // written decimals must keep.
    p.NREG = 4;
    p.XREG = {0.0f, 2500.0f, 5250.5f, 8000.0f, 0.0f};
    p.YREG = {-1.25f, 0.5f, 2.0625f, 3.0f, 0.0f};
    files::REGIONALOUT(p, folder.file("reg.dat"));
    model::ProfileLine back = files_test::newSlot();
    int status = 99;
    // Column 1 of the export is the point's number, so the distance is column 2 and the value
    // column 3; the skip count is 0, so every line is read.
    files::readRegionalText(back, textOf("reg.dat"), 2, 3, 0, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(back.NREG, 4);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(back.XREG[k], p.XREG[k], 1.0E-4f) << k;
        EXPECT_NEAR(back.YREG[k], p.YREG[k], 1.0E-4f) << k;
    }
}

TEST_F(RoundTrip, EveryProfilesModelComesBack) {
    for (int k = 1; k <= survey.NPROF; ++k) {
        SCOPED_TRACE(k);
        model::ProfileLine p = survey.profile(k);
        const model::PolygonModel& a = p.MODEL;
        std::string name = folder.file("model.mdl");
        int status = 99;
        // 'W' writes the model to the file and 'R' at 569 reads it into the fresh line q, whose
        // units and type are copied first.
        files::MODAIO(p, p.MODEL, 'W', name, status);
        ASSERT_EQ(status, 0);
        model::ProfileLine q = files_test::newSlot();
        q.XUNIT = p.XUNIT;  // lengths read in the units they were written in
        q.ZUNIT = p.ZUNIT;
        q.DTYPE = p.DTYPE;  // and properties into a line of their kind
        files::MODAIO(q, q.MODEL, 'R', name, status);
        ASSERT_EQ(status, 0);
        const model::PolygonModel& b = q.MODEL;
        ASSERT_EQ(b.NBOD, a.NBOD);
        ASSERT_EQ(b.vertexCount(), a.vertexCount());
        // A relative bound of 1.0E-4 plus an absolute 1.0E-3, so zero-valued properties and large
        // coordinates both pass within what the file writes.
        auto near = [](float x, float y) { return std::fabs(x - y) <= 1.0E-4f * std::fabs(y) + 1.0E-3f; };
        EXPECT_TRUE(near(b.DBKG, a.DBKG));
        for (int j = 1; j <= a.NBOD; ++j) {
            EXPECT_TRUE(near(b.DENS(j), a.DENS(j))) << j;
            EXPECT_TRUE(near(b.XTENT1(j), a.XTENT1(j))) << j;
            EXPECT_TRUE(near(b.XTENT2(j), a.XTENT2(j))) << j;
            EXPECT_TRUE(near(b.REMS(j), a.REMS(j))) << j;
            EXPECT_TRUE(near(b.DIPS(j), a.DIPS(j))) << j;
            EXPECT_TRUE(near(b.DECS(j), a.DECS(j))) << j;
            // Flags, layer numbers and vertex indices are integers, so they must come back
            // exactly.
            EXPECT_EQ(b.LAYER(j), a.LAYER(j)) << j;
            EXPECT_EQ(b.LVFIX(j), a.LVFIX(j)) << j;
            EXPECT_EQ(b.IV1(j), a.IV1(j)) << j;
            EXPECT_EQ(b.IV2(j), a.IV2(j)) << j;
        }
        for (int v = 1; v <= a.vertexCount(); ++v) {
            EXPECT_TRUE(near(b.XVRT(v), a.XVRT(v))) << v;
            EXPECT_TRUE(near(b.ZVRT(v), a.ZVRT(v))) << v;
            EXPECT_EQ(b.IPOINT(v), a.IPOINT(v)) << v;
            EXPECT_EQ(b.LXFIX(v), a.LXFIX(v)) << v;
            EXPECT_EQ(b.LZFIX(v), a.LZFIX(v)) << v;
        }
    }
}

TEST_F(RoundTrip, TheXyzExportOfEveryProfileImportsAsThatProfile) {
    for (int k = 1; k <= survey.NPROF; ++k) {
        SCOPED_TRACE(k);
        const model::ProfileLine& p = survey.profile(k);
        std::string name = folder.file("line.xyz");
        files::XYZOUT(p, name, false, true);
        // Long records: easting northing distance topography sensor value.
        auto& vs = files::viewSettings();
        vs.EastingColumn = 1;
        vs.NorthingColumn = 2;
        vs.PDistColumn = 3;
        vs.ElevationColumn = 5;
        vs.DataColumn = 6;
        // Every column the read uses is set here, since the view settings are shared and keep
        // whatever earlier tests left in them.
        vs.ColumnIncrement = 0;
        auto db = files_test::database();
        // A return of 0 is success; the file must give exactly one profile.
        ASSERT_EQ(files::readXyzText(*db, textOf("line.xyz"), files::chosenFile(name), "Grav"), 0);
        ASSERT_EQ(db->NPROF, 1);
        const model::ProfileLine& back = db->profile(1);
        // The name as it stands, small letters included; every number as
        // it was.
        EXPECT_EQ(back.PNAME.view(), p.PNAME.view());
        const int n = p.NSTA;
        ASSERT_EQ(back.NSTA, n);
        for (int i = 1; i <= n; ++i) {
            // Exact equality: the xyz file must write enough digits for every float to read back
            // as the same value.
            EXPECT_EQ(back.EAST(i), p.EAST(i)) << "easting " << i;
            EXPECT_EQ(back.NORT(i), p.NORT(i)) << "northing " << i;
            EXPECT_EQ(back.STAT(i), p.STAT(i)) << "distance " << i;
            EXPECT_EQ(back.ELEV(i), p.ELEV(i)) << "sensor " << i;
            EXPECT_EQ(back.DAT(i, 1), p.DAT(i, 1)) << "data " << i;
        }
        // The first easting and last northing are checked against the profile's own read-back
        // stations, so they stay consistent with what was imported.
        EXPECT_EQ(back.EFIRST, back.EAST(1));
        EXPECT_EQ(back.NLAST, back.NORT(n));
    }
}

TEST_F(RoundTrip, TheSiblingAsciiFileComesBackWithItsHeightsUpwards) {
    for (int k = 1; k <= survey.NPROF; ++k) {
        SCOPED_TRACE(k);
        model::ProfileLine p = survey.profile(k);
        std::string name = folder.file("line.mog");
        int status = 99;
        files::ASCIO(p, 'W', name, status);
        ASSERT_EQ(status, 0);
        model::ProfileLine back = files_test::newSlot();
        files::ASCIO(back, 'R', name, status);
        ASSERT_EQ(status, 0);
        const int n = p.NSTA;
        ASSERT_EQ(back.NSTA, n);
        // The format keeps at most the first eight characters of the name, so only that much is
        // compared.
        EXPECT_EQ(back.PNAME.trimmed(), p.PNAME.trimmed().substr(0, 8));
        EXPECT_NEAR(back.FIELD, p.FIELD, 1.0E-3f);
        EXPECT_NEAR(back.FINCL, p.FINCL, 1.0E-3f);
        EXPECT_NEAR(back.FDECL, p.FDECL, 1.0E-3f);
        EXPECT_NEAR(back.MODEL.AZIM, p.MODEL.AZIM, 1.0E-3f);
        expectWithin(back.STAT, p.STAT, n, 1.0E-4f, "distance");
        expectWithin(back.EAST, p.EAST, n, 1.0E-4f, "easting");
        expectWithin(back.NORT, p.NORT, n, 1.0E-4f, "northing");
        expectWithin(back.ELEV, p.ELEV, n, 1.0E-4f, "sensor");
        expectDataWithin(back, p.DAT, n, 1.0E-6f, "data");
        for (int i = 1; i <= n; ++i)
            EXPECT_NEAR(back.MODEL.ZTOPO(i), files::stationTopography(p, i), 1.0E-4f) << i;
        EXPECT_EQ(back.EFIRST, p.EAST(1));
        EXPECT_EQ(back.NLAST, p.NORT(n));
    }
}

}  // namespace
