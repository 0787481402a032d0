// The hardcopy line width is given in tenths of a point, for every driver:
// each file states it in its own unit, which the table below works out
// from the points themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "output_test_support.h"
#include "toolkit/output/hardcopy_dispatch.h"

namespace tk {
namespace {

using test::fileLines;

class LineWidthOutput : public test::OutputFileTest {};

// The width a file states, in its own unit: the number after "PW" for the
// pen plotters (millimetres), the number before " w" for PostScript
// (points), after "stroke-width:" for SVG (points); NaN when the file states
// none.
double plotterWidth(const std::string& line) {
    return line.starts_with("PW") ? std::atof(line.c_str() + 2) : std::nan("");
}

double postScriptWidth(const std::string& line) {
    return line.ends_with(" w") ? std::atof(line.c_str()) : std::nan("");
}

// The stroke width of an SVG group, on a page measured in points.
double svgWidth(const std::string& line) {
    const std::size_t at = line.find("stroke-width:");
    return at == std::string::npos ? std::nan("") : std::atof(line.c_str() + at + 13);
}

TEST_F(LineWidthOutput, EveryDriverWritesTheWidthAskedInTenthsOfAPoint) {
    struct Driver {
        int number;
        const char* name;
        double (*stated)(const std::string& line);
        double unitsPerPoint;
    };
    const Driver drivers[] = {{hc::Hpgl2DriverNumber, "HP-GL/2", plotterWidth, 25.4 / 72.0},
                              {hc::HpglDriverNumber, "HP-GL", plotterWidth, 25.4 / 72.0},
                              {hc::PostScriptDriverNumber, "PostScript", postScriptWidth, 1.0},
                              {hc::SvgDriverNumber, "SVG", svgWidth, 1.0}};
    for (const Driver& d : drivers) {
        for (int option : {5, 10, 20, 36}) {
            SCOPED_TRACE(std::string(d.name) + " width " + std::to_string(option));
            const auto file = start(d.number, "width" + std::to_string(option) + ".out");
            HardcopyOptionSet(9, option);
            LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
            HardcopySwitch("S");
            double last = std::nan("");
            for (const std::string& line : fileLines(file))
                if (const double w = d.stated(line); !std::isnan(w)) last = w;
            EXPECT_NEAR(last, option / 10.0 * d.unitsPerPoint, 0.001);
        }
    }
}

}  // namespace
}  // namespace tk
