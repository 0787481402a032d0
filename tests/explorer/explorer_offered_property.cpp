// offered-kind: a question that offers a body's property by itself (the
// density or susceptibility asked at the Finish of a new body or layer)
// offers one of the kind the working profile's model carries, by the
// explorer's own table of data types: nought, what a new body starts with,
// or a value the journey gave such a question on a profile of that kind. A
// density offered as a susceptibility is taken by a mere Enter. The
// question names the kind it asks for, too.

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "explorer.h"
#include "explorer_reading_kinds.h"
#include "explorer_windows.h"
#include "shell/editing_test_support.h"
#include "shell/resources/resource_ids.h"

namespace explorer {

namespace {

constexpr const char* kQuestion = "Get Floating Point Number";

// What the question in front asks for: "density", "susceptibility", or ""
// when no question of a property is in front.
std::string askedFor(win::HWND dialog) {
    if (!dialog || win::robot::windowText(dialog) != kQuestion) return "";
    const std::string prompt = win::robot::windowText(win::GetDlgItem(dialog, IDC_PROMPT));
    for (const char* what : {"density", "susceptibility"})
        if (prompt.find(what) != std::string::npos) return what;
    return "";
}

struct Offers {
    bool open = false;
    // The numbers typed into the question, by kind (true: susceptibilities),
    // and the texts as typed (a text that reads as no number as the
    // explorer reads it may come back as it was, refused).
    std::set<double> given[2];
    std::set<std::string> typed[2];
};

Offers& offers() {
    static Offers o;
    return o;
}

bool readsAs(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(value);
}

bool givenBefore(const std::set<double>& given, double v) {
    if (v == 0.0) return true;
    for (const double g : given)
        if (std::fabs(g - v) <= 1.0E-5 * std::max(std::fabs(g), std::fabs(v))) return true;
    return false;
}

}  // namespace

void offeredAfter(const std::function<void(const Failure&)>& report,
                  const std::function<void(const std::string&)>& reached) {
    Offers& o = offers();
    const win::HWND dialog = front() == Front::Dialog ? frontDialog() : nullptr;
    const std::string asked = askedFor(dialog);
    const ReadingKind* kind = shell::currentProfile() >= 1 ? readingKindOf(shell::workingProfile()) : nullptr;
    if (asked.empty() || !kind) {
        o.open = !asked.empty();
        return;
    }
    const std::string text = win::robot::windowText(win::GetDlgItem(dialog, IDC_NUMBERVALUE));
    double value = 0.0;
    const bool number = readsAs(text, value);
    std::set<double>& given = o.given[kind->magnetic ? 1 : 0];
    std::set<std::string>& typed = o.typed[kind->magnetic ? 1 : 0];
    if (!o.open) {
        reached("checked the property a question offered");
        const std::string type(shell::workingProfile().DTYPE.trimmed());
        const std::string wanted = kind->magnetic ? "susceptibility" : "density";
        if (asked != wanted)
            report({"offered-kind", "a question asks for the " + asked + " of a body on a \"" + type +
                                        "\" profile, whose model carries " + wanted + " values"});
        if (number && !givenBefore(given, value) && !typed.count(text))
            report({"offered-kind", "a question offers " + text + " as the " + asked + " of a body on a \"" + type +
                                        "\" profile, where no such " + asked + " was given"});
    }
    o.open = true;
    // What the journey typed there is a value given for this kind.
    if (number) given.insert(value);
    typed.insert(text);
}

}  // namespace explorer
