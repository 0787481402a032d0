// The colour bar beside a colour-filled section, read as a legend: beside
// the value of each body's property it shows the colour that body is
// painted in, whatever grid the fill is sampled on.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "survey_fixture.h"
#include "toolkit/graphics/colour_table.h"
#include "views/colour_fill.h"
#include "views/colour_ramp.h"

namespace shell::test {
namespace {

constexpr const char* kTitle = "Color Fill Properties";

// The ramp colour (a palette number) whose colour the pixel shows nearest to
// WANTED, or -1 when the pixel shows none of the ramp.
int rampNumberOf(std::uint32_t pixel, int wanted) {
    int found = -1;
    for (int n = views::kRampFirst; n <= views::kRampLast; ++n) {
        int rgb = 0;
        tk::ColourNumberRgb(n, rgb);
        const std::uint32_t shown = static_cast<std::uint32_t>(((rgb & 0xFF) << 16) |
                                                               (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
        if ((pixel & 0xFFFFFF) == shown && (found < 0 || std::abs(n - wanted) < std::abs(found - wanted)))
            found = n;
    }
    return found;
}

// The ramp colour the bar shows at the height of VALUE, in its middle.
int barNumberAt(float value, int wanted) {
    const util::AxisRecord& bar = views::colourBarAxis();
    win::POINT p = screenOfInches(profileClient(), bar.originX + 0.05f,
                                  bar.originY + util::PLOFY(value, bar));
    win::ScreenToClient(profileClient(), &p);
    return rampNumberOf(capture(profileClient()).at(p.x, p.y), wanted);
}

// Fill grids from the coarsest the dialog takes to the finest a user is
// likely to type: the bar beside bodies of 0.05, 0.1 and 0.2 (the range's
// top) shows their colours within two steps of the ramp (a pixel of the bar
// spans about two). The background, 0, at the bar's foot is the guard.
TEST_F(ProgramTest, TheColourBarShowsEachBodysColourBesideItsProperty) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(400, -800, 1000, -200), box(1600, -800, 2200, -200),
                                   box(2800, -800, 3400, -200)});
                      p.MODEL.DENS(1) = 0.05f;
                      p.MODEL.DENS(2) = 0.1f;
                      p.MODEL.DENS(3) = 0.2f;
                      p.MODEL.DBKG = 0.0f;
                  }});
    auto played = std::make_shared<int>(0);
    Script s;
    enlargeProfileWindow(s);
    for (const char* grid : {"25", "60"}) {
        chooseProfileMenu(s, "View", "Color Fill Properties");
        typeInto(s, kTitle, IDC_FILLFROM, "0");
        typeInto(s, kTitle, IDC_FILLTO, "0.2");
        typeInto(s, kTitle, IDC_FILLGRIDX, grid);
        typeInto(s, kTitle, IDC_FILLGRIDY, grid);
        clickField(s, kTitle, win::IDOK);
        s.check([grid, played] {
            ASSERT_FALSE(dialogTitled(kTitle));
            ASSERT_TRUE(files::viewSettings().LCOLFILL);
            ASSERT_EQ(files::viewSettings().ColorGridY, std::stoi(grid));
            EXPECT_EQ(barNumberAt(0.0f, views::kRampFirst), views::kRampFirst) << grid;
            const float properties[] = {0.05f, 0.1f, 0.2f};
            const float x[] = {700.0f, 1900.0f, 3100.0f};
            for (int b = 0; b < 3; ++b) {
                const int painted = views::rampColour(properties[b], 0.0f, 0.2f, false);
                ASSERT_EQ(rampNumberOf(sectionColour(x[b], -500.0f), painted), painted)
                    << "body " << b + 1 << " is not painted in its colour";
                EXPECT_LE(std::abs(barNumberAt(properties[b], painted) - painted), 2)
                    << "grid " << grid << ", property " << properties[b];
            }
            if (std::string(grid) == "25") saveShot(profileClient(), "colour_bar_coarse_grid.png");
            ++*played;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// Tall axis titles push the section right until it runs past the page's
// edge: the fill still paints each body in its own colour where the body is
// drawn. The guard is the same section with titles of the usual height.
TEST_F(ProgramTest, AFilledSectionRunningPastThePageEdgeKeepsEachBodysColour) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(400, -800, 1000, -200), box(1400, -800, 2000, -200)});
                      p.MODEL.DENS(1) = 0.05f;
                      p.MODEL.DENS(2) = 0.2f;
                      p.MODEL.DBKG = 0.0f;
                  }});
    auto played = std::make_shared<int>(0);
    Script s;
    enlargeProfileWindow(s);
    for (const float titleHeight : {0.18f, 8.0f}) {
        s.check([titleHeight] { files::viewSettings().HIMODV = titleHeight; });
        chooseProfileMenu(s, "View", "Color Fill Properties");
        typeInto(s, kTitle, IDC_FILLFROM, "0");
        typeInto(s, kTitle, IDC_FILLTO, "0.2");
        clickField(s, kTitle, win::IDOK);
        s.check([titleHeight, played] {
            ASSERT_FALSE(dialogTitled(kTitle));
            ASSERT_TRUE(files::viewSettings().LCOLFILL);
            const float properties[] = {0.05f, 0.2f};
            const float x[] = {700.0f, 1700.0f};
            for (int b = 0; b < 2; ++b) {
                const int painted = views::rampColour(properties[b], 0.0f, 0.2f, false);
                EXPECT_EQ(rampNumberOf(sectionColour(x[b], -500.0f), painted), painted)
                    << "body " << b + 1 << ", titles " << titleHeight << " inch";
            }
            const util::AxisRecord& a = workingProfile().AXES[4];
            const float end = a.originX + static_cast<float>(a.divCountX) * a.divLengthX;
            EXPECT_EQ(end > util::kPageWidth, titleHeight > 1.0f) << "section ends at " << end;
            ++*played;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

}  // namespace
}  // namespace shell::test
