// Files whose memory follows what they hold: an import of a few records
// among millions of empty lines (a spreadsheet export padded with line
// feeds), or settings padded so up to what their readers take, is read with
// the memory of its bytes, not with a record for each of its lines; a large
// database is read into its profiles without its bytes held besides them.

#include <cmath>

#include "dialog_test_support.h"
#include "model/profile_geometry.h"
#include "support/heap_watch.h"
#include "toolkit/core/toolkit_state.h"

namespace shell::test {
namespace {

// Four million bytes of padding between the first record and the last ones.
constexpr std::size_t kPadding = 4u << 20;
// What the columns dialogs' preview of a file's first 32 KB may take, however
// large the file: the preview field lays out each of its up to 32767 lines.
constexpr std::int64_t kPreview = 4 << 20;

struct TextImport {
    const char* file;
    std::string first, last;  // the records before and after the padding
    std::function<void(Script&, const std::string&)> import;
    std::function<void()> check;  // what the import made of the records
    // The line repeated between them: empty, or words the reader passes over.
    std::string padding = "\n";
};

void importColumnFile(Script& s, const std::string& name) {
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    openGravityColumnImport(s);
    typeFileName(s, "ASCII Data File", name);
    s.check([] { ASSERT_TRUE(dialogTitled("XYZ File Columns")); });
    s.key(win::VK_RETURN);  // easting, northing, elevation, distance, value
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

void importXyzFile(Script& s, const std::string& name) {
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    importXyzGravity(s, name);
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
}

void importRegionalFile(Script& s, const std::string& name) {
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "Regional Data"}, "ASCII Data File",
                           name);
    s.check([] { ASSERT_TRUE(dialogTitled("Flat ASCII File Columns")); });
    s.key(win::VK_RETURN);  // distance and value
}

void importModelFile(Script& s, const std::string& name) {
    s.answerMessageBox(win::IDOK);  // "READ SUCCESSFUL WITH 1 BODY ..."
    chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                           "Kervo/Pelk-GM ASCII Model File", name);
}

void expectOneBody() {
    const model::PolygonModel& m = workingProfile().MODEL;
    ASSERT_EQ(m.NBOD, 1);
    EXPECT_EQ(m.IV2(1) - m.IV1(1) + 1, 3);
    EXPECT_FLOAT_EQ(m.DENS(1), 2.5f);
}

void expectStations(const model::ProfileLine& p, const std::string& name) {
    EXPECT_EQ(p.PNAME.trimmed(), name);
    ASSERT_EQ(p.NSTA, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(p.STAT(i), 100.0f * static_cast<float>(i - 1)) << i;
        EXPECT_FLOAT_EQ(p.DAT(i, 1), 1.5f + static_cast<float>(i)) << i;
    }
}

constexpr const char* kOneBody =
    "BODY: 1 DENSITY: 2.5\nVERT: 1 0 -100\nVERT: 2 200 -100\nVERT: 3 100 -300\n";

TEST_F(ProgramTest, ATextImportTakesTheMemoryOfWhatItsFileHolds) {
    writeDatabase("SITE");
    const TextImport imports[] = {
        {"PADDED.DAT", "5000 100 20 0 2.5\n", "5100 100 20 100 3.5\n5200 100 20 200 4.5\n",
         importColumnFile, [] { expectStations(database().profile(3), "PADDED"); }},
        {"PADDED.XYZ", "LINE 100N\n5000 100 20 0 2.5\n",
         "5100 100 20 100 3.5\n5200 100 20 200 4.5\n", importXyzFile,
         [] { expectStations(database().profile(3), "100N"); }},
        {"PADDED.REG", "0 4\n", "200 -2.5\n", importRegionalFile,
         [] {
             const model::ProfileLine& p = workingProfile();
             ASSERT_EQ(p.NREG, 2);
             EXPECT_FLOAT_EQ(p.XREG[1], 200.0f);
             EXPECT_FLOAT_EQ(p.YREG[1], -2.5f);
         }},
        {"PADDED.MDL", "", kOneBody, importModelFile, expectOneBody},
        // Notes full of the model's keywords, on lines no keyword begins.
        {"NOTED.MDL", "", kOneBody, importModelFile, expectOneBody,
         "NOTE: LAYER BODY VERT LAYER\n"},
    };
    for (const TextImport& c : imports) {
        SCOPED_TRACE(c.file);
        std::string text = c.first;
        while (text.size() < kPadding)
            text += c.padding;
        text += c.last;
        std::ofstream(dir_ / c.file, std::ios::binary) << text;
        resetAll();
        auto heap = std::make_shared<test_support::HeapWatch>();
        if (!heap->counting()) GTEST_SKIP() << "no heap counts without the address sanitizer";
        Script s;
        s.check([heap] { heap->restart(); });
        c.import(s, c.file);
        s.check([&c, heap, size = text.size()] {
            c.check();
            // The file's bytes once, besides its preview.
            EXPECT_LT(heap->peakGrowth(), static_cast<std::int64_t>(size) + kPreview);
        });
        exitWithoutSaving(s);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    }
}

// The program's settings and the toolkit's, each a key the start takes
// followed by empty lines up to the megabyte their readers read: the start
// takes no more memory than with the key alone, besides the file's bytes.
TEST_F(ProgramTest, SettingsPaddedWithEmptyLinesTakeTheMemoryOfTheirBytes) {
    writeDatabase("SITE");
    fs::create_directories(settingsFile().parent_path());
    struct Case {
        fs::path file;
        const char* key;
        std::function<void()> check;  // the key was read
    };
    const Case cases[] = {
        {settingsFile(), "Last File=SITE\n",
         [] { EXPECT_EQ(database().DBNAME.trimmed(), "SITE"); }},
        {dir_ / "rudoru.ini", "LFNGEN=41\n",
         [] { EXPECT_EQ(tk::toolkitState().GeneralFileUnit, 41); }},
    };
    constexpr std::size_t kSize = 1u << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The most the heap held above its start during a run of the program.
        auto startWith = [this, &c](const std::string& text) {
            std::ofstream(c.file, std::ios::binary) << text;
            resetAll();
            Script s;
            s.check(c.check);
            chooseMenu(s, "File", "Exit");
            const test_support::HeapWatch heap;
            EXPECT_EQ(run("pelk-gm", std::move(s)), 0);
            fs::remove(c.file);
            return heap.peakGrowth();
        };
        if (!test_support::HeapWatch().counting())
            GTEST_SKIP() << "no heap counts without the address sanitizer";
        const std::int64_t plain = startWith(c.key);
        const std::int64_t padded =
            startWith(c.key + std::string(kSize - std::strlen(c.key), '\n'));
        EXPECT_LT(padded - plain, static_cast<std::int64_t>(2 * kSize));
    }
}

// A survey of `profiles` lines of `stations` stations each, 1 km apart, with
// gravity data and a flat topography under every station, by the program's
// own writer.
void writeSurvey(const std::string& name, int profiles, int stations) {
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    for (int k = 1; k <= profiles; ++k) {
        model::ProfileLine& p = db.profile(k);
        p.PNAME.assign("Line " + std::to_string(k));
        p.DTYPE.assign("Gravity");
        p.NSTA = stations;
        p.NCOMP = 1;
        int status = 0;
        model::ALLOCPF(p, status);
        ASSERT_EQ(status, 0);
        for (int i = 1; i <= stations; ++i) {
            const float x = 2.0f * static_cast<float>(i - 1);
            p.EAST(i) = 500000.0f + x;
            p.NORT(i) = 6000000.0f + 1000.0f * static_cast<float>(k);
            p.STAT(i) = x;
            p.DAT(i, 1) = std::sin(x / 3000.0f);
        }
        model::SETGEOMETRY(p);
        model::PolygonModel& m = p.MODEL;
        m.NTOPO = stations;
        ASSERT_TRUE(model::ALLOCPG(m, 0, 0));
        for (int i = 1; i <= stations; ++i)
            m.XTOPO(i) = p.STAT(i);
        model::closeTopography(m);
        db.name(k) = model::listName(p.PNAME);
    }
    db.NPROF = profiles;
    saveDatabase(db, name);
}

// A survey of 16 MB.
constexpr int kSurveyProfiles = 40;
constexpr int kSurveyStations = 10000;
// What a start may hold for a while besides what it keeps: a piece of the
// file, the pieces of the record of what was read, a window's drawing, far
// less than the survey.
constexpr std::int64_t kPiece = 2 << 20;

// A database taken up at the start is read into its profiles a piece of its
// file at a time: at its height the start holds no more than what it keeps
// (the profiles, the working profile, the windows) besides such a piece,
// never the whole file beside the profiles read from it. Every page the
// start touches for the first time costs it, on a virtual machine most.
TEST_F(ProgramTest, AStartOnALargeDatabaseHoldsItsBytesOnlyInItsProfiles) {
    writeSurvey("SURVEY", kSurveyProfiles, kSurveyStations);
    ASSERT_GT(static_cast<std::int64_t>(fs::file_size("SURVEY.TQM")), 3 * kPiece);
    auto heap = std::make_shared<test_support::HeapWatch>();
    if (!heap->counting()) GTEST_SKIP() << "no heap counts without the address sanitizer";
    Script s;
    s.check([heap] {
        ASSERT_EQ(database().NPROF, kSurveyProfiles);
        ASSERT_EQ(workingProfile().NSTA, kSurveyStations);
        EXPECT_LT(heap->peakGrowth() - heap->growth(), kPiece)
            << "held at the height " << heap->peakGrowth() << ", kept " << heap->growth();
    });
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SURVEY.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
