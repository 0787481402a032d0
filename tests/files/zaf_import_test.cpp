/*
 * Runs the sibling-file import end to end. Each test builds bytes with zafFile, import() writes
 * them to a temporary folder and points the fake toolkit's selection at them, and ZAFIMPORT fills
 * the profile slot, the map axis and status while messages collect in the log. A refused or broken
 * file must leave status at -1 and the slot and map axis as they were, which expectUnchanged
 * checks. The ZafRecords tests call single record readers on in-memory bytes instead. Both
 * fixtures reset the shared sibling header first, because the readers store records in it and the
 * checks read it back.
 */
#include "files/zaf_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "base/little_endian.h"
#include "files/view_settings.h"
#include "files/zaf_records.h"
#include "import_fixtures.h"
#include "test_support.h"
#include "zaf_fixtures.h"

namespace {

using files_test::ZafSpec;

class ZafImport : public ::testing::Test {
  protected:
    files_test::SettingsGuard settings;
    files_test::TempFolder folder;
    files_test::MessageLog log;
    files_test::FakeToolkit toolkit;
    files_test::ViewLog views;
    model::ProfileLine profile = files_test::newSlot();
    util::AxisRecord mapAxis;
    // Starts at 99 so a test can see that the import set it.
    int status = 99;

    void SetUp() override { files::resetSiblingHeader(); }

    // Every call reuses the same file name and overwrites the previous bytes. The stem of the name
    // becomes the profile name.
    void import(const std::vector<std::uint8_t>& bytes, const std::string& name = "LINE12.ZAF") {
        files_test::writeBytes(folder.file(name), bytes);
        toolkit.selection = folder.file(name);
        files::ZAFIMPORT(profile, mapAxis, status);
    }
    // A refused or broken file leaves the slot and the map axis alone.
    void expectUnchanged(const std::vector<std::uint8_t>& bytes) {
        const model::ProfileLine before = profile;
        const util::AxisRecord axisBefore = mapAxis;
        // Cleared first so the check below shows that the import did not switch the data view on.
        files::viewSettings().LSHOWDATA = false;
        import(bytes);
        EXPECT_FALSE(files::viewSettings().LSHOWDATA);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(profile, before);
        EXPECT_EQ(mapAxis, axisBefore);
    }
};

// Units of other letters are kept as the file has them, and the user is
// told which the program does not know.
TEST_F(ZafImport, UnknownUnitsAreNamed) {
    std::vector<std::uint8_t> bytes = files_test::zafFile(ZafSpec{});
    // The 4-byte tag, the 4-byte zero and 135 bytes of client texts put the 16 unit bytes at 143:
    // eight for the x unit and eight for the z unit.
    const std::size_t xunit = 4 + 4 + 3 * 30 + 5 + 30 + 10;  // after the client texts
    for (std::size_t k = 0; k < 16; ++k)
        bytes[xunit + k] = static_cast<std::uint8_t>("furlong YARD    "[k]);
    import(bytes);
    ASSERT_EQ(status, 0);
    // Trailing blanks are dropped and the case is kept.
    EXPECT_EQ(profile.XUNIT, "furlong");
    EXPECT_EQ(profile.ZUNIT, "YARD");
    EXPECT_EQ(log.information,
              std::vector<std::string>{
                  "THE UNITS \"furlong\" AND \"YARD\" OF THE FILE ARE NOT KNOWN (M, KM, FT, KFT "
                  "AND MI ARE).\r\nCHOOSE THE PROFILE'S UNITS IN EDIT > DATA PARAMETERS BEFORE "
                  "CALCULATING."});
}

TEST_F(ZafImport, CurrentVersionFillsTheWholeProfile) {
    files::viewSettings().LSHOWMODEL = false;
    import(files_test::zafFile(ZafSpec{}));
    EXPECT_TRUE(files::viewSettings().LSHOWMODEL);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    const auto& p = profile;
    const auto& m = p.MODEL;
    // This is the file name's stem padded to 20 characters.
    EXPECT_EQ(p.PNAME.view(), "LINE12              ");
    EXPECT_EQ(p.XUNIT, "KM");
    EXPECT_EQ(p.ZUNIT, "M");
    EXPECT_EQ(p.IELEV, 3);
    EXPECT_EQ(p.FIELD, 50000.0f);
    EXPECT_EQ(p.FINCL, 60.0f);
    EXPECT_EQ(p.FDECL, 5.0f);
    EXPECT_EQ(m.AZIM, 30.0f);
    EXPECT_EQ(m.TIEPRF, 7.0f);
    EXPECT_EQ(m.TIEEAS, 100.0f);
    EXPECT_EQ(m.TIENOR, 200.0f);
    EXPECT_EQ(m.STRIKE, 120.0f);
    EXPECT_EQ(m.BASELN, 8.0f);
    EXPECT_EQ(m.GRIDROT, 2.0f);
    EXPECT_EQ(m.SGEO[0], 9.0f);
    // RMSERR and RMSERR2 are fit reals 1 and 3. DBKG, BKXT2, BKRAT and BKINC are background reals
    // 0, 2, 3 and 5.
    EXPECT_EQ(p.RMSERR, 2.5f);
    EXPECT_EQ(p.RMSERR2, 4.5f);
    EXPECT_EQ(m.DBKG, 0.5f);
    EXPECT_EQ(m.BKXT2, 12.0f);
    EXPECT_EQ(m.BKRAT, 0.25f);
    EXPECT_EQ(m.BKINC, 14.0f);
    ASSERT_EQ(m.NBOD, 1);
    EXPECT_EQ(m.DENS(1), 2.0f);
    EXPECT_EQ(m.XTENT1(1), 100.0f);
    EXPECT_EQ(m.REMS(1), 0.5f);
    EXPECT_EQ(m.DIPS(1), 20.0f);
    // There is one body, so its last vertex equals the vertex count, 3.
    EXPECT_EQ(m.IV2(1), 3);
    // Indices count from 1, so vertex 2 is fixture vertex i = 1, which sits at x 10.
    EXPECT_EQ(m.XVRT(2), 10.0f);
    EXPECT_EQ(m.ZVRT(3), -6.0f);  // heights are positive upwards in the file and the model
    EXPECT_EQ(m.IPOINT(3), 3);
    EXPECT_TRUE(m.LXFIX(1));
    EXPECT_FALSE(m.LXFIX(2));
    EXPECT_FALSE(m.LVFIX(0));
    EXPECT_TRUE(m.LVFIX(1));
    EXPECT_EQ(m.XPIVOT(1), 1.0E20f);
    EXPECT_EQ(m.ILEVL(1), 1);
    EXPECT_NE(m.AREAS(1), 0.0f);
    ASSERT_EQ(p.LABELS.NLAB, 1);
    EXPECT_EQ(p.LABELS.CMODL[0].view(), "ABCDE" + std::string(45, ' '));
    EXPECT_EQ(p.LABELS.YARRO[0], 2.0f);
    EXPECT_EQ(p.LABELS.YCLAB[0], 4.0f);
    EXPECT_EQ(p.LABELS.WDLAB[0], 0.9f);
    EXPECT_EQ(p.LABELS.IWINDOW[0], 3);
    ASSERT_EQ(p.NSTA, 3);
    // Station 3 lies at 2 × 25 = 50 and reads 0.5 × 3 = 1.5.
    EXPECT_EQ(p.STAT(3), 50.0f);
    EXPECT_EQ(p.DAT(3, 1), 1.5f);
    EXPECT_EQ(p.SYN(1, 1), 0.25f);
    EXPECT_EQ(p.DTYPE, "Magnetics Data");
    EXPECT_EQ(p.DUNIT[0], "nT");
    // Ground 120.5 and sensor 121.5: the sensor stays 1 m above the ground,
    // and the surface closes downwards.
    EXPECT_EQ(m.ZTOPO(2), 120.5f);
    // With three stations, topography slots 4 to 7 close the surface.
    EXPECT_EQ(m.ZTOPO(5), -1.0E15f);
    // Closed from its own ends, whatever heights the file gives there.
    EXPECT_EQ(m.ZTOPO(4), m.ZTOPO(3));
    EXPECT_EQ(m.ZTOPO(7), m.ZTOPO(1));
    EXPECT_EQ(p.ELEV(1), 121.5f);
    EXPECT_GT(p.ELEV(1), m.ZTOPO(1));
    EXPECT_EQ(m.NTOPO, 3);
    EXPECT_EQ(m.XTOPO(3), 50.0f);
    EXPECT_EQ(m.XTOPO(5), 1.0E15f);
    EXPECT_EQ(m.XTOPO(7), -1.0E15f);
    EXPECT_EQ(p.XREG[1], 10.0f);
    EXPECT_EQ(p.YREG[4], 5.0f);
    EXPECT_EQ(p.NREG, 3);
    // Eastings are 5000 + i and northings 7000 - i for station index i. Station 2 is therefore at
    // easting 5001 and station 3 at northing 6998.
    EXPECT_EQ(p.EAST(2), 5001.0f);
    EXPECT_EQ(p.NORT(3), 6998.0f);
    EXPECT_EQ(p.REG(2), 0.0f);
    EXPECT_EQ(p.ISUSUN, 3);
    // Only the second station's mask byte is set in the file.
    EXPECT_TRUE(p.MASK(2, 1));
    // The file says its synthetics are valid; they are another program's.
    EXPECT_TRUE(files::siblingHeader().flag(1));
    EXPECT_FALSE(model::syntheticsCurrent(p));
    const auto& data = p.AXES[0];
    EXPECT_EQ(data.originX, 1.25f);
    EXPECT_EQ(data.divCountX, 2);
    EXPECT_EQ(data.divLengthX, 4.25f);
    EXPECT_EQ(data.startY, -30.0f);
    EXPECT_FLOAT_EQ(data.divLengthY, 0.6f);
    EXPECT_TRUE(data.yLabelsLeft);
    const auto& section = p.AXES[4];
    EXPECT_EQ(section.originY, 4.25f);
    EXPECT_EQ(section.startY, -20.0f);
    EXPECT_EQ(section.divLengthY, 0.75f);
    // A file of version 10 or later leaves the map axis alone and asks for no rescale.
    EXPECT_EQ(mapAxis, util::AxisRecord{});
    EXPECT_EQ(views.rescales, 0);
    EXPECT_TRUE(files::siblingHeader().flag(4));
}

TEST_F(ZafImport, EveryVersionOnItsOwnTerms) {
    for (const char* tag :
         {"VER3", "VER5", "VER7", "VER8", "VERA", "VERB", "VERD", "VERF", "VERG"}) {
        SCOPED_TRACE(tag);
        const int v = files_test::zafVersionOf(tag);
        ZafSpec spec;
        spec.tag = tag;
        // Reset on each pass because one version's import would otherwise carry into the next. The
        // log is not cleared, so a message in any version also fails the later passes.
        profile = files_test::newSlot();
        mapAxis = util::AxisRecord{};
        views.rescales = 0;
        import(files_test::zafFile(spec));
        ASSERT_EQ(status, 0);
        EXPECT_TRUE(log.all().empty());
        const auto& m = profile.MODEL;
        // Up to version 8, properties and background are read from other places. For example,
        // remanence comes out as 0.5 / 2.0 = 0.25, the file's remanence divided by its density.
        const bool old = v <= 8;
        EXPECT_EQ(m.XTENT1(1), old ? 200.0f : 100.0f);
        EXPECT_EQ(m.REMS(1), old ? 0.25f : 0.5f);
        EXPECT_EQ(m.BKRAT, old ? 0.5f : 0.25f);
        // Below version 6 there are no per-station coordinates. The easting falls back to the
        // station distance, 25 for station 2, and the northing to 0.
        EXPECT_EQ(profile.EAST(2), v >= 6 ? 5001.0f : 25.0f);
        EXPECT_EQ(profile.NORT(2), v >= 6 ? 6999.0f : 0.0f);
        EXPECT_EQ(files::siblingHeader().flag(1), v >= 10);
        EXPECT_FALSE(model::syntheticsCurrent(profile));
        EXPECT_EQ(profile.ISUSUN, v >= 13 ? 3 : 0);
        EXPECT_EQ(static_cast<bool>(profile.MASK(2, 1)), v >= 15);
        // Files below version 10 ask for one rescale of the views.
        EXPECT_EQ(views.rescales, v < 10 ? 1 : 0);
        // Only versions 4 to 9 carry the map axis record, whose 6 and 25.0 reach divCountX and
        // stepY.
        EXPECT_EQ(mapAxis.divCountX, v >= 4 && v <= 9 ? 6 : 0);
        EXPECT_EQ(mapAxis.stepY, v >= 4 && v <= 9 ? 25.0f : 0.0f);
        // Older files have no per-label real, so the width falls back to 0.65.
        EXPECT_FLOAT_EQ(profile.LABELS.WDLAB[0], v >= 14 ? 0.9f : 0.65f);
        EXPECT_EQ(m.SGEO[0], v < 7 ? 25.0f : v >= 11 ? 9.0f : 0.0f);
        if (v <= 9) {
            // Up to version 9 the tie easting is the first station's easting, not the file's 100.
            EXPECT_EQ(m.TIEEAS, profile.EAST(1));
            // From the sixth version on, the way the stations run: south-east.
            EXPECT_NEAR(m.AZIM, v >= 6 ? 135.0f : 30.0f, 1.0E-3f);
            EXPECT_EQ(m.GRIDROT, v >= 6 ? 0.0f : 60.0f);
        } else {
            EXPECT_EQ(m.TIEEAS, 100.0f);
        }
        EXPECT_EQ(profile.FDECL, 5.0f);
    }
}

TEST_F(ZafImport, TagsOutsideTheRangeAreRefused) {
    // VER1 and VERH fall just outside 2 .. 16. VER: has neither a digit nor a letter in its last
    // place, and ABCD has another prefix.
    for (const char* tag : {"VER1", "VERH", "VER:", "ABCD"}) {
        SCOPED_TRACE(tag);
        log.warnings.clear();
        ZafSpec spec;
        spec.tag = "VERG";
        auto bytes = files_test::zafFile(spec);
        // Only the tag of an otherwise valid current file is overwritten, so the tag alone causes
        // the refusal.
        std::copy(tag, tag + 4, bytes.begin());
        expectUnchanged(bytes);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_EQ(log.warnings[0].size(), 133u);
        EXPECT_NE(log.warnings[0].find("LINE12.ZAF\r\n"), std::string::npos);
    }
}

TEST_F(ZafImport, AThousandStationsAreReadAndOneMoreIsRefused) {
    ZafSpec spec;
    spec.stations = 1000;
    import(files_test::zafFile(spec));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(profile.NSTA, 1000);
    profile = files_test::newSlot();
    spec.stations = 1001;
    // One station over the limit is refused with two warnings. The first warning is padded to 128
    // characters.
    expectUnchanged(files_test::zafFile(spec));
    ASSERT_EQ(log.warnings.size(), 2u);
    std::string first =
        "Cannot read file:  LINE12.ZAF      ;;File contains          1001 data points.;;"
        "Program can only read  1000 data points.;;";
    first.resize(128, ' ');
    EXPECT_EQ(log.warnings[0], first);
    EXPECT_EQ(log.warnings[1].size(), 70u);
    EXPECT_NE(log.warnings[1].find(';'), std::string::npos);
}

TEST_F(ZafImport, TooManyVerticesAreRefused) {
    ZafSpec spec;
    // One body of 3 vertices plus 1999 extra gives 2002, two above the 2000 the program holds.
    spec.extraVertices = 1999;
    expectUnchanged(files_test::zafFile(spec));
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_NE(log.warnings[0].find(" 2002 vertices.;;"), std::string::npos);
    EXPECT_NE(log.warnings[0].find(" 2000 vertices.;;"), std::string::npos);
}

TEST_F(ZafImport, EveryTruncationIsAReadErrorThatChangesNothing) {
    const auto full = files_test::zafFile(ZafSpec{});
    // Tries every seventh length from 0, including the empty file. Each one must fail at exactly
    // the byte where the data runs out.
    for (std::size_t cut = 0; cut < full.size(); cut += 7) {
        SCOPED_TRACE(cut);
        log.information.clear();
        expectUnchanged(std::vector<std::uint8_t>(full.begin(),
                                                  full.begin() + static_cast<std::ptrdiff_t>(cut)));
        ASSERT_EQ(log.information.size(), 1u);
        const std::string& text = log.information[0];
        // The message is a 34-character lead, the byte right-aligned in 8, a line break with
        // "while reading " (16 characters) and an 8-character label: 34 + 8 + 16 + 8 = 66.
        EXPECT_EQ(text.size(), 66u);
        EXPECT_EQ(text.substr(0, 34), "READ ERROR IN BINARY FILE AT BYTE ");
        EXPECT_EQ(text.substr(34, 8), files::rightAligned(static_cast<long long>(cut), 8));
    }
}

TEST_F(ZafImport, ReadLabelsNameThePartBeingRead) {
    const auto full = files_test::zafFile(ZafSpec{});
    // The cuts fall inside the tag, the 32-bit value after it, the client texts, the axis record
    // (bytes 685 to 824 of a default file) and the last mask byte.
    const std::pair<std::size_t, const char*> cases[] = {{2, "CTAG    "},
                                                         {6, "IMDPT2  "},
                                                         {100, "CLIENT  "},
                                                         {700, "LWENT   "},
                                                         {full.size() - 1, "LMASKF  "}};
    for (const auto& [cut, label] : cases) {
        log.information.clear();
        import(std::vector<std::uint8_t>(full.begin(),
                                         full.begin() + static_cast<std::ptrdiff_t>(cut)));
        ASSERT_EQ(log.information.size(), 1u);
        // The label starts after 34 + 8 + 16 characters.
        EXPECT_EQ(log.information[0].substr(58), label) << cut;
    }
}

TEST_F(ZafImport, BrokenVertexRangesAndLeadersAreReadErrors) {
    ZafSpec spec;
    spec.bodies = 2;
    auto bytes = files_test::zafFile(spec);
    // Body 2 of a VERG file starts at vertex 4; make it start at 9.
    const std::size_t iv1 = 4 + 4 + 151 + 6 + 64 + 118 + 16 + 24 + 2 + 2 * 6 * 4;
    ASSERT_EQ(bytes[iv1 + 2], 4);
    // Vertex 9 lies beyond the 6 vertices of two bodies.
    bytes[iv1 + 2] = 9;
    expectUnchanged(bytes);
    EXPECT_EQ(log.information.size(), 1u);
}

// The profile has room for 50 labels; the user is told how many more the
// file held.
TEST_F(ZafImport, LabelsBeyondFiftyAreLeftOut) {
    ZafSpec spec;
    // The 50th label is marked so the test can see which labels were kept.
    spec.labels.assign(52, "LAB");
    spec.labels[49] = "FIFTY";
    import(files_test::zafFile(spec));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(log.information, std::vector<std::string>{"ONLY THE FIRST 50 LABELS WERE READ.\r\n"
                                                        "LABELS LEFT OUT AFTER THEM: 2"});
    EXPECT_EQ(profile.LABELS.NLAB, 50);
    EXPECT_EQ(profile.LABELS.CMODL[49], "FIFTY");
    EXPECT_EQ(profile.NSTA, 3);  // the items after the labels are read in their places
    EXPECT_EQ(profile.EAST(3), 5002.0f);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The offset at which a file of SPEC holds the real that REAL replaces:
// the file is written with a marker there first.
std::size_t offsetOf(ZafSpec spec, ZafSpec::Real real) {
    constexpr float kMarker = 123456.75f;
    real.value = kMarker;
    spec.reals = {real};
    const auto bytes = files_test::zafFile(spec);
    base::ByteWriter marker;
    marker.f32(kMarker);
    const auto at =
        std::search(bytes.begin(), bytes.end(), marker.buffer().begin(), marker.buffer().end());
    EXPECT_NE(at, bytes.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

std::string readError(std::size_t at, std::string_view label) {
    return "READ ERROR IN BINARY FILE AT BYTE " +
           files::rightAligned(static_cast<long long>(at), 8) + "\r\nwhile reading " +
           std::string(label);
}

// A position, distance, property, vertex, label place or axis value the
// program cannot hold refuses the file with the read error naming its byte
// (a record's first byte for the geometry and axis records).
TEST_F(ZafImport, AValueTheProgramCannotHoldRefusesTheFileWhereItStands) {
    struct Case {
        ZafSpec::Real real;
        std::string tag = "VERG";
        // This is the expected byte when the refusal is reported at a record's start rather than
        // at the value itself.
        std::optional<std::size_t> at = {};  // where refused, when not at the value
        std::vector<ZafSpec::Real> also = {};
    };
    // The field cases give 165, the geometry record's first byte in both the VERG and VER8
    // layouts. Distance index 4 is the second of the four closing values for three stations.
    const Case cases[] = {
        {{"distance", 1, kNaN}},
        {{"distance", 4, kInfinity}},  // a closing value
        {{"ground", 0, -kInfinity}},
        {{"sensor", 2, kNaN}},
        {{"easting", 1, kInfinity}},
        {{"density", 0, kNaN}},
        {{"vertex x", 2, kInfinity}},
        {{"vertex z", 0, -kInfinity}},
        {{"arrow x", 0, kNaN}},
        {{"background", 3, kInfinity}},
        {{"regional x", 4, kNaN}},
        {{"field", 0, kNaN}, "VERG", 4 + 4 + 151 + 6},
        {{"field", 0, kInfinity}, "VER8", 4 + 4 + 151 + 6},
        {{"axis start", 0, kNaN}},  // the record's first value
        // An older file's remanence divided by the property goes beyond
        // what single precision holds.
        {{"remanence", 0, 3.0E38f}, "VER8", std::nullopt, {{"density", 0, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.real.item + " " + c.tag);
        ZafSpec spec;
        spec.tag = c.tag;
        // The offset is found with only the one override. Overrides never move bytes, so adding
        // the others cannot shift it. value_or calls offsetOf even when at is given.
        const std::size_t at = c.at.value_or(offsetOf(spec, c.real));
        spec.reals = c.also;
        spec.reals.push_back(c.real);
        log.information.clear();
        expectUnchanged(files_test::zafFile(spec));
        // Every case names the same label, LWENT, whichever item holds the bad value.
        EXPECT_EQ(log.information, std::vector<std::string>{readError(at, "LWENT   ")});
    }
}

// A reading the program cannot hold (a data value, a synthetic, the
// misfit) is missing; the file is read.
TEST_F(ZafImport, AReadingTheProgramCannotHoldIsMissing) {
    ZafSpec spec;
    spec.reals = {{"reading", 0, kInfinity}, {"synthetic", 2, kNaN}, {"fit", 1, -kInfinity}};
    import(files_test::zafFile(spec));
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(log.all().empty());
    // Infinite or NaN readings become 1E20, while neighbouring values are kept; station 2 still
    // reads 0.5 × 2 = 1.
    EXPECT_EQ(profile.DAT(1, 1), 1.0E20f);
    EXPECT_EQ(profile.DAT(2, 1), 1.0f);
    EXPECT_EQ(profile.SYN(3, 1), 1.0E20f);
    EXPECT_EQ(profile.SYN(2, 1), 0.5f);
    EXPECT_EQ(profile.RMSERR, 1.0E20f);
    EXPECT_EQ(profile.RMSERR2, 4.5f);
}

TEST_F(ZafImport, UnknownKeyWarnsAndGoesOn) {
    ZafSpec spec;
    spec.key = "MAGY";
    import(files_test::zafFile(spec));
    EXPECT_EQ(profile.DTYPE, "Magnetics Y-Ccomp");
    spec.key = "MAGV";
    import(files_test::zafFile(spec));
    EXPECT_EQ(profile.DUNIT[0], "nT/m");
    spec.key = "XXXX";
    import(files_test::zafFile(spec));
    EXPECT_EQ(status, 0);
    // The profile is not reset between imports, so the unknown key leaves the type that the MAGV
    // import set.
    EXPECT_EQ(profile.DTYPE, "Magnetics Vert Grad");
    EXPECT_EQ(log.warnings,
              std::vector<std::string>{"Unknown case selection in SUBROUTINE ZafImport: XXXX"});
}

TEST_F(ZafImport, MissingFileAndCancelledSelector) {
    // With no selection the call counts as cancelled: status is -1 and no message is logged.
    files::ZAFIMPORT(profile, mapAxis, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(log.all().empty());
    toolkit.selection = folder.file("none.zaf");
    files::ZAFIMPORT(profile, mapAxis, status);
    ASSERT_EQ(log.information.size(), 1u);
    EXPECT_EQ(log.information[0], "none.zaf NOT FOUND.");
}

class ZafRecords : public ::testing::Test {
  protected:
    void SetUp() override { files::resetSiblingHeader(); }
    // Writes four 16-bit counts followed by BODY zero bytes.
    static std::vector<std::uint8_t> counts(std::initializer_list<std::uint16_t> c,
                                            std::size_t body) {
        base::ByteWriter w;
        for (auto v : c)
            w.i16(static_cast<std::int16_t>(v));
        w.zeros(body);
        return w.take();
    }
};

TEST_F(ZafRecords, ExtraRecordCountsAreCheckedBeforeTheArrays) {
    int ierr = -1;
    // A fourth count of 257 is refused after only the 8 count bytes are read; 256 is accepted
    // further down.
    auto over = counts({20, 20, 20, 257}, 2000);
    base::ByteReader a(over);
    files::REDXTR(a, files::zafVer('A'), ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_EQ(a.position(), 8u);
    // 0xFFFF reads back as -1.
    auto minus = counts({0xFFFF, 0, 0, 0}, 0);
    base::ByteReader b(minus);
    files::REDXTR(b, files::zafVer('A'), ierr);
    EXPECT_EQ(ierr, 2);
    auto none = counts({0, 0, 0, 0}, 5);
    base::ByteReader c(none);
    files::REDXTR(c, files::zafVer('G'), ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(c.position(), 8u);
    // The arrays take 4, 2, 1 and 1 bytes per count: 80 + 40 + 20 + 256.
    auto full = counts({20, 20, 20, 256}, 80 + 40 + 20 + 256);
    base::ByteReader d(full);
    files::REDXTR(d, files::zafVer('B'), ierr);
    EXPECT_EQ(ierr, 0);
    // The counts are accepted but the arrays are cut short, so the error is 1.
    auto shortOne = counts({20, 20, 20, 256}, 80);
    base::ByteReader e(shortOne);
    files::REDXTR(e, files::zafVer('B'), ierr);
    EXPECT_EQ(ierr, 1);
    base::ByteReader f(none);
    // Version 9 has no extra record, so nothing is read.
    files::REDXTR(f, 9, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(f.position(), 0u);
}

TEST_F(ZafRecords, AxisRecordsByVersion) {
    const std::vector<std::uint8_t> bytes(140, 0);
    util::AxisRecord axis;
    axis.divCountX = 77;
    bool noAxis = false;
    int ierr = -1;
    // Version 3 has no axis record: noAxis is set, nothing is read and the axis keeps its 77.
    base::ByteReader v3(bytes);
    files::REDAXS(v3, 3, noAxis, ierr, axis);
    EXPECT_TRUE(noAxis);
    EXPECT_EQ(v3.position(), 0u);
    EXPECT_EQ(axis.divCountX, 77);
    base::ByteReader v7(bytes);
    // Version 7 reads a 130-byte record and fills the map axis from its zeros.
    files::REDAXS(v7, 7, noAxis, ierr, axis);
    EXPECT_FALSE(noAxis);
    EXPECT_EQ(v7.position(), 130u);
    EXPECT_EQ(axis.divCountX, 0);
    axis.divCountX = 77;
    base::ByteReader va(bytes);
    // From version 10 the 140-byte record is read without touching the map axis.
    files::REDAXS(va, files::zafVer('A'), noAxis, ierr, axis);
    EXPECT_EQ(va.position(), 140u);
    EXPECT_EQ(axis.divCountX, 77);
    // 100 bytes fall short of the 130 that version 7 needs.
    base::ByteReader shortRead(std::span<const std::uint8_t>(bytes).first(100));
    files::REDAXS(shortRead, 7, noAxis, ierr, axis);
    EXPECT_EQ(ierr, 1);
}

TEST_F(ZafRecords, MissingTiePointClearsTheSyntheticsFlag) {
    auto& h = files::siblingHeader();
    model::ProfileLine p;
    // 1E20 marks a missing tie easting. FIXGEO clears flag 1 and sets the easting to 0.
    h.geometry.tieEasting = 1.0E20f;
    h.setFlag(1, true);
    files::FIXGEO(files::zafVer('B'), p);
    EXPECT_FALSE(h.flag(1));
    EXPECT_EQ(h.geometry.tieEasting, 0.0f);
    // With the tie easting now 0, the flag stays set and the baseline of 12 is left as it is.
    h.setFlag(1, true);
    h.geometry.baseline = 12.0f;
    files::FIXGEO(files::zafVer('B'), p);
    EXPECT_TRUE(h.flag(1));
    EXPECT_EQ(h.geometry.baseline, 12.0f);
}

}  // namespace
