// The plot output file: names, replacement of an existing file, lines and
// the failure reports under "YYPROU".

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/core/error_report.h"
#include "toolkit/core/seams.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/device_protocol.h"
#include "toolkit/output/plot_output_file.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PlotFile : public ::testing::Test {
  protected:
    fs::path folder;
    void SetUp() override {
        toolkitState().reset();
        folder = fs::temp_directory_path() / ("pelk-plotfile-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        PlotFileClose(2);
        fs::remove_all(folder);
        toolkitState().reset();
    }
    void name(const std::string& text) { deviceTextBuffer().assign(text); }
};

TEST_F(PlotFile, ReplacesAnExistingFile) {
    const fs::path file = folder / "old plot.dxf";
    std::ofstream(file) << "old content that is long";
    name(file.string() + "   ");
    PlotFileOpen(2);
    EXPECT_FALSE(plotFileFailed());
    PlotFileWriteLine(2, "");
    PlotFileWriteLine(2, "0");
    YYPROU(2, std::string_view("\x01\x00\x02", 3));
    EXPECT_EQ(PlotFileLastWriteCount(), 3);
    PlotFileClose(2);
    EXPECT_EQ(slurp(file), std::string("\r\n0\r\n\x01\x00\x02", 8));
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
}

// Writes of a document, for a moment under a limit of 8 bytes a file may
// grow to (a shell's "ulimit -f"), so that its second line falls short.
void writeDocumentUnderLimit(bool limited) {
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 8;
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    if (limited) ::setrlimit(RLIMIT_FSIZE, &small);
    for (int k = 0; k < 3; ++k)
        PlotFileWriteLine(2, "text");
    YYPROU(2, "bytes");
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
}

// A document whose file could not be opened, or whose write fell short, is
// told once: each write after it (thousands in a drawing) told the same
// again, a box apiece where reports are boxes. The failure stays
// remembered until the next file opens; that one is written whole and
// tells nothing (the guard).
TEST_F(PlotFile, AFailedDocumentIsToldOnceAndRemembered) {
    SetErrorReportMode(3);
    int reports = 0;
    seams().rootStatusText = [&](std::string_view) { ++reports; };
    struct Case {
        std::string name;
        bool limited;
        int error;  // what the one report says; 0 for none
    };
    const std::vector<Case> cases = {{"", false, 1},
                                     {(folder / "missing" / "x.plt").string(), false, 1},
                                     {(folder / "cut.plt").string(), true, 2},
                                     {(folder / "good.plt").string(), false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports = 0;
        toolkitState().LastErrorNumber = 0;
        name(c.name);
        PlotFileOpen(2);
        writeDocumentUnderLimit(c.limited);
        PlotFileClose(2);
        EXPECT_EQ(plotFileFailed(), c.error != 0);
        EXPECT_EQ(reports, c.error != 0 ? 1 : 0);
        EXPECT_EQ(toolkitState().LastErrorNumber, c.error);
    }
    EXPECT_EQ(toolkitState().LastErrorRoutine, "YYPROU");
    EXPECT_EQ(slurp(folder / "good.plt"), "text\r\ntext\r\ntext\r\nbytes");
    // The short write kept what it wrote, and nothing after it.
    EXPECT_EQ(slurp(folder / "cut.plt"), "text\r\nte");
    seams().rootStatusText = nullptr;
}

}  // namespace
}  // namespace tk
