// The mouse on the map: the line under the cursor, choosing a profile on the
// map and in the profile list, and the zoom boxes of both windows.

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/model_check.h"
#include "shell/rubber_bands.h"
#include "toolkit/graphics/colour_table.h"
#include "util/graph_zoom.h"

namespace shell::test {
namespace {

TEST_F(EditingTest, AProfileLineChosenOnTheMapBecomesTheProfileShown) {
    writeTwoProfiles();
    Script s;
    clickAside(s);
    // The first click on the main window only brings it to the front.
    s.clickAt(atMap(500100, 6000700));
    s.moveTo(atMap(502000, 5998500));
    s.check([] {
        EXPECT_EQ(shellSession().MapHoverProfile, 2);
        EXPECT_EQ(statusText(0, 3), "Profile: South Line");
        EXPECT_NE(statusText(0, 1).find("E:"), std::string::npos);
        saveShot(mainWindow(), "map_hover_line.png");
    });
    s.clickAt(atMap(502000, 5998500));
    s.check([] {
        EXPECT_EQ(currentProfile(), 2);
        EXPECT_EQ(workingProfile().PNAME, std::string_view("South Line"));
        EXPECT_EQ(win::robot::windowText(profileFrame()), "Profile: [South Line]");
        EXPECT_EQ(win::SendMessageA(profileList(), win::CB_GETCURSEL, 0, 0), 2);
        saveShot(mainWindow(), "map_selected_line.png");
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(EditingTest, ZoomBoxesZoomTheMapAndTheProfileGraphs) {
    writeTwoProfiles();
    auto before = std::make_shared<util::AxisRecord>();
    Script s;
    clickAside(s);
    s.check([before] {
        files::sessionState().LZOOM = true;
        *before = mainLoop().MapAxis;
    });
    s.clickAt(atMap(500100, 6000700));
    s.pressAt(atMap(501000, 6000500));
    s.wait(250);
    s.moveTo(atMap(502000, 5999500)).moveTo(atMap(503000, 5998000));
    s.check([] {
        EXPECT_TRUE(shellSession().RubberBoxShown);
        saveShot(mainWindow(), "map_zoom_box.png");
    });
    s.releaseAt(atMap(503000, 5998000));
    s.check([before] {
        const util::AxisRecord& a = mainLoop().MapAxis;
        EXPECT_EQ(mainLoop().MapAxisBackup, *before);
        // A closer look at the box's middle.
        EXPECT_LT(a.stepX * a.divCountX, before->stepX * before->divCountX);
        EXPECT_TRUE(util::LINGRAPH(502000.0f, 5999250.0f, a));
        EXPECT_TRUE(databaseChanged());
        EXPECT_FALSE(shellSession().RubberBoxShown);
        saveShot(mainWindow(), "map_zoomed.png");
    });
    // In the profile window the box zooms the data graph, and the section
    // keeps its distance axis.
    s.pressAt(atData(1000, 1.8f));
    s.wait(250);
    s.moveTo(atData(2000, 1.0f)).moveTo(atData(3000, 0.2f));
    s.releaseAt(atData(3000, 0.2f));
    s.check([] {
        const util::AxisRecord& d = dataAxis();
        EXPECT_NEAR(d.startX, 1000.0f, 150.0f);
        EXPECT_EQ(sectionAxis().startX, d.startX);
        EXPECT_EQ(sectionAxis().stepX, d.stepX);
        EXPECT_EQ(mainLoop().ProfileAxisBackup[0].startX, 0.0f);
        EXPECT_TRUE(workingProfileChanged());
        saveShot(profileFrame(), "profile_zoomed.png");
        expectSameAsFreshRedraw();
    });
    exitWithoutSaving(s);
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDNOBUTTON); });
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Zoomed in with View > Zoom and a box on the map, both profile lines run on
// beyond the box: they end at the map's frame. Right of the frame nothing
// is drawn (the numbers stand left of it and below), so every pixel there
// keeps the window's white.
TEST_F(EditingTest, AZoomedMapKeepsItsProfileLinesInsideTheFrame) {
    writeTwoProfiles();
    auto before = std::make_shared<util::AxisRecord>();
    Script s;
    clickAside(s);
    s.clickAt(atMap(500100, 6000700));
    s.check([before] { *before = mainLoop().MapAxis; });
    chooseMenu(s, "View", "Zoom");
    s.check([] { ASSERT_TRUE(files::sessionState().LZOOM); });
    s.pressAt(atMap(501000, 6000500));
    s.wait(250);
    s.moveTo(atMap(502000, 5999500)).moveTo(atMap(503000, 5998000));
    s.releaseAt(atMap(503000, 5998000));
    s.check([before] {
        const util::AxisRecord& a = mainLoop().MapAxis;
        ASSERT_LT(a.stepX * static_cast<float>(a.divCountX),
                  before->stepX * static_cast<float>(before->divCountX))
            << "the map was zoomed";
        // Both lines reach beyond the zoomed map at either end.
        ASSERT_LT(500000.0f, a.startX);
        ASSERT_GT(504000.0f, a.startX + a.stepX * static_cast<float>(a.divCountX));
        saveShot(mainWindow(), "map_zoomed_lines_in_frame.png");
        const win::Surface map = capture(tk::windowSystem().slots[0].client);
        const win::RECT frame = framePixels(tk::windowSystem().slots[0].client, mainLoop().MapAxis);
        ASSERT_LT(frame.right + 20, map.width);
        int ink = 0;
        for (int y = std::max<int>(frame.top, 0); y <= std::min<int>(frame.bottom, map.height - 1);
             ++y)
            for (int x = frame.right + 3; x < map.width; ++x)
                ink += (map.at(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        EXPECT_EQ(ink, 0);
    });
    exitWithoutSaving(s);  // the zoomed map is a change of the database
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Zoomed in on the middle of the line, the first body reaches past the
// section's left edge and the second lies wholly beyond its right: the
// edges that close them end at the frame as their other edges do, and no
// pixel of their colours stands outside it.
TEST_F(EditingTest, AZoomedSectionKeepsItsBodiesInsideTheFrame) {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    chooseProfileMenu(s, "View", "Zoom");
    s.check([] { ASSERT_TRUE(files::sessionState().LZOOM); });
    s.pressAt(atData(1450, 1.8f));
    s.wait(250);
    s.moveTo(atData(2000, 1.0f)).moveTo(atData(2550, 0.2f));
    s.releaseAt(atData(2550, 0.2f));
    s.check([] {
        const util::AxisRecord& a = sectionAxis();
        ASSERT_GT(a.startX, 1000.0f) << "the section was zoomed";
        ASSERT_LT(a.startX + a.stepX * static_cast<float>(a.divCountX), 3000.0f);
        saveShot(profileFrame(), "profile_zoomed_bodies_in_frame.png");
        const win::Surface shot = capture(profileClient());
        win::POINT low = atModel(a.startX, a.startY)();
        win::POINT high = atModel(a.startX + a.stepX * static_cast<float>(a.divCountX),
                                  a.startY + a.stepY * static_cast<float>(a.divCountY))();
        win::ScreenToClient(profileClient(), &low);
        win::ScreenToClient(profileClient(), &high);
        for (int body = 1; body <= 2; ++body) {
            SCOPED_TRACE(body);
            int rgb = 0;
            tk::ColourNumberRgb(files::viewSettings().K_BODY[static_cast<std::size_t>(body - 1)],
                                rgb);
            const std::uint32_t colour = win::pixelFromColorRef(static_cast<std::uint32_t>(rgb));
            // Beside the frame, in the rows of the section, a line's width
            // away from the frame.
            int outside = 0;
            for (int y = high.y + 3; y <= low.y - 3; ++y)
                for (int x = 0; x < shot.width; ++x)
                    if ((x < low.x - 3 || x > high.x + 3) && (shot.at(x, y) & 0xFFFFFF) == colour)
                        ++outside;
            EXPECT_EQ(outside, 0);
        }
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A point of the data graph at X metres, a fraction of the way up its frame
// as the frame stands when the step plays.
win::robot::Target atDataHeight(float x, float up) {
    return [x, up] {
        const util::AxisRecord& a = workingProfile().AXES[0];
        return atData(x, a.startY + up * a.stepY * static_cast<float>(a.divCountY))();
    };
}

// A box drawn on the data graph, with View > Zoom on, from `from` to `to`
// metres across: the section follows it in X.
void zoomDataAcross(Script& s, float from, float to) {
    s.pressAt(atDataHeight(from, 0.8f));
    s.wait(250);
    s.moveTo(atDataHeight(0.5f * (from + to), 0.5f)).moveTo(atDataHeight(to, 0.2f));
    s.releaseAt(atDataHeight(to, 0.2f));
    s.check([from, to] {
        ASSERT_LT(sectionAxis().stepX * static_cast<float>(sectionAxis().divCountX),
                  2.5f * (to - from));
    });
}

// The ridge profile opened with View > Zoom on.
Script ridgeWithZoomOn() {
    writeRidgeDatabase("SITE");
    Script s;
    clickAside(s);
    chooseProfileMenu(s, "View", "Zoom");
    return s;
}

// Zoomed in to a few tens of metres across, the section still finds an
// edge only where one stands: a point digitised inside a body, far from its
// edges on the page, is a point of the new outline and nothing else.
TEST_F(EditingTest, AZoomedSectionDigitisesAPointAwayFromEdgesAsOnlyThat) {
    auto played = std::make_shared<int>(0);
    Script s = ridgeWithZoomOn();
    zoomDataAcross(s, 1380, 1420);
    popupItem(s, atModel(1400, -100), "New Body");
    const win::robot::Target inside = atModel(1400, -500);
    s.moveTo(inside).clickAt(inside);
    s.check([played] {
        ASSERT_TRUE(mainLoop().DigitisingBody);
        EXPECT_EQ(workingModel().vertexCount(), 8);
        EXPECT_FALSE(model::LBADMODEL(workingModel()));
        EXPECT_EQ(model::newBodyBuffer().n, 1);
        ++*played;
    });
    s.clickOn(
        [] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), win::IDCANCEL); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 1);
}

// Zoomed in to a few metres across, far from X = 0, a point digitised on an
// edge goes into it where it was clicked: the edge's new vertex stands on
// the edge under the pointer.
TEST_F(EditingTest, ADeeplyZoomedSectionPutsAPointOnAnEdgeWhereItWasClicked) {
    auto played = std::make_shared<int>(0);
    Script s = ridgeWithZoomOn();
    for (const float across : {40.0f, 10.0f, 2.0f})
        zoomDataAcross(s, 1600.0f - across, 1600.0f + across);
    popupItem(s, atModel(1599, -100), "New Body");
    // A snapping click puts the point into the edge it lands on.
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), IDC_SNAP); });
    const win::robot::Target onEdge = atModel(1600, -500);
    s.moveTo(onEdge).clickAt(onEdge);
    s.check([played] {
        ASSERT_TRUE(mainLoop().DigitisingBody);
        const model::PolygonModel& m = workingModel();
        ASSERT_EQ(m.vertexCount(), 9);
        // Body 1 runs (1000, -800), (1000, -200), (1600, -200), (1600, -800):
        // the vertex comes on its edge from the third to the fourth.
        EXPECT_NEAR(m.XVRT(4), 1600.0f, 0.01f);
        EXPECT_NEAR(m.ZVRT(4), -500.0f, 5.0f);
        EXPECT_FALSE(model::LBADMODEL(m));
        EXPECT_EQ(model::newBodyBuffer().n, 1);
        ++*played;
    });
    s.clickOn(
        [] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), win::IDCANCEL); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 1);
}

TEST_F(EditingTest, TheProfileListOpensTheProfileChosenInIt) {
    writeTwoProfiles();
    Script s;
    clickAside(s);
    s.clickOn(profileList);
    s.key(win::VK_DOWN).key(win::VK_RETURN);
    s.check([] {
        EXPECT_EQ(currentProfile(), 2);
        EXPECT_EQ(workingProfile().PNAME, std::string_view("South Line"));
        EXPECT_EQ(mainLoop().PropertyLabel, std::string_view("dens: "));
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A profile chosen while the profile window is minimised is shown: the
// window comes back from its icon as it stood before, normal or maximised,
// whether the profile is chosen on the map or in the list.
TEST_F(EditingTest, AProfileChosenWhileItsWindowIsMinimisedIsShown) {
    struct Case {
        const char* how;
        bool maximised;
        void (*choose)(Script&);
    };
    const Case cases[] = {
        {"on the map", false,
         [](Script& s) {
             // The first click on the main window only brings it to the front.
             s.clickAt(atMap(500100, 6000700));
             s.moveTo(atMap(502000, 5998500));
             s.clickAt(atMap(502000, 5998500));
         }},
        {"in the list", true,
         [](Script& s) {
             s.clickOn(profileList);
             s.key(win::VK_DOWN).key(win::VK_RETURN);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Script s;
        clickAside(s);
        s.check([&c] {
            if (c.maximised) win::ShowWindow(profileFrame(), win::SW_MAXIMIZE);
            win::ShowWindow(profileFrame(), win::SW_MINIMIZE);
            ASSERT_TRUE(win::IsIconic(profileFrame()));
        });
        c.choose(s);
        s.check([&c] {
            ASSERT_EQ(currentProfile(), 2);
            EXPECT_FALSE(win::IsIconic(profileFrame())) << "left minimised";
            EXPECT_EQ(win::IsZoomed(profileFrame()) != 0, c.maximised);
            EXPECT_EQ(win::robot::windowText(profileFrame()), "Profile: [South Line]");
        });
        // Maximised, it covers the main window: it is closed first.
        chooseProfileMenu(s, "File", "Exit");
        s.check([] { ASSERT_FALSE(profileWindowOpen()); });
        chooseMenu(s, "File", "Exit");
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeTwoProfiles), 0);
    }
}

// The map set to trace polylines and drawn afresh into FRESH, then the
// button pressed at a point of the map and held there until the trace starts.
void pressToTrace(Script& s, const std::shared_ptr<win::Surface>& fresh, float east, float north) {
    clickAside(s);
    s.check([] { files::viewSettings().LPOLYLINE = true; });
    s.clickAt(atMap(500100, 6000700));
    s.check([fresh] {
        refreshMap();
        *fresh = capture(tk::windowSystem().slots[0].client);
    });
    s.pressAt(atMap(east, north));
    s.wait(250);
}

TEST_F(EditingTest, APolylineTracedOnTheMapKeepsItsPointsAndLeavesNoTrace) {
    writeTwoProfiles();
    auto fresh = std::make_shared<win::Surface>();
    Script s;
    pressToTrace(s, fresh, 500500, 6000500);
    for (int k = 1; k <= 6; ++k)
        s.moveTo(atMap(500500.0f + 500.0f * static_cast<float>(k), 6000500.0f - 250.0f * k));
    s.check([fresh] {
        EXPECT_TRUE(shellSession().RubberPolyShown);
        EXPECT_GE(editState().NewLine.count, 2);
        EXPECT_GT(differingPixels(*fresh, capture(tk::windowSystem().slots[0].client)), 0);
        saveShot(mainWindow(), "map_polyline.png");
    });
    s.releaseAt(atMap(503500, 5999000));
    // The line stays through the next press on the map; the loop's erasing
    // (at a command, for one) takes it away with the points it was drawn with.
    s.moveTo(atMap(500100, 6000700)).clickAt(atMap(500100, 6000700));
    s.check([fresh] {
        EXPECT_TRUE(shellSession().RubberPolyShown);
        eraseRubberBands();
        EXPECT_FALSE(shellSession().RubberPolyShown);
        EXPECT_GE(editState().NewLine.count, 2);  // the points stay
        EXPECT_EQ(differingPixels(*fresh, capture(tk::windowSystem().slots[0].client)), 0);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Whether the map shows anything of its own near the middle of the segment
// between two kept points (plot inches): some pixel there is not as drawn
// afresh.
bool segmentShown(const win::Surface& fresh, const win::Surface& now, float x1, float y1, float x2,
                  float y2) {
    const win::HWND client = tk::windowSystem().slots[0].client;
    win::POINT p = screenOfInches(client, (x1 + x2) / 2, (y1 + y2) / 2);
    win::ScreenToClient(client, &p);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (fresh.contains(p.x + dx, p.y + dy) &&
                fresh.pixels[static_cast<std::size_t>((p.y + dy) * fresh.width + p.x + dx)] !=
                    now.pixels[static_cast<std::size_t>((p.y + dy) * now.width + p.x + dx)])
                return true;
    return false;
}

// The trace shows the line its points make while it is drawn, and erasing
// it leaves the map as drawn afresh: a short trace, and one that goes on
// past the points kept, whose last kept point then follows the cursor.
TEST_F(EditingTest, APolylineTracedOnTheMapShowsItsPointsAndIsErasedWhole) {
    struct Case {
        const char* name;
        int steps;
    };
    for (const Case c : {Case{"six steps", 6}, Case{"past the points kept", 1010}}) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_shared<win::Surface>();
        auto played = std::make_shared<bool>(false);
        Script s;
        pressToTrace(s, fresh, 500300, 6000300);
        // Down and to the right, then (for the long trace) up and down to the
        // right of that, each segment longer than the step kept, so that the
        // points pile up past those the trace holds.
        for (int k = 1; k <= c.steps; ++k) {
            const float step = static_cast<float>(k);
            if (k <= 6)
                s.moveTo(atMap(500300.0f + 500.0f * step, 6000300.0f - 250.0f * step));
            else
                s.moveTo(atMap(503600.0f + step, k % 2 == 0 ? 6000300.0f : 5998800.0f));
        }
        s.check([fresh, c] {
            const views::NewLineBuffer& line = editState().NewLine;
            ASSERT_TRUE(shellSession().RubberPolyShown);
            ASSERT_EQ(line.count, c.steps > 6 ? 1000 : 6);
            const win::Surface now = capture(tk::windowSystem().slots[0].client);
            // The first kept segments stand apart from every other one.
            for (int k = 0; k + 1 < 5; ++k)
                EXPECT_TRUE(
                    segmentShown(*fresh, now, line.X[k], line.Y[k], line.X[k + 1], line.Y[k + 1]))
                    << "segment " << k + 1;
            if (c.steps <= 6) saveShot(mainWindow(), "map_polyline_traced.png");
        });
        s.releaseAt(atMap(503000, 5999000));
        s.check([fresh, played] {
            EXPECT_TRUE(shellSession().RubberPolyShown);
            eraseRubberBands();
            EXPECT_FALSE(shellSession().RubberPolyShown);
            EXPECT_EQ(differingPixels(*fresh, capture(tk::windowSystem().slots[0].client)), 0);
            *played = true;
        });
        chooseMenu(s, "File", "Exit");
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeTwoProfiles), 0);
        EXPECT_TRUE(*played);
    }
}

// The map must look exactly as drawn afresh: the stations and lines of the
// database, and no mark but the current profile's.
void expectMapSameAsFreshRedraw() {
    const win::HWND map = tk::windowSystem().slots[0].client;
    const win::Surface now = capture(map);
    refreshMap();
    EXPECT_EQ(differingPixels(now, capture(map)), 0);
}

// The North Line's stations moved 700 m south in the data editor and the
// edit stored, by Save in the profile window or by Yes when another profile
// is chosen: the map shows them where they are now, and the mark leaves
// the line with the profile.
TEST_F(EditingTest, StationsMovedAndStoredShowOnTheMapAtOnce) {
    for (const bool byYes : {false, true}) {
        SCOPED_TRACE(byYes ? "Yes when the next profile is chosen" : "Save");
        Script s;
        clickAside(s);
        chooseProfileMenu(s, "Edit", "Data");
        columnMathOnCell(s, "Gravity/Magnetics Data Entry/Edit", IDC_DATAGRID, 3, 1, IDC_ADDTO,
                         "-700");
        clickField(s, "Gravity/Magnetics Data Entry/Edit", win::IDOK);
        s.check([] {
            ASSERT_FALSE(dialogTitled("Gravity/Magnetics Data Entry/Edit"));
            ASSERT_EQ(workingProfile().NORT(1), 5999300.0f);
            ASSERT_EQ(database().profile(1).NORT(1), 6000000.0f);
        });
        if (!byYes) {
            chooseProfileMenu(s, "File", "Save");
            s.check([] {
                ASSERT_EQ(database().profile(1).NORT(41), 5999300.0f);
                saveShot(mainWindow(), "map_stations_stored.png");
                expectMapSameAsFreshRedraw();
            });
        }
        s.clickOn(profileList);
        s.key(win::VK_DOWN).key(win::VK_RETURN);
        if (byYes) {
            s.check([] { ASSERT_TRUE(dialogTitled("Save Changes Dialog")); });
            s.clickOn(
                [] { return win::GetDlgItem(dialogTitled("Save Changes Dialog"), IDYESBUTTON); });
        }
        s.check([] {
            ASSERT_EQ(currentProfile(), 2);
            EXPECT_EQ(database().profile(1).NORT(41), 5999300.0f);
            saveShot(mainWindow(), "map_stored_line_unmarked.png");
            expectMapSameAsFreshRedraw();
        });
        exitWithoutSaving(s);  // the database holds the stored profile
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeTwoProfiles), 0);
    }
}

// The map draws a profile's model baseline with the strike folded towards
// the profile's direction; the strike the user set stays as set, and the
// database stays as saved.
TEST_F(EditingTest, DrawingTheMapLeavesTheStrikeAsTheUserSetIt) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f, twoBodies());
                      p.MODEL.STRIKE = 180.0f;  // the line runs east: folds to 0
                  }});
    const std::string geometry = "Edit Profile/Strike Geometry";
    Script s;
    clickAside(s);
    s.clickAt(atMap(501000, 6000000));
    chooseProfileMenu(s, "Edit", "Geometry");
    s.check([geometry] {
        ASSERT_TRUE(dialogTitled(geometry));
        EXPECT_FLOAT_EQ(
            std::stof(win::robot::windowText(win::GetDlgItem(dialogTitled(geometry), IDC_STRIKE))),
            180.0f);
        EXPECT_EQ(database().profile(1).MODEL.STRIKE, 180.0f);
        EXPECT_EQ(workingModel().STRIKE, 180.0f);
        EXPECT_FALSE(databaseChanged());
        EXPECT_FALSE(workingProfileChanged());
    });
    s.check([geometry] { win::PostMessageA(dialogTitled(geometry), win::WM_CLOSE, 0, 0); });
    s.check([geometry] { EXPECT_FALSE(dialogTitled(geometry)); });
    // Nothing changed: Exit ends at once.
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A zoom box pressed on the map and let go beyond it, left of it and below
// it: the box drawn ends at the map's window, and so does the zoom. It gives
// the map that letting go on the window's lower left corner gives.
TEST_F(EditingTest, AMapZoomBoxLetGoBeyondTheMapEndsAtItsWindow) {
    // The lower left corner of the map's window, moved by (dx, dy) pixels.
    auto lowerLeft = [](int dx, int dy) -> win::robot::Target {
        return [dx, dy] {
            win::RECT r{};
            win::GetClientRect(tk::windowSystem().slots[0].client, &r);
            win::POINT p{dx, r.bottom - 1 + dy};
            win::ClientToScreen(tk::windowSystem().slots[0].client, &p);
            return p;
        };
    };
    const win::robot::Target corner = lowerLeft(0, 0);
    const win::robot::Target beyond = lowerLeft(-40, 40);
    std::vector<util::AxisRecord> zoomed;
    for (const win::robot::Target& end : {corner, beyond}) {
        Script s;
        clickAside(s);
        s.check([] { files::sessionState().LZOOM = true; });
        s.clickAt(atMap(500100, 6000700));
        s.pressAt(atMap(501000, 6000500));
        s.wait(250);
        s.moveTo(atMap(500500, 5999500)).moveTo(end);
        s.check([] { ASSERT_TRUE(shellSession().RubberBoxShown); });
        s.releaseAt(end);
        s.check([&zoomed] {
            EXPECT_FALSE(shellSession().RubberBoxShown);
            zoomed.push_back(mainLoop().MapAxis);
        });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeTwoProfiles), 0);
    }
    ASSERT_EQ(zoomed.size(), 2u);
    EXPECT_EQ(zoomed[1].startX, zoomed[0].startX);
    EXPECT_EQ(zoomed[1].startY, zoomed[0].startY);
    EXPECT_EQ(zoomed[1].stepX * static_cast<float>(zoomed[1].divCountX),
              zoomed[0].stepX * static_cast<float>(zoomed[0].divCountX));
    EXPECT_EQ(zoomed[1].stepY * static_cast<float>(zoomed[1].divCountY),
              zoomed[0].stepY * static_cast<float>(zoomed[0].divCountY));
}

// A zoom box pressed high in the data graph and let go far down in the model
// section, its centre still in the data graph: the box drawn stops at the
// data graph's frame, and the graph zooms in as with the box let go on its
// lower edge; it never shows more than it did.
TEST_F(EditingTest, AZoomBoxLetGoInAnotherGraphZoomsItsOwnGraphIn) {
    // The page point (inches) of distance 3000 at `share` of the way from
    // the data graph's bottom to as far below it as the press is above.
    constexpr float kPressValue = 1.0f;
    auto below = [](float share) {
        const util::AxisRecord& a = workingProfile().AXES[0];
        const float bottom = a.originY;
        const float press = util::PLOFY(kPressValue, a) + a.originY;
        return std::pair{util::PLOFX(3000.0f, a) + a.originX,
                         bottom - share * (press - bottom)};
    };
    auto at = [below](float share) -> win::robot::Target {
        return [below, share] {
            const auto [x, y] = below(share);
            return screenOfInches(profileClient(), x, y);
        };
    };
    struct Run {
        util::AxisRecord before, after;
        int boxPixelsBelowFrame = 0;
    };
    std::vector<Run> runs;
    for (const float share : {0.0f, 0.9f}) {
        Script s;
        clickAside(s);
        s.check([] { files::sessionState().LZOOM = true; });
        auto r = std::make_shared<Run>();
        auto plain = std::make_shared<win::Surface>();
        s.check([r, plain, below, share] {
            r->before = workingProfile().AXES[0];
            const util::AxisRecord& m = sectionAxis();
            const float y = below(share).second;
            const float top = m.originY + static_cast<float>(m.divCountY) * m.divLengthY;
            if (share > 0.0f) {
                ASSERT_TRUE(y > m.originY && y < top) << "let go in the section";
            }
            *plain = capture(profileClient());
        });
        s.pressAt(atData(1000, kPressValue));
        s.wait(250);
        s.moveTo(atData(2000, 1.0f)).moveTo(at(share));
        s.check([r, plain] {
            ASSERT_TRUE(shellSession().RubberBoxShown);
            // Below the data graph's frame the window is as it was.
            const win::Surface now = capture(profileClient());
            const win::RECT frame = framePixels(profileClient(), workingProfile().AXES[0]);
            for (int y = frame.bottom + 3; y < now.height; ++y)
                for (int x = frame.left; x <= frame.right; ++x)
                    r->boxPixelsBelowFrame += now.at(x, y) != plain->at(x, y) ? 1 : 0;
        });
        s.releaseAt(at(share));
        s.check([r] {
            EXPECT_FALSE(shellSession().RubberBoxShown);
            r->after = workingProfile().AXES[0];
        });
        exitWithoutSaving(s);
        EXPECT_EQ(runOnAFreshDatabase(std::move(s), writeTwoProfiles), 0);
        runs.push_back(*r);
    }
    ASSERT_EQ(runs.size(), 2u);
    for (const Run& r : runs) {
        EXPECT_EQ(r.boxPixelsBelowFrame, 0);
        EXPECT_LT(r.after.stepY * static_cast<float>(r.after.divCountY),
                  r.before.stepY * static_cast<float>(r.before.divCountY))
            << "zoomed in";
        EXPECT_GE(r.after.startY, r.before.startY);
    }
    EXPECT_EQ(runs[1].after.startY, runs[0].after.startY);
    EXPECT_EQ(runs[1].after.stepY * static_cast<float>(runs[1].after.divCountY),
              runs[0].after.stepY * static_cast<float>(runs[0].after.divCountY));
    EXPECT_EQ(runs[1].after.startX, runs[0].after.startX);
}

// The open profile's line on the map is pointed at as any other line: the
// status bar names it and its right click opens the profile's own menu (not
// the map's view dialog), whose Select Profile shows it as it stands.
TEST_F(EditingTest, TheOpenProfilesLineOnTheMapOpensItsOwnMenu) {
    writeTwoProfiles();
    Script s;
    clickAside(s);
    s.clickAt(atMap(500100, 6000700));
    s.moveTo(atMap(502000, 6000000));
    s.check([] {
        ASSERT_EQ(currentProfile(), 1);
        EXPECT_EQ(shellSession().MapHoverProfile, 1);
        EXPECT_EQ(statusText(0, 3), "Profile: North Line");
    });
    s.clickAt(atMap(502000, 6000000), win::robot::Button::Right);
    s.clickMenuItem("Select Profile");
    s.check([] {
        EXPECT_EQ(currentProfile(), 1);
        EXPECT_EQ(win::robot::windowText(profileFrame()), "Profile: [North Line]");
        EXPECT_FALSE(workingProfileChanged());
    });
    // Pointed at and left, the marked line is drawn as the map draws it.
    s.moveTo(atMap(502000, 6000000)).moveTo(atMap(500100, 6000700));
    s.check([] {
        const win::Surface now = capture(tk::windowSystem().slots[0].client);
        refreshMap();
        EXPECT_EQ(differingPixels(now, capture(tk::windowSystem().slots[0].client)), 0);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// The North and South Lines and, south of them, a base station read five
// times at one place (a line whose ends are one point). The North Line is
// the one open, which the pointer on the map does not look for.
void writeLinesAndBaseStation() {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                               makeProfile(p, "North Line", 41, 4000.0f, twoBodies());
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "South Line", 21, 4000.0f, twoBodies());
                               for (int k = 1; k <= p.NSTA; ++k)
                                   p.NORT(k) -= 1500.0f;
                           },
                           [](model::ProfileLine& p) {
                               makeProfile(p, "Base Station", 5, 4000.0f, {});
                               for (int k = 1; k <= p.NSTA; ++k) {
                                   p.EAST(k) = 502000.0f;
                                   p.NORT(k) = 5997000.0f;
                               }
                               model::SETGEOMETRY(p);
                           }});
}

// The pointer on a line's stations finds that line: on a station in the
// middle, on the line's last station and a little beyond it, and on a line
// whose stations all stand at one place; away from every line it finds none.
TEST_F(EditingTest, ThePointerOnAStationOfALineFindsTheLine) {
    struct Case {
        const char* where;
        float east, north;
        int found;
    };
    const Case cases[] = {
        {"a station in the middle", 502000.0f, 5998500.0f, 2},
        {"the last station", 504000.0f, 5998500.0f, 2},
        {"a little beyond the last station", 504020.0f, 5998500.0f, 2},
        {"the base station", 502000.0f, 5997000.0f, 3},
        {"beside the base station", 502020.0f, 5997010.0f, 3},
        {"far from every line", 503000.0f, 5999300.0f, 0},
    };
    writeLinesAndBaseStation();
    auto played = std::make_shared<int>(0);
    Script s;
    clickAside(s);
    s.clickAt(atMap(500100, 6000700));
    for (const Case& c : cases) {
        s.moveTo(atMap(c.east, c.north));
        s.check([=] {
            EXPECT_EQ(shellSession().MapHoverProfile, c.found) << c.where;
            ++*played;
        });
    }
    s.clickAt(atMap(502000.0f, 5997000.0f));
    s.check([=] {
        EXPECT_EQ(currentProfile(), 3);
        ++*played;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(std::size(cases)) + 1);
}

}  // namespace
}  // namespace shell::test
