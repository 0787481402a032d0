#pragma once
// A check's own forward calculation of a profile: what the program keeps
// beside the profile it calculates, put back when the check is done, and
// why the calculation would refuse the profile, told without its box.

#include <iterator>
#include <string>

#include "calc/calc_common.h"
#include "calc/unit_factors.h"
#include "model/map_transforms.h"
#include "model/profile_line.h"
#include "model/session_state.h"

namespace explorer {

// What the forward calculation sets for the program beside the profile it
// calculates, and the session's word on hidden bodies a check may turn,
// put back when a check's own calculation is done: the check must leave
// the program as it found it.
class ProgramStateKept {
  public:
    ProgramStateKept()
        : bad_(model::sessionState().BadModel),
          hidden_(model::sessionState().HiddenBodies),
          common_(calc::calcCommon()),
          transforms_(model::mapTransforms()) {}
    ~ProgramStateKept() {
        model::sessionState().BadModel = bad_;
        model::sessionState().HiddenBodies = hidden_;
        calc::calcCommon() = common_;
        model::mapTransforms() = transforms_;
    }
    ProgramStateKept(const ProgramStateKept&) = delete;
    ProgramStateKept& operator=(const ProgramStateKept&) = delete;

  private:
    bool bad_;
    bool hidden_;
    calc::CalcCommon common_;
    model::MapTransforms transforms_;
};

// Why the forward calculation would refuse the profile, or "" when it
// calculates. The calculation says why in a message box, which a check
// must not open, so its refusals are told here beforehand.
inline std::string refusal(const model::ProfileLine& p) {
    const model::PolygonModel& m = p.MODEL;
    const auto held = [&p](const model::RealArray& a) { return std::ssize(a.values()) >= p.NSTA; };
    if (p.NSTA < 1 || !held(p.STAT) || !held(p.ELEV) ||
        (m.ICOORD >= 2 && (!held(p.EAST) || !held(p.NORT))))
        return "it has no stations";
    const ProgramStateKept kept;
    if (!model::MAPSET(m)) return "its strike runs along it";
    if (calc::kilometresPerUnit(p.XUNIT) == 0.0f || calc::kilometresPerUnit(p.ZUNIT) == 0.0f)
        return "its units are unknown";
    return "";
}

}  // namespace explorer
