/*
 * Writes a profile's stations as a fixed-width text file. ASCIIOUT checks the synthetics first and
 * then asks for a path. It builds a header line and a title line with the unit tokens replaced,
 * and gathers one column of values per field. flatRows formats those columns and writeFlatExport
 * writes all the lines. stationsWritten and componentsWritten limit the rows and columns to what
 * the arrays actually hold. Noise on synthetics is drawn from the shared Gaussian generator
 * through one seed that persists across calls.
 */
#include "files/ascii_export.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/forward_calc.h"
#include "files/messages.h"
#include "files/regional_file.h"
#include "model/model_services.h"
#include "model/profile_geometry.h"
#include "model/reading_unit.h"
#include "model/synthetics_record.h"

namespace files {

namespace {

float deviate() {
    auto& gauss = model::modelServices().gaussianDeviate;
    // With no generator registered the deviate is 0, so synthetics are written without noise
    // whatever NOISE asks for.
    return gauss ? gauss(exportNoiseSeed()) : 0.0f;
}

}  // namespace

float stationTopography(const model::ProfileLine& p, int i) {
    return model::groundAtStation(p, i).value_or(0.0f);
}

int stationsWritten(const model::ProfileLine& p, bool synthetics) {
    // The count is the smallest of NSTA (a negative NSTA counts as 0) and each array's length. For
    // example, NSTA 50 with 48 elevations gives 48 rows, and a value array with no columns gives
    // none.
    int n = std::max(p.NSTA, 0);
    for (const auto* a : {&p.STAT, &p.EAST, &p.NORT, &p.ELEV})
        n = std::min(n, static_cast<int>(a->size()));
    const auto& values = synthetics ? p.SYN : p.DAT;
    return values.cols() >= 1 ? std::min(n, values.rows()) : 0;
}

int componentsWritten(const model::ProfileLine& p, bool synthetics) {
    const auto& values = synthetics ? p.SYN : p.DAT;
    // The result is two only when NCOMP is 2 and the array has a second column; otherwise it is
    // one.
    const int held = p.NCOMP == 2 && values.cols() >= 2 ? 2 : 1;
    // What a second column of the synthetics holds was never calculated.
    return synthetics ? std::min(held, model::kSyntheticComponents) : held;
}

bool syntheticsAvailable(const model::ProfileLine& p) {
    if (model::syntheticsCurrent(p)) return true;
    // A forward calculation would not give them: the user is told why.
    const calc::Refusal refusal = calc::refusalOf(p);
    showInformation(refusal == calc::Refusal::None
                        ? std::string("Synthetics not available for output")
                        : calc::refusalText(refusal, p, "to write to a file"));
    return false;
}

std::int16_t& exportNoiseSeed() {
    // As a function-local static, one seed is shared by every export in the run and starts at 0
    // only once.
    static std::int16_t seed = 0;
    return seed;
}

void ASCIIOUT(const model::ProfileLine& profile, float noise, std::string_view fileName,
              bool synthetics) {
    // This check comes before the name prompt, so unavailable synthetics never ask for a file.
    if (synthetics && !syntheticsAvailable(profile)) return;
    const std::string path =
        exportFileName(fileName, "Flat ASCII Data File|*.DAT|", "Flat ASCII Data File");
    // An empty path writes nothing.
    if (path.empty()) return;
    const int components = componentsWritten(profile, synthetics);
    std::vector<std::string> lines;
    lines.emplace_back(
        "  No. Profile Dist. Easting      Northing      Field      Elevation     Sensor");
    std::string title =
        titleLine("         $P           $E           $N           $F           $Z           $S  ");
    if (components == 2) {
        lines.back() += "       Field 2";
        title += "       $G    ";
    }
    for (auto token : {"$P", "$N", "$E"})
        replaceUnitToken(title, token, profile.XUNIT.view());
    for (auto token : {"$Z", "$S"})
        replaceUnitToken(title, token, profile.ZUNIT.view());
    replaceUnitToken(title, "$F", model::readingUnit(profile));
    replaceUnitToken(title, "$G", model::readingUnit(profile.DTYPE.view(), profile.DUNIT[1].view()));
    lines.push_back(title);

    const int n = stationsWritten(profile, synthetics);
    // Six fixed columns, plus one for the second field. row[] always holds seven entries, and only
    // the first columns.size() of them are used.
    std::vector<FlatColumn> columns(6 + (components == 2 ? 1 : 0));
    for (int i = 1; i <= n; ++i) {
        // The generator hands out pairs: the first deviate is the first
        // component's, the second the second component's.
        float g[2] = {0.0f, 0.0f};
        // Two deviates are drawn per station even when there is one component, which keeps the
        // draws in step with the generator's pairs.
        if (synthetics) g[0] = deviate(), g[1] = deviate();
        const auto value = [&](int c) {
            // The noise is relative: a noise of 5 with a deviate of 1.2 scales the value by 1 +
            // 1.2 x 5 / 100 = 1.06.
            return synthetics ? (1.0f + g[c - 1] * noise / 100.0f) * profile.SYN(i, c)
                              : profile.DAT(i, c);
        };
        const float row[] = {profile.STAT(i), profile.EAST(i),
                             profile.NORT(i), value(1),
                             stationTopography(profile, i), profile.ELEV(i),
                             components == 2 ? value(2) : 0.0f};
        for (std::size_t c = 0; c < columns.size(); ++c) columns[c].values.push_back(row[c]);
    }
    // The distance column has width 10, with its decimals chosen by distanceDecimals over the
    // written distances; every other column has width 13 and 4 decimals.
    columns[0].usual = {false, 10, distanceDecimals(profile.STAT.values(), n)};
    for (std::size_t c = 1; c < columns.size(); ++c) columns[c].usual = {false, 13, 4};
    for (std::string& row : flatRows(columns))
        lines.push_back(std::move(row));
    writeFlatExport(path, lines);
}

}  // namespace files
