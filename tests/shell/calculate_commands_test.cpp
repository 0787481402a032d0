// The Calculate menu as a user works it: the forward calculation fills the
// synthetics and shows the misfit, the inversion finds the density the data
// were made with, its Cancel keeps the last completed step, the regional is
// removed, and the model check reports what is wrong.

#include "base/missing_value.h"
#include "editing_test_support.h"
#include "platform/window/clock.h"
#include "platform/window/presenter.h"
#include "dialog_test_support.h"
#include "survey_fixture.h"
#include "toolkit/core/event_wait.h"
#include "util/abort_poll.h"
#include "shell/window_views.h"
#include "views/hit_output.h"

namespace shell::test {
namespace {

using CalculateCommandsTest = ProgramTest;

std::string statusPart(int part) {
    win::HWND bar = win::robot::findDescendantByClass(profileFrame(), "msctls_statusbar32");
    char text[128] = {};
    win::SendMessageA(bar, win::SB_GETTEXTA, static_cast<win::WPARAM>(part),
                      reinterpret_cast<win::LPARAM>(text));
    return text;
}

std::string misfitText(float rms) {
    std::array<char, 12> buf;
    return "Err: " + std::string(views::shortValueText(rms, buf)) + " mgal";
}

void chooseMultipleIterations(Script& s) {
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Multiple Iterations");
}

win::HWND progressDialog() {
    return dialogTitled("Inversion Progress....");
}

int iterationShown() {
    win::HWND d = progressDialog();
    if (!d || !win::IsWindowVisible(d)) return 0;
    const std::string t = win::robot::windowText(win::GetDlgItem(d, IDC_ITERATIONTEXT));
    return t.rfind("Iteration", 0) == 0 ? std::stoi(t.substr(9, 4)) : 0;
}

int mouseMovesEnabled() {
    int value = -1;
    tk::EventTypeSetting(tk::MouseMove, value);
    return value;
}

TEST_F(CalculateCommandsTest, ForwardFillsTheSyntheticsAndTheStatusBarShowsTheMisfit) {
    writeSurvey("SITE");
    Script s;
    enlargeProfileWindow(s);
    s.check([] { EXPECT_FALSE(model::syntheticsCurrent(workingProfile())); });
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        // The start density is lower than the true one: every synthetic
        // below its datum, most where the block is.
        EXPECT_LT(w.SYN(21, 1), w.DAT(21, 1));
        EXPECT_GT(w.DAT(21, 1) - w.SYN(21, 1), w.DAT(1, 1) - w.SYN(1, 1));
        EXPECT_GT(w.RMSERR, 0.1f);
        EXPECT_EQ(statusPart(1), misfitText(w.RMSERR));
        saveShot(profileFrame(), "calculate_forward.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Readings of a gravity gradient are told per metre: Forward gives the
// gravity at each sensor less that one metre above it (the block one metre
// deeper), and the misfit against readings made the same way.
TEST_F(CalculateCommandsTest, ForwardOnAGravityGradientProfileGivesTheGradient) {
    Survey survey;
    survey.dataType = "Gravity Gradient";
    writeSurvey("SITE", survey);
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        model::ProfileLine atSensor = w, deeper = w;
        for (model::ProfileLine* q : {&atSensor, &deeper})
            q->DTYPE.assign("Gravity Data");
        for (int v = deeper.MODEL.IV1(1); v <= deeper.MODEL.IV2(1); ++v)
            deeper.MODEL.ZVRT(v) -= 1.0f;
        calc::CALC(atSensor, 0);
        calc::CALC(deeper, 0);
        for (int i = 1; i <= w.NSTA; ++i) {
            const float expected = atSensor.SYN(i, 1) - deeper.SYN(i, 1);
            EXPECT_NEAR(w.SYN(i, 1), expected, 1e-3f * std::fabs(expected) + 1e-7f)
                << "station " << i;
        }
        // Above the block, where the start density falls short of the true one.
        EXPECT_GT(w.SYN(21, 1), 0.0f);
        EXPECT_LT(w.SYN(21, 1), w.DAT(21, 1));
        EXPECT_LT(w.RMSERR, 0.01f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Gravity and magnetics together: the model is edited in densities and
// Forward calculates the first readings, the gravity, against which the
// synthetics are drawn; the magnetic readings stay as they were.
TEST_F(CalculateCommandsTest, ForwardOnGravityAndMagneticsCalculatesTheGravity) {
    Survey survey;
    survey.dataType = "Gravity/Mag Data";
    survey.secondReading = 48123.0f;
    writeSurvey("SITE", survey);
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        EXPECT_EQ(mainLoop().PropertyLabel, std::string_view("dens: "));
        model::ProfileLine gravity = w;
        gravity.DTYPE.assign("Gravity Data");
        calc::CALC(gravity, 0);
        for (int i = 1; i <= w.NSTA; ++i) {
            EXPECT_EQ(w.SYN(i, 1), gravity.SYN(i, 1)) << "station " << i;
            EXPECT_EQ(w.DAT(i, 2), 48123.0f) << "station " << i;
        }
        EXPECT_EQ(statusPart(1), misfitText(w.RMSERR));
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(CalculateCommandsTest, TheMisfitFitsItsPartOfTheStatusBarAtTheDefaultSize) {
    writeSurvey("SITE");
    struct Case {
        float misfit;
        const char* unit;
    };
    const Case cases[] = {{0.03288f, "mgal"}, {0.0003288f, "mgal"}, {12.34567f, "mgal"},
                          {123456.7f, "nT"},  {1.0f, "mgal"}};
    Script s;
    for (const Case& c : cases)
        s.check([c] {
            model::ProfileLine& w = workingProfile();
            w.RMSERR = c.misfit;
            model::recordSynthetics(w);  // a misfit is shown once calculated
            w.DUNIT[0].assign(c.unit);
            refreshProfileWindow();
            const std::string text = statusPart(1);
            EXPECT_TRUE(text.starts_with("Err: ")) << text;
            EXPECT_TRUE(text.ends_with(std::string(" ") + c.unit)) << text;
            EXPECT_LE(statusOverflow(profileFrame(), 1), 0) << text;
            if (c.misfit == 0.03288f) saveShot(profileFrame(), "profile_status_misfit.png");
        });
    // The misfits set here are the profile's changes.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Looks at the program between the inversion's polls: `watch` runs at
// every poll, and the poll itself is the toolkit's.
void watchInversion(std::function<void()> watch) {
    util::setEventPeek([watch](util::EventWords& record) {
        watch();
        int type = -1;
        tk::EventPeek(type, record);
        return type;
    });
}

TEST_F(CalculateCommandsTest, MultipleIterationsFindTheDensityTheDataWereMadeWith) {
    Survey survey;
    survey.freeVertex = false;
    writeSurvey("SITE", survey);
    auto start = std::make_shared<float>(0.0f);
    auto seen = std::make_shared<int>(0);
    auto exposed = std::make_shared<int>(0);  // 1 uncovered, 2 drawn again
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([=] {
        *start = workingProfile().RMSERR;
        watchInversion([seen, exposed] {
            *seen = std::max(*seen, iterationShown());
            if (*seen > 0) {
                EXPECT_EQ(mouseMovesEnabled(), 0);
            }
            // The window uncovered while the inversion runs is drawn again
            // at the inversion's next look at the events.
            if (*seen > 0 && *exposed == 0) {
                win::InvalidateRect(profileClient(), nullptr, win::TRUE);
                *exposed = 1;
            } else if (*exposed == 1 && !win::GetUpdateRect(profileClient(), nullptr, win::FALSE)) {
                *exposed = 2;
            }
        });
    });
    chooseMultipleIterations(s);
    s.check([=] {
        util::setEventPeek(nullptr);
        const model::ProfileLine& w = workingProfile();
        // The progress dialog counted the step; the misfit fell below the
        // target after it.
        EXPECT_EQ(*seen, 1);
        EXPECT_EQ(*exposed, 2);
        EXPECT_LT(w.RMSERR, 0.01f * *start);
        EXPECT_NEAR(w.MODEL.DENS(1), survey.trueDensity, 0.002f);
        EXPECT_TRUE(workingProfileChanged());
        EXPECT_FALSE(win::IsWindowVisible(progressDialog()));
        EXPECT_EQ(mouseMovesEnabled(), 1);
        EXPECT_EQ(statusPart(1), misfitText(w.RMSERR));
        saveShot(profileFrame(), "calculate_inversion.png");
        saveShot(mainWindow(), "main_after_inversion.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A gradient's misfits are thousandths of milligals per metre: the progress
// dialog tells the misfit the run starts from in its digits, and the run
// ends at a target in that unit, having fitted the density.
TEST_F(CalculateCommandsTest, MultipleIterationsOnAGravityGradientTellAndFitItsMisfits) {
    Survey survey;
    survey.dataType = "Gravity Gradient";
    survey.freeVertex = false;
    survey.startDensity = 2.17f;
    writeSurvey("SITE", survey);
    auto start = std::make_shared<float>(0.0f);
    auto bestShown = std::make_shared<std::string>();
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([=] {
        *start = workingProfile().RMSERR;
        ASSERT_GT(*start, 0.001f);
        ASSERT_LT(*start, 0.1f);
        watchInversion([bestShown] {
            win::HWND d = progressDialog();
            if (!bestShown->empty() || !d || !win::IsWindowVisible(d)) return;
            *bestShown = win::robot::windowText(win::GetDlgItem(d, IDC_BESTMISFIT));
        });
    });
    chooseMultipleIterations(s);
    s.check([=] {
        util::setEventPeek(nullptr);
        ASSERT_FALSE(bestShown->empty()) << "the progress dialog never showed a misfit";
        EXPECT_NEAR(std::stod(*bestShown), *start, 0.01 * *start) << *bestShown;
        const model::ProfileLine& w = workingProfile();
        EXPECT_LT(w.RMSERR, 0.001f);
        EXPECT_NEAR(w.MODEL.DENS(1), survey.trueDensity, 0.01f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The main window resized, then partly uncovered (a menu closed over it),
// while the inversion runs: its map is drawn again whole at the
// inversion's next look at the events, at its new size.
TEST_F(CalculateCommandsTest, TheMainWindowChangedDuringAnInversionIsDrawnAtItsNextLook) {
    Survey survey;
    survey.freeVertex = false;
    writeSurvey("SITE", survey);
    // 1 resized, 2 drawn at its new size and uncovered, 3 drawn again.
    auto stage = std::make_shared<int>(0);
    auto drawings = std::make_shared<int>(0);
    Script s;
    s.check([=] {
        watchInversion([=] {
            const win::HWND client = tk::windowSystem().slots[0].client;
            const bool drawnSince = shellSession().MapDrawings > *drawings;
            if (*stage == 0 && iterationShown() > 0) {
                *drawings = shellSession().MapDrawings;
                win::RECT r{};
                win::GetWindowRect(mainWindow(), &r);
                win::SetWindowPos(mainWindow(), nullptr, 0, 0, r.right - r.left + 120,
                                  r.bottom - r.top + 80, win::SWP_NOMOVE | win::SWP_NOZORDER);
                *stage = 1;
            } else if (*stage == 1 && drawnSince && drawnAtThisSize(0)) {
                *drawings = shellSession().MapDrawings;
                const win::RECT patch{40, 40, 240, 200};
                win::InvalidateRect(client, &patch, win::TRUE);
                *stage = 2;
            } else if (*stage == 2 && drawnSince &&
                       !win::GetUpdateRect(client, nullptr, win::FALSE)) {
                *stage = 3;
            }
        });
    });
    chooseMultipleIterations(s);
    s.check([=] {
        util::setEventPeek(nullptr);
        EXPECT_EQ(*stage, 3) << "the main window was left undrawn during the inversion";
        saveShot(mainWindow(), "main_changed_during_inversion.png");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A display that records what it was shown: the progress dialog each time the
// screen was presented while it was up. It has no input of its own.
class RecordingDisplay : public win::Presenter {
  public:
    void poll() override {}
    void wait(std::optional<std::uint64_t> untilMs) override {
        if (!untilMs) throw win::IdleWithoutInput("no input can arrive");
        win::currentClock().sleepUntil(*untilMs);
    }
    void present() override {
        win::HWND d = progressDialog();
        if (!d || !win::IsWindowVisible(d)) return;
        ++withProgress;
        if (withProgress == 1) saveShot(d, "inversion_progress_presented.png");
    }
    void setCursorShape(int) override {}
    void beep() override {}
    void clipboardTextChanged() override {}
    std::optional<std::string> foreignClipboardText() override { return std::nullopt; }
    int withProgress = 0;
};

TEST_F(CalculateCommandsTest, TheProgressDialogReachesTheScreenWhileTheInversionRuns) {
    Survey survey;
    survey.freeVertex = false;
    writeSurvey("SITE", survey);
    RecordingDisplay display;
    win::FakeClock clock;
    Script s;
    s.check([&] {
        win::setClock(&clock);
        win::setPresenter(&display);
        mainLoop().InversionControl.targetRms = 0.0f;
        // Each look at the events comes a fifth of a second after the last.
        watchInversion([&clock] { clock.advance(200); });
    });
    chooseMultipleIterations(s);
    s.check([&] {
        util::setEventPeek(nullptr);
        win::setPresenter(nullptr);
        EXPECT_GT(display.withProgress, 0) << "the progress dialog was never presented";
        EXPECT_FALSE(win::IsWindowVisible(progressDialog()));
    });
    exitWithoutSaving(s);
    const int code = run("pelk-gm SITE.TQM", std::move(s));
    win::setPresenter(nullptr);
    win::setClock(nullptr);
    EXPECT_EQ(code, 0);
}

TEST_F(CalculateCommandsTest, CancelInTheProgressDialogKeepsTheLastCompletedStep) {
    Survey survey;
    survey.freeVertex = false;
    writeSurvey("SITE", survey);
    struct AfterFirst {
        float density = 0.0f, rms = 0.0f;
        int lastIteration = 0;
        bool clicked = false;
    };
    auto after = std::make_shared<AfterFirst>();
    Script s;
    s.check([=] {
        mainLoop().InversionControl.targetRms = 0.0f;  // only Cancel ends it early
        watchInversion([after] {
            const int shown = iterationShown();
            after->lastIteration = std::max(after->lastIteration, shown);
            if (shown == 2 && !after->clicked) {
                // The second step has begun: the model is the first's result.
                after->clicked = true;
                after->density = workingProfile().MODEL.DENS(1);
                after->rms = workingProfile().RMSERR;
                saveShot(progressDialog(), "dialog_152_inversion_progress.png");
                ASSERT_TRUE(win::robot::step());  // the user presses Cancel
            }
        });
    });
    chooseMultipleIterations(s);
    s.clickOn([] { return win::GetDlgItem(progressDialog(), win::IDCANCEL); });
    s.check([=] {
        util::setEventPeek(nullptr);
        ASSERT_TRUE(after->clicked);
        const model::ProfileLine& w = workingProfile();
        EXPECT_EQ(after->lastIteration, 2);  // no third step
        EXPECT_EQ(w.MODEL.DENS(1), after->density);
        EXPECT_EQ(w.RMSERR, after->rms);
        EXPECT_NE(after->density, survey.startDensity);
        EXPECT_FALSE(win::IsWindowVisible(progressDialog()));
        EXPECT_FALSE(util::abortPollState().latch);
    });
    // The next run starts afresh: Cancel is not remembered. The first step
    // found the density already; the run finds nothing better and says so.
    s.check([=] {
        mainLoop().InversionControl = {};
        win::testing::resetMessageBoxes();
    });
    s.answerMessageBox(win::IDOK);
    chooseMultipleIterations(s);
    s.check([=] {
        EXPECT_NEAR(workingProfile().MODEL.DENS(1), survey.trueDensity, 0.002f);
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text, calc::kNoBetterFitMessage);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// The inversion changes the working profile only: the copy the database
// keeps is neither drawn nor laid out again when the run ends.
// The hourglass shows from the start of the run to its end: neither the
// inversion's solves nor the bodies' colour fill, drawn after each step,
// put the arrow back while steps are still to come.
TEST_F(CalculateCommandsTest, TheHourglassStaysUntilTheLastIterationIsDone) {
    Survey survey;
    survey.freeVertex = false;
    writeSurvey("SITE", survey);
    auto shapes = std::make_shared<std::vector<int>>();
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] { files::viewSettings().LCOLFILL = true; });
    chooseProfileMenu(s, "View", "Autoscale Fill Colors");
    s.check([=] {
        const files::ViewSettings& v = files::viewSettings();
        ASSERT_TRUE(v.LCOLFILL && v.FILL_MAX > v.FILL_MIN) << "no colour fill to draw";
        mainLoop().InversionControl.targetRms = 0.0f;  // every step is run
        mainLoop().InversionControl.maxIterations = 3;
        watchInversion([shapes] {
            if (iterationShown() > 0) shapes->push_back(tk::windowSystem().GlobalCursorShape);
        });
    });
    chooseMultipleIterations(s);
    s.check([=] {
        util::setEventPeek(nullptr);
        ASSERT_GE(shapes->size(), 3u) << "the run was not watched";
        for (std::size_t k = 0; k < shapes->size(); ++k)
            EXPECT_EQ((*shapes)[k], tk::CursorHourglass) << "look " << k;
        EXPECT_EQ(tk::windowSystem().GlobalCursorShape, tk::CursorArrow);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(CalculateCommandsTest, MultipleIterationsLeaveTheStoredProfileAsItWas) {
    Survey survey;
    survey.freeVertex = false;
    writeSurvey("SITE", survey);
    auto stored = std::make_shared<model::ProfileLine>();
    Script s;
    enlargeProfileWindow(s);
    s.check([=] { *stored = database().profile(currentProfile()); });
    chooseMultipleIterations(s);
    s.check([=] {
        EXPECT_NEAR(workingProfile().MODEL.DENS(1), survey.trueDensity, 0.002f);
        const model::ProfileLine& kept = database().profile(currentProfile());
        EXPECT_TRUE(kept == *stored) << "the stored profile was written into";
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(kept.AXES[static_cast<std::size_t>(k)] ==
                        stored->AXES[static_cast<std::size_t>(k)])
                << "axes " << k;
        EXPECT_FALSE(databaseChanged());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Whether every value the data graph shows lies inside its frame.
bool valuesInsideFrame(const model::ProfileLine& w) {
    const util::AxisRecord& a = w.AXES[0];
    const float low = a.startY;
    const float high = a.startY + a.stepY * static_cast<float>(std::abs(a.divCountY));
    const float slack = 1.0E-4f * (high - low);
    const auto inside = [&](float v) { return v >= low - slack && v <= high + slack; };
    for (int i = 1; i <= w.NSTA; ++i) {
        if (!inside(w.DAT(i, 1))) return false;
        if (model::syntheticsCurrent(w) && !inside(w.SYN(i, 1))) return false;
    }
    return true;
}

// A command that changes the values the data graph shows refits it where it
// showed the fit, so that nothing falls outside its frame; a view the user
// zoomed stays as set.
TEST_F(CalculateCommandsTest, TheDataGraphFollowsACalculationUnlessTheUserZoomedIt) {
    Survey survey;
    survey.freeVertex = false;
    writeSurvey("SITE", survey);
    struct Step {
        const char* what;
        void (*play)(Script&);
        void (*prepare)(model::ProfileLine&) = nullptr;
    };
    const Step steps[] = {
        {"Remove Regional",
         [](Script& s) { chooseProfileMenu(s, "Calculate", "Remove Regional"); },
         [](model::ProfileLine& w) {
             // A regional of 10 mgal set by the user, the whole range of
             // the data.
             w.NREG = 1;
             w.YREG[0] = 10.0f;
         }},
        {"Forward", [](Script& s) { chooseProfileMenu(s, "Calculate", "Forward"); }},
        {"Transfer Synthetic to Data with noise",
         [](Script& s) {
             chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
             typeInto(s, "Get Floating Point Number", IDC_NUMBERVALUE, "100");
             clickField(s, "Get Floating Point Number", win::IDOK);
         }},
        {"Single Iteration",
         [](Script& s) {
             chooseProfileMenu(s, "Calculate", "Inverse...");
             s.clickMenuItem("Single Iteration");
         }},
        {"Multiple Iterations", chooseMultipleIterations,
         [](model::ProfileLine& w) {
             // Away from the fit the single step found, so that the run has
             // a better fit to find (one that finds none says so).
             w.MODEL.DENS(1) *= 0.9f;
         }},
    };
    auto zoom = std::make_shared<util::AxisRecord>();
    auto drawings = std::make_shared<int>(0);
    Script s;
    for (const bool zoomed : {false, true})
        for (const Step& step : steps) {
            s.check([=] {
                model::ProfileLine& w = workingProfile();
                if (step.prepare) step.prepare(w);
                views::DATARESCALEPL(w);
                if (zoomed) w.AXES[0].startX += w.AXES[0].stepX;
                *zoom = w.AXES[0];
                refreshProfileWindow();
                *drawings = shellSession().ProfileDrawings;
            });
            step.play(s);
            s.check([=] {
                SCOPED_TRACE(std::string(step.what) + (zoomed ? ", zoomed" : ", fitted"));
                const model::ProfileLine& w = workingProfile();
                ASSERT_GT(shellSession().ProfileDrawings, *drawings) << "nothing was drawn";
                if (zoomed) {
                    EXPECT_TRUE(util::chosenPart(w.AXES[0]) == util::chosenPart(*zoom))
                        << "the zoom is gone";
                } else {
                    EXPECT_TRUE(views::dataGraphsFitted(w));
                    EXPECT_TRUE(valuesInsideFrame(w));
                }
            });
        }
    s.check([] { saveShot(profileFrame(), "calculate_data_graph_follows.png"); });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(CalculateCommandsTest, SingleIterationWithNothingFreeWarnsAndChangesNothing) {
    Survey survey;
    survey.densityFree = false;
    survey.freeVertex = false;
    writeSurvey("SITE", survey);
    Script s;
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([=] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(
            win::testing::lastMessageBox()->text.rfind("Cannot invert with zero parameters.", 0),
            0u);
        EXPECT_EQ(workingProfile().MODEL.DENS(1), survey.startDensity);
        EXPECT_FALSE(workingProfileChanged());
        EXPECT_EQ(mouseMovesEnabled(), 1);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A line whose every reading is masked, or missing, leaves the inversion
// nothing to fit, though the density is free: Single and Multiple
// Iterations say so once, and change nothing.
TEST_F(CalculateCommandsTest, AnInversionWithNoReadingToFitSaysSo) {
    struct Case {
        const char* what;
        std::function<void(model::ProfileLine&, int)> spoil;
    };
    const Case cases[] = {
        {"every reading masked", [](model::ProfileLine& p, int i) { p.MASK(i, 1) = true; }},
        {"every reading missing",
         [](model::ProfileLine& p, int i) { p.DAT(i, 1) = base::kMissingValue; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        Survey survey;
        survey.secondProfile = false;
        model::ProfileDatabase db;
        ASSERT_TRUE(model::allocateDatabase(db));
        makeSurveyProfile(db.profile(1), "Block Line", 5000.0f, survey);
        for (int i = 1; i <= db.profile(1).NSTA; ++i)
            c.spoil(db.profile(1), i);
        db.name(1) = model::listName(db.profile(1).PNAME);
        db.NPROF = 1;
        saveDatabase(db, "SITE");
        auto played = std::make_shared<int>(0);
        Script s;
        for (const char* command : {"Single Iteration", "Multiple Iterations"}) {
            s.check([] { win::testing::resetMessageBoxes(); });
            s.answerMessageBox(win::IDOK);
            chooseProfileMenu(s, "Calculate", "Inverse...");
            s.clickMenuItem(command);
            s.check([command, survey, played] {
                SCOPED_TRACE(command);
                ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
                EXPECT_EQ(win::testing::lastMessageBox()->text,
                          "Cannot invert: the profile has no reading to fit.\r\n\r\n"
                          "Every reading is masked or missing: unmask some (Unmask Point or "
                          "Unmask Points on the data graph) or enter some in Edit > Data.");
                EXPECT_EQ(workingProfile().MODEL.DENS(1), survey.startDensity);
                EXPECT_FALSE(workingProfileChanged());
                EXPECT_EQ(mouseMovesEnabled(), 1);
                ++*played;
            });
        }
        chooseMenu(s, "File", "Exit");
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_EQ(*played, 2);
    }
}

// A body whose density is 0, as the new-body prompt first offers it, and
// free: one step fits it.
TEST_F(CalculateCommandsTest, SingleIterationFitsAFreeDensityOfZero) {
    Survey survey;
    survey.startDensity = 0.0f;
    survey.freeVertex = false;
    writeSurvey("SITE", survey);
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([=] {
        const model::ProfileLine& w = workingProfile();
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        EXPECT_NEAR(w.MODEL.DENS(1), survey.trueDensity, 0.002f);
        EXPECT_LT(w.RMSERR, 0.01f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A reading over the block spoilt by 2 mgal, masked by the user: the fit
// leaves it out as the misfit does, and finds the density the other data
// were made with.
TEST_F(CalculateCommandsTest, SingleIterationLeavesAMaskedReadingOut) {
    Survey survey;
    survey.freeVertex = false;
    survey.secondProfile = false;
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    makeSurveyProfile(db.profile(1), "Block Line", 5000.0f, survey);
    db.profile(1).DAT(20, 1) += 2.0f;
    views::DATARESCALEPL(db.profile(1));
    db.name(1) = model::listName(db.profile(1).PNAME);
    db.NPROF = 1;
    saveDatabase(db, "SITE");
    Script s;
    enlargeProfileWindow(s);
    clickAside(s);
    popupItem(s, atStation(20), "Mask Point");
    s.check([] { ASSERT_TRUE(workingProfile().MASK(20, 1)); });
    chooseProfileMenu(s, "Calculate", "Forward");
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([=] {
        const model::ProfileLine& w = workingProfile();
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        EXPECT_NEAR(w.MODEL.DENS(1), survey.trueDensity, 0.002f);
        EXPECT_LT(w.RMSERR, 0.01f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// SITE.TQM with one profile over a layer whose top line at 300 m depth has
// three vertices, their depths and the layer's density free; the data are
// made with the middle one at `trueMiddle` and the density 2.97, the model
// starts with it at `startMiddle` and the density 2.77. With `xFree` the
// three vertices may move along the profile as well.
void writeLayerSurvey(float trueMiddle, float startMiddle, bool xFree = false) {
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    Survey survey;
    survey.secondProfile = false;
    model::ProfileLine& p = db.profile(1);
    makeSurveyProfile(p, "Layer Line", 5000.0f, survey);
    model::PolygonModel& m = p.MODEL;
    m.NVCAP = 7;
    model::ALLOCPG(m, 7, 1);
    auto place = [&m](float middle) {
        const float top = -300.0f;
        const float x[] = {0.0f,       1000.0f,         2000.0f,         model::kLayerReach,
                           model::kLayerReach, -model::kLayerReach, -model::kLayerReach};
        const float z[] = {top, middle, top, top, -model::kLayerReach, -model::kLayerReach, top};
        for (int v = 1; v <= 7; ++v) {
            m.XVRT(v) = x[v - 1];
            m.ZVRT(v) = z[v - 1];
        }
    };
    for (int v = 1; v <= 7; ++v) {
        m.IPOINT(v) = v;
        m.LXFIX(v) = xFree && v <= 3;
        m.LZFIX(v) = v <= 3;
    }
    m.IV1(1) = 1;
    m.IV2(1) = 7;
    m.LAYER(1) = true;
    m.LVFIX(1) = true;
    m.DENS(1) = 2.97f;
    m.XPIVOT(1) = m.ZPIVOT(1) = model::kNotSet;
    place(trueMiddle);
    model::FDAREA(m);
    calc::CALC(p, 0);
    for (int i = 1; i <= p.NSTA; ++i)
        p.DAT(i, 1) = p.SYN(i, 1);
    place(startMiddle);
    m.DENS(1) = 2.77f;
    model::FDAREA(m);
    model::forgetSynthetics(p);
    p.LABELS.NLAB = 0;
    views::DATARESCALEPL(p);
    views::SCALE_BY(p.AXES[4], p.MODEL, p);
    db.name(1) = model::listName(p.PNAME);
    db.NPROF = 1;
    saveDatabase(db, "SITE");
}

// Multiple Iterations after a vertex was deleted from a block that fitted
// the data: the misfit stored from the last calculation is that of the
// block, near 0; the steps start from the misfit of the model as it now is,
// and go on while they improve it.
TEST_F(CalculateCommandsTest, MultipleIterationsAfterAnEditStartFromTheModelsOwnMisfit) {
    Survey survey;
    survey.startDensity = survey.trueDensity;
    writeSurvey("SITE", survey);
    struct Track {
        float stored = 0.0f, start = 0.0f;
        int lastIteration = 0;
    };
    auto track = std::make_shared<Track>();
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([=] {
        track->stored = workingProfile().RMSERR;
        ASSERT_LT(track->stored, 1.0E-3f);
        mainLoop().InversionControl.targetRms = 0.0f;
        // The block's first corner goes.
        pointerState().PopupVertex = 1;
        shellSession().PopupBody = 1;
        postCommand(profileFrame(), CMD_DELETEVERTEX);
    });
    s.check([=] {
        ASSERT_EQ(workingModel().IV2(1), 3);
        EXPECT_EQ(workingProfile().RMSERR, track->stored);
        model::ProfileLine now;
        model::COPYPFLINE(now, workingProfile());
        calc::CALC(now, 0);
        track->start = now.RMSERR;
        EXPECT_GT(track->start, 0.01f);
        watchInversion(
            [track] { track->lastIteration = std::max(track->lastIteration, iterationShown()); });
    });
    chooseMultipleIterations(s);
    s.check([=] {
        util::setEventPeek(nullptr);
        // The first step improved on its start, so a second followed.
        EXPECT_GE(track->lastIteration, 2);
        EXPECT_LT(workingProfile().RMSERR, 0.98f * track->start);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Hide Body on the only layer leaves no body in the calculation: the
// synthetics are none, not the layer's levelling laid along the data.
TEST_F(CalculateCommandsTest, AHiddenLayerLevelsNoCurveAlongTheData) {
    writeLayerSurvey(-200.0f, -250.0f);
    auto played = std::make_shared<bool>(false);
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([] {
        const model::ProfileLine& w = workingProfile();
        double mean = 0.0;
        for (int i = 1; i <= w.NSTA; ++i)
            mean += (w.SYN(i, 1) - w.DAT(i, 1)) / w.NSTA;
        EXPECT_NEAR(mean, 0.0, 1e-4) << "shown, the layer levels the synthetics";
    });
    popupItem(s, atModel(1000, -330), "Hide Body");
    s.check([played] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(workingModel().LHIDE(1));
        ASSERT_TRUE(model::syntheticsCurrent(w));
        for (int i = 1; i <= w.NSTA; ++i)
            EXPECT_EQ(w.SYN(i, 1), 0.0f) << "station " << i;
        *played = true;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_TRUE(*played);
}

// A Single Iteration with a layer's depths free as well as its density fits
// the data as one with the layer fixed does: the smoothing of the layer's top
// does not push the top by its depth, and the top as a whole is damped.
TEST_F(CalculateCommandsTest, SingleIterationWithALayersDepthsFreeImprovesTheFit) {
    writeLayerSurvey(-200.0f, -250.0f);
    auto before = std::make_shared<float>(0.0f);
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([=] {
        *before = workingProfile().RMSERR;
        EXPECT_GT(*before, 0.1f);
    });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([=] {
        const model::ProfileLine& w = workingProfile();
        EXPECT_LT(w.RMSERR, 0.5f * *before);
        EXPECT_GT(w.MODEL.DENS(1), 2.77f);
        EXPECT_TRUE(win::testing::messageBoxes().empty());
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// With the top line's vertices free along the profile too, each coordinate
// is smoothed towards the same one of its neighbours: the step that lifts
// the middle vertex leaves the line's ends where they are.
TEST_F(CalculateCommandsTest, SingleIterationSmoothsALayersTopLineCoordinateByCoordinate) {
    writeLayerSurvey(-200.0f, -250.0f, true);
    auto before = std::make_shared<float>(0.0f);
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([=] { *before = workingProfile().RMSERR; });
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([=] {
        const model::ProfileLine& w = workingProfile();
        EXPECT_LT(w.RMSERR, 0.5f * *before);
        EXPECT_GT(w.MODEL.ZVRT(2), -250.0f);
        const float x[] = {0.0f, 1000.0f, 2000.0f};
        for (int v = 1; v <= 3; ++v)
            EXPECT_NEAR(w.MODEL.XVRT(v), x[v - 1], 50.0f) << v;
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A free vertex of a body with no density contrast moves no synthetic: the
// step changes nothing and says so, not that nothing is free.
TEST_F(CalculateCommandsTest, SingleIterationWhoseFreeParametersMoveNothingSaysSo) {
    Survey survey;
    survey.densityFree = false;
    survey.startDensity = 2.67f;  // the background's
    writeSurvey("SITE", survey);
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Calculate", "Inverse...");
    s.clickMenuItem("Single Iteration");
    s.check([=] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, calc::kNothingMovesWarning);
        EXPECT_EQ(workingProfile().MODEL.XVRT(4), 1200.0f);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A model that already fits the data as closely as the misfit can tell: no
// trial of a step does better. A single step and a run of several (which
// ends after its first step) say so once, rather than closing without a
// word, and model, synthetics and misfit are as they were.
TEST_F(CalculateCommandsTest, IterationsThatFindNothingBetterSaySoOnceAndChangeNothing) {
    struct Case {
        const char* what;
        bool run;  // Multiple Iterations, with its progress dialog
    };
    for (const Case c : {Case{"single", false}, Case{"multiple", true}}) {
        SCOPED_TRACE(c.what);
        resetAll();
        Survey survey;
        survey.startDensity = survey.trueDensity;
        survey.freeVertex = false;
        writeSurvey("SITE", survey);
        auto before = std::make_shared<model::ProfileLine>();
        auto counted = std::make_shared<bool>(false);
        auto played = std::make_shared<bool>(false);
        Script s;
        chooseProfileMenu(s, "Calculate", "Forward");
        s.check([=] {
            ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
            model::COPYPFLINE(*before, workingProfile());
            win::testing::resetMessageBoxes();
            if (c.run)
                watchInversion([counted] { *counted = *counted || iterationShown() > 0; });
        });
        s.answerMessageBox(win::IDOK);
        if (c.run) {
            chooseMultipleIterations(s);
        } else {
            chooseProfileMenu(s, "Calculate", "Inverse...");
            s.clickMenuItem("Single Iteration");
        }
        s.check([=] {
            util::setEventPeek(nullptr);
            if (c.run) {
                ASSERT_TRUE(*counted) << "the progress dialog never counted a step";
                EXPECT_FALSE(win::IsWindowVisible(progressDialog()));
            }
            const model::ProfileLine& w = workingProfile();
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << "the step said nothing";
            EXPECT_EQ(win::testing::lastMessageBox()->text, calc::kNoBetterFitMessage);
            EXPECT_TRUE(w.MODEL == before->MODEL);
            EXPECT_EQ(w.RMSERR, before->RMSERR);
            for (int i = 1; i <= w.NSTA; ++i)
                EXPECT_EQ(w.SYN(i, 1), before->SYN(i, 1)) << i;
            EXPECT_TRUE(model::syntheticsCurrent(w));
            EXPECT_EQ(mouseMovesEnabled(), 1);
            *played = true;
        });
        exitWithoutSaving(s);
        EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        EXPECT_TRUE(*played);
    }
}

TEST_F(CalculateCommandsTest, RemoveRegionalTakesTheSameRegionalFromDataAndSynthetics) {
    Survey survey;
    survey.regional = 0.3f;
    writeSurvey("SITE", survey);
    auto data = std::make_shared<std::vector<float>>();
    Script s;
    s.check([=] {
        for (int i = 1; i <= workingProfile().NSTA; ++i)
            data->push_back(workingProfile().DAT(i, 1));
        EXPECT_EQ(menuState(profileWindow(), CMD_REMOVEREGIONAL, 1), 1);
    });
    // The synthetics are not valid yet: they are calculated first.
    chooseProfileMenu(s, "Calculate", "Remove Regional");
    s.check([=] {
        const model::ProfileLine& w = workingProfile();
        ASSERT_TRUE(model::syntheticsCurrent(w));
        EXPECT_EQ(w.NREG, 0);
        for (int i = 1; i <= w.NSTA; ++i)
            EXPECT_FLOAT_EQ(w.DAT(i, 1), (*data)[static_cast<std::size_t>(i - 1)] - 0.3f);
        // The synthetics lost the same 0.3: far from the block they are ~0.
        EXPECT_NEAR(w.SYN(1, 1), w.DAT(1, 1), 0.05f);
        EXPECT_TRUE(workingProfileChanged());
        EXPECT_EQ(menuState(profileWindow(), CMD_REMOVEREGIONAL, 1), 0);
    });
    // Without a regional there is nothing to remove.
    s.answerMessageBox(win::IDOK);
    s.check([] { postCommand(profileFrame(), CMD_REMOVEREGIONAL); });
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "There is no regional to remove.");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A regional changed after a calculation, in the editor or from a file: the
// synthetics no longer hold it, the misfit goes from the status bar, and
// Remove Regional takes the new regional from every station.
TEST_F(CalculateCommandsTest, RemoveRegionalTakesTheRegionalTheUserSetLast) {
    Survey survey;
    survey.regional = 0.3f;
    writeSurvey("SITE", survey);
    std::ofstream("REGIONAL.DAT") << "0 0.8\n2000 0.8\n";
    constexpr const char* kRegional = "Edit Regional Field";
    struct Change {
        float regional;  // the regional the change sets
        std::function<void(Script&)> play;
    };
    const Change changes[] = {
        {1.3f,
         [=](Script& s) {
             chooseProfileMenu(s, "Edit", "Regional");
             s.check([=] { ASSERT_TRUE(dialogTitled(kRegional)); });
             typeIntoCell(s, kRegional, IDC_REGIONALGRID, 3, 1, "1.3");
             clickField(s, kRegional, win::IDOK);
         }},
        {0.8f,
         [](Script& s) {
             chooseFileThroughMenus(s, profileFrame, {"File", "Import", "Regional Data"},
                                    "ASCII Data File", "REGIONAL.DAT");
             s.check([] { ASSERT_TRUE(dialogTitled("Flat ASCII File Columns")); });
             s.key(win::VK_RETURN);  // distance and value, as the dialog offers
         }},
    };
    auto data = std::make_shared<std::vector<float>>();
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Change& c : changes) {
        chooseProfileMenu(s, "Calculate", "Forward");
        s.check([=] {
            ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
            EXPECT_TRUE(statusPart(1).starts_with("Err: "));
            data->clear();
            for (int i = 1; i <= workingProfile().NSTA; ++i)
                data->push_back(workingProfile().DAT(i, 1));
        });
        c.play(s);
        s.check([] {
            EXPECT_FALSE(model::syntheticsCurrent(workingProfile()));
            EXPECT_FALSE(statusPart(1).starts_with("Err: ")) << statusPart(1);
        });
        chooseProfileMenu(s, "Calculate", "Remove Regional");
        s.check([=] {
            const model::ProfileLine& w = workingProfile();
            ASSERT_EQ(w.NREG, 0);
            ASSERT_EQ(static_cast<int>(data->size()), w.NSTA);
            for (int i = 1; i <= w.NSTA; ++i)
                EXPECT_NEAR(w.DAT(i, 1), (*data)[static_cast<std::size_t>(i - 1)] - c.regional,
                            1.0E-5f)
                    << i;
            // Far from the block the synthetics hold no regional either.
            EXPECT_NEAR(w.SYN(1, 1), 0.0f, 0.05f);
            ++*played;
        });
    }
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 2);
}

// Every editor that changes what the anomaly is calculated from leaves the
// synthetics of the model before it behind: no curve or misfit is shown as
// current, and the next Forward gives the edited model's anomaly.
TEST_F(CalculateCommandsTest, AnEditorsChangeLeavesTheOldSyntheticsBehind) {
    writeSurvey("SITE");
    struct Edit {
        std::string title;
        std::function<void(Script&)> open;
        std::function<void(Script&)> change;
    };
    const auto menu = [](const char* item) {
        return [=](Script& s) { chooseProfileMenu(s, "Edit", item); };
    };
    const Edit edits[] = {
        {"Edit Model Parameters", menu("Model Parameters"),
         [](Script& s) { typeIntoCell(s, "Edit Model Parameters", IDC_BODYGRID, 2, 1, "3.5"); }},
        {"Edit Body", menu("Body"),
         [](Script& s) { typeInto(s, "Edit Body", IDC_PROPERTY, "3.6"); }},
        {"Edit Background", [](Script& s) {
             s.check([] { postCommand(profileFrame(), CMD_EDITBACKGROUND); });
         },
         [](Script& s) { typeInto(s, "Edit Background", IDC_PROPERTY, "2.5"); }},
        {"Edit Profile/Strike Geometry", menu("Geometry"),
         [](Script& s) { typeInto(s, "Edit Profile/Strike Geometry", IDC_STRIKE, "20"); }},
    };
    auto start = std::make_shared<float>(0.0f);
    auto played = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([=] { *start = workingProfile().SYN(21, 1); });
    for (const Edit& e : edits) {
        chooseProfileMenu(s, "Calculate", "Forward");
        s.check([=] { ASSERT_TRUE(model::syntheticsCurrent(workingProfile())) << e.title; });
        e.open(s);
        s.check([=] { ASSERT_TRUE(dialogTitled(e.title)) << e.title; });
        e.change(s);
        clickField(s, e.title, win::IDOK);
        s.check([=] {
            ASSERT_FALSE(dialogTitled(e.title)) << e.title;
            EXPECT_FALSE(model::syntheticsCurrent(workingProfile())) << e.title;
            EXPECT_FALSE(statusPart(1).starts_with("Err: ")) << e.title;
            ++*played;
        });
    }
    // The block now stands out 1.1 g/cc from its background, not 0.1.
    chooseProfileMenu(s, "Calculate", "Forward");
    s.check([=] {
        ASSERT_TRUE(model::syntheticsCurrent(workingProfile()));
        EXPECT_GT(workingProfile().SYN(21, 1), 5.0f * *start);
    });
    // The profile's edits; the database is as it was read.
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*played, 4);
}

// An illegal model gives no synthetics to take the regional from: the user
// is told, and data and regional stay.
TEST_F(CalculateCommandsTest, RemoveRegionalOnAnIllegalModelSaysWhyNothingWasRemoved) {
    Survey survey;
    survey.regional = 0.3f;
    survey.secondProfile = false;
    model::ProfileDatabase db;
    ASSERT_TRUE(model::allocateDatabase(db));
    makeSurveyProfile(db.profile(1), "Block Line", 5000.0f, survey);
    // The block's bottom pulled above its top: its sides cross.
    db.profile(1).MODEL.ZVRT(2) = 50.0f;
    db.profile(1).MODEL.ZVRT(3) = -500.0f;
    db.profile(1).MODEL.XVRT(2) = 1300.0f;
    model::FDAREA(db.profile(1).MODEL);
    db.name(1) = model::listName(db.profile(1).PNAME);
    db.NPROF = 1;
    saveDatabase(db, "SITE");
    auto first = std::make_shared<float>(0.0f);
    Script s;
    s.check([=] {
        ASSERT_TRUE(model::sessionState().BadModel);
        *first = workingProfile().DAT(1, 1);
    });
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "Calculate", "Remove Regional");
    s.check([=] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text,
                  "The model is illegal: no synthetics can be calculated to remove the regional "
                  "from. File > Check Model shows what is wrong.");
        EXPECT_EQ(workingProfile().NREG, 1);
        EXPECT_EQ(workingProfile().DAT(1, 1), *first);
        EXPECT_FALSE(workingProfileChanged());
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

TEST_F(CalculateCommandsTest, CheckModelReportsACrossedEdgeAndPassesALegalModel) {
    writeSurvey("SITE");
    Script s;
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "File", "Check Model");
    s.check([] {
        ASSERT_TRUE(win::testing::lastMessageBox());
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Model tests OK");
        // The block's bottom pulled above its top: its sides cross.
        workingProfile().MODEL.ZVRT(2) = 50.0f;
        workingProfile().MODEL.ZVRT(3) = -500.0f;
        workingProfile().MODEL.XVRT(2) = 1300.0f;
    });
    chooseProfileMenu(s, "File", "Check Model");
    s.check([] {
        win::HWND d = dialogTitled("Bad Body Edge");
        ASSERT_TRUE(d);
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_CHECKBODY)), "1");
        saveShot(d, "dialog_141_bad_body_edge.png");
    });
    // Cancel ends the check: no more findings and no final message.
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Bad Body Edge"), win::IDCANCEL); });
    s.check([] {
        EXPECT_FALSE(win::IsWindowVisible(dialogTitled("Bad Body Edge")));
        EXPECT_EQ(win::testing::messageBoxes().size(), 1u);
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// Check Model on a model whose bodies were all deleted answers, as on any
// model with nothing wrong.
TEST_F(CalculateCommandsTest, CheckModelOnAModelWithoutBodiesSaysItTestsOk) {
    writeSurvey("SITE");
    Script s;
    chooseProfileMenu(s, "File", "New Model");
    s.check([] { ASSERT_TRUE(dialogTitled("Proceed?")); });
    s.key(win::VK_RETURN);
    s.check([] { ASSERT_EQ(workingModel().NBOD, 0); });
    s.answerMessageBox(win::IDOK);
    chooseProfileMenu(s, "File", "Check Model");
    s.check([] {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::lastMessageBox()->text, "Model tests OK");
    });
    exitWithoutSaving(s);
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A triangle whose two edges leave a box exactly through the box's right
// corners: its point lies inside the box and its other corners outside. Its
// two tested vertices meet that one finding: Check Model shows it once.
TEST_F(EditingTest, CheckModelTellsABodyPartlyInsideAnotherOnce) {
    writeProfiles("SITE", {[](model::ProfileLine& p) {
                      makeProfile(p, "Ridge Line", 41, 4000.0f,
                                  {box(1000, -1000, 1600, -400),
                                   {{1900, -100}, {1300, -700}, {1900, -1300}}});
                  }});
    auto shown = std::make_shared<int>(0);
    Script s;
    chooseProfileMenu(s, "File", "Check Model");
    s.check([shown] {
        win::HWND d = dialogTitled("Bad Vertices");
        ASSERT_TRUE(d && win::IsWindowVisible(d));
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_CHECKBODY)), "2");
        EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, IDC_OTHERBODY)), "1");
        // The offending vertex is the one inside body 1, (1300, -700); its
        // neighbours outside are not, and the fields left over stay empty.
        const auto number = [d](int id) {
            return std::stof(win::robot::windowText(win::GetDlgItem(d, id)));
        };
        EXPECT_FLOAT_EQ(number(IDC_VERTEX1X), 1300.0f);
        EXPECT_FLOAT_EQ(number(IDC_VERTEX1Z), -700.0f);
        for (int id : {IDC_VERTEX2X, IDC_VERTEX2Z, IDC_VERTEX3X, IDC_VERTEX3Z})
            EXPECT_EQ(win::robot::windowText(win::GetDlgItem(d, id)), "") << id;
        ++*shown;
    });
    s.clickOn([] { return win::GetDlgItem(dialogTitled("Bad Vertices"), win::IDOK); });
    s.check([shown] {
        EXPECT_FALSE(win::IsWindowVisible(dialogTitled("Bad Vertices"))) << "told again";
        EXPECT_TRUE(win::testing::messageBoxes().empty());
        ++*shown;
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
    EXPECT_EQ(*shown, 2);
}

TEST_F(CalculateCommandsTest, TheAutoCalculateAndPivotSwitchesTickTheirItems) {
    writeSurvey("SITE");
    Script s;
    chooseProfileMenu(s, "Calculate", "AutoCalculate on Detach");
    chooseProfileMenu(s, "Calculate", "Pivot moves while Rotating");
    s.check([] {
        EXPECT_FALSE(files::viewSettings().LCALCDET);
        EXPECT_EQ(menuState(profileWindow(), CMD_AUTOCALCDETACH, 2), 0);
        EXPECT_TRUE(model::sessionState().PivotMovesWhileRotating);
        EXPECT_EQ(menuState(profileWindow(), CMD_PIVOTROTATE, 2), 1);
    });
    chooseProfileMenu(s, "Calculate", "AutoCalculate While Moving");
    s.check([] {
        EXPECT_FALSE(files::viewSettings().LCALCMOVE);
        EXPECT_EQ(menuState(profileWindow(), CMD_AUTOCALCMOVE, 2), 0);
    });
    chooseMenu(s, "File", "Exit");
    EXPECT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
}

// A regional of control points so close that the line through them climbs
// beyond any reading a few stations on: where the regional or the anomaly
// with it is beyond what a reading holds it is kept as no reading, as the
// database keeps it, so the saved file reads back as the program held it.
// Remove Regional would leave such stations no reading, and is refused
// aloud; synthetics made data with noise make no reading of a missing one.
// Control points a survey's width apart keep every station's regional, and
// Remove Regional takes it.
TEST_F(CalculateCommandsTest, TheRegionalAndSyntheticsSavedReadBackAsTheProgramHeldThem) {
    constexpr const char* kRegional = "Edit Regional Field";
    constexpr const char* kNumber = "Get Floating Point Number";
    const struct {
        const char* what;
        const char* secondStation;
        bool everyStationHeld;
    } cases[] = {
        {"control points a survey's width apart", "2000", true},
        {"control points a hair apart", "1e-30", false},
    };
    struct Held {
        float reading, regional, synthetic;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        writeSurvey("SITE");
        auto held = std::make_shared<std::vector<Held>>();
        auto data = std::make_shared<std::vector<float>>();
        Script s;
        chooseProfileMenu(s, "Edit", "Regional");
        s.check([=] { ASSERT_TRUE(dialogTitled(kRegional)); });
        typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 1, "0");
        typeIntoCell(s, kRegional, IDC_REGIONALGRID, 3, 1, "4");
        typeIntoCell(s, kRegional, IDC_REGIONALGRID, 2, 2, c.secondStation);
        typeIntoCell(s, kRegional, IDC_REGIONALGRID, 3, 2, "-2.5");
        clickField(s, kRegional, win::IDOK);
        chooseProfileMenu(s, "Calculate", "Forward");
        s.check([=] {
            ASSERT_FALSE(dialogTitled(kRegional));
            const model::ProfileLine& w = workingProfile();
            ASSERT_EQ(w.NREG, 2);
            ASSERT_TRUE(model::syntheticsCurrent(w));
            EXPECT_EQ(w.REG(1), 4.0f);
            for (int i = 1; i <= w.NSTA; ++i) {
                for (const float v : {w.REG(i), w.SYN(i, 1)}) {
                    EXPECT_TRUE(base::isPlaceValue(v) || v == base::kMissingValue) << i << ": " << v;
                }
                EXPECT_EQ(base::isPlaceValue(w.REG(i)), c.everyStationHeld || i == 1) << i;
                data->push_back(w.DAT(i, 1));
            }
            if (c.everyStationHeld) {
                EXPECT_EQ(w.REG(w.NSTA), -2.5f);
            }
        });
        if (!c.everyStationHeld) s.answerMessageBox(win::IDOK);
        chooseProfileMenu(s, "Calculate", "Remove Regional");
        s.check([=] {
            const model::ProfileLine& w = workingProfile();
            if (c.everyStationHeld) {
                EXPECT_EQ(w.NREG, 0);
                EXPECT_EQ(w.DAT(w.NSTA, 1), (*data).back() + 2.5f);
            } else {
                ASSERT_TRUE(win::testing::lastMessageBox()) << "nothing said";
                EXPECT_EQ(win::testing::lastMessageBox()->text,
                          "The regional is beyond any reading at 40 of 41 stations, whose readings would be "
                          "lost: it is not removed. Edit > Regional sets it.");
                EXPECT_EQ(w.NREG, 2);
                for (int i = 1; i <= w.NSTA; ++i)
                    EXPECT_EQ(w.DAT(i, 1), (*data)[static_cast<std::size_t>(i - 1)]) << i;
            }
        });
        chooseProfileMenu(s, "File", "Transfer Synthetic to Data");
        s.check([=] { ASSERT_TRUE(dialogTitled(kNumber)); });
        typeInto(s, kNumber, IDC_NUMBERVALUE, "100");
        clickField(s, kNumber, win::IDOK);
        s.check([=] {
            ASSERT_FALSE(dialogTitled(kNumber));
            const model::ProfileLine& w = workingProfile();
            for (int i = 1; i <= w.NSTA; ++i) {
                const float reading = w.DAT(i, 1);
                EXPECT_TRUE(base::isPlaceValue(reading) || reading == base::kMissingValue) << i << ": " << reading;
                // A reading is made of each synthetic there is, and of no other.
                EXPECT_EQ(reading == base::kMissingValue, w.SYN(i, 1) == base::kMissingValue) << i;
            }
        });
        // The synthetics current again, so that the file keeps them.
        chooseProfileMenu(s, "Calculate", "Forward");
        s.check([=] {
            const model::ProfileLine& w = workingProfile();
            ASSERT_TRUE(model::syntheticsCurrent(w));
            for (int i = 1; i <= w.NSTA; ++i)
                held->push_back({w.DAT(i, 1), w.REG(i), w.SYN(i, 1)});
        });
        saveProfileAndDatabaseThenExit(s);
        ASSERT_EQ(run("pelk-gm SITE.TQM", std::move(s)), 0);
        ASSERT_EQ(win::robot::stop(), 0u);
        util::AxisRecord axis{};
        model::ProfileDatabase saved;
        readSavedDatabase((dir_ / "SITE.TQM").string(), saved, axis);
        const model::ProfileLine& p = saved.profile(1);
        ASSERT_EQ(static_cast<int>(held->size()), p.NSTA) << "the synthetics were never made data and calculated again";
        for (int i = 1; i <= p.NSTA; ++i) {
            const Held& h = (*held)[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(p.DAT(i, 1), h.reading) << i;
            EXPECT_EQ(p.REG(i), h.regional) << i;
            EXPECT_EQ(p.SYN(i, 1), h.synthetic) << i;
        }
    }
}

}  // namespace
}  // namespace shell::test
