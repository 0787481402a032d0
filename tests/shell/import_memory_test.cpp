// Text imports whose memory follows what the file holds: a file of a few
// records among millions of empty lines (a spreadsheet export padded with
// line feeds) is read with the memory of its bytes, not with a record for
// each of its lines.

#include "dialog_test_support.h"
#include "support/heap_watch.h"

namespace shell::test {
namespace {

// Four million empty lines between the first record and the last ones.
constexpr std::size_t kEmptyLines = 4u << 20;
// What the columns dialogs' preview of a file's first 32 KB may take, however
// large the file: the preview field lays out each of its up to 32767 lines.
constexpr std::int64_t kPreview = 4 << 20;

struct TextImport {
    const char* file;
    std::string first, last;  // the records before and after the empty lines
    std::function<void(Script&, const std::string&)> import;
    std::function<void()> check;  // what the import made of the records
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

void expectStations(const model::ProfileLine& p, const std::string& name) {
    EXPECT_EQ(p.PNAME.trimmed(), name);
    ASSERT_EQ(p.NSTA, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(p.STAT(i), 100.0f * static_cast<float>(i - 1)) << i;
        EXPECT_FLOAT_EQ(p.DAT(i, 1), 1.5f + static_cast<float>(i)) << i;
    }
}

TEST_F(ProgramTest, ATextImportTakesTheMemoryOfWhatItsFileHolds) {
    writeDatabase("SITE");
    const TextImport imports[] = {
        {"PADDED.DAT", "5000 100 20 0 2.5\n", "5100 100 20 100 3.5\n5200 100 20 200 4.5\n",
         importColumnFile, [] { expectStations(database().profile(3), "PADDED"); }},
        {"PADDED.XYZ", "LINE 100N\n5000 100 20 0 2.5\n", "5100 100 20 100 3.5\n5200 100 20 200 4.5\n",
         importXyzFile, [] { expectStations(database().profile(3), "100N"); }},
        {"PADDED.REG", "0 4\n", "200 -2.5\n", importRegionalFile,
         [] {
             const model::ProfileLine& p = workingProfile();
             ASSERT_EQ(p.NREG, 2);
             EXPECT_FLOAT_EQ(p.XREG[1], 200.0f);
             EXPECT_FLOAT_EQ(p.YREG[1], -2.5f);
         }},
        {"PADDED.MDL", "", "BODY: 1 DENSITY: 2.5\nVERT: 1 0 -100\nVERT: 2 200 -100\nVERT: 3 100 -300\n",
         importModelFile,
         [] {
             const model::PolygonModel& m = workingProfile().MODEL;
             ASSERT_EQ(m.NBOD, 1);
             EXPECT_EQ(m.IV2(1) - m.IV1(1) + 1, 3);
             EXPECT_FLOAT_EQ(m.DENS(1), 2.5f);
         }},
    };
    for (const TextImport& c : imports) {
        SCOPED_TRACE(c.file);
        const std::string text = c.first + std::string(kEmptyLines, '\n') + c.last;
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

}  // namespace
}  // namespace shell::test
