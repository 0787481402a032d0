// Layers added to and edited in a model that was calculated: the calculation
// lays every layer's closing vertices where digitising, Finish and the body
// editor lay them, so a layer digitised below, above or between calculated
// layers is finished, and the body editor takes each layer back unchanged.

#include <memory>
#include <span>

#include "dialog_test_support.h"
#include "editing_test_support.h"
#include "model/vertex_edit.h"

namespace shell::test {
namespace {

constexpr const char* kEditor = "Edit Body";
constexpr const char* kInteger = "Get Integer";

void insertionOption(Script& s, int id) {
    s.clickOn([id] { return win::GetDlgItem(dialogTitled("Vertex Insertion Parameters"), id); });
}

// A layer level at depth z across the whole line, digitised and finished.
void digitiseLevelLayer(Script& s, float z) {
    popupItem(s, atModel(2000, -100), "New Layer");
    s.check([] { ASSERT_TRUE(mainLoop().DigitisingBody); });
    for (float x : {200.0f, 3800.0f})
        s.moveTo(atModel(x, z)).clickAt(atModel(x, z));
    insertionOption(s, IDC_FINISH);
    s.check([] { ASSERT_TRUE(dialogTitled("Get Floating Point Number")); });
    s.chord({win::VK_CONTROL, 'A'}).text("0.2").key(win::VK_RETURN);
}

// Every layer closed where the calculation closes it.
void expectLayersClosedAlike(const model::PolygonModel& m) {
    for (int b = 1; b <= m.NBOD; ++b)
        EXPECT_TRUE(model::layerExtended(m, b)) << "body " << b;
}

struct AddedLayer {
    const char* what;
    float z;
    bool calculated;  // the model calculated before the layer is added
};

class CalculatedLayers : public EditingTest {
  protected:
    // The journey on a fresh database whose layer is closed `stored` far
    // out: each layer of `cases` digitised, then every layer through the
    // body editor.
    int addAndEditLayers(float stored, std::span<const AddedLayer> cases);
};

int CalculatedLayers::addAndEditLayers(float stored, std::span<const AddedLayer> cases) {
    Script s;
    clickAside(s);
    int bodies = 3;
    for (const AddedLayer& c : cases) {
        if (c.calculated) {
            chooseProfileMenu(s, "Calculate", "Forward");
            s.check([] { ASSERT_TRUE(model::syntheticsCurrent(workingProfile())); });
        }
        digitiseLevelLayer(s, c.z);
        ++bodies;
        s.check([c, bodies] {
            SCOPED_TRACE(c.what);
            EXPECT_TRUE(win::testing::messageBoxes().empty())
                << win::testing::messageBoxes().back().text;
            EXPECT_FALSE(mainLoop().DigitisingBody);
            const model::PolygonModel& m = workingModel();
            ASSERT_EQ(m.NBOD, bodies);
            EXPECT_TRUE(m.LAYER(bodies));
            expectLayersClosedAlike(m);
        });
    }
    chooseProfileMenu(s, "Calculate", "Forward");
    // Each layer through the body editor, OK with nothing changed.
    auto before = std::make_shared<model::PolygonModel>();
    for (int layer = 3; layer <= bodies; ++layer) {
        chooseProfileMenu(s, "Edit", "Body");
        typeInto(s, kInteger, IDC_INTEGERVALUE, std::to_string(layer));
        clickField(s, kInteger, win::IDOK);
        s.check([layer, before] {
            ASSERT_TRUE(dialogTitled(kEditor));
            EXPECT_EQ(win::robot::windowText(field(kEditor, IDC_BODYNUMBER)),
                      std::to_string(layer));
            *before = workingModel();
        });
        clickField(s, kEditor, win::IDOK);
        s.check([layer, before] {
            SCOPED_TRACE("layer " + std::to_string(layer));
            EXPECT_FALSE(dialogTitled(kEditor));
            EXPECT_TRUE(win::testing::messageBoxes().empty());
            const model::PolygonModel& m = workingModel();
            EXPECT_EQ(m.XVRT.values(), before->XVRT.values());
            EXPECT_EQ(m.ZVRT.values(), before->ZVRT.values());
            EXPECT_EQ(m.IPOINT.values(), before->IPOINT.values());
        });
    }
    exitWithoutSaving(s);
    return runOnAFreshDatabase(std::move(s), [stored] {
        writeRidgeWithLayer("SITE", {{0, -1100}, {2000, -1300}, {4000, -1100}}, stored);
    });
}

// The ridge's layer (body 3) lies 1100-1300 m down; a layer is added above
// it as the database opened, then below, between and above the layers, each
// after a Forward of the model holding the ones before it. The database
// holds the layer closed as this program closes it, or further out, as
// files saved before the reach was one were.
TEST_F(CalculatedLayers, AreFinishedBelowAboveAndBetweenAndTheBodyEditorTakesThemBack) {
    const AddedLayer cases[] = {
        {"above the layer as it was read", -1000.0f, false},
        {"below the layers", -1800.0f, true},
        {"between two layers", -1550.0f, true},
        {"above the layers", -950.0f, true},
    };
    for (float stored : {model::kLayerReach, 1.0E16f}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(addAndEditLayers(stored, cases), 0);
    }
}

}  // namespace
}  // namespace shell::test
