// A profile of two data components whose second one the calculation does
// not compute: after a Forward its panel shows no synthetic curve, and
// Transfer Synthetic to Data leaves its observed values as they are.

#include <algorithm>
#include <cmath>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "files/view_settings.h"
#include "toolkit/graphics/colour_table.h"

namespace shell::test {
namespace {

// A pen of its own for the synthetic curve: no other part of the graph
// shares its colour.
constexpr int kSyntheticPen = 14;

// Mostly below 0: the second panel's axis, which reaches down over the
// section, has its 0 up in the data graph.
float secondComponent(int k) {
    return 20.0f * std::sin(0.3f * static_cast<float>(k)) - 10.0f;
}

// The ridge profile with a second component of some tens of nT, so that a
// curve of zeros would run across the data graph, apart from the first
// component's synthetics over the bodies; its synthetics hold zeros in the
// second column, as a file saved without current synthetics gives them
// back.
void writeTwoComponentRidge() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Pair Line", 41, 4000.0f, twoBodies());
                      p.DTYPE.assign("Gravity/Mag Data");
                      // A magnetic type: the bodies' properties are weak
                      // susceptibilities in a vertical field.
                      p.FIELD = 50000.0f;
                      p.FINCL = 90.0f;
                      for (int b = 1; b <= p.MODEL.NBOD; ++b)
                          p.MODEL.DENS(b) = 0.0001f * static_cast<float>(b);
                      p.DUNIT[1].assign("nT");
                      p.NCOMP = 2;
                      p.NDGRAF = 2;
                      const model::Array2<float> first = p.DAT;
                      ASSERT_TRUE(p.DAT.allocate(p.NSTA, 2) && p.MASK.allocate(p.NSTA, 2) &&
                                  p.SYN.allocate(p.NSTA, 2));
                      for (int k = 1; k <= p.NSTA; ++k) {
                          p.DAT(k, 1) = first(k, 1);
                          p.DAT(k, 2) = secondComponent(k);
                          p.SYN(k, 1) = p.SYN(k, 2) = 0.0f;
                          p.MASK(k, 1) = p.MASK(k, 2) = false;
                      }
                      views::DATARESCALEPL(p);
                  }});
}

std::uint32_t screenColourOfPen(int n) {
    int rgb = 0;
    tk::ColourNumberRgb(n, rgb);
    return static_cast<std::uint32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// Which pixels of the profile window are in the synthetic pen's colour.
std::vector<bool> syntheticPixels() {
    const win::Surface s = capture(profileClient());
    std::vector<bool> drawn;
    for (std::uint32_t p : s.pixels)
        drawn.push_back(p == screenColourOfPen(kSyntheticPen));
    return drawn;
}

TEST_F(EditingTest, TheSecondComponentShowsAndTakesOnlyWhatTheCalculationComputed) {
    writeTwoComponentRidge();
    Script s;
    clickAside(s);
    s.check([] {
        ASSERT_EQ(workingProfile().NDGRAF, 2);
        files::viewSettings().K_SYNT = kSyntheticPen;
    });
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
        saveShot(profileFrame(), "second_component_after_forward.png");
        // The first component's synthetics, far from 0 over the bodies, are
        // all that is drawn in the synthetic pen: no pixel of it that is not
        // drawn when their panel alone is shown.
        float largest = 0.0f;
        for (int k = 1; k <= workingProfile().NSTA; ++k)
            largest = std::max(largest, std::fabs(workingProfile().SYN(k, 1)));
        EXPECT_GT(largest, 5.0f);
        const std::vector<bool> bothPanels = syntheticPixels();
        EXPECT_GT(std::count(bothPanels.begin(), bothPanels.end(), true), 50);
        workingProfile().NDGRAF = 1;
        refreshProfileWindow();
        // The second panel's frame may cover the curve; it adds nothing.
        const std::vector<bool> firstPanel = syntheticPixels();
        int added = 0;
        for (std::size_t i = 0; i < bothPanels.size() && i < firstPanel.size(); ++i)
            added += bothPanels[i] && !firstPanel[i];
        EXPECT_EQ(added, 0);
        workingProfile().NDGRAF = 2;
        refreshProfileWindow();
    });
    chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    s.chord({win::VK_CONTROL, 'A'}).text("0").key(win::VK_RETURN);
    s.check([] {
        EXPECT_FALSE(dialogTitled("Get Floating Point Number"));
        const model::ProfileLine& w = workingProfile();
        for (int k = 1; k <= w.NSTA; ++k) {
            EXPECT_EQ(w.DAT(k, 1), w.SYN(k, 1)) << k;
            EXPECT_EQ(w.DAT(k, 2), secondComponent(k)) << k;
        }
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test
