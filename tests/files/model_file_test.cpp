#include "files/model_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>

#include "test_support.h"

namespace {

using files_test::FakeToolkit;
using files_test::MessageLog;
using files_test::readText;
using files_test::TempFolder;
using files_test::writeText;

// The working profile of the tests: gravity data over a layer of three
// vertices and a body of four whose first vertex follows the layer's second.
model::ProfileLine gravityProfile() {
    model::ProfileLine p;
    p.PNAME.assign("LINE A");
    p.DTYPE.assign("Gravity Data");
    p.FDECL = 2.4f;
    p.ZUNIT.assign("M");
    p.XUNIT.assign("KM");
    p.FIELD = 50000.0f;
    p.FINCL = 65.0f;
    model::PolygonModel& m = p.MODEL;
    m.SGEO = {12.0f, 0.0f, 100.0f, 0.0f};
    m.STRIKE = -45.0f;
    m.AZIM = 45.0f;
    m.DBKG = 2.4f;
    m.BKXT1 = 1000.0f;
    m.BKXT2 = 2000.0f;
    m.NTOPO = 2;
    m.NBOD = 2;
    model::ALLOCPG(m, 11, 2);
    m.XTOPO(1) = 0.0f;
    m.XTOPO(2) = 60.0f;
    m.IV1(1) = 1;
    m.IV2(1) = 7;
    m.IV1(2) = 8;
    m.IV2(2) = 11;
    m.LAYER(1) = true;
    m.LVFIX(1) = true;
    m.DENS(1) = 2.2f;
    m.XTENT1(1) = m.XTENT2(1) = 5000.0f;
    m.DENS(2) = 2.67f;
    m.XTENT1(2) = 100.0f;
    m.XTENT2(2) = 150.0f;
    const float x[] = {0, 30, 60, 1e15f, 1e15f, -1e15f, -1e15f, 10, 40, 40, 10};
    const float z[] = {-50, -55, -52, -52, -1e15f, -1e15f, -50, -100, -100, -150, -150};
    const char* letters = "BZNNNNNNXBN";
    for (int v = 1; v <= 11; ++v) {
        m.XVRT(v) = x[v - 1];
        m.ZVRT(v) = z[v - 1];
        m.IPOINT(v) = v;
        m.LXFIX(v) = letters[v - 1] == 'B' || letters[v - 1] == 'X';
        m.LZFIX(v) = letters[v - 1] == 'B' || letters[v - 1] == 'Z';
    }
    m.IPOINT(8) = 2;
    return p;
}

class ModelFile : public ::testing::Test {
  protected:
    // Reads `text` as a model file into `m`; the status.
    int read(std::string_view text, model::PolygonModel& m) {
        std::string name = temp.file("model.MDL");
        writeText(name, text);
        int status = 99;
        model::ProfileLine unused;
        files::MODAIO(unused, m, 'R', name, status);
        return status;
    }
    // A read of `text` that ends with `message` and leaves the model as it was.
    void expectRefused(std::string_view text, const std::string& message) {
        model::ProfileLine before = gravityProfile();
        model::PolygonModel m = before.MODEL;
        MessageLog log;
        EXPECT_EQ(read(text, m), 1);
        EXPECT_EQ(log.information, std::vector<std::string>{message});
        EXPECT_TRUE(m == before.MODEL) << "the model is as it was";
    }
    // Reads TEXT as a model file into INTO: the read succeeds and says one
    // thing, which ends with WORD.
    void readSaying(model::ProfileLine& into, const std::string& text, std::string_view word) {
        MessageLog log;
        std::string name = temp.file("units.MDL");
        writeText(name, text);
        int status = 99;
        files::MODAIO(into, into.MODEL, 'R', name, status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(log.information.size(), 1u);
        const std::string& said = log.information[0];
        EXPECT_EQ(said.substr(said.size() - std::min(said.size(), word.size())), word);
    }
    TempFolder temp;
    FakeToolkit toolkit;
};

// Reals read back as the values they were, to the last digit.
void expectSame(std::initializer_list<std::pair<float, float>> pairs) {
    for (auto [got, want] : pairs)
        EXPECT_EQ(got, want);
}

TEST_F(ModelFile, GravityModelIsWrittenAsTheGoldenFile) {
    model::ProfileLine p = gravityProfile();
    std::string name = temp.file("out.MDL");
    int status = 99;
    files::MODAIO(p, p.MODEL, 'W', name, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readText(name), readText(files_test::goldenPath("gravity_model.mdl")));
}

// The profile of the tests with its layer cut down to one vertex, as
// digitising and Delete Vertex leave one: the vertex and its four closing
// vertices.
model::ProfileLine onePointLayerProfile() {
    model::ProfileLine p = gravityProfile();
    model::PolygonModel& m = p.MODEL;
    for (int v = 2; v <= 9; ++v) {
        m.XVRT(v) = m.XVRT(v + 2);
        m.ZVRT(v) = m.ZVRT(v + 2);
        m.LXFIX(v) = m.LXFIX(v + 2);
        m.LZFIX(v) = m.LZFIX(v + 2);
        m.IPOINT(v) = v;
    }
    m.ZVRT(2) = m.ZVRT(5) = m.ZVRT(1);
    m.IV2(1) = 5;
    m.IV1(2) = 6;
    m.IV2(2) = 9;
    m.IPOINT(6) = 1;
    return p;
}

TEST_F(ModelFile, WhatIsWrittenReadsBack) {
    for (const auto& [what, written] : {std::pair{"layer of three", gravityProfile()},
                                        std::pair{"layer of one", onePointLayerProfile()}})
        for (const char* type : {"Gravity Data", "Magnetics Data"}) {
            SCOPED_TRACE(type);
            SCOPED_TRACE(what);
            model::ProfileLine p = written;
            p.DTYPE.assign(type);
            model::PolygonModel& w = p.MODEL;
            w.BKRAT = 0.5f;
            w.BKINC = 63.25f;
            w.BKDEC = -2.125f;
            w.REMS(2) = 0.001234567f;
            w.DIPS(2) = 45.6789f;
            w.DECS(2) = -170.5f;
            // Values of more digits than the usual seven of the file.
            w.DENS(2) = 2.6712345f;
            w.XTENT1(2) = 123456.79f;
            w.XVRT(w.IV1(2)) = 12345.678f;
            w.ZVRT(w.IV2(2)) = -0.123456789f;
            // A hidden layer stays hidden, as the body beside it stays shown.
            w.LHIDE(1) = true;
            std::string name = temp.file("round.MDL");
            int status = 99;
            files::MODAIO(p, w, 'W', name, status);
            ASSERT_EQ(status, 0);

            model::PolygonModel m;
            m.NTOPO = 1;
            model::ALLOCPG(m, 3, 1);
            m.XTOPO(1) = 42.0f;
            MessageLog log;
            // Read into a profile of the same length units and kind.
            model::ProfileLine into;
            into.XUNIT = p.XUNIT;
            into.ZUNIT = p.ZUNIT;
            into.DTYPE = p.DTYPE;
            files::MODAIO(into, m, 'R', name, status);
            ASSERT_EQ(status, 0);
            const int drawn = model::drawnVertexCount(w, 1) + model::drawnVertexCount(w, 2);
            EXPECT_EQ(log.information,
                      std::vector<std::string>{"READ SUCCESSFUL WITH    2 BODIES AND " +
                                               std::string(drawn < 10 ? "   " : "  ") +
                                               std::to_string(drawn) + " VERTICES."})
                << "the message counts the vertices drawn, not a layer's closing ones";
            EXPECT_EQ(m.NBOD, 2);
            EXPECT_EQ(m.XTOPO(1), 42.0f) << "the topography stays";
            const bool magnetic = std::string_view(type).find("Mag") != std::string_view::npos;
            expectSame({{m.DBKG, w.DBKG}, {m.BKXT1, w.BKXT1}, {m.BKXT2, w.BKXT2}});
            if (magnetic) expectSame({{m.BKRAT, w.BKRAT}, {m.BKINC, w.BKINC}, {m.BKDEC, w.BKDEC}});
            for (int b = 1; b <= 2; ++b) {
                EXPECT_EQ(m.IV1(b), w.IV1(b));
                EXPECT_EQ(m.IV2(b), w.IV2(b));
                EXPECT_EQ(bool(m.LAYER(b)), bool(w.LAYER(b)));
                EXPECT_EQ(bool(m.LVFIX(b)), bool(w.LVFIX(b)));
                EXPECT_EQ(bool(m.LHIDE(b)), bool(w.LHIDE(b)));
                EXPECT_EQ(m.INCLBD(b), 0);
                expectSame({{m.DENS(b), w.DENS(b)},
                            {m.XTENT1(b), w.XTENT1(b)},
                            {m.XTENT2(b), w.XTENT2(b)}});
                if (magnetic)
                    expectSame(
                        {{m.REMS(b), w.REMS(b)}, {m.DIPS(b), w.DIPS(b)}, {m.DECS(b), w.DECS(b)}});
            }
            ASSERT_EQ(m.vertexCount(), w.vertexCount());
            for (int v = 1; v <= w.vertexCount(); ++v) {
                SCOPED_TRACE(v);
                EXPECT_EQ(m.XVRT(v), w.XVRT(v));
                EXPECT_EQ(m.ZVRT(v), w.ZVRT(v));
                EXPECT_EQ(m.IPOINT(v), w.IPOINT(v));
                EXPECT_EQ(bool(m.LXFIX(v)), bool(w.LXFIX(v)));
                EXPECT_EQ(bool(m.LZFIX(v)), bool(w.LZFIX(v)));
            }
            EXPECT_EQ(m.XPIVOT(1), model::kNotSet) << "pivots are not carried";
        }
}

// The model file carries no background free flag: a model read from one
// keeps the flag the model had, bodies or none, whichever it was.
TEST_F(ModelFile, AModelReadKeepsTheBackgroundsFreeFlag) {
    model::ProfileLine p = gravityProfile();
    std::string name = temp.file("flag.MDL");
    int status = 99;
    files::MODAIO(p, p.MODEL, 'W', name, status);
    ASSERT_EQ(status, 0);
    for (const bool free : {false, true}) {
        model::PolygonModel m;
        ASSERT_TRUE(model::ALLOCPG(m, 0, 0));
        m.LVFIX(0) = free;
        MessageLog log;
        model::ProfileLine into = p;
        files::MODAIO(into, m, 'R', name, status);
        ASSERT_EQ(status, 0) << free;
        EXPECT_EQ(m.NBOD, 2) << free;
        EXPECT_EQ(bool(m.LVFIX(0)), free);
    }
}

TEST_F(ModelFile, WriterFollowsTheModelKind) {
    model::ProfileLine p = gravityProfile();
    auto count = [](const std::vector<std::string>& lines, std::string_view start) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    auto gravity = files::modelFileLines(p, p.MODEL);
    EXPECT_EQ(count(gravity, "  EXTENT-OUT: "), 3);
    EXPECT_EQ(count(gravity, "  K-RATIO: "), 0);
    // Gravity and magnetics together: the remanence is written, and the
    // bodies' property is the density they carry.
    p.DTYPE.assign("Gravity/Mag Data");
    auto both = files::modelFileLines(p, p.MODEL);
    EXPECT_EQ(count(both, "  K-RATIO: "), 3);
    EXPECT_EQ(count(both, "  DECLINATION: "), 3);
    EXPECT_EQ(both[5], "BODY: BACKGROUND    DENSITY:  2.400000E+00 \\");
    p.DTYPE.assign("Magnetics Data");
    EXPECT_EQ(files::modelFileLines(p, p.MODEL)[5],
              "BODY: BACKGROUND    SUSCEPTIBILITY:  2.400000E+00 \\");

    p.MODEL.SGEO = {2000000.0f, 0.0f, 1.0f, 2.0f};
    EXPECT_EQ(files::modelFileLines(p, p.MODEL)[1].substr(0, 35),
              "     2000000.00      0.00     1.000");
    p.MODEL.SGEO = {20000000.0f, -5.0f, 1.0f, 2.0f};
    EXPECT_EQ(files::modelFileLines(p, p.MODEL)[1].substr(0, 25), "     20000000.0      -5.0");

    p.MODEL.NBOD = 0;
    EXPECT_EQ(files::modelFileLines(p, p.MODEL).size(), 9u) << "header and background only";
}

TEST_F(ModelFile, ReaderEdgeCases) {
    const std::string layerAndBody =
        "A title line\n"
        "body: bg dens: 1.5\n"
        "BODY: 5 DENSITY: 2.67\\\n"
        "  EXTENT-OUT: 10 LAYER Free\n"
        "\n"
        "VERTEX NO.: X: Z:\n"
        "vert: 1 0.0 -10 B\n"
        "VERT: 2 10.0 -12 5\n"
        "VERT: 3 20.0 -11 N\n"
        "BODY: 9 DENSITY:2.9 IN: 7\n"
        "BODY: 12 this line is skipped while looking for vertices\n"
        "VERT: 4 0 -50 FREE: X\n"
        "VERT: 5 10 -50 7 B\n"
        "VERT: 6 10 -60 B 1\n"
        "VERT: 7 0 -60 N 7 extra words here\n";
    model::PolygonModel m;
    MessageLog log;
    ASSERT_EQ(read(layerAndBody, m), 0);
    EXPECT_EQ(m.NBOD, 2) << "bodies 5 and 9 become 1 and 2; the third line is skipped";
    EXPECT_EQ(m.DBKG, 1.5f);
    EXPECT_EQ(m.DENS(1), 2.67f) << "a backslash glued to the number continues the line";
    EXPECT_EQ(m.XTENT1(1), 10.0f);
    EXPECT_TRUE(m.LAYER(1));
    EXPECT_TRUE(m.LVFIX(1));
    EXPECT_EQ(m.DENS(2), 2.9f) << "DENSITY:2.9 is the key and its value";
    EXPECT_EQ(m.XTENT2(2), 7.0f);
    EXPECT_EQ(m.IV1(1), 1);
    EXPECT_EQ(m.IV2(1), 7) << "a layer of three vertices gets its four closing vertices";
    EXPECT_EQ(m.XVRT.values()[3], 1e15f);
    EXPECT_EQ(m.XVRT.values()[4], 1e15f);
    EXPECT_EQ(m.XVRT.values()[5], -1e15f);
    EXPECT_EQ(m.XVRT.values()[6], -1e15f);
    EXPECT_EQ(m.ZVRT(4), -11.0f);
    EXPECT_EQ(m.ZVRT(5), -1e15f) << "a layer reaches down, not up";
    EXPECT_EQ(m.ZVRT(6), -1e15f);
    EXPECT_EQ(m.ZVRT(7), -10.0f);
    EXPECT_EQ(m.IV1(2), 8);
    EXPECT_EQ(m.IV2(2), 11);
    EXPECT_EQ(m.IPOINT(2), 9) << "a lock across a layer: the file's vertex 5 is the model's 9";
    EXPECT_TRUE(m.LXFIX(8));
    EXPECT_FALSE(m.LZFIX(8));
    EXPECT_EQ(m.IPOINT(9), 11) << "VERT: 5 ... 7 B: locked to 7, then free";
    EXPECT_TRUE(m.LXFIX(9));
    EXPECT_TRUE(m.LZFIX(9));
    EXPECT_EQ(m.IPOINT(10), 1) << "B then a lock: the flags are cleared";
    EXPECT_FALSE(m.LXFIX(10));
    EXPECT_FALSE(m.LZFIX(10));
    EXPECT_EQ(
        log.information,
        (std::vector<std::string>{
            "VERTEX    6 OF BODY   2 MUST NOT BE FREE IF IT IS LOCKED.\r\n"
            "THE FREE PARAMETERS HAVE BEEN FIXED.",
            "EXTRA VERTEX INFORMATION DETECTED BEGINNING AT LINE:    15.\r\nIT WILL BE IGNORED.",
            "READ SUCCESSFUL WITH    2 BODIES AND    7 VERTICES."}));
}

// A word of a body's properties the reader does not take sets nothing: the
// read says so once, with its line, rather than call a body of density 0
// read successfully. A key written close against its value is read.
TEST_F(ModelFile, PropertyWordsNotTakenAreTold) {
    const std::string vertices = "VERT: 1 0 0\nVERT: 2 1 0\nVERT: 3 1 1\n";
    const struct {
        const char* body;
        float density;
        std::vector<std::string> told;
    } cases[] = {
        {"BODY: 1 DENSITY:2.9\n", 2.9f, {"READ SUCCESSFUL WITH 1 BODY AND    3 VERTICES."}},
        {"BODY: 1 DENSTIY: 2.9\n", 0.0f,
         {"WORD NOT TAKEN IN THE PROPERTIES AT LINE:     1: DENSTIY:.\r\nIT WILL BE IGNORED.",
          "READ SUCCESSFUL WITH 1 BODY AND    3 VERTICES."}},
        {"BODY: 1 DENSITY: 2.5 \\\n  EXTENT-OUT: 10 THICK 5\n", 2.5f,
         {"WORD NOT TAKEN IN THE PROPERTIES AT LINE:     2: THICK.\r\nIT WILL BE IGNORED.",
          "READ SUCCESSFUL WITH 1 BODY AND    3 VERTICES."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        model::PolygonModel m;
        MessageLog log;
        ASSERT_EQ(read(c.body + vertices, m), 0);
        EXPECT_EQ(m.DENS(1), c.density);
        EXPECT_EQ(log.information, c.told);
    }
}

TEST_F(ModelFile, OneBodyWithoutBackgroundKeepsTheOldOne) {
    model::PolygonModel m;
    m.DBKG = 3.5f;
    MessageLog log;
    ASSERT_EQ(read("BODY: 1\nVERT: 1 0 0\nVERT: 2 1 0\nVERT: 3 1 1\n", m), 0);
    EXPECT_EQ(m.DBKG, 3.5f);
    EXPECT_EQ(m.DENS(1), 0.0f);
    EXPECT_EQ(log.information,
              std::vector<std::string>{"READ SUCCESSFUL WITH 1 BODY AND    3 VERTICES."});
    // A background alone is a model without bodies.
    ASSERT_EQ(read("BODY: BG DENS: 2.5\n", m), 0);
    EXPECT_EQ(m.NBOD, 0);
    EXPECT_EQ(m.DBKG, 2.5f);
}

TEST_F(ModelFile, FailedReadsLeaveTheModel) {
    auto line = [](int n) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%5d", n);
        return std::string(buf);
    };
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"vertices apart", "BODY: 1\nVERT: 1 0 0\n\nVERT: 2 1 1\n",
         "Unexpected vertex information encountered at line: " + line(4)},
        {"two backgrounds", "BODY: BG\nBODY: BACKGROUND\n",
         "Multiple definition of background parameters\r\nencountered at line: " + line(2)},
        {"bad density", "BODY: 1 DENSITY: 2,67\nVERT: 1 0 0\n",
         "Read error with pattern: 2,67                 at line: " + line(1) +
             "\r\n\r\n Read aborted."},
        {"body number zero", "BODY: 0\nVERT: 1 0 0\n",
         "Read error with pattern: 0                    at line: " + line(1) +
             "\r\n\r\n Read aborted."},
        {"blank after backslash", "BODY: 1 \\\n\nVERT: 1 0 0\n",
         "Illegal continuation character at line: " + line(1)},
        {"end in a property block", "BODY: 1 \\", "Premature end of file at line: " + line(1)},
        {"no vertices", "BODY: 1\nnothing here\n", "Premature end of file at line: " + line(2)},
        {"short vertex", "BODY: 1\nVERT: 1 0\n",
         "Premature end of vertex information on line: " + line(2)},
        {"lock beyond the vertices",
         "BODY: 1\nVERT: 1 0 0 2\nVERT: 2 1 1\nBODY: 2 VERT\nVERT: 3 1 1 4\n",
         "Read error with pattern: 4                    at line: " + line(5) +
             "\r\n\r\n Read aborted."},
        {"not a model", "X Y Z\n1 2 3\n4 5 6\n",
         "No model information (BODY: lines) found in file.\r\n\r\n Read aborted."},
        {"a body of one vertex", "BODY: BG\nBODY: 1\nVERT: 1 0 0\n",
         "Body   1 has fewer than 3 vertices.\r\n\r\n Read aborted."},
        {"a file cut after a body's first vertex",
         "BODY: 1\nVERT: 1 0 0\nVERT: 2 1 0\nVERT: 3 1 1\nBODY: 2\nVERT: 4 0 0\n",
         "Body   2 has fewer than 3 vertices.\r\n\r\n Read aborted."},
        {"a second body of two vertices",
         "BODY: 1\nVERT: 1 0 0\nVERT: 2 1 0\nVERT: 3 1 1\nBODY: 2\nVERT: 4 0 0\nVERT: 5 1 1\n",
         "Body   2 has fewer than 3 vertices.\r\n\r\n Read aborted."},
        {"bad free letter", "BODY: 1\nVERT: 1 0 0 FREE: Q\n",
         "Read error with pattern: Q                    at line: " + line(2) +
             "\r\n\r\n Read aborted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.text, c.message);
    }
}

// A property or a vertex coordinate that is no number the program can hold,
// a number not written plainly (a label 1500+001 Fortran would read as
// 15000), or that is not there at all, ends the read like any unreadable
// word, with the model as it was: a body's and the background's every
// property, and both coordinates of a vertex. A key without its word is named itself.
TEST_F(ModelFile, PropertiesAndVerticesBeyondWhatTheModelHoldsAreRefused) {
    const char* keys[] = {"DENSITY:", "EXTENT-OUT:", "EXTENT-IN:", "K-RATIO:", "INCLINATION:",
                          "DECLINATION:"};
    const char* words[] = {"NaN",      "Inf", "-Infinity", "1.0E+39",
                           "-1.0E+39", "",    "1500+001",  "250-001"};
    const std::string vertices = "VERT: 1 0 -10\nVERT: 2 10 -10\nVERT: 3 10 -20\n";
    for (const char* word : words) {
        struct Case {
            std::string text, message;
        };
        std::vector<Case> cases;
        for (const char* key : keys) {
            std::string upper(*word ? word : key);
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            upper.resize(20, ' ');
            const std::string pattern = "Read error with pattern: " + upper + " at line:     1" +
                                        "\r\n\r\n Read aborted.";
            cases.push_back({"BODY: 1 " + std::string(key) + " " + word + "\n" + vertices, pattern});
            cases.push_back({"BODY: BG " + std::string(key) + " " + word + "\n", pattern});
        }
        for (const char* vertex : {"VERT: 2 X -10", "VERT: 2 10 X"}) {
            std::string line = vertex;
            line.replace(line.find('X'), 1, word);
            cases.push_back({"BODY: 1\nVERT: 1 0 -10\n" + line + "\nVERT: 3 10 -20\n",
                             "Premature end of vertex information on line:     3"});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            expectRefused(c.text, c.message);
        }
    }
}

// Remanence angles beyond the half turn either way that the body and
// background editors take (another program's file) are read as the same
// directions within it, and the read's message says which; one within
// stays to the last digit.
TEST_F(ModelFile, RemanenceAnglesBeyondAHalfTurnAreReadWithinOne) {
    model::PolygonModel m;
    MessageLog log;
    ASSERT_EQ(read("BODY: BG INCLINATION: 270 DECLINATION: -180\n"
                   "BODY: 1 INCLINATION: 200.5 DECLINATION: 540\n"
                   "VERT: 1 0 -10\nVERT: 2 10 -10\nVERT: 3 10 -20\n",
                   m),
              0);
    expectSame({{m.BKINC, -90.0f}, {m.BKDEC, -180.0f}, {m.DIPS(1), -159.5f}, {m.DECS(1), -180.0f}});
    ASSERT_EQ(log.information.size(), 1u);
    const std::string& said = log.information[0];
    const std::string lines =
        "\r\nREMANENCE ANGLES BEYOND A HALF TURN WERE READ AS THE SAME DIRECTIONS WITHIN ONE:"
        "\r\nBackground remanence inclination 270 degrees as -90."
        "\r\nBody 1 remanence inclination 200.5 degrees as -159.5."
        "\r\nBody 1 remanence declination 540 degrees as -180.";
    EXPECT_EQ(said.substr(said.size() - std::min(said.size(), lines.size())), lines);
}

// The writer names the profile's units on its second line: a model read
// into a profile of other units is converted to them; an unknown unit
// leaves the lengths as they stand, and says so; a background the file
// does not give keeps the profile's extents.
TEST_F(ModelFile, LengthsAreReadInTheUnitsOfTheProfileReadInto) {
    struct Case {
        const char *fileX, *fileZ, *intoX, *intoZ;
        bool background;
        float across, down;
        const char* word;  // the end of the message
        const char* before = "";  // what an editor put before the first line
    };
    const Case cases[] = {
        {"KM", "M", "M", "M", true, 1000.0f, 1.0f,
         "\r\nLENGTHS CONVERTED FROM KM ACROSS AND M DOWN TO M AND M."},
        {"KM", "M", "M", "M", true, 1000.0f, 1.0f,
         "\r\nLENGTHS CONVERTED FROM KM ACROSS AND M DOWN TO M AND M.", "\xEF\xBB\xBF"},
        {"FT", "KFT", "M", "KM", false, 0.3048f, 0.3048f,
         "\r\nLENGTHS CONVERTED FROM FT ACROSS AND KFT DOWN TO M AND KM."},
        {"XX", "M", "XX", "M", true, 1.0f, 1.0f, " VERTICES."},
        {"KM", "KM", "XX", "M", true, 1.0f, 1.0f,
         "\r\nTHE LENGTH UNITS OF THE FILE (KM, KM) OR OF THE PROFILE (XX, M) ARE NOT ALL "
         "KNOWN: THE LENGTHS WERE READ AS THEY STAND."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileX) + " " + c.fileZ + " into " + c.intoX + " " + c.intoZ);
        model::ProfileLine written = gravityProfile();
        written.XUNIT.assign(c.fileX);
        written.ZUNIT.assign(c.fileZ);
        std::string text = c.before;
        for (const std::string& line : files::modelFileLines(written, written.MODEL))
            if (c.background || line.find("BACKGROUND") == std::string::npos)
                text += line + "\r\n";
        model::ProfileLine into = gravityProfile();
        into.XUNIT.assign(c.intoX);
        into.ZUNIT.assign(c.intoZ);
        into.MODEL.BKXT1 = 7.0f;
        ASSERT_NO_FATAL_FAILURE(readSaying(into, text, c.word));
        const model::PolygonModel& m = into.MODEL;
        const model::PolygonModel& w = written.MODEL;
        ASSERT_EQ(m.vertexCount(), w.vertexCount());
        for (int v : {1, 2, 3, 8, 9, 10, 11}) {
            EXPECT_FLOAT_EQ(m.XVRT(v), w.XVRT(v) * c.across) << v;
            EXPECT_FLOAT_EQ(m.ZVRT(v), w.ZVRT(v) * c.down) << v;
        }
        EXPECT_FLOAT_EQ(m.XTENT1(2), w.XTENT1(2) * c.across);
        EXPECT_FLOAT_EQ(m.BKXT1, c.background ? w.BKXT1 * c.across : 7.0f);
    }
}

// A model written from one line and read into another comes in the units
// of the line read into: its properties converted by the kind and unit the
// file names, or read with properties of 0 where the kinds differ. A file
// of an older writer (no property line) reads as it stands.
TEST_F(ModelFile, PropertiesAreReadInTheUnitOfTheProfileReadInto) {
    struct Case {
        const char* fileType;
        int fileUnit;
        const char* intoType;
        int intoUnit;
        bool older;     // the property line taken out
        float factor;   // what the body's property is multiplied by
        const char* word;  // the end of the message
    };
    const Case cases[] = {
        {"Gravity Data", 2, "Gravity Data", 1, false, 0.001f,
         "\r\nDENSITIES CONVERTED FROM kg/cu m TO g/cc."},
        {"Gravity Data", 1, "Gravity Data", 2, false, 1000.0f,
         "\r\nDENSITIES CONVERTED FROM g/cc TO kg/cu m."},
        {"Gravity Data", 2, "Gravity Data", 2, false, 1.0f, " VERTICES."},
        {"Magnetics Data", 3, "Magnetics Data", 1, false, 0.07958f,
         "\r\nSUSCEPTIBILITIES CONVERTED FROM SI units TO cgs."},
        {"Magnetics Data", 1, "Magnetics Data", 2, false, 1.0E6f,
         "\r\nSUSCEPTIBILITIES CONVERTED FROM cgs TO micro-cgs."},
        {"Gravity/Mag Data", 1, "Gravity Data", 1, false, 1.0f, " VERTICES."},
        {"Gravity/Mag Data", 2, "Gravity/Mag Data", 1, false, 0.001f,
         "\r\nDENSITIES CONVERTED FROM kg/cu m TO g/cc."},
        {"Magnetics Data", 1, "Gravity/Mag Data", 1, false, 0.0f,
         "\r\nTHE FILE'S SUSCEPTIBILITIES ARE NO DENSITIES: THE BODIES WERE READ WITH "
         "PROPERTIES OF 0."},
        {"Gravity/Mag Data", 1, "Gravity Data", 1, true, 1.0f, " VERTICES."},
        {"Gravity Data", 2, "Gravity Data", 1, true, 1.0f, " VERTICES."},
        {"Gravity Data", 1, "Magnetics Data", 1, false, 0.0f,
         "\r\nTHE FILE'S DENSITIES ARE NO SUSCEPTIBILITIES: THE BODIES WERE READ WITH "
         "PROPERTIES OF 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileType) + " " + std::to_string(c.fileUnit) + " into " +
                     c.intoType + " " + std::to_string(c.intoUnit) + (c.older ? " older" : ""));
        model::ProfileLine written = gravityProfile();
        written.DTYPE.assign(c.fileType);
        written.IDENUN = written.ISUSUN = c.fileUnit;
        std::string text;
        for (const std::string& line : files::modelFileLines(written, written.MODEL))
            if (!c.older || line.rfind("PROPERTY:", 0) != 0) text += line + "\r\n";
        model::ProfileLine into = gravityProfile();
        into.DTYPE.assign(c.intoType);
        into.IDENUN = into.ISUSUN = c.intoUnit;
        ASSERT_NO_FATAL_FAILURE(readSaying(into, text, c.word));
        EXPECT_FLOAT_EQ(into.MODEL.DENS(2), written.MODEL.DENS(2) * c.factor);
        EXPECT_FLOAT_EQ(into.MODEL.DBKG, written.MODEL.DBKG * c.factor);
    }
}

// A property line that names no kind or unit the reader knows is refused
// with where it stands; the model stays as it was.
TEST_F(ModelFile, AnUnknownPropertyUnitIsRefused) {
    model::ProfileLine written = gravityProfile();
    std::string text;
    for (const std::string& line : files::modelFileLines(written, written.MODEL))
        text += (line.rfind("PROPERTY:", 0) == 0 ? "PROPERTY: DENSITY  UNIT: 9  ?" : line) + "\r\n";
    model::ProfileLine into = gravityProfile();
    const model::PolygonModel before = into.MODEL;
    MessageLog log;
    std::string name = temp.file("unknown.MDL");
    writeText(name, text);
    int status = 99;
    files::MODAIO(into, into.MODEL, 'R', name, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(log.information,
              std::vector<std::string>{
                  "THE PROPERTY UNIT AT LINE:     4 IS NOT KNOWN.\r\n\r\n Read aborted."});
    EXPECT_TRUE(into.MODEL == before);
}

TEST_F(ModelFile, NamesAndSelector) {
    model::ProfileLine p = gravityProfile();
    std::string name;
    int status = 99;
    files::MODAIO(p, p.MODEL, 'R', name, status);
    EXPECT_EQ(status, -1);
    ASSERT_EQ(toolkit.selectorCalls.size(), 1u);
    EXPECT_EQ(toolkit.selectorCalls[0].filter, "Kervo/Pelk-GM ASCII Data File|*.MDL|");
    EXPECT_EQ(toolkit.selectorCalls[0].title, "Kervo/Pelk-GM ASCII Model File");
    EXPECT_EQ(toolkit.selectorCalls[0].flags, 170);

    toolkit.selection = temp.file("chosen.MDL");
    files::MODAIO(p, p.MODEL, 'W', name, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(toolkit.selectorCalls.back().flags, 47);
    EXPECT_EQ(name, temp.file("chosen.MDL"));
    EXPECT_TRUE(std::filesystem::exists(name));

    MessageLog log;
    std::string missing = temp.file("no/such/folder.MDL");
    files::MODAIO(p, p.MODEL, 'W', missing, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(log.information,
              std::vector<std::string>{"Cannot open file " + missing +
                                       ".\r\ncannot create a temporary file beside " + missing +
                                       ": No such file or directory"});
    std::string empty = temp.file("empty.MDL");
    writeText(empty, "");
    files::MODAIO(p, p.MODEL, 'R', empty, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(log.information.back(), "FILE HAS NO LENGTH: " + empty);
    // A name that stands for a folder (which the file selector enters rather
    // than returns) or for nothing is told as every reader tells it.
    const std::string folder = temp.file("folder.MDL"), none = temp.file("none.MDL");
    std::filesystem::create_directory(folder);
    for (const auto& [named, told] :
         {std::pair{folder, "CANNOT READ FILE: " + folder + "\r\nIt is a folder, not a plain file"},
          std::pair{none, "CANNOT OPEN FILE: " + none + "\r\nNo such file or directory"}}) {
        name = named;
        files::MODAIO(p, p.MODEL, 'R', name, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(log.information.back(), told);
    }
    files::MODAIO(p, p.MODEL, 'X', empty, status);
    EXPECT_EQ(status, -1) << "no such mode";
}

TEST(ModelNumbering, NofsetCountsTheLayersBefore) {
    model::ProfileLine p = gravityProfile();
    EXPECT_EQ(files::NOFSET(p.MODEL, 2), 0);
    EXPECT_EQ(files::NOFSET(p.MODEL, 8), 4);
    EXPECT_EQ(files::NOFSET(p.MODEL, 99), 0) << "a vertex no body holds";
}

}  // namespace

// A lock target wider than the four digits the file gives it is no vertex
// number: "12345" is not vertex 1234, it is extra information, said so.
TEST_F(ModelFile, ALockTargetWiderThanItsFieldIsNoVertexNumber) {
    constexpr int kVertices = 1300;
    std::string text = "BODY: 1 DENSITY: 2.5\n";
    for (int v = 1; v <= kVertices; ++v) {
        const double a = 2.0 * 3.14159265358979 * v / kVertices;
        text += "VERT: " + std::to_string(v) + " " + std::to_string(1000.0 * std::cos(a)) + " " +
                std::to_string(-2000.0 + 1000.0 * std::sin(a)) + (v == 1 ? " 12345" : "") + "\n";
    }
    model::PolygonModel m = gravityProfile().MODEL;
    MessageLog log;
    EXPECT_EQ(read(text, m), 0);
    EXPECT_EQ(m.IPOINT(1), 1) << "not locked to vertex 1234";
    ASSERT_FALSE(log.information.empty());
    EXPECT_EQ(log.information[0],
              "EXTRA VERTEX INFORMATION DETECTED BEGINNING AT LINE:     2.\r\nIT WILL BE IGNORED.");
}
