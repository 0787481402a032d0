// The numbers of a survey at the extremes users have (eastings carrying
// their zone, northings of seven digits, absolute gravity, depths of tens
// of kilometres, vertices a hundred kilometres along, density contrasts and
// absolute densities, a regional of absolute gravity) in every dialog that
// shows them: each field and each cell in view shows its number whole,
// never as asterisks nor cut to five significant digits.

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "toolkit/dialogs/grid_cells.h"

namespace shell::test {
namespace {

void writeZoneSurvey() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Zone Line Twenty-Four Ch", 21, 40000.0f,
                                  {box(10000, -30000, 123456.7f, -5000)});
                      for (int k = 1; k <= p.NSTA; ++k) {
                          p.EAST(k) = 32480000.0f + p.STAT(k);
                          p.NORT(k) = 7654321.0f;
                          p.DAT(k, 1) += 979812.5f;
                      }
                      p.MODEL.DENS(1) = -0.5f;
                      p.MODEL.DBKG = 2.67f;
                      p.NREG = 2;
                      p.XREG[0] = 0.0f;
                      p.XREG[1] = 40000.0f;
                      p.YREG[0] = 979800.0f;
                      p.YREG[1] = 979805.25f;
                      model::SETGEOMETRY(p);
                      views::DATARESCALEPL(p);
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
}

struct Shown {
    std::string title;
    std::function<void(Script&)> open;
    std::string shot;
};

// The number a cell of a numeric column holds.
double cellValue(const tk::GridColumnRecord& c, int row) {
    const auto r = static_cast<std::size_t>(row);
    if (c.kind == tk::KindReal) return c.reals[r];
    if (c.kind == tk::KindDouble) return c.doubles[r];
    return c.integers[r];
}

// The texts of the dialog's visible fields and the numbers of its grids'
// cells in view as the cells show them; each cell shows its number to a
// tenth at least.
std::vector<std::string> numbersShown(win::HWND dialog) {
    std::vector<std::string> texts;
    win::EnumChildWindows(
        dialog,
        [](win::HWND child, win::LPARAM into) -> win::BOOL {
            auto& out = *reinterpret_cast<std::vector<std::string>*>(into);
            if (tk::GridRecord* g = tk::gridRecordOfWindow(child)) {
                for (const tk::GridColumnRecord& column : g->columns) {
                    if (column.kind < tk::KindInteger || column.kind > tk::KindDouble) continue;
                    const int rows = std::min({g->rowCount, g->firstRow + g->visibleRows,
                                               static_cast<int>(column.flags.size())});
                    for (int r = g->firstRow; r < rows; ++r) {
                        if (!(column.flags[static_cast<std::size_t>(r)] & tk::CellHasValue))
                            continue;
                        const double value = cellValue(column, r);
                        const std::string text = tk::gridFormatNumber(column, value);
                        // To the tenth a position or reading is kept to,
                        // not five significant digits of it.
                        EXPECT_NEAR(std::strtod(text.c_str(), nullptr), value, 0.051) << text;
                        out.push_back(text);
                    }
                }
            } else if (win::robot::stateOf(child).visible) {
                out.push_back(win::robot::windowText(child));
            }
            return win::TRUE;
        },
        reinterpret_cast<win::LPARAM>(&texts));
    return texts;
}

TEST_F(ProgramTest, EveryDialogShowsTheSurveysWideNumbersWhole) {
    writeZoneSurvey();
    const auto menu = [](const char* item) {
        return [=](Script& s) { chooseProfileMenu(s, "Edit", item); };
    };
    const std::vector<Shown> cases = {
        {"Gravity/Magnetics Data Entry/Edit", menu("Data"), "wide_data_editor"},
        {"New Profile Parameters", menu("Data Parameters"), "wide_data_parameters"},
        {"Edit Model Parameters", menu("Model Parameters"), "wide_model_parameters"},
        {"Edit Regional Field", menu("Regional"), "wide_regional"},
        {"Edit Profile/Strike Geometry", menu("Geometry"), "wide_geometry"},
        {"Edit Body",
         [](Script& s) {
             s.check([] {
                 shellSession().PopupBody = 1;
                 postCommand(profileFrame(), CMD_EDITBODYPOPUP);
             });
         },
         "wide_body"},
        {"Color Fill Properties",
         [](Script& s) { chooseProfileMenu(s, "View", "Color Fill Properties"); },
         "wide_colour_fill"},
    };
    auto seen = std::make_shared<std::size_t>(0);
    Script s;
    for (const Shown& c : cases) {
        c.open(s);
        s.check([c, seen] {
            const win::HWND dialog = dialogTitled(c.title);
            ASSERT_TRUE(dialog) << c.title;
            for (const std::string& text : numbersShown(dialog))
                EXPECT_EQ(text.find("**"), std::string::npos) << c.title << ": " << text;
            EXPECT_TRUE(shootDialog(dialog, c.shot));
            ++*seen;
        });
        clickField(s, c.title, win::IDCANCEL);
        s.check([c] { EXPECT_FALSE(dialogTitled(c.title)) << c.title; });
    }
    chooseMenu(s, "File", "Exit");
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*seen, cases.size());
}

}  // namespace
}  // namespace shell::test
