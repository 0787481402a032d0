/*
 * Tests how labels are turned into text. A value label on the section graph reads the property of
 * the model at its arrow point: a body's density, the background's, or "outside model". Other
 * labels, and a value label on a data graph, show their stored text. The unit follows the
 * profile's data type and its unit codes, and a number is written with only the decimals it needs.
 */
#include "model/label_text.h"

#include <gtest/gtest.h>

#include "model/body_nesting.h"
#include "model/model_services.h"
#include "model_fixtures.h"

using model_test::makeModel;
using model_test::square;

namespace {

model::PolygonModel twoSquares(bool withTopography = true) {
    auto m = makeModel({square(0, 0, 10), square(20, 0, 10)}, withTopography);
    bool changed = false;
    // Run before the densities are set; its changed flag is not used here.
    model::BOLEVL(m, changed);
    m.DENS(1) = 2.5f;
    // Three distinct values, one of them needing five decimals, so each case reads as its own
    // text.
    m.DENS(2) = 0.00125f;
    m.DBKG = 0.25f;
    return m;
}

// Label 1 of a set, its box at (10, 50) and its arrow at (x, z).
model::LabelSet oneLabel(int kind, int graph, float x, float z) {
    model::LabelSet s;
    s.NLAB = 1;
    s.IPARAM[0] = kind;
    s.IWINDOW[0] = graph;
    s.XCLAB[0] = 10.0f;
    s.YCLAB[0] = 50.0f;
    s.XARRO[0] = x;
    s.YARRO[0] = z;
    // The stored text differs from anything the model yields, so a case can tell the text read
    // from the model apart from the text held in the label.
    s.CMODL[0].assign("2.5 mgal");
    return s;
}

}  // namespace

TEST(LabelText, AValueLabelTellsWhatTheModelHoldsWhereItsArrowPoints) {
    const model::PolygonModel m = twoSquares();
    struct Case {
        const char* what;
        float x, z;
        const char* told;
    };
    const Case cases[] = {
        {"in body 1", 5, 5, "2.5 g/cc"},
        {"in body 2, with the digits that tell it", 25, 5, "0.00125 g/cc"},
        {"in the background", 15, 5, "0.25 g/cc"},
        {"above the ground", 15, 500, "outside model"},
    };
    for (const Case& c : cases) {
        const model::LabelSet s = oneLabel(model::kValueLabel, model::kSectionGraph, c.x, c.z);
        // The unit is passed with trailing spaces, yet the expected texts have none, so the result
        // is trimmed.
        EXPECT_EQ(model::labelText(s, 1, m, "g/cc  "), c.told) << c.what;
    }
    // A hidden body is left out: the place reads what the calculation and
    // the fill take there.
    model::PolygonModel hidden = twoSquares();
    // With body 1 hidden, a point inside it reads the background's 0.25.
    hidden.LHIDE(1) = true;
    const model::LabelSet inHidden = oneLabel(model::kValueLabel, model::kSectionGraph, 5, 5);
    EXPECT_EQ(model::labelText(inHidden, 1, hidden, "g/cc"), "0.25 g/cc");
    // Without a topography only a body holds a property.
    const model::PolygonModel bare = twoSquares(false);
    const model::LabelSet beside = oneLabel(model::kValueLabel, model::kSectionGraph, 15, 5);
    // The gap between the squares lies in no body, and with no topography it reads as outside the
    // model.
    EXPECT_EQ(model::labelText(beside, 1, bare, "g/cc"), "outside model");
    // A text label, and a value label of a data graph (no model point to
    // read), show the text they hold.
    const model::LabelSet text = oneLabel(2, model::kSectionGraph, 5, 5);
    EXPECT_EQ(model::labelText(text, 1, m, "g/cc"), "2.5 mgal");
    const model::LabelSet data = oneLabel(model::kValueLabel, 1, 5, 5);
    EXPECT_EQ(model::labelText(data, 1, m, "g/cc"), "2.5 mgal");
    // A label on graph 1 is not a value label, so it shows its stored text.
    EXPECT_FALSE(model::isValueLabel(data, 1));
    // Label number 0 lies outside 1..NLAB and yields an empty text.
    EXPECT_EQ(model::labelText(text, 0, m, "g/cc"), "");
}

TEST(LabelText, ThePropertyIsToldInTheUnitOfTheProfilesBodies) {
    struct Case {
        const char* type;
        int densityUnit, susceptibilityUnit;
        const char* unit;
    };
    const Case cases[] = {
        {"Gravity Data", 1, 3, "g/cc"},
        {"Gravity Data", 2, 1, "kg/cu m"},
        {"Gravity Gradient", 7, 2, "g/cc"},
        {"Magnetics Total Fld", 2, 1, "cgs"},
        {"Magnetics Total Fld", 1, 2, "micro-cgs"},
        {"Magnetics Total Fld", 1, 3, "SI units"},
        {"Magnetics Total Fld", 1, 9, "cgs"},
    };
    for (const Case& c : cases) {
        model::ProfileLine p;
        p.DTYPE.assign(c.type);
        p.DUNIT[0].assign("mgal");
        p.IDENUN = c.densityUnit;
        p.ISUSUN = c.susceptibilityUnit;
        EXPECT_EQ(model::propertyUnit(p), c.unit)
            << c.type << " " << c.densityUnit << " " << c.susceptibilityUnit;
    }
}

TEST(LabelText, AValueIsWrittenWithTheDecimalsThatTellIt) {
    // Trailing zeros are dropped: 3.0 becomes "3" and 2.5 stays "2.5".
    EXPECT_EQ(model::propertyText(2.67f, "g/cc"), "2.67 g/cc");
    EXPECT_EQ(model::propertyText(2.5f, "g/cc"), "2.5 g/cc");
    EXPECT_EQ(model::propertyText(3.0f, "g/cc"), "3 g/cc");
    // A negative value keeps its sign, and the padded unit is trimmed.
    EXPECT_EQ(model::propertyText(-120.0f, "kg/cu m "), "-120 kg/cu m");
    EXPECT_EQ(model::propertyText(100.0f, "cgs"), "100 cgs");
    // A susceptibility keeps the digits that tell it.
    EXPECT_EQ(model::propertyText(0.0004f, "cgs"), "0.0004 cgs");
    EXPECT_EQ(model::propertyText(0.00125f, "cgs"), "0.00125 cgs");
}
