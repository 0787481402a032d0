// Labels and read-outs stay where the user can see them: a body's label
// takes the model section's size whatever the data graph holds, labels keep
// their letters while a body is dragged, the
// station read-out comes back whenever the pointer does, and every read-out
// shows its number whole.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "editing_test_support.h"
#include "model/body_nesting.h"
#include "platform/robot/finder.h"
#include "model/label_text.h"
#include "toolkit/graphics/colour_table.h"

namespace shell::test {
namespace {

TEST_F(EditingTest, ABodyLabelAfterADataLabelHasTheSectionsSize) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    newPeakLabel(s);
    popupItem(s, atModel(1300, -500), "Label Body");
    popupItem(s, atModel(2700, -600), "Label Body");
    s.check([] {
        const model::LabelSet& l = workingProfile().LABELS;
        ASSERT_EQ(l.NLAB, 3);
        ASSERT_EQ(l.IWINDOW[1], 3);
        const util::AxisRecord& section = sectionAxis();
        // A fifth of a depth division high and three quarters of a distance
        // division wide, in the section's units; the next body label alike.
        EXPECT_FLOAT_EQ(l.HILAB[1], 0.2f * std::fabs(section.stepY));
        EXPECT_FLOAT_EQ(l.WDLAB[1], 0.75f * std::fabs(section.stepX));
        EXPECT_FLOAT_EQ(l.HILAB[2], l.HILAB[1]);
        // Drawn a fifth of a division high on the page, not a speck.
        EXPECT_NEAR(l.HILAB[1] * std::fabs(section.scaleY), 0.2f * std::fabs(section.divLengthY),
                    1e-4f);
        saveShot(profileFrame(), "label_body_after_data_label.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A body's label with an arrow tells the property where its arrow points:
// the box moved aside to clear the body keeps the body's value, and the
// arrow carried to another body takes that body's.
TEST_F(EditingTest, ABodyLabelTellsThePropertyWhereItsArrowPoints) {
    writeRidgeDatabase("SITE");
    const auto told = [](float property) {
        return model::propertyText(property, model::propertyUnit(workingProfile()));
    };
    const auto label = [] { return model::labelText(workingProfile(), 1).str(); };
    Script s;
    s.check([] {
        model::PolygonModel& m = workingModel();
        m.DENS(1) = 0.25f;
        m.DENS(2) = -0.125f;
        m.DBKG = 0.0f;
    });
    clickAside(s);
    popupItem(s, atModel(1450, -500), "Label Body");
    popupItem(s, atModel(1450, -500), "Add Arrow");
    const win::robot::Target tip = [] {
        const model::LabelSet& l = workingProfile().LABELS;
        return atModel(l.XARRO[0], l.YARRO[0])();
    };
    s.check([] {
        const model::LabelSet& l = workingProfile().LABELS;
        ASSERT_EQ(l.NLAB, 1);
        ASSERT_LT(l.XARRO[0], l.XCLAB[0]) << "no arrow";
    });
    dragLabelPart(s, tip, atModel(1300, -650));
    s.check([told, label] {
        const model::LabelSet& l = workingProfile().LABELS;
        ASSERT_EQ(model::ICRBOD(l.XARRO[0], l.YARRO[0], workingModel()), 1) << "arrow moved";
        EXPECT_EQ(label(), told(0.25f)) << "the arrow points into body 1";
    });
    dragLabelPart(s, atModel(1450, -500), atModel(2000, -450));
    s.check([told, label] {
        const model::LabelSet& l = workingProfile().LABELS;
        ASSERT_EQ(model::ICRBOD(l.XCLAB[0], l.YCLAB[0], workingModel()), 0) << "box moved";
        EXPECT_EQ(label(), told(0.25f)) << "the arrow still points into body 1";
    });
    dragLabelPart(s, tip, atModel(2700, -600));
    s.check([told, label] {
        const model::LabelSet& l = workingProfile().LABELS;
        ASSERT_EQ(model::ICRBOD(l.XARRO[0], l.YARRO[0], workingModel()), 2) << "arrow moved";
        EXPECT_EQ(label(), told(-0.125f)) << "the arrow points into body 2";
        expectSameAsFreshRedraw();
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A label taken up (the press held past the hold time) and carried away
// is dragged, however soon it is let go: it stays where it was carried and
// its text is not asked for, as a click on it would.
TEST_F(EditingTest, ALabelCarriedAwayQuicklyIsDraggedNotClicked) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    newPeakLabel(s);
    const auto centre = [] {
        const model::LabelSet& l = workingProfile().LABELS;
        return atData(l.XCLAB[0], l.YCLAB[0])();
    };
    auto from = std::make_shared<float>(0.0f);
    s.check([from] {
        ASSERT_EQ(workingProfile().LABELS.NLAB, 1);
        *from = workingProfile().LABELS.XCLAB[0];
    });
    s.moveTo(centre).pressAt(centre);
    s.wait(250);  // past the hold time, short of the click time
    s.moveTo(atData(1500, 1.5f)).moveTo(atData(1500, 1.5f));
    s.check([] { ASSERT_TRUE(pointerState().DragLabel) << "no label drag"; });
    s.releaseAt(atData(1500, 1.5f));
    auto played = std::make_shared<bool>(false);
    s.check([from, played] {
        EXPECT_FALSE(dialogTitled("Get Character String")) << "the text asked for after a drag";
        const model::LabelSet& l = workingProfile().LABELS;
        EXPECT_LT(l.XCLAB[0], *from - 500.0f) << "the label not where it was carried";
        EXPECT_EQ(l.CMODL[0].trimmed(), "Peak");
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// The right button pressed while a label is carried ends the drag where the
// label was carried and opens the label's menu: the text is not asked for,
// at the press or at either release.
TEST_F(EditingTest, TheRightButtonDuringALabelDragIsNoClickOnTheLabel) {
    writeLabelledDatabase();
    Script s;
    clickAside(s);
    s.check([] {
        files::sessionState().LVLabels = true;
        refreshProfileWindow();
    });
    const win::robot::Target to = atData(1500, 1.2f);
    s.moveTo(atData(800, 1.5f)).pressAt(atData(800, 1.5f));
    s.wait(250);
    s.moveTo(to).moveTo(to);
    s.check([] { ASSERT_TRUE(pointerState().DragLabel) << "no label drag"; });
    s.pressAt(to, win::robot::Button::Right);
    auto played = std::make_shared<bool>(false);
    s.check([played] {
        EXPECT_FALSE(dialogTitled("Get Character String")) << "the text asked for";
        EXPECT_FALSE(pointerState().DragLabel);
        EXPECT_EQ(pointerState().PopupMenu, IDM_LABEL);
        EXPECT_FALSE(win::robot::openPopupMenus().empty()) << "no label menu";
        EXPECT_NEAR(workingProfile().LABELS.XCLAB[0], 1500.0f, 60.0f)
            << "the label not where it was carried";
        *played = true;
    });
    s.key(win::VK_ESCAPE);
    s.releaseAt(to, win::robot::Button::Right).releaseAt(to);
    s.check([] {
        EXPECT_FALSE(dialogTitled("Get Character String")) << "the text asked for";
        EXPECT_EQ(workingProfile().LABELS.CMODL[0].trimmed(), "Anomaly");
        EXPECT_NEAR(workingProfile().LABELS.XCLAB[0], 1500.0f, 60.0f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// Labels are drawn during a drag of a body as they stand before and after:
// the same letters in the same font at the same place, not in the text
// state that whatever the window drew last left behind.
struct DraggedPastLabel {
    const char* name;
    int graph;  // 1 the data graph, 3 the section
    float x, y, width, height;
};

win::RECT labelPixels(const DraggedPastLabel& l) {
    const util::AxisRecord& a = workingProfile().AXES[l.graph == 3 ? 4 : 0];
    const float w = 0.5f * l.width, h = l.height;
    return pagePixels(profileClient(), util::PLOFX(l.x - w, a) + a.originX,
                      util::PLOFY(l.y - h, a) + a.originY, util::PLOFX(l.x + w, a) + a.originX,
                      util::PLOFY(l.y + h, a) + a.originY);
}

TEST_F(EditingTest, LabelsKeepTheirLettersWhileABodyIsDragged) {
    const std::vector<DraggedPastLabel> labels{{"Basement", 3, 2000.0f, -500.0f, 700.0f, 150.0f},
                                               {"Anomaly", 1, 800.0f, 1.5f, 400.0f, 0.2f}};
    writeProfiles("SITE", {[&labels](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      model::LabelSet& set = p.LABELS;
                      set.NLAB = static_cast<int>(labels.size());
                      for (std::size_t k = 0; k < labels.size(); ++k) {
                          const DraggedPastLabel& l = labels[k];
                          set.IWINDOW[k] = l.graph;
                          set.XCLAB[k] = set.XARRO[k] = l.x;
                          set.YCLAB[k] = set.YARRO[k] = l.y;
                          set.WDLAB[k] = l.width;
                          set.HILAB[k] = l.height;
                          set.CMODL[k].assign(l.name);
                      }
                  }});
    auto before = std::make_shared<win::Surface>();
    auto looked = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    s.check([before] {
        files::sessionState().LVLabels = true;
        files::viewSettings().LCALCMOVE = true;
        // A drag leaves the bodies unfilled; without the fill the labels'
        // surroundings are the same in both pictures.
        files::viewSettings().LCOLFILL = false;
        refreshProfileWindow();
        *before = capture(profileClient());
    });
    s.moveTo(atModel(3000, -300));
    s.pressAt(atModel(3000, -300));
    s.moveTo(atModel(3100, -280)).moveTo(atModel(3200, -250));
    s.check([before, looked, labels] {
        ASSERT_TRUE(views::viewState().DragVertex);
        const win::Surface during = capture(profileClient());
        saveShot(profileFrame(), "labels_during_drag.png");
        for (const DraggedPastLabel& l : labels) {
            const win::RECT r = labelPixels(l);
            int inked = 0, changed = 0;
            for (int y = static_cast<int>(r.top); y < r.bottom; ++y)
                for (int x = static_cast<int>(r.left); x < r.right; ++x) {
                    inked += before->at(x, y) != 0xFFFFFFu ? 1 : 0;
                    changed += before->at(x, y) != during.at(x, y) ? 1 : 0;
                }
            EXPECT_GT(inked, 20) << l.name << " is drawn";
            EXPECT_EQ(changed, 0) << l.name << " during the drag";
        }
        *looked = true;
    });
    s.wait(400);
    s.releaseAt(atModel(3200, -250));
    s.check([] { expectSameAsFreshRedraw(); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*looked);
}

// In a window small enough that the letters are kept at their least
// readable size, a label is still laid out by its letters as drawn: a point
// label's text stands centred on its point.
TEST_F(EditingTest, ALabelInASmallWindowIsLaidOutByItsLettersAsDrawn) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      model::LabelSet& set = p.LABELS;
                      set.NLAB = 1;
                      set.IWINDOW[0] = 3;
                      set.XCLAB[0] = set.XARRO[0] = 2000.0f;
                      set.YCLAB[0] = set.YARRO[0] = -500.0f;
                      set.WDLAB[0] = 700.0f;
                      set.HILAB[0] = 100.0f;
                      set.CMODL[0].assign("Basement");
                  }});
    auto looked = std::make_shared<bool>(false);
    Script s;
    clickAside(s);
    s.check([] {
        win::SetWindowPos(profileFrame(), nullptr, 0, 0, 420, 330,
                          win::SWP_NOMOVE | win::SWP_NOZORDER);
    });
    s.check([looked] {
        files::sessionState().LVLabels = true;
        files::viewSettings().LCOLFILL = false;
        refreshProfileWindow();
        saveShot(profileFrame(), "label_small_window.png");
        const win::Surface shown = capture(profileClient());
        const util::AxisRecord& a = sectionAxis();
        const win::RECT band = pagePixels(profileClient(), util::PLOFX(1650.0f, a) + a.originX,
                                          util::PLOFY(-560.0f, a) + a.originY,
                                          util::PLOFX(2350.0f, a) + a.originX,
                                          util::PLOFY(-440.0f, a) + a.originY);
        // The letters are the label's colour; the bodies' outlines are not.
        int rgb = 0;
        tk::ColourNumberRgb(files::viewSettings().K_LABL, rgb);
        const std::uint32_t ink = static_cast<std::uint32_t>((rgb & 0xFF) << 16 | (rgb & 0xFF00) |
                                                             (rgb >> 16 & 0xFF));
        int left = shown.width, right = -1;
        for (int y = static_cast<int>(band.top); y < band.bottom; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (shown.at(x, y) == ink) left = std::min(left, x), right = std::max(right, x);
        ASSERT_GE(right, left) << "the label's letters are drawn";
        const win::RECT centre = pagePixels(profileClient(), util::PLOFX(2000.0f, a) + a.originX,
                                            0.0f, util::PLOFX(2000.0f, a) + a.originX, 0.0f);
        // Within the letters' own side bearings: a tenth of the text's width.
        EXPECT_NEAR(0.5 * (left + right), static_cast<double>(centre.left), 0.1 * (right - left))
            << "letters from " << left << " to " << right;
        *looked = true;
    });
    // Nothing was changed: the program ends without a question.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*looked);
}

// Out of the data graph and back to the same station: its read-out stands
// again, whether the pointer went off the graphs or into the section, or a
// redraw took it away.
TEST_F(EditingTest, TheStationReadOutComesBackWithThePointer) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    const auto onStation = [] {
        EXPECT_EQ(pointerState().HitDataPoint, 20);
        EXPECT_NE(statusText(profileWindow(), 3).find("20 Point"), std::string::npos)
            << statusText(profileWindow(), 3);
    };
    s.moveTo(atData(1900, 1.945f));
    s.check(onStation);
    s.moveTo(win::robot::clientPoint(profileClient, 4, 4));
    s.check([] { EXPECT_EQ(statusText(profileWindow(), 3), ""); });
    s.moveTo(atData(1900, 1.945f));
    s.check(onStation);
    s.moveTo(atModel(1300, -500));
    s.check([] { EXPECT_EQ(statusText(profileWindow(), 3).find("20 Point"), std::string::npos) << statusText(profileWindow(), 3); });
    s.moveTo(atData(1900, 1.945f));
    s.check(onStation);
    // A redraw (the vertices switched off by their key) takes the read-out
    // away; the pointer moved on the same station writes it again.
    s.key('V');
    s.check([] { EXPECT_EQ(statusText(profileWindow(), 3), ""); });
    s.moveTo(nudged(atData(1900, 1.945f), 1, 0));
    s.check(onStation);
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The pointer on station 19 (1800 m), which is deleted from its pop-up;
// the pointer then on the next station, now number 19 too: the read-out
// is that station's, not the deleted one's.
TEST_F(EditingTest, TheStationReadOutFollowsTheStationNotItsNumber) {
    writeRidgeDatabase("SITE");
    auto read = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    s.moveTo(atData(1800, 1.790f));
    s.check([read] {
        ASSERT_EQ(pointerState().HitDataPoint, 19);
        EXPECT_NE(statusText(profileWindow(), 4).find("1800"), std::string::npos)
            << statusText(profileWindow(), 4);
        ++*read;
    });
    popupItem(s, atData(1800, 1.790f), "Delete Point");
    s.moveTo(atData(1900, 1.945f));
    s.check([read] {
        ASSERT_EQ(workingProfile().STAT(19), 1900.0f);
        ASSERT_EQ(pointerState().HitDataPoint, 19);
        EXPECT_NE(statusText(profileWindow(), 4).find("1900"), std::string::npos)
            << statusText(profileWindow(), 4);
        EXPECT_NE(statusText(profileWindow(), 5).find("1.94"), std::string::npos)
            << statusText(profileWindow(), 5);
        ++*read;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*read, 2);
}

// A layer drawn with five points reads as five wherever the pointer is:
// its vertices numbered of five, its count five, and each extension named
// by the end vertex it runs out from, as the body editor lists them.
TEST_F(EditingTest, ALayersReadOutsCountTheVerticesDrawn) {
    writeRidgeWithLayer("SITE", {{500, -1100}, {1250, -1200}, {2000, -1300}, {2750, -1200},
                                 {3500, -1100}});
    struct Case {
        const char* what;
        win::robot::Target where;
        int part;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"a vertex", atModel(1250, -1200), 2, "Vrtx: 2 of 5"},
        {"inside", atModel(2000, -1600), 4, "Layer: 3, 5 Vertices"},
        {"an edge drawn", atModel(1625, -1250), 4, "Vertices: 2, 3"},
        {"the right extension", atModel(3800, -1100), 4, "Vertex: 5, far right"},
        {"the left extension", atModel(200, -1100), 4, "Vertex: 1, far left"},
    };
    auto seen = std::make_shared<std::size_t>(0);
    Script s;
    clickAside(s);
    for (const Case& c : cases) {
        s.moveTo(c.where);
        s.check([c, seen] {
            const std::string text = statusText(profileWindow(), c.part);
            EXPECT_NE(text.find(c.text), std::string::npos) << c.what << ": " << text;
            ++*seen;
        });
    }
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*seen, cases.size());
}

// A crustal line of 300 km centred on its tie point, its eastings carrying
// their zone, a northing of seven digits and absolute gravity: the pointer's
// place and value read whole in every status bar, never as asterisks.
void writeCrustalLine() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Crustal Line", 61, 300000.0f,
                                  {box(-20000, -30000, 20000, -5000)});
                      for (int k = 1; k <= p.NSTA; ++k) {
                          p.STAT(k) -= 150000.0f;
                          p.EAST(k) = 32350000.0f + p.STAT(k) + 150000.0f;
                          p.NORT(k) = 7654321.0f;
                          p.DAT(k, 1) += 979800.0f;
                      }
                      model::SETGEOMETRY(p);
                      views::DATARESCALEPL(p);
                      views::SCALE_BY(p.AXES[4], p.MODEL, p);
                  }});
}

struct ReadOut {
    const char* where;
    win::robot::Target at;
    int window;  // 0 the main window, else the profile window
    int part;
    float value, within;
};

TEST_F(EditingTest, EveryReadOutShowsItsNumberWhole) {
    writeCrustalLine();
    const std::vector<ReadOut> cases = {
        {"distance on the data graph", atData(-120000, 979801), 1, 1, -120000, 6000},
        {"value on the data graph", atData(-120000, 979801), 1, 2, 979801, 0.2f},
        {"distance in the section", atModel(-120000, -25000), 1, 1, -120000, 6000},
        {"depth in the section", atModel(-120000, -25000), 1, 2, -25000, 2000},
        {"easting on the map", atMap(32380000, 7654321), 0, 1, 32380000, 6000},
        {"northing on the map", atMap(32380000, 7654321), 0, 2, 7654321, 6000},
    };
    auto seen = std::make_shared<std::size_t>(0);
    Script s;
    clickAside(s);
    for (const ReadOut& c : cases) {
        s.moveTo(c.at);
        s.check([c, seen] {
            const int window = c.window == 0 ? 0 : profileWindow();
            const std::string text = statusText(window, c.part);
            EXPECT_EQ(text.find('*'), std::string::npos) << c.where << ": " << text;
            // The number after any caption ("E: ") up to its unit.
            const std::size_t at = text.find_first_of("-0123456789");
            ASSERT_NE(at, std::string::npos) << c.where << ": " << text;
            EXPECT_NEAR(std::strtod(text.c_str() + at, nullptr), c.value, c.within)
                << c.where << ": " << text;
            ++*seen;
        });
    }
    s.check([] { saveShot(profileFrame(), "readouts_crustal_line.png"); });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*seen, cases.size());
}

// The widths, in pixels, of the runs of ink that the labels under the map's
// frame make on the screen, left to right.
std::vector<int> labelWidthsUnderTheMap() {
    const win::HWND map = tk::windowSystem().slots[0].client;
    const util::AxisRecord& a = mainLoop().MapAxis;
    win::POINT foot = atMap(a.startX, a.startY)();
    win::ScreenToClient(map, &foot);
    win::RECT r{};
    win::GetClientRect(map, &r);
    win::HDC dc = win::GetDC(map);
    const auto ink = [&](int x, int y) { return (win::GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF; };
    const auto rowInk = [&](int y) {
        int n = 0;
        for (int x = 0; x < r.right; ++x) n += ink(x, y);
        return n;
    };
    // Past the frame's line and the ticks below it, the rows of the digits.
    int top = foot.y;
    while (top < r.bottom && rowInk(top) > 0) ++top;
    while (top < r.bottom && rowInk(top) == 0) ++top;
    int bottom = top;
    while (bottom < r.bottom && rowInk(bottom) > 0) ++bottom;
    std::vector<int> widths;
    int first = -1, blank = 0;
    for (int x = 0; x <= r.right; ++x) {
        bool any = false;
        for (int y = top; y < bottom && x < r.right; ++y) any = any || ink(x, y);
        if (any) {
            if (first < 0) first = x;
            blank = 0;
        } else if (first >= 0 && ++blank > 6) {  // wider than a gap between digits
            widths.push_back(x - blank - first + 1);
            first = -1;
        }
    }
    if (first >= 0) widths.push_back(r.right - first);
    win::ReleaseDC(map, dc);
    return widths;
}

// The map of a line whose eastings carry their zone, in a main window of the
// size it opens with: every easting label is eight digits wide, and the one
// at the frame's right end stays whole inside the window instead of
// running off its edge as "32501".
TEST_F(EditingTest, TheMapsEndLabelsStayWholeInsideTheWindow) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Zone Line", 21, 1000.0f, {});
                      for (int k = 1; k <= p.NSTA; ++k) {
                          p.EAST(k) = 32499900.0f + p.STAT(k);
                          p.NORT(k) = 7654321.0f + 0.5f * p.STAT(k);
                      }
                      model::SETGEOMETRY(p);
                      views::DATARESCALEPL(p);
                  }});
    auto looked = std::make_shared<bool>(false);
    Script s;
    s.check([looked] {
        saveShot(mainWindow(), "map_zone_eastings.png");
        const std::vector<int> widths = labelWidthsUnderTheMap();
        ASSERT_GE(widths.size(), 3u);
        for (int w : widths) EXPECT_GE(w, widths.front() - 2) << "a label cut short";
        *looked = true;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*looked);
}

}  // namespace
}  // namespace shell::test
