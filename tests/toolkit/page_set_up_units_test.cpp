// A change of unit in a page set-up taken back gives back the page that was
// there: the text editor's page set-up and the grid's print set-up, each
// opened in millimetres and then in inches and cancelled, over and over.

#include <array>
#include <functional>
#include <string>

#include "editor_journey_support.h"
#include "toolkit/dialogs/grid_print_defaults.h"

namespace tk::test {
namespace {

using win::robot::Script;

// Paper width and height, then the left, top, right and bottom margins.
using Page = std::array<win::LONG, 6>;

Page pageOf(const win::PAGESETUPDLGA& s) {
    return {s.ptPaperSize.x, s.ptPaperSize.y,  s.rtMargin.left,
            s.rtMargin.top,  s.rtMargin.right, s.rtMargin.bottom};
}

void setPage(win::PAGESETUPDLGA& s, win::DWORD unit, const Page& p) {
    s.Flags = unit;
    s.ptPaperSize = {p[0], p[1]};
    s.rtMargin = {p[2], p[3], p[4], p[5]};
}

// One page set-up routine and the record it keeps its page in.
struct Routine {
    const char* name;
    std::function<void(int units)> open;
    std::function<win::PAGESETUPDLGA&()> record;
    std::function<void(win::DWORD unit)> keepUnit;
};

std::vector<Routine> routines() {
    return {
        {"text editor",
         [](int units) {
             int ok = -1;
             EditorPageSetup(units, 1, ok);
             EXPECT_EQ(ok, 0);
         },
         []() -> win::PAGESETUPDLGA& { return editorPageSetupRecords()[1]; }, [](win::DWORD) {}},
        {"grid print", [](int units) { GridPageSetup(units, 1); },
         []() -> win::PAGESETUPDLGA& { return gridPageSetupRecords()[0].pageSetup; },
         [](win::DWORD unit) { gridPageSetupRecords()[0].marginUnits = static_cast<int>(unit); }},
    };
}

class PageSetUpUnits : public EditorJourney {};

// US Letter with inch margins, and A4 with margins of 2 cm: the set-up
// opened in the other unit shows the same page in it, and opened in the
// first unit again it is the page that was there, however often.
TEST_F(PageSetUpUnits, AChangeOfUnitTakenBackKeepsThePage) {
    const win::DWORD inches = win::PSD_INTHOUSANDTHSOFINCHES;
    const win::DWORD millimetres = win::PSD_INHUNDREDTHSOFMILLIMETERS;
    struct Case {
        const char* paper;
        win::DWORD unit;
        Page page, inOther;
        int units, otherUnits;  // the set-up's units argument for each
    };
    const Case cases[] = {
        {"letter",
         inches,
         {8500, 11000, 1000, 1000, 1000, 1000},
         {21590, 27940, 2540, 2540, 2540, 2540},
         0,
         2},
        {"A4",
         millimetres,
         {21000, 29700, 2000, 2000, 2000, 2000},
         {8268, 11693, 787, 787, 787, 787},
         2,
         0},
    };
    for (const Routine& setUp : routines()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(setUp.name) + " " + c.paper);
            GridPrintDefaults();
            EditorPrintDefaults();
            setPage(setUp.record(), c.unit, c.page);
            setUp.keepUnit(c.unit);
            auto cancelled = std::make_shared<int>(0);
            Script s;
            for (int round = 0; round < 3; ++round) {
                for (const bool other : {true, false}) {
                    s.check([=] { setUp.open(other ? c.otherUnits : c.units); });
                    s.check([=] {
                        ASSERT_TRUE(win::robot::findTopLevelByTitle("Page Setup"));
                        EXPECT_EQ(pageOf(setUp.record()), other ? c.inOther : c.page);
                    });
                    s.key(win::VK_ESCAPE);
                    s.check([=] {
                        EXPECT_FALSE(win::robot::findTopLevelByTitle("Page Setup"));
                        ++*cancelled;
                    });
                }
            }
            play(std::move(s));
            EXPECT_EQ(*cancelled, 6);
            EXPECT_EQ(pageOf(setUp.record()), c.page);
        }
    }
}

// A margin or text area set in points reads back as those points, in
// inches as in millimetres, for every number of points (not only those
// that are whole units of both).
TEST_F(PageSetUpUnits, PointsSetReadBackAsSet) {
    struct Pair {
        const char* name;
        std::function<void(int item, int points)> set;
        std::function<int(int item)> get;
        std::function<win::PAGESETUPDLGA&()> record;
    };
    const Pair pairs[] = {
        {"text editor", [](int item, int points) { EditorPageSet(item, points, 1); },
         [](int item) {
             int v = -1;
             EditorPageInfo(item, v, 1);
             return v;
         },
         []() -> win::PAGESETUPDLGA& { return editorPageSetupRecords()[1]; }},
        {"grid print", [](int item, int points) { GridPageSetupSet(item, points, 1); },
         [](int item) {
             int v = -1;
             GridPageSetupGet(item, v, 1);
             return v;
         },
         []() -> win::PAGESETUPDLGA& { return gridPageSetupRecords()[0].pageSetup; }},
    };
    EditorPrintDefaults();
    GridPrintDefaults();
    for (const Pair& p : pairs) {
        for (const win::DWORD unit :
             {win::PSD_INTHOUSANDTHSOFINCHES, win::PSD_INHUNDREDTHSOFMILLIMETERS}) {
            p.record().Flags = unit;
            for (int item : {3, 4, 1, 2}) {
                for (int points : {1, 10, 25, 71, 100, 397}) {
                    p.set(item, points);
                    EXPECT_EQ(p.get(item), points) << p.name << " " << unit << " " << item;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tk::test
