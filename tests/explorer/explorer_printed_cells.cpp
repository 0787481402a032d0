// printed-cells: every cell of a table the profile window prints (the
// station table, the regional field, each body's vertices) holds what the
// program holds: a value that is there as a number that reads back as it to
// the digits printed (no asterisks of a field too narrow, no mark of a
// value not there, nothing running into the next column), and a value that
// is not there (a reading not taken, a difference from it, a regional not
// given at a station) as an empty cell, as the editors show it. The printed
// document is read by poppler's text reader, word by word with its place on
// the page, apart from the program's own drawing.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "base/missing_value.h"
#include "explorer.h"
#include "files/ascii_export.h"
#include "model/regional_field.h"
#include "model/sensor_elevation.h"
#include "model/synthetics_record.h"
#include "shell/shell_state.h"
#include "views/printed_report.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

struct Word {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};
using Line = std::vector<Word>;  // left to right
using Page = std::vector<Line>;  // top to bottom

std::optional<JourneyFiles>& printedBefore() {
    static std::optional<JourneyFiles> files;
    return files;
}

std::string unescaped(std::string s) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::string(from).size(), to);
    return s;
}

// The reader of the system's poppler, by its whole path: the journey's
// PATH holds no program.
std::string textReader() {
    for (const char* p : {"/usr/bin/pdftotext", "/usr/local/bin/pdftotext"})
        if (std::filesystem::exists(p)) return p;
    return {};
}

// The words of each page of a printed document, in lines as they stand.
std::optional<std::vector<Page>> pagesOf(const std::string& pdf) {
    const std::string reader = textReader();
    if (reader.empty()) return std::nullopt;
    FILE* f = ::popen(("'" + reader + "' -bbox '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (!f) return std::nullopt;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    if (::pclose(f) != 0) return std::nullopt;
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<Page> pages;
    std::size_t at = 0;
    while ((at = out.find("<page ", at)) != std::string::npos) {
        const std::size_t end = std::min(out.find("</page>", at), out.size());
        std::vector<Word> words;
        const std::string body = out.substr(at, end - at);
        for (std::sregex_iterator m(body.begin(), body.end(), word), none; m != none; ++m)
            words.push_back({std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), std::stod((*m)[4]),
                             unescaped((*m)[5])});
        std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.y0 < b.y0; });
        Page page;
        for (const Word& w : words) {
            // A word whose middle lies within the line's first word's height joins it.
            const double mid = 0.5 * (w.y0 + w.y1);
            if (page.empty() || mid > page.back().front().y1) page.emplace_back();
            page.back().push_back(w);
        }
        for (Line& l : page)
            std::sort(l.begin(), l.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
        pages.push_back(std::move(page));
        at = end;
    }
    return pages;
}

// A printed number read back: whether the word is one, its value, and the
// half of its last digit's place (what rounding to the digits printed may
// take away).
struct PrintedNumber {
    double value = 0, half = 0;
};
std::optional<PrintedNumber> printedNumber(const std::string& word) {
    static const std::regex number(R"(^[-+]?([0-9]*)(\.([0-9]*))?([eE]([-+]?[0-9]+))?$)");
    std::smatch m;
    if (!std::regex_match(word, m, number) || (m[1].length() == 0 && m[3].length() == 0)) return std::nullopt;
    const int decimals = static_cast<int>(m[3].length());
    const int exponent = m[5].matched ? std::atoi(m[5].str().c_str()) : 0;
    return PrintedNumber{std::strtod(word.c_str(), nullptr), 0.5 * std::pow(10.0, exponent - decimals)};
}

// What a cell should show: a value, or nothing (a value not there).
using Expected = std::optional<float>;
Expected valueOrNone(float v) {
    return base::isPlaceValue(v) ? Expected(v) : std::nullopt;
}

// The values of row I of a table whose titles are TITLES, by title, of the
// working profile (BODY the body a vertex table lists, 0 for none;
// COMPONENT the data component a station table lists).
std::map<std::string, Expected> expectedRow(const std::vector<std::string>& titles, int i, int body,
                                            int component) {
    const model::ProfileLine& p = shell::workingProfile();
    std::map<std::string, Expected> row;
    const bool hasStation = i <= p.NSTA && p.STAT.has(i);
    if (titles.size() == 2 && titles[0] == "X" && titles[1] == "Z") {
        const model::PolygonModel& m = p.MODEL;
        if (body < 1 || body > m.NBOD || !m.IV1.has(body)) return row;
        const int v = m.IV1(body) + i - 1;
        if (!m.XVRT.has(v)) return row;
        row["X"] = valueOrNone(m.XVRT(v));
        row["Z"] = valueOrNone(m.ZVRT(v));
        return row;
    }
    if (!hasStation) return row;
    const bool stationTable = std::find(titles.begin(), titles.end(), "East") != titles.end();
    row["Station"] = valueOrNone(p.STAT(i));
    row["Regnl"] = valueOrNone(model::regionalAt(p, i));
    if (!stationTable) return row;
    row["East"] = valueOrNone(p.EAST(i));
    row["North"] = valueOrNone(p.NORT(i));
    const model::SensorElevations sensor(p);
    const bool sensorColumn = std::find(titles.begin(), titles.end(), "Sensor") != titles.end();
    row[sensorColumn ? "Sensor" : "Elev."] = valueOrNone(sensor(i));
    if (sensorColumn) row["Elev."] = valueOrNone(files::stationTopography(p, i));
    const Expected data = valueOrNone(p.DAT(i, component));
    row["Data"] = data;
    // The synthetics stand beside the first component only.
    if (component != 1) return row;
    const Expected synthetic = valueOrNone(p.SYN(i, 1));
    row["Synth."] = synthetic;
    row["Diff"] = data && synthetic ? Expected(*synthetic - *data) : std::nullopt;
    return row;
}

std::string shownExpected(const Expected& e) {
    if (!e) return "nothing (no value)";
    char s[40];
    std::snprintf(s, sizeof s, "%.7g", static_cast<double>(*e));
    return s;
}

// What is wrong with the cell of title TITLE in printed row I, its words
// WORDS: "" when nothing.
std::string wrongCell(const std::string& title, const std::vector<std::string>& given, const Expected& e, bool masked) {
    std::vector<std::string> words = given;
    // A masked reading is marked by a star after it.
    if (masked && title == "Data") {
        if (!words.empty() && words.back() == "*") words.pop_back();
        else if (!words.empty() && words.back().ends_with("*")) words.back().pop_back();
    }
    std::string shown;
    for (const std::string& w : given) shown += (shown.empty() ? "" : " ") + w;
    if (!e) return words.empty() ? "" : "\"" + shown + "\" where the value is not there";
    if (words.size() != 1) return (words.empty() ? "nothing" : "\"" + shown + "\"") + " for " + shownExpected(e);
    const auto n = printedNumber(words[0]);
    if (!n) return "\"" + shown + "\" for " + shownExpected(e);
    const double v = *e;
    if (std::fabs(n->value - v) > n->half + 1e-6 * std::fabs(v) + 1e-30)
        return "\"" + shown + "\" for " + shownExpected(e);
    return "";
}

struct Table {
    std::vector<std::string> titles;
    std::vector<double> starts;  // each title's left edge
    int body = 0;
    int component = 1;
};

// What the titles above the tables last named: the body a vertex table
// lists, the data component a station table lists.
struct Named {
    int body = 0;
    int component = 1;
};

std::optional<Failure> checkPage(const Page& page, int pageNumber, Named& named) {
    const model::ProfileLine& p = shell::workingProfile();
    std::optional<Table> table;
    for (const Line& line : page) {
        const std::string& first = line.front().text;
        if ((first == "Body" || first == "Layer") && line.size() > 1) {
            named.body = std::atoi(line[1].text.c_str());
            continue;
        }
        std::string words = first;
        for (std::size_t k = 1; k < line.size(); ++k) words += " " + line[k].text;
        if (p.NCOMP >= 2 && (words == views::componentHeading(p, 1) ||
                             words == views::componentHeading(p, 2))) {
            named.component = words == views::componentHeading(p, 2) ? 2 : 1;
            continue;
        }
        if (first == "No." && line.size() > 1) {
            table = Table{};
            table->body = named.body;
            table->component = named.component;
            for (std::size_t k = 1; k < line.size(); ++k) {
                table->titles.push_back(line[k].text);
                table->starts.push_back(line[k].x0);
            }
            continue;
        }
        if (!table || first.find_first_not_of("0123456789") != std::string::npos) continue;
        // A row: its number, then each word in the column whose title's left
        // edge it lies right of (a cell's text starts where its title does).
        const int i = std::atoi(first.c_str());
        std::map<std::string, std::vector<std::string>> cells;
        const double slack = 0.3 * (line.front().y1 - line.front().y0);
        for (std::size_t k = 1; k < line.size(); ++k) {
            std::size_t c = 0;
            while (c + 1 < table->starts.size() && line[k].x0 + slack >= table->starts[c + 1]) ++c;
            cells[table->titles[c]].push_back(line[k].text);
        }
        const std::map<std::string, Expected> want = expectedRow(table->titles, i, table->body, table->component);
        if (want.empty()) continue;
        const bool masked = i <= p.NSTA && p.MASK.has(i, table->component) && p.MASK(i, table->component);
        for (const std::string& title : table->titles) {
            const auto w = want.find(title);
            if (w == want.end()) continue;
            const std::string wrong = wrongCell(title, cells[title], w->second, masked);
            if (wrong.empty()) continue;
            const std::string which = table->titles.size() == 2 && table->titles[0] == "X"
                                          ? "vertex " + std::to_string(i) + " of body " + std::to_string(table->body)
                                          : "station " + std::to_string(i);
            return Failure{"printed-cells", "page " + std::to_string(pageNumber) + " of the printed profile shows " +
                                                wrong + " in the " + title + " cell of " + which};
        }
    }
    return std::nullopt;
}

}  // namespace

void printedCellsBefore() {
    printedBefore() = printedNow();
}

void printedCellsAfter(const Report& report, const std::function<void(const std::string&)>& reached) {
    if (!printedBefore()) return;
    const JourneyFiles before = std::move(*printedBefore());
    printedBefore().reset();
    if (shell::currentProfile() <= 0) return;
    for (const std::string& path : filesWritten(before, printedNow())) {
        const auto pages = pagesOf(path);
        if (!pages) continue;
        Named named;
        bool table = false;
        for (std::size_t k = 0; k < pages->size(); ++k) {
            for (const Line& l : (*pages)[k]) table = table || (l.front().text == "No." && l.size() > 1);
            if (const auto f = checkPage((*pages)[k], static_cast<int>(k) + 1, named)) {
                report(*f);
                return;
            }
        }
        if (table) reached("checked the cells of a printed table");
    }
}

}  // namespace explorer
