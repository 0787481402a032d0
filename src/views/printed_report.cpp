#include "views/printed_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/fixed_string.h"
#include "base/fortran_format.h"
#include "base/missing_value.h"
#include "files/ascii_export.h"
#include "files/view_settings.h"
#include "model/label_text.h"
#include "model/polygon_model.h"
#include "model/regional_field.h"
#include "model/sensor_elevation.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/text_output.h"
#include "toolkit/graphics/text_state.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "util/number_text.h"
#include "util/pen_plotter.h"
#include "views/data_graph.h"
#include "views/profile_window.h"

namespace views {

namespace {

constexpr float kPageWidth = 7.5f, kPageHeight = 12.0f, kMiddle = 3.5f;
constexpr float kTitleScale = 1.0f, kSubtitleScale = 0.8f, kTextScale = 0.55f;
// The text's justification: left, centred, right.
constexpr int kLeft = 0, kCentred = 1, kRight = 2;

constexpr std::array<std::array<float, 9>, 5> kColumns{{
    {1.05f, 2.48f, 3.91f, 5.34f, 6.77f},
    {1.05f, 2.19f, 3.33f, 4.47f, 5.61f, 6.75f},
    {1.05f, 2.00f, 2.95f, 3.90f, 4.85f, 5.80f, 6.75f},
    {1.05f, 1.86f, 2.67f, 3.48f, 4.29f, 5.10f, 5.95f, 6.70f},
    {1.05f, 1.80f, 2.55f, 3.30f, 4.05f, 4.80f, 5.55f, 6.30f, 7.05f},
}};

void textScale(float scale) {
    const files::ViewSettings& v = files::viewSettings();
    tk::GrTextFont(v.PRINT_FONT_TYPE, v.PRINT_FONT, v.PRINT_CHAR_WIDTH * scale,
                   v.PRINT_CHAR_HEIGHT * scale);
}

float lineStep() {
    return tk::GraphicsInfoReal(4);
}

void text(float x, float y, std::string_view s, int justification) {
    tk::SetTextAttributes(justification, 0.0f);
    tk::DrawTextAt(x, y, s);
}

// A row or page number in its place, widened as its digits need: every row
// and page carries its own number past 999 stations and 99 pages.
std::string numbered(int number, std::string_view format) {
    return base::formatInteger(number, format, base::Overflow::Widen).value_or("");
}

std::string_view trimmed20(const base::FixedString<20>& s) {
    return s.trimmed();
}

// Starts a printer output (one page) with the text page's units.
void startTextPage(util::AxisRecord& record, float scale) {
    util::PLOTXY(0.0f, 1.0f, 1, record);
    tk::GrUnits(0.0f, 0.0f, kPageWidth, kPageHeight);
    util::SETPEN(0);
    textScale(scale);
}

// A table's cell: a number, " *" after a masked data value.
struct Cell {
    float value = 0.0f;
    bool masked = false;
};

// The texts a number's cell may show, in the order tried: as the table
// writes it (its point in line with the column's other numbers), without
// its leading blanks, then rounded to fewer digits, each a true value to
// the digits it shows. A value that is not there (a reading not taken, and
// a difference from it) leaves its cell empty, as the editors show it.
std::vector<std::string> cellTexts(const Cell& c) {
    const std::string mark = c.masked ? " *" : "";
    if (!base::isPlaceValue(c.value)) return {mark};
    const std::string s = util::compactNumber(c.value);
    std::vector<std::string> texts{s + mark};
    const std::size_t first = s.find_first_not_of(' ');
    if (first != std::string::npos && first > 0) texts.push_back(s.substr(first) + mark);
    for (int digits = 6; digits >= 1; --digits) {
        std::array<char, 32> t{};
        std::snprintf(t.data(), t.size(), "%.*G", digits, static_cast<double>(c.value));
        texts.push_back(t.data() + mark);
    }
    return texts;
}

// A cell's text left-aligned at its column X. The page cuts text by whole
// characters at its right edge: a number of the last column of the widest
// table that would run past it (-0.0849387 cut to "-0.084") is shown by the
// first of its texts that ends within the page, and the shortest one, when
// none does, is moved left to end there. Half a character more is kept
// clear for the room the device leaves before the first one.
void cellText(float x, float y, const Cell& c) {
    const auto width = [](const std::string& s) {
        return (tk::StringWidthInUnits(s, static_cast<int>(s.size())) + 0.5f) *
               tk::GraphicsInfoReal(3);
    };
    const std::vector<std::string> texts = cellTexts(c);
    for (const std::string& s : texts)
        if (x + width(s) <= kPageWidth) return text(x, y, s, kLeft);
    text(std::min(x, kPageWidth - width(texts.back())), y, texts.back(), kLeft);
}

// The synthetics are calculated for the first component only: the second
// component's table has none beside it.
bool syntheticsBeside(const model::ProfileLine& p, int component) {
    return component == 1 && model::syntheticsCurrent(p);
}

int columnCount(const model::ProfileLine& p, int component) {
    int n = 5;
    if (p.IELEV > 2) ++n;
    if (syntheticsBeside(p, component)) n += p.NREG > 0 ? 3 : 2;
    return n;
}

void heading(std::string_view name, ReportPage& at, float h, std::string_view title) {
    bool fresh = false;
    if (5.0f * h > at.y) at.y = 0.0f;
    PAGECHECK(name, at, h, fresh);
    text(kMiddle, at.y, title, kCentred);
    PAGECHECK(name, at, h, fresh);
}

// A table's heading line: "No." over the row numbers, the titles at the
// column positions.
void tableHead(std::string_view name, ReportPage& at, const std::vector<std::string_view>& titles) {
    const float h = lineStep();
    bool fresh = false;
    PAGECHECK(name, at, h, fresh);
    text(0.3f, at.y, "No.", kCentred);
    const float* columns = reportColumns(5);
    for (std::size_t k = 0; k < titles.size(); ++k) text(columns[k], at.y, titles[k], kLeft);
    PAGECHECK(name, at, 1.5f * h, fresh);
}

// Rows 1..N of a table under its heading, which is printed again at the top
// of every new page; CELLS gives row i's numbers.
void tableRows(std::string_view name, ReportPage& at, const std::vector<std::string_view>& titles,
               int n, const std::function<std::vector<float>(int)>& cells) {
    const float h = lineStep();
    bool fresh = false;
    if (7.0f * h > at.y) at.y = 0.0f;
    PAGECHECK(name, at, h, fresh);
    tableHead(name, at, titles);
    const float* columns = reportColumns(5);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) {
            PAGECHECK(name, at, h, fresh);
            if (fresh) tableHead(name, at, titles);
        }
        text(0.3f, at.y, numbered(i, "(I3)"), kCentred);
        const std::vector<float> row = cells(i);
        for (std::size_t k = 0; k < row.size(); ++k)
            cellText(columns[k], at.y, Cell{row[k]});
    }
}

// A line of its own, centred, with a line's room after it.
void centredLine(std::string_view name, ReportPage& at, std::string_view line) {
    const float h = lineStep();
    bool fresh = false;
    PAGECHECK(name, at, 1.5f * h, fresh);
    text(kMiddle, at.y, line, kCentred);
    PAGECHECK(name, at, h, fresh);
}

// "Body 3  Density: 2.67 g/cc", or "Layer 3 ..." for a layer; a hidden
// one, left out of the calculation, says so.
std::string bodyLine(const model::ProfileLine& p, int b) {
    const model::PolygonModel& m = p.MODEL;
    std::string line = (m.LAYER(b) ? "Layer " : "Body ") + std::to_string(b);
    line += model::holdsGravity(p) ? "   Density: " : "   Susceptibility: ";
    line += base::shortestReal(m.DENS(b)) + " " + std::string(model::propertyUnit(p));
    return model::hiddenBody(m, b) ? line + "   (hidden)" : line;
}

}  // namespace

void REGIONALPRINT(model::ProfileLine& p, ReportPage& at) {
    const std::string_view name = p.PNAME.view();
    heading(name, at, lineStep(), "Regional Field");
    if (p.NREG <= 0) {
        centredLine(name, at, "NO REGIONAL FIELD IS DEFINED");
        return;
    }
    const int n = std::min(p.NSTA, static_cast<int>(p.STAT.size()));
    tableRows(name, at, {"Station", "Regnl"}, n,
              [&](int i) { return std::vector<float>{p.STAT(i), model::regionalAt(p, i)}; });
}

void BODIESPRINT(model::ProfileLine& p, ReportPage& at) {
    const std::string_view name = p.PNAME.view();
    const model::PolygonModel& m = p.MODEL;
    heading(name, at, lineStep(), "Bodies and Layers");
    if (m.NBOD <= 0) {
        centredLine(name, at, "THE MODEL HAS NO BODIES");
        return;
    }
    for (int b = 1; b <= m.NBOD; ++b) {
        // The body's line starts a page with its table, not left alone at
        // the foot of the page before.
        if (9.0f * lineStep() > at.y) at.y = 0.0f;
        centredLine(name, at, bodyLine(p, b));
        const int first = m.IV1(b);
        tableRows(name, at, {"X", "Z"}, model::drawnVertexCount(m, b), [&](int k) {
            return std::vector<float>{m.XVRT(first + k - 1), m.ZVRT(first + k - 1)};
        });
    }
}

const float* reportColumns(int n) {
    return kColumns[static_cast<std::size_t>(std::clamp(n, 5, 9) - 5)].data();
}

void PAGECHECK(std::string_view name, ReportPage& at, float dy, bool& newPage) {
    newPage = false;
    at.y -= dy;
    if (at.y >= 1.5f * dy) return;
    tk::NewGraphicsPage(" ");
    tk::HardcopySwitch("S");
    util::AxisRecord record{};
    startTextPage(record, kTextScale);
    at.y = kPageHeight - dy;
    ++at.page;
    text(0.0f, at.y, base::FixedString<20>(name.substr(0, std::min<std::size_t>(20, name.size())))
                         .trimmed(),
         kLeft);
    text(7.2f, at.y, numbered(at.page, "('Page ', I2)"), kRight);
    at.y -= 1.5f * dy;
    newPage = true;
}

void DAHEAD(model::ProfileLine& p, ReportPage& at, const float* columns, int component) {
    const float h = lineStep();
    bool fresh = false;
    PAGECHECK(p.PNAME.view(), at, h, fresh);
    text(0.3f, at.y, "No.", kCentred);
    std::vector<std::string_view> titles{"East", "North", "Station"};
    if (p.IELEV > 2) titles.push_back("Sensor");
    titles.push_back("Elev.");
    titles.push_back("Data");
    if (syntheticsBeside(p, component)) {
        titles.push_back("Synth.");
        if (p.NREG > 0) titles.push_back("Regnl");
        titles.push_back("Diff");
    }
    for (std::size_t k = 0; k < titles.size(); ++k) text(columns[k], at.y, titles[k], kLeft);
    PAGECHECK(p.PNAME.view(), at, 1.5f * h, fresh);
}

namespace {

// The station table of one data component.
void stationTable(model::ProfileLine& p, ReportPage& at, int component) {
    const float* columns = reportColumns(columnCount(p, component));
    const float h = lineStep();
    bool fresh = false;
    if (7.0f * h > at.y) at.y = 0.0f;
    PAGECHECK(p.PNAME.view(), at, h, fresh);
    DAHEAD(p, at, columns, component);
    int masked = 0;
    // Only the stations the data arrays hold are read.
    int n = files::stationsWritten(p, false);
    const bool synthetics = syntheticsBeside(p, component);
    if (synthetics) n = std::min(n, files::stationsWritten(p, true));
    const model::SensorElevations sensor(p);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) {
            PAGECHECK(p.PNAME.view(), at, h, fresh);
            if (fresh) DAHEAD(p, at, columns, component);
        }
        textScale(kTextScale);
        text(0.3f, at.y, numbered(i, "(I3)"), kCentred);
        std::vector<Cell> cells{{p.EAST(i)}, {p.NORT(i)}, {p.STAT(i)}, {sensor(i)}};
        // The ground at the station's distance, as the exports write it.
        if (p.IELEV > 2) cells.push_back({files::stationTopography(p, i)});
        const bool mask = p.MASK(i, component);
        if (mask) ++masked;
        cells.push_back({p.DAT(i, component), mask});
        if (synthetics) {
            cells.push_back({p.SYN(i, 1)});
            if (p.NREG > 0) cells.push_back({p.REG.has(i) ? p.REG(i) : 0.0f});
            cells.push_back({p.SYN(i, 1) - p.DAT(i, 1)});
        }
        for (std::size_t k = 0; k < cells.size(); ++k) cellText(columns[k], at.y, cells[k]);
    }
    PAGECHECK(p.PNAME.view(), at, 1.5f * h, fresh);
    text(kMiddle, at.y, masked == 0 ? "NO DATA ARE MASKED" : "\"*\" INDICATES MASKED DATA POINT",
         kCentred);
    PAGECHECK(p.PNAME.view(), at, h, fresh);
}

}  // namespace

std::string componentHeading(const model::ProfileLine& p, int component) {
    return dataAxisTitle(dataTitles(p.DTYPE.view(), component, 2).left, p);
}

void DATOUT(model::ProfileLine& p, ReportPage& at) {
    // A profile of two components (gravity and magnetics of one survey)
    // prints the second's readings too, in a table of its own, as the
    // exports write both; each table says what it holds.
    const bool two = files::componentsWritten(p, false) >= 2;
    if (two) heading(p.PNAME.view(), at, lineStep(), componentHeading(p, 1));
    stationTable(p, at, 1);
    if (!two) return;
    heading(p.PNAME.view(), at, lineStep(), componentHeading(p, 2));
    stationTable(p, at, 2);
}

void PRINTPROFILE(model::ProfileLine& p, bool tables) {
    const files::ViewSettings& v = files::viewSettings();
    util::AxisRecord& graph = p.AXES[0];
    if (v.LPGRAPH) {
        util::PLOTXY(0.0f, 1.0f, 1, graph);
        REFRESHPL(p);
        tk::HardcopySwitch("S");
    }
    if (!tables) return;
    // The text pages keep the orientation chosen in the page set-up, as the
    // graph's page does: they are printed in the same document.
    startTextPage(graph, kTitleScale);
    ReportPage at;
    const float h = lineStep();
    at.y = kPageHeight - h;
    text(kMiddle, at.y, trimmed20(p.PNAME), kCentred);
    at.y -= h;
    textScale(kSubtitleScale);
    text(kMiddle, at.y, trimmed20(p.DTYPE), kCentred);
    at.y -= lineStep();
    textScale(kTextScale);
    if (v.LPDATA) DATOUT(p, at);
    if (v.LPREG) REGIONALPRINT(p, at);
    if (v.LPBODS) BODIESPRINT(p, at);
    tk::HardcopySwitch("S");
}

}  // namespace views
