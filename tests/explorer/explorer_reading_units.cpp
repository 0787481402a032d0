// reading-unit: the synthetics of a profile are the anomaly of the quantity
// its readings are, in the readings' own unit: the gravity of gravity data,
// its difference over one metre of height for a gradient (mgal/m), the total
// field or the component a magnetic type names, and for gravity and
// magnetics together the gravity of their first readings, calculated from
// densities. What each data type reads is the explorer's own table below,
// not the program's: the calculation library is called with the component,
// the scale and the kind of property that table gives, and whatever the
// program shows as current synthetics must be what that gives.
//
// misfit-told: every misfit the program shows (the profile window's "Err:"
// and the best misfit of the inversion's progress dialog) reads, to the
// digits it shows, as the root mean square of data less synthetics over the
// stations that count, worked out from the profile as it stands; a misfit
// that is not nought never reads as nought, and a gradient's is told per
// metre.
//
// target-unit: Multiple Iterations that stop after their first step of
// several, the fit improved by more than the factor asked and nothing said,
// have reached the target misfit in the readings' own unit: the target is
// one of the field's units, which for a gradient's readings (the field's
// difference over a metre) is that unit over a kilometre, the model's
// length. A gradient's misfits lie far below a whole unit per metre from
// the start.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/missing_value.h"
#include "calc/calc_common.h"
#include "calc/forward_calc.h"
#include "calc/forward_steps.h"
#include "calc/inversion_host.h"
#include "calc/inversion_iterations.h"
#include "explorer.h"
#include "explorer_reading_kinds.h"
#include "explorer_windows.h"
#include "model/map_transforms.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"
#include "shell/editing_test_support.h"
#include "shell/resources/resource_ids.h"
#include "shell/shell_state.h"
#include "toolkit/dialogs/dialog_table.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;
using Reached = std::function<void(const std::string&)>;

// What a check's own calculation sets beside the profile, put back after it:
// the program is left as the check found it.
class StateKept {
  public:
    StateKept() : bad_(model::sessionState().BadModel), common_(calc::calcCommon()), transforms_(model::mapTransforms()) {}
    ~StateKept() {
        model::sessionState().BadModel = bad_;
        calc::calcCommon() = common_;
        model::mapTransforms() = transforms_;
    }
    StateKept(const StateKept&) = delete;
    StateKept& operator=(const StateKept&) = delete;

  private:
    bool bad_;
    calc::CalcCommon common_;
    model::MapTransforms transforms_;
};

std::string quoted(const model::ProfileLine& p) {
    return "\"" + std::string(p.DTYPE.trimmed()) + "\"";
}

// The synthetics of the first readings of `p` as the library calculates the
// quantity `kind` reads; a failure when the calculation would take the
// model's property as another kind than the readings' (susceptibilities
// for gravity), none when it refuses the profile.
std::optional<Failure> calculatedAsRead(const model::ProfileLine& p, const ReadingKind& kind,
                                        std::vector<float>& out) {
    model::ProfileLine copy = p;
    const StateKept kept;
    model::sessionState().BadModel = false;
    if (calc::refusalOf(copy) != calc::Refusal::None) return std::nullopt;
    calc::ForwardPlan plan;
    calc::steps::Setup setup;
    if (!calc::steps::prepare(copy, 0, calc::steps::Variant{}, plan, setup)) return std::nullopt;
    if (setup.magnetic != kind.magnetic)
        return Failure{"reading-unit", "the model of a " + quoted(p) + " profile is calculated as " +
                                           (setup.magnetic ? "susceptibilities" : "densities") +
                                           ", its readings are of " +
                                           (kind.magnetic ? "a magnetic field" : "gravity")};
    plan.component = kind.component;
    plan.scale = kind.scale;
    calc::steps::finish(copy, setup, calc::computeStationSums(plan));
    for (int i = 1; i <= p.NSTA; ++i) out.push_back(copy.SYN.has(i, 1) ? copy.SYN(i, 1) : NAN);
    return std::nullopt;
}

// Rounding between two calculations of one quantity: a few steps of single
// precision at the values' size, and a hundred-thousandth of their range.
// Another quantity (gravity for its gradient, a thousandfold scale) is off
// by far more.
float roundingAllowed(const std::vector<float>& a, const std::vector<float>& b) {
    float lo = INFINITY, hi = -INFINITY, level = 0.0f;
    for (const std::vector<float>* v : {&a, &b})
        for (const float x : *v) {
            if (!std::isfinite(x)) continue;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            level = std::max(level, std::fabs(x));
        }
    return 4.0f * (std::nextafter(level, INFINITY) - level) + (hi > lo ? 1.0E-5f * (hi - lo) : 0.0f);
}

std::optional<Failure> syntheticsNotAsRead(const model::ProfileLine& p) {
    const ReadingKind* kind = readingKindOf(p);
    if (!kind || !model::syntheticsCurrent(p)) return std::nullopt;
    std::vector<float> expected;
    if (auto f = calculatedAsRead(p, *kind, expected)) return f;
    if (expected.empty()) return std::nullopt;
    std::vector<float> shown;
    for (int i = 1; i <= p.NSTA; ++i) shown.push_back(p.SYN.has(i, 1) ? p.SYN(i, 1) : NAN);
    const float allowed = roundingAllowed(shown, expected);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float d = std::fabs(shown[i] - expected[i]);
        if (d <= allowed || (std::isnan(shown[i]) && std::isnan(expected[i]))) continue;
        return Failure{"reading-unit", "the synthetics of a " + quoted(p) + " profile at station " +
                                           std::to_string(i + 1) + " are " + std::to_string(shown[i]) +
                                           ", the anomaly its readings measure is " +
                                           std::to_string(expected[i])};
    }
    return std::nullopt;
}

// The root mean square of data less synthetics over the stations that
// count (unmasked, or masks ignored; a reading and a synthetic held), or
// none when no station counts.
std::optional<double> misfitOf(const model::ProfileLine& p) {
    double sum = 0.0;
    int n = 0;
    for (int i = 1; i <= p.NSTA; ++i) {
        const bool masked = !p.LMASKU && p.MASK.has(i, 1) && p.MASK(i, 1);
        if (masked || !p.DAT.has(i, 1) || !p.SYN.has(i, 1)) continue;
        const float d = p.DAT(i, 1), s = p.SYN(i, 1);
        if (!(std::fabs(d) < base::kMissingAbove) || !(std::fabs(s) <= base::kMissingAbove)) continue;
        sum += (double{d} - s) * (double{d} - s);
        ++n;
    }
    if (n == 0) return std::nullopt;
    return std::sqrt(sum / n);
}

// Half a unit of the last digit a number's text shows ("0.123" 0.0005,
// "1.2E-4" 0.00005, "12." 0.5), or none when the text is no number.
std::optional<double> halfLastDigit(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    const std::string number(text.c_str(), static_cast<std::size_t>(end - text.c_str()));
    const std::size_t e = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, e);
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(number.c_str() + e + 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

std::optional<Failure> misfitMistold(const std::string& where, const std::string& text, const model::ProfileLine& p) {
    double shown = 0.0;
    const std::optional<double> half = halfLastDigit(text, shown);
    const std::optional<double> rms = misfitOf(p);
    if (!half || !rms) return std::nullopt;
    // Single precision sums and a root: a few millionths of the misfit; and
    // the program's root keeps 1.0E-30 under it, so a perfect fit reads
    // 1.0E-15, far below any reading's last digit.
    if (std::fabs(shown - *rms) <= *half * 1.001 + 1.0E-5 * *rms + 1.0E-14 && !(shown == 0.0 && *rms > 1.0E-12))
        return std::nullopt;
    return Failure{"misfit-told", where + " reads \"" + text + "\" for a " + quoted(p) +
                                      " profile whose data lie off its synthetics by " + std::to_string(*rms) +
                                      " (root mean square)"};
}

// "Err: 0.0123 mgal/m" of the profile window's status bar.
void checkStatusMisfit(const Report& report, const Reached& reached) {
    if (shell::currentProfile() < 1 || shell::profileWindow() < 1 || front() != Front::Views) return;
    const model::ProfileLine& p = shell::workingProfile();
    if (!model::syntheticsCurrent(p)) return;
    const std::string part = shell::test::statusText(shell::profileWindow(), 2);
    if (part.rfind("Err: ", 0) != 0) return;
    reached("checked the misfit in the status bar");
    const std::string rest = part.substr(5);
    if (auto f = misfitMistold("the status bar's misfit", rest, p)) report(*f);
    const ReadingKind* kind = readingKindOf(p);
    const std::size_t blank = rest.find(' ');
    const std::string unit = blank == std::string::npos ? "" : rest.substr(blank + 1);
    if (kind && !unit.empty() && kind->gradient != (unit.size() > 2 && unit.ends_with("/m")))
        report({"misfit-told", "the status bar tells the misfit of a " + quoted(p) + " profile in \"" + unit + "\""});
}

// What the check of a run needs of the profile before it: the misfit the
// run starts from, when the synthetics it is taken of are current.
struct BeforeRun {
    std::string best;
    std::optional<float> misfit;
};

BeforeRun& beforeRun() {
    static BeforeRun b;
    return b;
}

std::string progressText(int field) {
    const win::HWND d = tk::dialogWindowOf(calc::kProgressDialog);
    return d ? win::robot::windowText(win::GetDlgItem(d, field)) : "";
}

// A run stopped after its first of several steps, that step having
// improved the fit as much as another step asks, and no word said: the
// misfit it reached is below the target in the readings' unit.
void checkRunStop(const std::string& step, const Report& report, const Reached& reached) {
    if (reachedBy(step) != "cmd Multiple Iterations" || shell::currentProfile() < 1 || front() != Front::Views)
        return;
    const model::ProfileLine& p = shell::workingProfile();
    const ReadingKind* kind = readingKindOf(p);
    int taken = 0, count = 0;
    if (!kind || !beforeRun().misfit || !model::syntheticsCurrent(p) ||
        std::sscanf(progressText(calc::kIterationField).c_str(), "Iteration %d of %d", &taken, &count) != 2 ||
        taken != 1 || count < 2 || progressText(IDC_BESTMISFIT) == beforeRun().best)
        return;
    const calc::InversionControl& control = shell::mainLoop().InversionControl;
    const float start = *beforeRun().misfit, reached1 = p.RMSERR;
    if (!(reached1 <= start * control.improvement)) return;
    reached("checked a run that stopped after its first step");
    const float target = control.targetRms * (kind->gradient ? 0.001f : 1.0f);
    if (reached1 >= target)
        report({"target-unit", "Multiple Iterations on a " + quoted(p) + " profile stopped after 1 step of " +
                                   std::to_string(count) + " without a word, the misfit brought from " +
                                   std::to_string(start) + " to " + std::to_string(reached1) +
                                   ", above the target " + std::to_string(target) + " in the readings' unit"});
}

// The best misfit of a run of Multiple Iterations just ended (the progress
// dialog shows it as the run goes) is that of the model it left, whose
// synthetics are current.
void checkProgressMisfit(const std::string& step, const Report& report, const Reached& reached) {
    if (reachedBy(step) != "cmd Multiple Iterations") return;
    if (shell::currentProfile() < 1) return;
    const std::string shown = progressText(IDC_BESTMISFIT);
    const model::ProfileLine& p = shell::workingProfile();
    // A run refused before it began writes nothing.
    if (shown.empty() || shown == beforeRun().best || !model::syntheticsCurrent(p)) return;
    reached("checked the best misfit an inversion told");
    if (auto f = misfitMistold("the inversion's best misfit", shown, p)) report(*f);
}

}  // namespace

const ReadingKind* readingKindOf(const model::ProfileLine& p) {
    // What each type reads; the gradients are differences over one metre of
    // height (the library's gradient components take them over 0.001 km).
    using C = calc::EdgeComponent;
    using S = calc::SumScale;
    static const ReadingKind kinds[] = {
        {"Gravity Data", false, C::Gravity, S::Gravity, false},
        {"Microgravity Data", false, C::Gravity, S::Microgravity, false},
        {"Gravity Gradient", false, C::GravityGrad, S::Gravity, true},
        {"Gravity/Mag Data", false, C::Gravity, S::Gravity, false},
        {"Magnetics Data", true, C::Total, S::Magnetic, false},
        {"Magnetics Total Fld", true, C::Total, S::Magnetic, false},
        {"Magnetics Vert Grad", true, C::TotalGrad, S::Magnetic, true},
        {"Magnetics X-Comp.", true, C::X, S::Magnetic, false},
        {"Magnetics Y-Ccomp", true, C::Y, S::Magnetic, false},
        {"Magnetics Z-Comp", true, C::Z, S::Magnetic, false},
        {"Magnetics X-V Grad", true, C::XGrad, S::Magnetic, true},
        {"Magnetics Y-V Grad", true, C::YGrad, S::Magnetic, true},
        {"Magnetics Z-V Grad", true, C::ZGrad, S::Magnetic, true},
    };
    const std::string_view type = p.DTYPE.trimmed();
    for (const ReadingKind& k : kinds)
        if (k.type == type) return &k;
    return nullptr;
}

void unitsBefore() {
    BeforeRun& b = beforeRun();
    b.best = progressText(IDC_BESTMISFIT);
    b.misfit.reset();
    if (shell::currentProfile() >= 1 && model::syntheticsCurrent(shell::workingProfile()))
        b.misfit = shell::workingProfile().RMSERR;
}

void unitsAfter(const std::string& step, const Report& report, const Reached& reached) {
    if (shell::currentProfile() >= 1) {
        const model::ProfileLine& p = shell::workingProfile();
        static model::ProfileLine last;
        static bool hidden = false;
        const bool hiding = model::sessionState().HiddenBodies;
        if (model::syntheticsCurrent(p) && readingKindOf(p) && !(p == last && hiding == hidden)) {
            last = p;
            hidden = hiding;
            reached("checked the synthetics of " + std::string(p.DTYPE.trimmed()) + " as read");
            if (auto f = syntheticsNotAsRead(p)) report(*f);
        }
    }
    checkStatusMisfit(report, reached);
    checkProgressMisfit(step, report, reached);
    checkRunStop(step, report, reached);
}

}  // namespace explorer
