// The numbers of a survey at the extremes users have (eastings carrying
// their zone, northings of seven digits, absolute gravity, depths of tens
// of kilometres, vertices a hundred kilometres along, density contrasts and
// absolute densities, a regional of absolute gravity) in every dialog that
// shows them: each field and each cell in view shows its number whole,
// never as asterisks nor cut to five significant digits.

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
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

// A number wider than its column's form, typed or made by Add To or
// Multiply By, is shown whole in the cell, kept by OK, shown whole again
// when the editor opens again, and that editor's OK without a change
// changes nothing.
struct WideCell {
    std::string title;
    std::string item;  // of the profile window's Edit menu
    int grid;
    int column;
    int row;
    std::function<void(Script&)> make;
    std::function<float(const model::ProfileLine&)> kept;
    float expected;
    std::string shot;
};

// The texts of every cell of the grid hold no asterisks; the cell's text,
// when VALUE is given, reads as VALUE to the precision of a float (a column
// in the general form shows five significant digits until the editor puts
// its numbers again).
void expectShownWhole(const std::string& title, int grid, int column, int row,
                      std::optional<float> value) {
    const tk::GridRecord* g = gridOf(title, grid);
    ASSERT_TRUE(g) << title;
    // The grid's own cell routines count columns and rows from 0.
    for (int c = 0; c < static_cast<int>(g->columns.size()); ++c)
        for (int r = 0; r < g->rowCount; ++r)
            EXPECT_EQ(tk::GridCellText(*g, c, r, 0).find('*'), std::string::npos)
                << title << " cell " << c + 1 << "," << r + 1;
    if (!value) return;
    const std::string text = tk::GridCellText(*g, column - 1, row - 1, 0);
    EXPECT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), *value)
        << title << ": " << text;
}

TEST_F(ProgramTest, ANumberWiderThanItsColumnIsShownWholeKeptAndKeptAgainUnchanged) {
    writeModelDatabase();
    const std::vector<WideCell> cases = {
        {"Edit Regional Field", "Regional", IDC_REGIONALGRID, 3, 1,
         [](Script& s) {
             typeIntoCell(s, "Edit Regional Field", IDC_REGIONALGRID, 2, 1, "0");
             typeIntoCell(s, "Edit Regional Field", IDC_REGIONALGRID, 3, 1, "-32768");
             columnMathOnCell(s, "Edit Regional Field", IDC_REGIONALGRID, 3, 1, IDC_MULTIPLYBY,
                              "32768");
         },
         [](const model::ProfileLine& p) { return p.YREG[0]; }, -1073741824.0f, "wide_kept_regional"},
        {"Gravity/Magnetics Data Entry/Edit", "Data", IDC_DATAGRID, 3, 2,
         [](Script& s) {
             typeIntoCell(s, "Gravity/Magnetics Data Entry/Edit", IDC_DATAGRID, 3, 2, "2E9");
         },
         [](const model::ProfileLine& p) { return p.NORT(2); }, 2.0E9f, "wide_kept_data"},
        {"Edit Model Parameters", "Model Parameters", IDC_BODYGRID, 4, 1,
         [](Script& s) {
             typeIntoCell(s, "Edit Model Parameters", IDC_BODYGRID, 4, 1, "-123456789");
         },
         [](const model::ProfileLine& p) { return p.MODEL.XTENT2(1); }, -123456789.0f, "wide_kept_model_parameters"},
    };
    auto kept = std::make_shared<model::ProfileLine>();
    auto seen = std::make_shared<std::size_t>(0);
    Script s;
    for (const WideCell& c : cases) {
        chooseProfileMenu(s, "Edit", c.item);
        s.check([c] { ASSERT_TRUE(dialogTitled(c.title)) << c.title; });
        c.make(s);
        s.check([c] { expectShownWhole(c.title, c.grid, c.column, c.row, std::nullopt); });
        clickField(s, c.title, win::IDOK);
        s.check([c, kept] {
            ASSERT_FALSE(dialogTitled(c.title)) << c.title;
            EXPECT_EQ(c.kept(workingProfile()), c.expected) << c.title;
            *kept = workingProfile();
        });
        chooseProfileMenu(s, "Edit", c.item);
        s.check([c] {
            ASSERT_TRUE(dialogTitled(c.title)) << c.title;
            expectShownWhole(c.title, c.grid, c.column, c.row, c.expected);
            EXPECT_TRUE(shootDialog(dialogTitled(c.title), c.shot));
        });
        clickField(s, c.title, win::IDOK);
        s.check([c, kept, seen] {
            ASSERT_FALSE(dialogTitled(c.title)) << c.title;
            EXPECT_TRUE(workingProfile() == *kept) << c.title;
            ++*seen;
        });
    }
    exitWithoutSaving(s);
    ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*seen, cases.size());
}

}  // namespace
}  // namespace shell::test
