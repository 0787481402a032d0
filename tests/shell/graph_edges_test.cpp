// The graphs at their edges as a user meets them: an axis typed to run
// backwards, points on the frame, a profile of a type the titles do not know.

#include <cmath>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "survey_fixture.h"
#include "views/view_properties_fields.h"

namespace shell::test {
namespace {

constexpr const char* kMapTitle = "View Properties - Map";

win::HWND pageField(int pageId, int field) {
    return win::GetDlgItem(tk::dialogWindowOf(pageId), field);
}

void typeIntoPage(Script& s, int pageId, int id, const std::string& text) {
    s.clickOn([=] { return pageField(pageId, id); });
    s.chord({win::VK_CONTROL, 'A'}).text(text);
}

bool within(const win::RECT& inner, const win::RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// A map axis typed in its view dialog to run from a high start down by a
// negative increment keeps the map in its box on the window, reading the
// other way; both lines stay on it. A forward axis typed the same way is the
// guard.
TEST_F(ProgramTest, AMapAxisTypedToRunBackwardsKeepsTheMapInItsBox) {
    writeSurvey("SITE");
    struct Typed {
        int tab;
        int page;
        const char* start;
        const char* step;
    };
    struct Case {
        const char* name;
        std::vector<Typed> typed;
    };
    const Typed northForward{0, IDD_NORTHINGPAGE, "4900", "200"},
        northBackward{0, IDD_NORTHINGPAGE, "5800", "-250"},
        eastForward{1, IDD_EASTINGPAGE, "9500", "1000"},
        eastBackward{1, IDD_EASTINGPAGE, "12500", "-1000"};
    const std::vector<Case> cases = {
        {"northing forward", {northForward}},
        {"easting backward", {eastBackward}},
        {"northing backward", {eastForward, northBackward}},
        {"both backward", {eastBackward}},
    };
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Case& c : cases) {
        s.moveTo(mapAwayFromLines).clickAt(mapAwayFromLines, win::robot::Button::Right);
        s.check([] { ASSERT_TRUE(dialogTitled(kMapTitle)); });
        for (const Typed& t : c.typed) {
            s.clickAt([t] { return tabOf(kMapTitle, IDC_MAPTABS, t.tab); });
            typeIntoPage(s, t.page, IDC_AXISSTART, t.start);
            typeIntoPage(s, t.page, IDC_AXISSTEP, t.step);
        }
        clickField(s, kMapTitle, win::IDOK);
        // Drawn again as it stands (the grid on and off), the record holds
        // the layout of the picture.
        for (int twice = 0; twice < 2; ++twice) {
            chooseMenu(s, "View", "Grid");
            s.clickMenuItem("Major on Map");
        }
        s.check([c, played] {
            ASSERT_FALSE(dialogTitled(kMapTitle)) << c.name;
            const util::AxisRecord& a = mainLoop().MapAxis;
            const Typed& t = c.typed.back();
            EXPECT_FLOAT_EQ(t.tab == 0 ? a.stepY : a.stepX, std::stof(t.step)) << c.name;
            win::RECT client{};
            win::GetClientRect(mainClient(), &client);
            const win::RECT frame = framePixels(mainClient(), a);
            const win::RECT box{std::min(frame.left, frame.right), std::min(frame.top, frame.bottom),
                                std::max(frame.left, frame.right),
                                std::max(frame.top, frame.bottom)};
            EXPECT_TRUE(within(box, client))
                << c.name << ": frame " << box.left << "," << box.top << " - " << box.right << ","
                << box.bottom << " on a client of " << client.right << " x " << client.bottom;
            EXPECT_GT(box.bottom - box.top, client.bottom / 4) << c.name;
            // Both profile lines lie inside the frame.
            for (float north : {5000.0f, 5600.0f}) {
                win::POINT p = atMap(11000.0f, north)();
                win::ScreenToClient(mainClient(), &p);
                EXPECT_TRUE(p.x > box.left && p.x < box.right && p.y > box.top && p.y < box.bottom)
                    << c.name << ": the line at northing " << north;
            }
            saveShot(mainClient(), std::string("map_axis_") + c.name + ".png");
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, static_cast<int>(cases.size()));
}

// A profile of a data type the titles' table does not name (a file from
// another source) is still a graph whose axes a user sets: View >
// Properties opens on it, its data axis titled by the type's own name and
// unit, and what OK takes is drawn. A known type is the guard.
TEST_F(ProgramTest, ViewPropertiesOpenOnAProfileOfATypeTheTitlesDoNotName) {
    struct Case {
        const char* type;
        const char* title;
    };
    for (const Case c : {Case{"Gravity Data", "Gravity Data (mgal)"},
                         Case{"Seismic Data", "Seismic Data (mgal)"}}) {
        SCOPED_TRACE(c.type);
        Survey survey;
        survey.dataType = c.type;
        writeSurvey("SITE", survey);
        auto played = std::make_shared<bool>(false);
        // The graph of an unknown type says so once, as it is first drawn.
        win::testing::queueMessageBoxAnswer(win::IDOK);
        Script s;
        enlargeProfileWindow(s);
        answerEveryBoxFromHere(s, 20);
        chooseProfileMenu(s, "View", "Properties");
        s.check([c] {
            EXPECT_EQ(boxTexts(), std::vector<std::string>{});
            ASSERT_TRUE(dialogTitled("View Properties"));
            EXPECT_EQ(win::robot::windowText(pageField(IDD_DATAPAGE, IDC_AXISTITLE)), c.title);
        });
        s.clickAt([] { return tabOf("View Properties", IDC_PROFILETABS, 1); });
        typeIntoPage(s, IDD_DATAPAGE, IDC_MAJORDIVISIONS, "7");
        clickField(s, "View Properties", win::IDOK);
        s.check([played] {
            EXPECT_FALSE(dialogTitled("View Properties"));
            EXPECT_EQ(workingProfile().AXES[0].divCountY, 7);
            *played = true;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
        resetAll();
    }
}

// Pixels of a line across the section at (X, Z): those of the short
// upright strip through it that are neither the colour just above nor the
// colour just below it.
int lineAcross(float x, float z) {
    const win::Surface shot = capture(profileClient());
    win::POINT p = atModel(x, z)();
    win::ScreenToClient(profileClient(), &p);
    const std::uint32_t above = shot.at(p.x, p.y - 6), below = shot.at(p.x, p.y + 6);
    int n = 0;
    for (int y = p.y - 4; y <= p.y + 4; ++y)
        n += shot.at(p.x, y) != above && shot.at(p.x, y) != below ? 1 : 0;
    return n;
}

// The distance axis typed into View Properties as a user types it, and OK'd.
void typeDistanceAxis(Script& s, const char* start, const char* step) {
    chooseProfileMenu(s, "View", "Properties");
    s.check([] { ASSERT_TRUE(dialogTitled("View Properties")); });
    typeIntoPage(s, IDD_DISTANCEPAGE, IDC_AXISSTART, start);
    typeIntoPage(s, IDD_DISTANCEPAGE, IDC_AXISSTEP, step);
    clickField(s, "View Properties", win::IDOK);
}

// A layer whose top starts and ends inside the section is carried to the
// section's edges by a level line at its end vertices, on a distance axis
// typed to run backwards as on one running forwards.
TEST_F(ProgramTest, ALayerReachesTheSectionsEdgesOnADistanceAxisRunningEitherWay) {
    writeRidgeWithLayer("SITE", {{500, -1100}, {2000, -1300}, {3500, -1000}});
    struct Case {
        const char* name;
        const char* start;
        const char* step;
    };
    auto played = std::make_shared<int>(0);
    Script s;
    enlargeProfileWindow(s);
    for (const Case c : {Case{"forward", "0", "1000"}, Case{"backward", "4000", "-1000"}}) {
        typeDistanceAxis(s, c.start, c.step);
        s.check([c, played] {
            ASSERT_FALSE(dialogTitled("View Properties"));
            const util::AxisRecord& a = workingProfile().AXES[4];
            ASSERT_EQ(a.stepX, std::stof(c.step)) << c.name;
            saveShot(profileClient(), std::string("layer_edges_") + c.name + ".png");
            // The guard: the layer's own top line between its vertices.
            EXPECT_GT(lineAcross(1250.0f, -1200.0f), 0) << c.name;
            EXPECT_GT(lineAcross(250.0f, -1100.0f), 0) << c.name << ": low end";
            EXPECT_GT(lineAcross(3750.0f, -1000.0f), 0) << c.name << ": high end";
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// Pixels other than white in the middle of the label box centred at the
// data graph's point (X, VALUE): its letters, the box being filled white.
int inkInLabel(float x, float value) {
    const win::Surface shot = capture(profileClient());
    win::POINT p = atData(x, value)();
    win::ScreenToClient(profileClient(), &p);
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -12; dx <= 12; ++dx)
            n += (shot.at(p.x + dx, p.y + dy) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    return n;
}

// A text label keeps its letters on a distance axis typed to run backwards.
TEST_F(ProgramTest, ALabelKeepsItsTextOnADistanceAxisRunningEitherWay) {
    writeLabelledDatabase();
    struct Case {
        const char* name;
        const char* start;
        const char* step;
    };
    auto played = std::make_shared<int>(0);
    Script s;
    enlargeProfileWindow(s);
    s.check([] { files::sessionState().LVLabels = true; });
    for (const Case c : {Case{"forward", "0", "1000"}, Case{"backward", "4000", "-1000"}}) {
        typeDistanceAxis(s, c.start, c.step);
        s.check([c, played] {
            ASSERT_FALSE(dialogTitled("View Properties"));
            ASSERT_EQ(workingProfile().AXES[0].stepX, std::stof(c.step)) << c.name;
            saveShot(profileClient(), std::string("label_text_") + c.name + ".png");
            EXPECT_GT(inkInLabel(800.0f, 1.5f), 0) << c.name;
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// A label's corner shows the resize cursor of the diagonal it stands on,
// on screen, on a distance axis typed to run either way.
TEST_F(ProgramTest, ALabelCornersCursorFollowsTheScreensDiagonalOnADistanceAxisEitherWay) {
    writeLabelledDatabase();
    struct Case {
        const char* name;
        const char* start;
        const char* step;
    };
    // The corners of "Anomaly" (800 +- 200, 1.5 +- 0.1) by where they stand
    // on screen: -1 left or low, +1 right or high.
    struct Corner {
        int across, up, cursor;
    };
    static constexpr Corner corners[] = {{-1, -1, tk::CursorSizeNESW},
                                         {1, 1, tk::CursorSizeNESW},
                                         {-1, 1, tk::CursorSizeNWSE},
                                         {1, -1, tk::CursorSizeNWSE}};
    auto played = std::make_shared<int>(0);
    Script s;
    enlargeProfileWindow(s);
    s.check([] { files::sessionState().LVLabels = true; });
    for (const Case c : {Case{"forward", "0", "1000"}, Case{"backward", "4000", "-1000"}}) {
        typeDistanceAxis(s, c.start, c.step);
        for (const Corner k : corners) {
            const float across = 200.0f * static_cast<float>(k.across) * (c.step[0] == '-' ? -1 : 1);
            s.moveTo(atData(800.0f + across, 1.5f + 0.1f * static_cast<float>(k.up)));
            s.check([c, k, played] {
                ASSERT_EQ(workingProfile().AXES[0].stepX, std::stof(c.step)) << c.name;
                EXPECT_EQ(tk::windowSystem().GlobalCursorShape, k.cursor)
                    << c.name << " corner " << k.across << ", " << k.up;
                ++*played;
            });
        }
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 8);
}

}  // namespace
}  // namespace shell::test
