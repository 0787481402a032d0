// Printing to the "PDF file" printer, checked with poppler's pdfinfo and
// pdftoppm. The printer is forced, so nothing reaches a real printer.

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/gdi.h"
#include "files/disk_conditions.h"
#include "platform/gdi/printing.h"

using namespace win;

namespace {

// This returns everything the command wrote to standard output, or an empty string if popen fails.
// The exit status is read by pclose but discarded.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    return out;
}

// The value of a "Name:   value" line of pdfinfo's report.
std::string field(const std::string& report, const std::string& name) {
    // The first occurrence of "Name:" anywhere in the report is taken.
    const std::size_t at = report.find(name + ":");
    if (at == std::string::npos) return {};
    // Leading spaces after the colon are skipped. For "Pages:          2\n" the result is "2".
    const std::size_t start = report.find_first_not_of(' ', at + name.size() + 1);
    // When no newline follows, find returns npos and substr takes the rest of the report.
    return report.substr(start, report.find('\n', start) - start);
}

// Each test runs with PELK_PRINTER set to "pdf" and PELK_PRINT_DIR pointing at a folder unique to
// this process. TearDown deletes that folder, including the PDFs, page images and logs the tests
// leave in it.
class GdiPrinting : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("PELK_PRINTER", "pdf", 1);
        folder_ =
            std::filesystem::temp_directory_path() / ("pelk-prints-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // The third argument of setenv, 1, overwrites any value already in the environment.
        setenv("PELK_PRINT_DIR", folder_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(GdiPrinting, TwoPagesOnThePdfPrinter) {
    const PrinterDescription printer = defaultPrinter();
    ASSERT_TRUE(printer.pdfFile);
    EXPECT_EQ(printer.device, "PDF file");
    // The profile string is device, driver and port, separated by commas.
    EXPECT_EQ(defaultPrinterProfileString(), "PDF file,pelk-pdf,FILE:");

    HANDLE h = nullptr;
    std::string name = printer.device;
    ASSERT_TRUE(OpenPrinterA(name.data(), &h, nullptr));
    // With no buffers and mode 0, DocumentPropertiesA only reports the size of the DEVMODEA it
    // would fill.
    const LONG size = DocumentPropertiesA(nullptr, h, name.data(), nullptr, nullptr, 0);
    ASSERT_EQ(size, static_cast<LONG>(sizeof(DEVMODEA)));
    DEVMODEA dm;
    // DM_OUT_BUFFER alone fills dm with the printer's defaults; 1 means success.
    ASSERT_EQ(DocumentPropertiesA(nullptr, h, name.data(), &dm, nullptr, DM_OUT_BUFFER), 1);
    EXPECT_TRUE(dm.dmFields & DM_ORIENTATION);
    EXPECT_TRUE(dm.dmFields & DM_COPIES);
    // The full set of supported fields is kept so it can be compared after the merge.
    const DWORD supported = dm.dmFields;
    // Only orientation and paper size are flagged as input.
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmPaperSize = DMPAPER_LETTER;
    // The same buffer is passed as input and output. The merged result must report the full
    // supported field set again, not just the two fields passed in.
    ASSERT_EQ(DocumentPropertiesA(nullptr, h, name.data(), &dm, &dm, DM_IN_BUFFER | DM_OUT_BUFFER),
              1);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dm.dmFields, supported);
    ClosePrinter(h);

    HDC dc = CreateDCA(printer.driver.c_str(), printer.device.c_str(), nullptr, &dm);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    // Landscape Letter at 600 dpi is 11 in × 600 = 6600 device units wide and 8.5 in × 600 = 5100
    // high.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 6600);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 5100);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 256);
    DOCINFOA info;
    info.lpszDocName = "Pelk test";
    // A document is StartDoc, then one StartPage/EndPage pair per page, then EndDoc; this one has
    // two pages.
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    // A 20-unit pen at 600 dpi is 1/30 inch wide, about two pixels in the 60 dpi rendering checked
    // below.
    HPEN pen = CreatePen(PS_SOLID, 20, 0);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 600, 600, nullptr);
    LineTo(dc, 3000, 600);
    TextOutA(dc, 600, 1200, "Gravity", 7);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    Ellipse(dc, 1000, 1000, 2000, 2000);
    ASSERT_GT(EndPage(dc), 0);
    SelectObject(dc, old);
    DeleteObject(pen);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    const std::string pdf = lastPrintedFile();
    ASSERT_FALSE(pdf.empty());
    // The PDF must be inside folder_, which shows PELK_PRINT_DIR decided where it was written.
    EXPECT_EQ(std::filesystem::path(pdf).parent_path(), folder_);
    const std::string facts = run("timeout 600 pdfinfo '" + pdf + "'");
    EXPECT_EQ(field(facts, "Pages"), "2") << facts;
    // 792 by 612 points is 11 by 8.5 inches at 72 points per inch, Letter on its side.
    EXPECT_EQ(field(facts, "Page size"), "792 x 612 pts (letter)") << facts;

    const std::string prefix = (folder_ / "page").string();
    // Only page 1 is rendered, in grey at 60 dpi, to prefix-1.pgm. That gives 11 × 60 = 660 by 8.5
    // × 60 = 510 pixels.
    run("timeout 600 pdftoppm -r 60 -f 1 -l 1 -gray '" + pdf + "' '" + prefix + "'");
    std::ifstream pgm(prefix + "-1.pgm", std::ios::binary);
    ASSERT_TRUE(pgm.good());
    std::string magic;
    int w = 0, hgt = 0, maxv = 0;
    // The PGM header is the magic word, width, height and maximum value. get() then skips the
    // single whitespace byte before the binary pixels.
    pgm >> magic >> w >> hgt >> maxv;
    pgm.get();
    ASSERT_EQ(magic, "P5");
    ASSERT_EQ(w, 660);
    ASSERT_EQ(hgt, 510);
    std::vector<unsigned char> g(static_cast<std::size_t>(w) * hgt);
    pgm.read(reinterpret_cast<char*>(g.data()), static_cast<std::streamsize>(g.size()));
    // Pixels are stored row by row, so (x, y) is at y × w + x.
    auto at = [&](int x, int y) { return g[static_cast<std::size_t>(y) * w + x]; };
    // The line from (600, 600) to (3000, 600) at 600 dpi is row 60, columns 60 .. 300 at 60 dpi.
    EXPECT_LT(at(150, 60), 100);
    EXPECT_LT(at(290, 60), 100);
    EXPECT_GT(at(150, 70), 200);
    EXPECT_GT(at(150, 50), 200);
    EXPECT_GT(at(320, 60), 200);
    EXPECT_GT(at(40, 60), 200);
}

TEST_F(GdiPrinting, InformationContextAnswersButDoesNotPrint) {
    const PrinterDescription printer = defaultPrinter();
    // An information context takes no DEVMODE here, so the printer's defaults apply.
    HDC ic = CreateICA(printer.driver.c_str(), printer.device.c_str(), nullptr, nullptr);
    ASSERT_NE(ic, nullptr);
    EXPECT_GT(GetDeviceCaps(ic, PHYSICALWIDTH), 4000);
    EXPECT_EQ(GetDeviceCaps(ic, PHYSICALOFFSETX), 0);
    DOCINFOA info;
    // An information context answers queries but refuses to start a document, returning 0.
    EXPECT_EQ(StartDocA(ic, &info), 0);
    DeleteDC(ic);
    // An unknown device name gives no context at all.
    EXPECT_EQ(CreateDCA("pelk-pdf", "No such printer", nullptr, nullptr), nullptr);
    // The "PDF file" printer offers A4 and Letter, its default first.
    const std::vector<PaperSize> papers = printerPaperSizes(printer.device);
    ASSERT_EQ(papers.size(), 2u);
    EXPECT_NE(papers[0].code, papers[1].code);
    for (const PaperSize& p : papers)
        EXPECT_TRUE(p.code == DMPAPER_A4 || p.code == DMPAPER_LETTER);
    HANDLE h = nullptr;
    std::string name = printer.device;
    ASSERT_TRUE(OpenPrinterA(name.data(), &h, nullptr));
    DEVMODEA dm;
    DocumentPropertiesA(nullptr, h, name.data(), &dm, nullptr, DM_OUT_BUFFER);
    // The default DEVMODE takes the first listed paper. Its width is in tenths of a millimetre,
    // the same unit as widthTenthsMm.
    EXPECT_EQ(dm.dmPaperSize, papers[0].code);
    EXPECT_EQ(dm.dmPaperWidth, papers[0].widthTenthsMm);
    ClosePrinter(h);
    std::string bogus = "No such printer";
    // OpenPrinterA fails for an unknown name.
    EXPECT_FALSE(OpenPrinterA(bogus.data(), &h, nullptr));
}

TEST_F(GdiPrinting, AbortedDocumentLeavesNoFile) {
    const PrinterDescription printer = defaultPrinter();
    // A null DEVMODE makes the context use the printer's defaults.
    HDC dc = CreateDCA(printer.driver.c_str(), printer.device.c_str(), nullptr, nullptr);
    DOCINFOA info;
    info.lpszDocName = "abandoned";
    ASSERT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    Rectangle(dc, 10, 10, 100, 100);
    EXPECT_GT(AbortDoc(dc), 0);
    DeleteDC(dc);
    // An aborted document, even with a page started and drawn on, must leave nothing in the print
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(GdiPrinting, CupsDestinationGetsThePdfWithCopiesAndOrientation) {
    // A stand-in `lp` first on the path records what it was given.
    const auto bin = folder_ / "bin";
    std::filesystem::create_directories(bin);
    const auto log = folder_ / "lp-args";
    const auto kept = folder_ / "submitted.pdf";
    {
        std::ofstream lp(bin / "lp");
        // The script writes each argument on its own line to the log. `for last; do :; done`
        // leaves the final argument in $last, and the script copies that file to kept, so the
        // submitted PDF can still be inspected after it is removed.
        lp << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << log.string() << "'\n"
           << "for last; do :; done\ncp \"$last\" '" << kept.string() << "'\n";
    }
    // owner_all includes the execute bit, so the shell can run the script.
    std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Putting bin first on PATH makes this lp the one found.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    // A printer name other than "pdf" selects a print queue of that name instead of the PDF file
    // printer.
    setenv("PELK_PRINTER", "pelk-test-queue", 1);

    const PrinterDescription printer = defaultPrinter();
    EXPECT_FALSE(printer.pdfFile);
    EXPECT_EQ(printer.device, "pelk-test-queue");
    DEVMODEA dm;
    dm.dmFields = DM_COPIES | DM_ORIENTATION | DM_PAPERSIZE;
    dm.dmCopies = 3;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmPaperSize = DMPAPER_A4;
    HDC dc = CreateDCA(printer.driver.c_str(), printer.device.c_str(), nullptr, &dm);
    ASSERT_NE(dc, nullptr);
    // A4 on its side is 297 mm wide: 297 / 25.4 × 600 ≈ 7015.7, which rounds to 7016 device units.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 7016);
    DOCINFOA info;
    info.lpszDocName = "Profile 7";
    ASSERT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    Rectangle(dc, 100, 100, 1000, 1000);
    EndPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    // PATH and the printer choice are restored before the log is checked.
    setenv("PATH", oldPath.c_str(), 1);
    setenv("PELK_PRINTER", "pdf", 1);

    std::ifstream in(log);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    ASSERT_GE(args.size(), 10u);
    // The expected arguments are: destination queue, copy count, orientation-requested=4 (IPP's
    // value for landscape), media, and the document name as title.
    const std::vector<std::string> expected = {
        "-d", "pelk-test-queue", "-n", "3",        "-o", "orientation-requested=4",
        "-o", "media=A4",        "-t", "Profile 7"};
    EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 10), expected);
    // The last argument is the spooled PDF's path, and that file must be deleted once lp has
    // returned.
    EXPECT_FALSE(std::filesystem::exists(args.back())) << "the spooled copy is removed";
    EXPECT_EQ(field(run("timeout 600 pdfinfo '" + kept.string() + "'"), "Page size"),
              "841.89 x 595.276 pts (A4)");
    // A document sent to a queue is not recorded as the last printed file.
    EXPECT_TRUE(lastPrintedFile().empty());
}

}  // namespace

namespace {

// Sets (or, for nullptr, removes) an environment variable for one scope.
class Variable {
  public:
    // The earlier value is saved only if the variable existed, so the destructor can tell
    // "restore" from "remove".
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // The destructor restores the earlier value, or removes the variable if there was none,
    // leaving the environment as this object found it.
    ~Variable() {
        if (had_)
            ::setenv(name_.c_str(), old_.c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

  private:
    std::string name_, old_;
    bool had_ = false;
};

// Without PELK_PRINT_DIR the printouts are kept in the user's data folder,
// never in one relative to the current folder nor in a shared one.
TEST(PrintFolder, IsTheUsersDataFolderByTheXdgRules) {
    // The home folder comes from the password database for the effective user, so it does not
    // depend on HOME.
    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_TRUE(entry && entry->pw_dir);
    // This is the fallback folder expected when neither variable gives a usable path.
    const std::string own = std::string(entry->pw_dir) + "/.local/share/pelk-gm/prints";
    struct Case {
        const char* data;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/pelk-gm/prints"},
        {"data", "/home/ann", "/home/ann/.local/share/pelk-gm/prints"},
        {nullptr, nullptr, own},
        {"data", "", own},
    };
    // PELK_PRINT_DIR stays unset for the whole test, so printFolder must use the XDG rules.
    Variable printDir("PELK_PRINT_DIR", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data ? c.data : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        // The cases are: an absolute XDG_DATA_HOME is used; a relative one is ignored in favour of
        // HOME; and with nothing usable, the password database's home is used. The inner Variables
        // restore both variables at the end of each case.
        Variable data("XDG_DATA_HOME", c.data);
        Variable home("HOME", c.home);
        EXPECT_EQ(printFolder(), c.folder);
    }
}

// A user with no home has no print folder: a document for the PDF printer
// is refused with the reason, and nothing is written anywhere else.
TEST(PrintFolder, AUserWithoutAHomeIsToldThereIsNone) {
    Variable printer("PELK_PRINTER", "pdf");
    Variable printDir("PELK_PRINT_DIR", nullptr);
    Variable data("XDG_DATA_HOME", nullptr);
    Variable home("HOME", nullptr);
    files_test::AsOrdinaryUser user(files_test::AsOrdinaryUser::kHomeless);
    // The test is skipped unless the switch to that user really happened and the user has no
    // password entry.
    if (!user.possible() || ::geteuid() != files_test::AsOrdinaryUser::kHomeless ||
        ::getpwuid(::geteuid()))
        GTEST_SKIP() << "cannot act as a user without a home here";
    EXPECT_EQ(printFolder(), "");
    const PrinterDescription pdf = defaultPrinter();
    HDC dc = CreateDCA(pdf.driver.c_str(), pdf.device.c_str(), nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOA info;
    info.lpszDocName = "Pelk test";
    // StartDocA refuses the document and returns 0, and lastPrintFailure gives the reason.
    EXPECT_EQ(StartDocA(dc, &info), 0);
    EXPECT_EQ(lastPrintFailure(),
              "there is no folder to keep the PDF in: the user has no home folder");
    DeleteDC(dc);
}

}  // namespace
