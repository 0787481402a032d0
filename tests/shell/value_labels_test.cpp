// A body's or the background's label tells the property the model holds
// where it points, in the unit the profile gives its bodies' property: on
// the screen, in a drawing exported, on paper and in the saved file, after
// whatever changed the model since the label was made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/fortran_format.h"
#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "export_test_support.h"
#include "model/body_nesting.h"
#include "model/label_text.h"
#include "print_test_support.h"
#include "survey_fixture.h"

namespace shell::test {
namespace {

// What the model holds at (x, z), told as a user reads a property: its
// value and unit; "outside model" above the ground.
std::string heldAt(float x, float z, const std::string& unit) {
    const model::PolygonModel& m = workingModel();
    const int region = model::ICRBOD(x, z, m);
    if (region < 0) return "outside model";
    return base::shortestReal(region > 0 ? m.DENS(region) : m.DBKG) + " " + unit;
}

// TEXT as a drawing's texts hold it, a character at a time, blanks left out.
std::string drawn(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The profile window drawn into NAME by File > Export > SVG Graphics File;
// then the profile window is the active one again.
void exportSvg(Script& s, const std::string& name) {
    exportFrom(s, profileFrame, "SVG Graphics File", "SVG graphics file", name);
    clickAside(s);
}

// The arrow point of label I (from 1) on the screen.
win::robot::Target arrowOf(int i) {
    return [i] {
        const model::LabelSet& l = workingProfile().LABELS;
        const auto k = static_cast<std::size_t>(i - 1);
        return atModel(l.XARRO[k], l.YARRO[k])();
    };
}

struct PropertyKind {
    const char* type;
    const char* dataUnit;
    int densityUnit, susceptibilityUnit;
    const char* unit;      // what the labels must say
    const char* barTitle;  // what the colour bar's title must say
};

// The ridge with its ground dipping to -300 m at 2000 m, of the kind given,
// and a label an earlier version made on body 1 in the data's unit.
void writeDippingRidgeOf(const PropertyKind& kind) {
    writeProfiles("SITE", {[kind](model::ProfileLine& p) {
                      makeProfile(p, "Dip Line", 41, 4000.0f, twoBodies());
                      p.ELEV(21) = p.MODEL.ZTOPO(21) = -300.0f;
                      p.DTYPE.assign(kind.type);
                      p.DUNIT[0].assign(kind.dataUnit);
                      p.IDENUN = kind.densityUnit;
                      p.ISUSUN = kind.susceptibilityUnit;
                      model::LabelSet& l = p.LABELS;
                      l.NLAB = 1;
                      l.IWINDOW[0] = model::kSectionGraph;
                      l.IPARAM[0] = model::kValueLabel;
                      l.XCLAB[0] = l.XARRO[0] = 1150.0f;
                      l.YCLAB[0] = l.YARRO[0] = -350.0f;
                      l.WDLAB[0] = 300.0f;
                      l.HILAB[0] = 40.0f;
                      l.CMODL[0].assign(std::string("0.1 ") + kind.dataUnit);
                  }});
}

// Label Body and Label Background, with and without an arrow, and the
// arrow carried to another body and above the ground: each label says the
// property in the unit of the bodies' property, never in the data's unit,
// on the screen and in the file saved; so does the label an earlier version
// saved with the data's unit. The colour bar's title names the same unit.
TEST_F(EditingTest, AValueLabelTellsThePropertyInItsOwnUnit) {
    const PropertyKind kinds[] = {
        {"Gravity Data", "mgal", 1, 1, "g/cc", "Density (gm/cc)"},
        {"Gravity Data", "mgal", 2, 1, "kg/cu m", "Density (kg/cu m)"},
        {"Magnetics Total Fld", "nT", 1, 1, "cgs", "Suscept. (cgs)"},
        {"Magnetics Total Fld", "nT", 1, 3, "SI units", "Suscept. (SI units)"},
    };
    for (const PropertyKind& kind : kinds) {
        SCOPED_TRACE(kind.unit);
        const std::string unit = kind.unit;
        auto played = std::make_shared<bool>(false);
        Script s;
        clickAside(s);
        popupItem(s, atModel(1300, -550), "Label Body");
        popupItem(s, atModel(2000, -600), "Label Background");
        // Its arrow carried from body 1 into body 2.
        popupItem(s, atModel(1450, -700), "Label Body");
        popupItem(s, atModel(1450, -700), "Add Arrow");
        dragLabelPart(s, arrowOf(4), atModel(2700, -600));
        // Its arrow carried from body 2 to above the ground.
        popupItem(s, atModel(2800, -450), "Label Body");
        popupItem(s, atModel(2800, -450), "Add Arrow");
        dragLabelPart(s, arrowOf(5), atModel(2000, -100));
        const std::string name = "value_labels_" + std::to_string(&kind - kinds);
        s.check([name] {
            const model::LabelSet& l = workingProfile().LABELS;
            saveShot(profileFrame(), name + ".png");
            ASSERT_EQ(l.NLAB, 5);
            EXPECT_EQ(model::ICRBOD(l.XARRO[3], l.YARRO[3], workingModel()), 2);
            EXPECT_EQ(model::ICRBOD(l.XARRO[4], l.YARRO[4], workingModel()), -1);
            ASSERT_TRUE(files::viewSettings().LCOLFILL) << "no colour bar drawn";
        });
        exportSvg(s, name + ".svg");
        s.check([played] { *played = true; });
        saveProfileAndDatabaseThenExit(s);
        ASSERT_EQ(runOnAFreshDatabase(std::move(s), [kind] { writeDippingRidgeOf(kind); }), 0);
        EXPECT_TRUE(*played);

        const std::vector<std::string> told{"0.1 " + unit, "0.1 " + unit, "0 " + unit,
                                            "0.2 " + unit, "outside model"};
        const std::string picture = textOf(readFile(dir_ / (name + ".svg")));
        EXPECT_NE(picture.find(drawn(kind.barTitle)), std::string::npos)
            << "colour bar titled " << kind.barTitle << " in " << picture;
        model::ProfileDatabase db;
        util::AxisRecord mapAxis{};
        readSavedDatabase("SITE.TQM", db, mapAxis);
        const model::LabelSet& saved = db.profile(1).LABELS;
        ASSERT_EQ(saved.NLAB, 5);
        for (std::size_t k = 0; k < told.size(); ++k) {
            EXPECT_EQ(saved.CMODL[k].trimmed(), told[k]) << "label " << k + 1;
            EXPECT_NE(picture.find(drawn(told[k])), std::string::npos)
                << "label " << k + 1 << " drawn as " << told[k] << " in " << picture;
        }
        model::CLEARDB(db);
    }
}

// A command that changes what the model holds at a label's point.
struct ModelChange {
    const char* what;
    std::function<void(Script&)> play;
    // What the model holds at the body's and the background's label, where
    // the command gives a value of its own; empty: what it held there.
    std::string body, background;
    // What the body's label says where that is not what the model holds at
    // its place: the body it tells went away from there, or is gone.
    std::function<std::string()> bodyLabel = nullptr;
    std::string backgroundLabel = "";
};

// What the label of body 1 says: its property, while the body lasts.
std::string bodyOneHolds() {
    return base::shortestReal(workingModel().DENS(1)) + " g/cc";
}

std::string bodyGone() {
    return "body deleted";
}

constexpr float kBodyX = 950.0f, kBodyZ = -160.0f;
constexpr float kBackgroundX = 1600.0f, kBackgroundZ = -250.0f;

void editBody(Script& s, const std::string& density) {
    popupItem(s, atModel(1080, -260), "Edit Body");
    s.check([] { ASSERT_TRUE(dialogTitled("Edit Body")); });
    typeInto(s, "Edit Body", IDC_PROPERTY, density);
    clickField(s, "Edit Body", win::IDOK);
}

void modelParameters(Script& s, const std::string& density) {
    chooseProfileMenu(s, "Edit", "Model Parameters");
    s.check([] { ASSERT_TRUE(dialogTitled("Edit Model Parameters")); });
    typeIntoCell(s, "Edit Model Parameters", IDC_BODYGRID, 2, 1, density);
    clickField(s, "Edit Model Parameters", win::IDOK);
}

void iterate(Script& s, const std::string& item) {
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem(item);
}

void proceed(Script& s) {
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
}

// The words of the first page of the one document printed into PRINTS,
// blanks left out.
std::string printedGraph(const fs::path& prints) {
    std::vector<fs::path> documents;
    for (const auto& e : fs::directory_iterator(prints))
        documents.push_back(e.path());
    if (documents.size() != 1) return "printed " + std::to_string(documents.size()) + " documents";
    return drawn(
        commandOutput("pdftotext -f 1 -l 1 '" + documents[0].string() + "' - 2>/dev/null"));
}

// A body's label and the background's, then every command that changes
// the property at their points: each label tells what the model holds for
// its body after each one (the body dragged away, or deleted), in the
// drawing, on paper and in the file saved.
TEST_F(EditingTest, AValueLabelTellsWhatTheModelHoldsAfterEveryChange) {
    Survey survey;
    survey.freeVertex = false;
    survey.secondProfile = false;
    const fs::path prints = dir_ / "prints";
    fs::create_directories(prints);
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", prints.c_str(), 1);
    const ModelChange changes[] = {
        {"Edit Body", [](Script& s) { editBody(s, "3.1"); }, "3.1 g/cc", "2.67 g/cc"},
        {"Single Iteration", [](Script& s) { iterate(s, "Single Iteration"); }, "", ""},
        {"Model Parameters", [](Script& s) { modelParameters(s, "3.2"); }, "3.2 g/cc", ""},
        {"Multiple Iterations", [](Script& s) { iterate(s, "Multiple Iterations"); }, "", ""},
        {"Edit Background Properties",
         [](Script& s) {
             popupItem(s, atModel(1600, -400), "Edit Background Properties");
             s.check([] { ASSERT_TRUE(dialogTitled("Edit Background")); });
             typeInto(s, "Edit Background", IDC_PROPERTY, "2.5");
             clickField(s, "Edit Background", win::IDOK);
         },
         "", "2.5 g/cc"},
        // The block carried 500 m on: off the body's label, onto the
        // background's; each label goes on telling its own.
        {"body drag",
         [](Script& s) {
             s.pressAt(atModel(800, -100), win::robot::Button::Right);
             s.moveTo(atModel(1050, -100)).moveTo(atModel(1300, -100));
             s.wait(400);
             s.releaseAt(atModel(1300, -100), win::robot::Button::Right);
             s.check([] { ASSERT_NEAR(workingModel().XVRT(1), 1300.0f, 20.0f); });
         },
         "2.5 g/cc", "", bodyOneHolds, "2.5 g/cc"},
        // The model pasted keeps its bodies' numbers: the label tells its body 1.
        {"Paste Model", [](Script& s) { chooseProfileMenu(s, "Edit", "Paste Model"); }, "2.77 g/cc",
         ""},
        {"Delete Body",
         [](Script& s) {
             popupItem(s, atModel(1080, -260), "Delete Body");
             proceed(s);
         },
         "", "", bodyGone},
        {"Import Model",
         [](Script& s) {
             s.answerMessageBox(win::IDOK);
             chooseFileThroughMenus(s, profileFrame, {"File", "Import", "ASCII Model File"},
                                    "Kervo/Pelk-GM ASCII Model File", "block.mdl");
         },
         "2.77 g/cc", "", bodyGone},
        {"New Model",
         [](Script& s) {
             chooseProfileMenu(s, "File", "New Model");
             proceed(s);
         },
         "", "", bodyGone},
    };
    auto played = std::make_shared<int>(0);
    auto saved = std::make_shared<std::string>();
    Script s;
    clickAside(s);
    popupItem(s, atModel(kBodyX, kBodyZ), "Label Body");
    popupItem(s, atModel(kBackgroundX, kBackgroundZ), "Label Background");
    s.check([] {
        ASSERT_EQ(workingProfile().LABELS.NLAB, 3);
        saveShot(profileFrame(), "value_labels_made.png");
    });
    // The model as it stands, kept in a file and in the clipboard.
    chooseFileThroughMenus(s, profileFrame, {"File", "Export", "Model"},
                           "Kervo/Pelk-GM ASCII Model File", "block.mdl");
    chooseProfileMenu(s, "Edit", "Copy Model");
    int step = 0;
    for (const ModelChange& c : changes) {
        c.play(s);
        const std::string svg = "step" + std::to_string(++step) + ".svg";
        exportSvg(s, svg);
        s.check([this, &c, svg, played] {
            SCOPED_TRACE(c.what);
            const std::string body = c.body.empty() ? heldAt(kBodyX, kBodyZ, "g/cc") : c.body;
            const std::string background =
                c.background.empty() ? heldAt(kBackgroundX, kBackgroundZ, "g/cc") : c.background;
            EXPECT_EQ(heldAt(kBodyX, kBodyZ, "g/cc"), body) << "the model is not as expected";
            EXPECT_EQ(heldAt(kBackgroundX, kBackgroundZ, "g/cc"), background)
                << "the model is not as expected";
            const std::string picture = textOf(readFile(dir_ / svg));
            const std::string bodyLabel = c.bodyLabel ? c.bodyLabel() : body;
            const std::string backgroundLabel =
                c.backgroundLabel.empty() ? background : c.backgroundLabel;
            EXPECT_NE(picture.find(drawn(bodyLabel)), std::string::npos)
                << "the body's label not drawn as " << bodyLabel << " in " << picture;
            EXPECT_NE(picture.find(drawn(backgroundLabel)), std::string::npos)
                << "the background's label not drawn as " << backgroundLabel << " in " << picture;
            ++*played;
        });
        if (step == 1) {
            printGraph(s);
            s.check([prints] {
                const std::string page = printedGraph(prints);
                EXPECT_NE(page.find(drawn("3.1 g/cc")), std::string::npos) << page;
            });
        }
    }
    s.check([saved] { *saved = bodyGone(); });
    saveProfileAndDatabaseThenExit(s);
    writeSurvey("SITE", survey);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(changes)));

    model::ProfileDatabase db;
    util::AxisRecord mapAxis{};
    readSavedDatabase("SITE.TQM", db, mapAxis);
    ASSERT_EQ(db.profile(1).LABELS.NLAB, 3);
    EXPECT_EQ(db.profile(1).LABELS.CMODL[1].trimmed(), *saved);
    model::CLEARDB(db);
}

// The centre of label I (from 1) on the screen.
win::robot::Target centreOf(int i) {
    return [i] {
        const model::LabelSet& l = workingProfile().LABELS;
        const auto k = static_cast<std::size_t>(i - 1);
        return atModel(l.XCLAB[k], l.YCLAB[k])();
    };
}

// How often TEXT stands in a run of characters.
int timesIn(const std::string& all, const std::string& text) {
    int n = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
        ++n;
    return n;
}

// What a user does with a value label, and what it says then and after
// body 1 is deleted.
struct Carried {
    int label;  // its number, from 1
    const char* what;
    std::function<void(Script&, int label)> play;
    const char* told;
    const char* afterDelete;
};

// Each label carried beside its body for legibility (above the ground)
// goes on telling the body it was made for; Add Arrow points into that
// body; only the arrow pointed into another body changes what it tells.
// Body 1 deleted, its labels say so, and body 2's follow it. On the screen,
// on paper and in the file, which gives each label its body back.
TEST_F(EditingTest, AValueLabelTellsTheBodyItWasMadeForWhereverItIsCarried) {
    const fs::path prints = dir_ / "prints";
    fs::create_directories(prints);
    ::setenv("PELK_PRINTER", "pdf", 1);
    ::setenv("PELK_PRINT_DIR", prints.c_str(), 1);
    const auto label = [](float x, float z, float toX, float toZ) {
        return [=](Script& s, int i) {
            if (x != 0.0f) popupItem(s, atModel(x, z), "Label Body");
            dragLabelPart(s, centreOf(i), atModel(toX, toZ));
        };
    };
    const Carried rows[] = {
        {2, "carried", label(1300, -550, 1300, 100), "0.1 g/cc", "body deleted"},
        // The label an earlier version saved, in the data's unit, on body 1
        // (shown once a label is made).
        {1, "the file's label carried", label(0, 0, 2200, 100), "0.1 g/cc", "body deleted"},
        {3, "carried, then Add Arrow",
         [label](Script& s, int i) {
             label(1450, -700, 700, 100)(s, i);
             popupItem(s, centreOf(i), "Add Arrow");
             s.check([i] {
                 const model::LabelSet& l = workingProfile().LABELS;
                 const auto k = static_cast<std::size_t>(i - 1);
                 EXPECT_EQ(model::ICRBOD(l.XARRO[k], l.YARRO[k], workingModel()), 1)
                     << "the arrow points at " << l.XARRO[k] << " " << l.YARRO[k];
             });
         },
         "0.1 g/cc", "body deleted"},
        {4, "made on body 2, its arrow pointed into body 1, then carried",
         [label](Script& s, int i) {
             popupItem(s, atModel(2800, -450), "Label Body");
             popupItem(s, atModel(2800, -450), "Add Arrow");
             dragLabelPart(s, arrowOf(i), atModel(1200, -650));
             dragLabelPart(s, centreOf(i), atModel(2000, -750));
         },
         "0.1 g/cc", "body deleted"},
        {5, "made on body 2 and carried", label(2700, -800, 3400, 100), "0.2 g/cc", "0.2 g/cc"},
    };
    const fs::path before = dir_ / "BEFORE.TQM";
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    for (const Carried& row : rows)
        row.play(s, row.label);
    s.check([played] {
        ASSERT_EQ(workingProfile().LABELS.NLAB, 5);
        saveShot(profileFrame(), "value_labels_carried.png");
        ++*played;
    });
    exportSvg(s, "carried.svg");
    printGraph(s);
    chooseProfileMenu(s, "File", "Save");
    chooseMenu(s, "File", "Save");
    s.check([this, before, played] {
        fs::copy_file(dir_ / "SITE.TQM", before);
        ++*played;
    });
    popupItem(s, atModel(1100, -250), "Delete Body");
    proceed(s);
    s.check([played] {
        ASSERT_EQ(workingModel().NBOD, 1);
        saveShot(profileFrame(), "value_labels_body_deleted.png");
        ++*played;
    });
    exportSvg(s, "deleted.svg");
    saveProfileAndDatabaseThenExit(s);
    ASSERT_EQ(
        runOnAFreshDatabase(std::move(s),
                            [] {
                                writeDippingRidgeOf({"Gravity Data", "mgal", 1, 1, "g/cc", ""});
                            }),
        0);
    EXPECT_EQ(*played, 3);

    const auto expectTold = [&](const std::string& picture, const std::string& page,
                                const fs::path& file, bool deleted) {
        model::ProfileDatabase db;
        util::AxisRecord mapAxis{};
        readSavedDatabase(file.string(), db, mapAxis);
        const model::ProfileLine& p = db.profile(1);
        ASSERT_EQ(p.LABELS.NLAB, 5);
        for (const Carried& row : rows) {
            SCOPED_TRACE(row.what);
            const std::string told = deleted ? row.afterDelete : row.told;
            const auto k = static_cast<std::size_t>(row.label - 1);
            EXPECT_EQ(p.LABELS.CMODL[k].trimmed(), told) << "saved";
            EXPECT_EQ(model::labelText(p, row.label).trimmed(), told) << "read back";
            int times = 0;
            for (const Carried& other : rows)
                times += std::string(deleted ? other.afterDelete : other.told) == told ? 1 : 0;
            EXPECT_EQ(timesIn(picture, drawn(told)), times) << picture;
            if (!page.empty()) {
                EXPECT_EQ(timesIn(page, drawn(told)), times) << page;
            }
        }
        model::CLEARDB(db);
    };
    expectTold(textOf(readFile(dir_ / "carried.svg")), printedGraph(prints), before, false);
    expectTold(textOf(readFile(dir_ / "deleted.svg")), "", dir_ / "SITE.TQM", true);
}

}  // namespace
}  // namespace shell::test
