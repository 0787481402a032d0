#include "files/regional_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "files/column_chooser.h"
#include "files/dialog_calls.h"
#include "files/messages.h"
#include "files/view_settings.h"
#include "model/reading_unit.h"
#include "model/regional_field.h"
#include "util/array_routines.h"
#include "util/dialog_wrappers.h"
#include "util/message_tally.h"
#include "util/number_text.h"
#include "util/text_clean.h"
#include "util/text_edit.h"

namespace files {

namespace {

constexpr int kRegionalDialog = 147;
constexpr int kStationField = 1227, kRegionalField = 1226, kSkipField = 1225;
constexpr int kStartRow = 1047, kStopRow = 1049;
constexpr std::size_t kTitleWidth = 80;

// The word in column COLUMN of a cleaned line as a number; text when the
// column is not chosen or the line has no word there.
ColumnWord wordIn(const LineWords& words, int column) {
    const std::string_view word = words[column];
    if (word.empty()) return {};
    return readColumnWord(word);
}

// A line without a number in either chosen column is a heading (the export
// writes two), not a control point: counted, it would push the file's last
// points out of the five. An empty cell holds no number.
bool isHeading(const LineCells& cells, int stationColumn, int regionalColumn) {
    const auto noNumber = [&cells](int column) {
        if (column < 1 || column > static_cast<int>(cells.size())) return true;
        const std::string_view cell = cells[static_cast<std::size_t>(column - 1)];
        return cell.empty() || readColumnWord(cell).isText();
    };
    return noNumber(stationColumn) && noNumber(regionalColumn);
}

// A control point's distance or value from its column's WORD (0.0 from a
// column not chosen); nothing when a chosen column holds no number the
// program can hold.
std::optional<float> pointValue(const ColumnWord& word, int column) {
    return column <= 0 ? std::optional<float>(0.0f) : word.position();
}

}  // namespace

int& regionalSkipLines() {
    static int skip = 0;
    return skip;
}

void GETCOLSREGIONAL(int& stationColumn, int& regionalColumn, int& skip, const ChosenFile& file,
                     int& status) {
    const std::string name(file.name.trimmed());
    // An empty file, or none: what else a name may stand for (a pipe, a
    // folder) has no size to tell, and its reader below says what it is.
    if (fileSize(file.path) == 0 || !fileExists(file.path)) {
        showInformation("FILE HAS NO LENGTH: " + name);
        status = -1;
    }
    base::ByteBuffer bytes;
    base::TextEncoding encoding = base::TextEncoding::Found;
    if (const base::FileOutcome read =
            readTextBytes(file.path, bytes, base::TextEncoding::Found, &encoding);
        !read) {
        tellNotRead(name, read, "CANNOT OPEN FILE: " + name);
        status = -1;
        return;
    }
    auto& d = dialogCalls();
    if (!d.DlgLoad || !d.DlgLoad(kRegionalDialog)) {
        status = -1;
        return;
    }
    const FormLists form(d, file, textOf(bytes), encoding,
                         askedColumns({stationColumn, regionalColumn}));
    base::ByteBuffer().swap(bytes);

    d.DlgPutInteger(kStationField, stationColumn);
    d.DlgPutInteger(kRegionalField, regionalColumn);
    d.DlgPutInteger(kSkipField, skip);
    const ShownRows shownRows = putChosenRows(d);

    constexpr std::array<int, 5> kNumbers = {kStationField, kRegionalField, kSkipField,
                                             kStartRow, kStopRow};
    if (showModalForNumbers(-1, -1, kNumbers) == kButtonOk) {
        d.DlgGetInteger(kStationField, stationColumn);
        d.DlgGetInteger(kRegionalField, regionalColumn);
        d.DlgGetInteger(kSkipField, skip);
        takeChosenRows(d, shownRows);
        form.take();
        status = 0;
    } else {
        status = -1;
    }
    if (d.DlgHide) d.DlgHide();
}

void importRegionalFile(model::ProfileLine& profile, const ChosenFile& file, int& status) {
    status = -1;
    if (!chosenFileFound(file)) return;
    auto& vs = viewSettings();
    GETCOLSREGIONAL(vs.SpaceColumn, vs.ModelResistColumn, regionalSkipLines(), file, status);
    if (status != 0) return;
    status = -1;

    const auto text = readImportFile(file, readErrorMessage(file, 1));
    if (text)
        readRegionalText(profile, text->text(), vs.SpaceColumn, vs.ModelResistColumn,
                         regionalSkipLines(), status, file);
}

namespace {

std::string number(float v) {
    return util::fullNumber(v);
}

// Control points at XS that cannot describe the regional along the
// profile's stations: a point beyond them (by more than a twentieth of
// their span) or, of two or more, points crowded into a tenth of the span,
// from which the curve through them runs far off over the rest. The
// question to ask then, or nothing.
std::optional<std::string> offProfileQuestion(const model::ProfileLine& p,
                                              std::span<const float> xs, int n) {
    if (p.NSTA < 2 || n < 1) return std::nullopt;
    float lo = 1.0E30f, hi = -1.0E30f;
    util::FINDNX(std::span<const float>(p.STAT.values()), p.NSTA, lo, hi);
    const float span = hi - lo;
    if (!(span > 0.0f)) return std::nullopt;
    const auto [first, last] = std::minmax_element(xs.begin(), xs.begin() + n);
    const bool beyond = *first < lo - 0.05f * span || *last > hi + 0.05f * span;
    const bool crowded = n > 1 && *last - *first < 0.1f * span;
    if (!beyond && !crowded) return std::nullopt;
    const std::string unit(p.XUNIT.trimmed());
    return "THE REGIONAL'S STATIONS RUN FROM " + number(*first) + " TO " + number(*last) + " " +
           unit + ", THE PROFILE'S FROM " + number(lo) + " TO " + number(hi) + " " + unit +
           ".\r\n\r\nIS THE STATION COLUMN RIGHT? REPLACE THE REGIONAL FIELD ALL THE SAME?";
}

}  // namespace

void readRegionalText(model::ProfileLine& profile, std::string_view text, int stationColumn,
                      int regionalColumn, int skip, int& status, const ChosenFile& file) {
    const util::MessageTally tally;
    status = -1;
    // Read beside the profile: the regional it has stays until the points
    // read are known to belong to it, and nothing of it joins the new one.
    std::array<float, 5> xs{}, ys{};
    const int kPoints = static_cast<int>(xs.size());
    int count = 0, leftOut = 0;
    const auto dialect = importDialect(text, file, askedColumns({stationColumn, regionalColumn}));
    if (!dialect) return;
    const ChosenRows rows = chosenRows();
    base::LineCursor lines = textLines(text, kImportLineLimit);
    while (const auto raw = lines.next()) {
        if (rows.before(lines.number())) continue;
        if (rows.after(lines.number())) break;
        const ImportLine line = cleanImportLine(*raw, *dialect, [=](const LineCells& cells) {
            return isHeading(cells, stationColumn, regionalColumn);
        });
        if (line.heading || isBlankLine(line.words)) continue;
        const LineWords words(line.words);
        const ColumnWord station = wordIn(words, stationColumn);
        const ColumnWord regional = wordIn(words, regionalColumn);
        // Points past the five the record holds are only counted, for the user.
        // A point needs both its numbers: one missing is a line that does
        // not read, not a value to make up.
        const auto x = pointValue(station, stationColumn), y = pointValue(regional, regionalColumn);
        if (!x || !y) {
            showWarning(readErrorMessage(file, lines.number()));
            return;
        }
        if (count == kPoints) {
            ++leftOut;
        } else {
            xs[static_cast<std::size_t>(count)] = *x;
            ys[static_cast<std::size_t>(count)] = *y;
            ++count;
        }
        for (int k = 1; k < skip && lines.next(); ++k) {
        }
    }
    if (count == 0) {
        showWarning(kNoDataFound);
        return;
    }
    // The curve cannot pass through two values at one station.
    if (const model::RepeatedStation r = model::repeatedStation(xs, count)) {
        showWarning("CONTROL POINTS " + std::to_string(r.first) + " AND " +
                    std::to_string(r.second) + " BOTH STAND AT STATION " +
                    number(xs[static_cast<std::size_t>(r.second - 1)]) +
                    ": THE REGIONAL CANNOT PASS THROUGH TWO VALUES THERE.");
        return;
    }
    if (const auto question = offProfileQuestion(profile, xs, count);
        question && !askYesNo(*question))
        return;
    profile.XREG = xs;
    profile.YREG = ys;
    profile.NREG = count;
    status = 0;
    tellLeftOut(kPoints, "CONTROL POINTS", leftOut);
}

void ACIINREGIONAL(model::ProfileLine& profile, int& status) {
    status = -1;
    const auto file =
        selectFileToRead("ASCII Data File|*.DAT;*.CSV;*.TXT;*.ASC|", "ASCII Data File");
    if (file) importRegionalFile(profile, *file, status);
}

int distanceDecimals(std::span<const float> a, int n) {
    float m = 1.0E30f, M = -1.0E30f;
    util::FINDNX(a, n, m, M);
    if (M > 9999999.0f || m < -999999.0f) return 0;
    if (M > 999999.0f || m < -99999.0f) return 1;
    if (M > 99999.0f || m < -9999.0f) return 2;
    if (M > 9999.0f || m < -999.0f) return 3;
    return 4;
}

void replaceUnitToken(std::string& line, std::string_view token, std::string_view unit) {
    std::string u(unit);
    util::CHR_CHK(std::span<char>(u.data(), u.size()), static_cast<int>(u.size()));
    while (!u.empty() && u.back() == ' ')
        u.pop_back();
    const std::string replacement = "(" + u + ")";
    const int n = static_cast<int>(replacement.size());
    // A token at the end of the line has only the line's last blanks after
    // it: a longer unit runs on past them rather than leave the token.
    const std::size_t at = line.find(token);
    if (at != std::string::npos && line.size() < at + replacement.size() &&
        line.find_first_not_of(' ', at + token.size()) == std::string::npos)
        line.resize(at + replacement.size(), ' ');
    const std::string pattern =
        std::string(token) + std::string(static_cast<std::size_t>(n - 2), ' ');
    util::RPL_PAT(std::span<char>(line.data(), line.size()), static_cast<int>(line.size()), pattern,
                  n, replacement, n);
}

std::string titleLine(std::string_view templ) {
    std::string line(templ);
    line.resize(kTitleWidth, ' ');
    return line;
}

std::string exportFileName(std::string_view given, std::string_view filter,
                           std::string_view title) {
    std::string name(given);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (!name.empty()) return name;
    return selectFileToWrite(filter, title).value_or(std::string());
}

std::vector<std::string> flatRows(const std::vector<FlatColumn>& columns) {
    std::vector<std::vector<std::string>> texts;
    for (const FlatColumn& c : columns)
        texts.push_back(columnTexts(c.values, c.usual, 1));
    const std::size_t rows = columns.empty() ? 0 : columns.front().values.size();
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < rows; ++i) {
        std::string number = std::to_string(i + 1);
        std::string line = std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number;
        for (const auto& column : texts)
            line += column[i];
        lines.push_back(std::move(line));
    }
    return lines;
}

void writeFlatExport(const std::string& path, const std::vector<std::string>& lines) {
    const TextWrite w = writeTextLines(path, lines);
    if (!w.opened)
        showInformation("Error opening file:" + path + "\r\n" + w.error);
    else if (!w.ok)
        showInformation("Error writing to file at line " + rightAligned(w.failedLine, 5) + "\r\n" +
                        w.error);
}

void REGIONALOUT(const model::ProfileLine& profile, std::string_view fileName) {
    // A file of its titles alone would be read back as a control point.
    if (profile.NREG <= 0) {
        showInformation("There is no regional to export.");
        return;
    }
    const std::string path =
        exportFileName(fileName, "Flat ASCII Data File|*.DAT|", "Flat ASCII Data File");
    if (path.empty()) return;
    std::vector<std::string> lines;
    lines.emplace_back("  No. Profile Dist. Field");
    std::string title = titleLine("         $P           $F");
    replaceUnitToken(title, "$P", profile.XUNIT.view());
    replaceUnitToken(title, "$F", model::readingUnit(profile));
    lines.push_back(title);
    // A regional given at each station (a mode above 5) is written whole, a
    // row per station; the five control points are then not the profile's.
    std::vector<float> xs, ys;
    if (profile.NREG > static_cast<int>(profile.XREG.size())) {
        for (int i = 1; i <= profile.NSTA && profile.STAT.has(i); ++i) {
            xs.push_back(profile.STAT(i));
            ys.push_back(profile.REG.has(i) ? profile.REG(i) : kMissingValue);
        }
    } else {
        const auto points = static_cast<std::ptrdiff_t>(std::max(profile.NREG, 0));
        xs.assign(profile.XREG.begin(), profile.XREG.begin() + points);
        ys.assign(profile.YREG.begin(), profile.YREG.begin() + points);
    }
    const int d = distanceDecimals(xs, static_cast<int>(xs.size()));
    for (std::string& row : flatRows({{xs, {false, 10, d}}, {ys, {false, 13, 4}}}))
        lines.push_back(std::move(row));
    writeFlatExport(path, lines);
}

}  // namespace files
