// A label may hold any character of the program's code page: the curly
// quotes, dashes, euro sign and the rest of codes 128 to 159, the apostrophe
// and the grave accent, letters with accents. Each drawing of the profile
// window that keeps its text as text gives them back as themselves, read
// by a reader that is not ours; each that draws the letters itself (the
// images, DXF) draws a label of curly quotes and a dash as it draws the
// same label in straight quotes and a hyphen, every character in its place.

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "../toolkit/cgm_test_support.h"
#include "base/cp1252.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
#include "toolkit/graphics/colour_table.h"
#include "zaf_fixtures.h"

namespace shell::test {
namespace {

// The label, and every other character of codes 128 to 159 the code
// page defines, with neighbours that a PostScript encoding changes.
const std::string kFault = "\x93" "Fault\x94 \x96 East";
// The same in straight quotes and a hyphen, drawn below it.
const std::string kStraight = "\"Fault\" - East";
const std::string kRest = "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x95\x97"
                          "\x98\x99\x9A\x9B\x9C\x9E\x9F'`\xE9\xFC\xDF\xB0";

// UTF-8 text without its blanks: readers space letters apart in their own
// ways.
std::string withoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    return text;
}

struct LabelOutput {
    const char* item;   // of File > Export; none: File > Print
    const char* title;  // of the file selector
    const char* file;
    // The text of the file, as its reader gives it in UTF-8; empty when
    // the reader is not installed here.
    std::function<std::string(const fs::path& file, const fs::path& dir)> text;
};

std::string pdfText(const fs::path& pdf) {
    return commandOutput("pdftotext '" + pdf.string() + "' - 2>/dev/null");
}

const std::vector<LabelOutput>& labelOutputs() {
    static const std::vector<LabelOutput> outputs = {
        {"EPS Graphics File", "EPS graphics file", "profile.eps",
         [](const fs::path& f, const fs::path&) {
             return commandOutput("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite "
                                  "-sOutputFile=- '" + f.string() + "' 2>&1");
         }},
        {"SVG Graphics File", "SVG graphics file", "profile.svg",
         [](const fs::path& f, const fs::path& dir) {
             commandOutput("rsvg-convert -f pdf -o '" + (dir / "svg.pdf").string() + "' '" +
                           f.string() + "' 2>&1");
             return pdfText(dir / "svg.pdf");
         }},
        {"WMF Graphics File", "WMF graphics file", "profile.wmf",
         [](const fs::path& f, const fs::path& dir) {
             if (std::system("command -v soffice >/dev/null 2>&1") != 0) return std::string();
             commandOutput("timeout 600 soffice -env:UserInstallation=file://" + dir.string() +
                           "/office --headless --convert-to pdf --outdir '" +
                           (dir / "wmf").string() + "' '" + f.string() + "' 2>&1");
             return pdfText(dir / "wmf" / "profile.pdf");
         }},
        // Bytes 128 to 159 of a CGM text are the code page's, as LibreOffice
        // reads them.
        {"CGM Graphics File", "CGM graphics file", "profile.cgm",
         [](const fs::path& f, const fs::path& dir) {
             if (std::system("command -v soffice >/dev/null 2>&1") != 0) return std::string();
             commandOutput("timeout 600 soffice -env:UserInstallation=file://" + dir.string() +
                           "/office --headless --convert-to pdf --outdir '" +
                           (dir / "cgm").string() + "' '" + f.string() + "' 2>&1");
             return pdfText(dir / "cgm" / "profile.pdf");
         }},
        {nullptr, nullptr, "prints",
         [](const fs::path& f, const fs::path&) {
             std::string text;
             for (const auto& e : fs::directory_iterator(f)) text += pdfText(e.path());
             return text;
         }},
    };
    return outputs;
}

// Where a drawing draws a label's letters: the columns of an image's pixels
// in the label's colour, or the ends of a DXF file's lines in it, across.
using Marks = std::vector<double>;

// The marks of the two labels drawn highest in the data graph, from the top.
using LabelMarks = std::pair<Marks, Marks>;

// Rows (or heights) of marks grouped where they lie no more than GAP apart;
// MARKS holds pairs of (row, column).
LabelMarks topTwo(std::vector<std::pair<double, double>> marks, double gap) {
    std::sort(marks.begin(), marks.end());
    std::vector<Marks> bands;
    double last = 0;
    for (const auto& [row, column] : marks) {
        if (bands.empty() || row - last > gap) bands.emplace_back();
        bands.back().push_back(column);
        last = row;
    }
    if (bands.size() < 2) return {};
    return {bands[0], bands[1]};
}

// The pixels of the label pen in an image file (ImageMagick reads it), rows
// from the top.
LabelMarks imageMarks(const fs::path& image) {
    std::istringstream in(
        commandOutput("convert '" + image.string() + "' -depth 8 ppm:- 2>/dev/null"));
    std::string magic;
    int width = 0, height = 0, top = 0;
    in >> magic >> width >> height >> top;
    in.get();
    int rgb = 0;
    tk::ColourNumberRgb(files::viewSettings().K_LABL, rgb);
    std::vector<std::pair<double, double>> marks;
    for (int y = 0; y < height && in; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = in.get(), g = in.get(), b = in.get();
            if (r == (rgb & 0xFF) && g == (rgb >> 8 & 0xFF) && b == (rgb >> 16 & 0xFF))
                marks.emplace_back(y, x);
        }
    return topTwo(marks, 3);
}

// The ends of the DXF file's lines in the label pen's colour index, as ezdxf
// reads them; heights turned into rows from the top.
LabelMarks dxfMarks(const fs::path& dxf, const fs::path& dir) {
    std::ofstream(dir / "marks.py")
        << "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "for e in doc.modelspace().query('LINE'):\n"
           "    for p in (e.dxf.start, e.dxf.end):\n"
           "        print(e.dxf.color, -p.y, p.x)\n";
    std::istringstream in(commandOutput("/usr/bin/python3 '" + (dir / "marks.py").string() +
                                        "' '" + dxf.string() + "' 2>&1"));
    std::map<int, std::vector<std::pair<double, double>>> byColour;
    int colour = 0;
    double row = 0, column = 0;
    while (in >> colour >> row >> column) byColour[colour].emplace_back(row, column);
    // The labels' colour: of those whose two highest groups of lines both
    // hold a glyph's worth, the one with the fewest in the highest (the
    // frame's and the curves' colours reach higher or spread wider).
    LabelMarks best;
    for (auto& [c, marks] : byColour) {
        LabelMarks two = topTwo(marks, 0.2);
        if (two.first.size() > 20 && two.second.size() > 20 &&
            (best.first.empty() || two.first.size() < best.first.size()))
            best = std::move(two);
    }
    return best;
}

// B's marks that have one of A's within TOLERANCE, as a share of B's.
double covered(const Marks& b, const Marks& a, double tolerance) {
    if (b.empty()) return 0;
    std::size_t near = 0;
    for (double x : b)
        near += std::any_of(a.begin(), a.end(),
                            [&](double y) { return std::fabs(x - y) <= tolerance; });
    return static_cast<double>(near) / static_cast<double>(b.size());
}

struct DrawnLabels {
    const char* item;
    const char* title;
    const char* file;
    std::function<LabelMarks(const fs::path& file, const fs::path& dir)> marks;
};

const std::vector<DrawnLabels>& drawnLabels() {
    static const std::vector<DrawnLabels> outputs = {
        {"PNG Image File", "PNG image file", "profile.png",
         [](const fs::path& f, const fs::path&) { return imageMarks(f); }},
        {"BMP Image File", "BMP image file", "profile.bmp",
         [](const fs::path& f, const fs::path&) { return imageMarks(f); }},
        {"PCX Image File", "PCX image file", "profile.pcx",
         [](const fs::path& f, const fs::path&) { return imageMarks(f); }},
        {"DXF Graphics File", "DXF graphics file", "profile.dxf",
         [](const fs::path& f, const fs::path& dir) { return dxfMarks(f, dir); }},
    };
    return outputs;
}

TEST_F(EditingTest, ALabelsCharactersComeOutAsThemselvesInEveryFormat) {
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", (dir_ / "prints").c_str(), 1);
    fs::create_directories(dir_ / "prints");
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    // The labels in the data graph's upper right, where nothing else is
    // drawn, one above the other from the same distance; the rest lower left.
    for (const auto& [text, where] : {std::pair{kFault, atData(3000, 1.8f)},
                                      std::pair{kStraight, atData(3000, 1.3f)},
                                      std::pair{kRest, atData(1000, 0.6f)}}) {
        popupItem(s, where, "New Label");
        s.check([] { ASSERT_TRUE(dialogTitled("Get Character String")); });
        s.text(text).key(win::VK_RETURN);
    }
    s.check([] {
        const model::LabelSet& l = workingProfile().LABELS;
        ASSERT_EQ(l.NLAB, 3);
        ASSERT_EQ(l.CMODL[0].trimmed(), kFault);
        ASSERT_EQ(l.CMODL[1].trimmed(), kStraight);
        ASSERT_EQ(l.CMODL[2].trimmed(), kRest);
        saveShot(profileFrame(), "shell_label_characters.png");
    });
    for (const LabelOutput& o : labelOutputs())
        if (o.item) exportFrom(s, profileFrame, o.item, o.title, o.file);
    for (const DrawnLabels& o : drawnLabels())
        exportFrom(s, profileFrame, o.item, o.title, o.file);
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Print");
    s.check([] { ASSERT_TRUE(dialogTitled("Print Selection")); });
    clickField(s, "Print Selection", IDC_PRINTDATA);  // the graph alone
    clickField(s, "Print Selection", win::IDOK);
    s.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")); });
    s.key(win::VK_RETURN);  // the page set-up as it stands
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);

    for (const LabelOutput& o : labelOutputs()) {
        SCOPED_TRACE(o.file);
        const std::string text = o.text(dir_ / o.file, dir_);
        if (text.empty()) continue;  // no reader here
        const std::string read = withoutBlanks(text);
        for (const std::string& label : {kFault, kStraight, kRest}) {
            const std::string wanted = withoutBlanks(base::cp1252ToUtf8(label));
            EXPECT_NE(read.find(wanted), std::string::npos) << wanted << " in\n" << text;
        }
    }
    fs::copy_file(dir_ / "profile.png", fs::path(PELK_SCREENSHOT_DIR) / "shell_label_characters_exported.png",
                  fs::copy_options::overwrite_existing);
    for (const DrawnLabels& o : drawnLabels()) {
        SCOPED_TRACE(o.file);
        const auto [curly, straight] = o.marks(dir_ / o.file, dir_);
        ASSERT_FALSE(curly.empty() || straight.empty()) << "both labels drawn";
        const auto [left, right] = std::minmax_element(straight.begin(), straight.end());
        const double width = *right - *left, tolerance = width / 60;
        // Quote to quote, dash to hyphen: each drawn where the other is.
        EXPECT_NEAR(*std::min_element(curly.begin(), curly.end()), *left, tolerance);
        EXPECT_NEAR(*std::max_element(curly.begin(), curly.end()), *right, 2 * tolerance);
        EXPECT_GT(covered(straight, curly, tolerance), 0.9);
        EXPECT_GT(covered(curly, straight, tolerance), 0.9);
    }
}

// The five codes the code page leaves undefined stand for no character. A
// text holding them, here the name of a profile taken from its file's
// name, is drawn with blanks in their place, as labels are: a CGM text
// carries none of them as a control code, and every reader reads the rest.
// The imported name is kept with those blanks already, as the database
// reads it back.
TEST_F(EditingTest, TheCodePagesUndefinedCodesAreDrawnAsBlanksInEveryTextOutput) {
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", (dir_ / "prints").c_str(), 1);
    fs::create_directories(dir_ / "prints");
    const std::string name = "Q\x81R\x8DS\x8FT\x90U\x9DV";
    writeRidgeDatabase("SITE");
    {
        const std::vector<std::uint8_t> bytes = files_test::zafFile({});
        std::ofstream(dir_ / base::cp1252ToUtf8(name + ".ZAF"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    Script s;
    clickMenuTitle(s, mainWindow, "File");
    s.clickMenuItem("Import");
    s.clickMenuItem("KERVO File (*.ZAF)");
    typeFileName(s, "Kervo File", name + ".ZAF");
    s.check([&] {
        ASSERT_EQ(database().NPROF, 2);
        ASSERT_EQ(workingProfile().PNAME.trimmed(), "Q R S T U V");
        EXPECT_EQ(listEntry(2), "Q R S T U V");
    });
    for (const LabelOutput& o : labelOutputs())
        if (o.item) exportFrom(s, profileFrame, o.item, o.title, o.file);
    clickMenuTitle(s, profileFrame, "File");
    s.clickMenuItem("Print");
    s.check([] { ASSERT_TRUE(dialogTitled("Print Selection")); });
    clickField(s, "Print Selection", IDC_PRINTDATA);
    clickField(s, "Print Selection", win::IDOK);
    s.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")); });
    s.key(win::VK_RETURN);
    s.clickAt([] { return win::robot::centreOf(mainWindow()); });
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);

    // The CGM file's texts, as its elements hold them.
    std::string texts;
    for (const auto& e : tk::decodeCgm(readFile(dir_ / "profile.cgm")))
        if (e.cls == 4 && (e.id == 4 || e.id == 5)) texts += e.params.back();
    EXPECT_NE(texts.find("Q R S T U V"), std::string::npos) << texts;
    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
        EXPECT_EQ(texts.find(undefined), std::string::npos) << tk::hex(texts);
    for (const LabelOutput& o : labelOutputs()) {
        SCOPED_TRACE(o.file);
        const std::string text = o.text(dir_ / o.file, dir_);
        if (text.empty()) continue;  // no reader here
        EXPECT_NE(withoutBlanks(text).find("QRSTUV"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace shell::test
