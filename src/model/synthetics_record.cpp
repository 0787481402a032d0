#include "model/synthetics_record.h"

#include <algorithm>
#include <cstring>

#include "model/body_nesting.h"
#include "model/profile_line.h"
#include "model/sensor_elevation.h"
#include "model/session_state.h"
#include "model/strike_fold.h"
#include "model/vertex_edit.h"

namespace model {

namespace {

// Takes the words fed into a record.
class Writer {
  public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) { out_.clear(); }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }

  private:
    std::vector<std::uint8_t>& out_;
};

// Compares the words fed with a record, up to the first that differs.
class Matcher {
  public:
    explicit Matcher(const std::vector<std::uint8_t>& record) : record_(record) {}
    void bytes(const void* p, std::size_t n) {
        if (!same_) return;
        same_ = at_ + n <= record_.size() && std::memcmp(record_.data() + at_, p, n) == 0;
        at_ += n;
    }
    bool matched() const { return same_ && at_ == record_.size(); }

  private:
    const std::vector<std::uint8_t>& record_;
    std::size_t at_ = 0;
    bool same_ = true;
};

template <class Sink, class T>
void word(Sink& s, const T& v) {
    s.bytes(&v, sizeof v);
}

template <class Sink, std::size_t N>
void text(Sink& s, const base::FixedString<N>& t) {
    s.bytes(t.data(), N);
}

// `count` consecutive entries from `first` on, whole, after their count:
// a shorter run gives another record than a longer one.
template <class Sink, class T>
void run(Sink& s, const T* first, int count) {
    count = std::max(count, 0);
    word(s, count);
    if (count > 0) s.bytes(first, sizeof(T) * static_cast<std::size_t>(count));
}

// Entries 1..n of an array, as many as it holds.
template <class Sink, class A>
void entries(Sink& s, const A& a, int n) {
    const int count = static_cast<int>(std::min<long>(n, a.upper()));
    run(s, count > 0 ? &a(1) : nullptr, count);
}

// Column 1 of a station-by-component array for stations 1..n (stored
// first, station by station).
template <class Sink, class T>
void column(Sink& s, const Array2<T>& a, int n) {
    const int count = std::min(n, a.cols() >= 1 ? a.rows() : 0);
    run(s, count > 0 ? &a(1, 1) : nullptr, count);
}

// What the calculation reads of the stations and the profile's settings.
template <class Sink>
void stationInputs(Sink& s, const ProfileLine& p) {
    const int n = p.NSTA;
    text(s, p.DTYPE);
    word(s, n);
    for (const RealArray* a : {&p.STAT, &p.EAST, &p.NORT})
        entries(s, *a, n);
    // Where the sensors stand, as the calculation places them.
    const int held = static_cast<int>(std::min<long>(n, p.ELEV.upper()));
    word(s, held);
    const SensorElevations sensor(p);
    for (int i = 1; i <= held; ++i)
        word(s, sensor(i));
    column(s, p.DAT, n);
    column(s, p.MASK, n);
    word(s, p.LMASKU);
    text(s, p.XUNIT);
    text(s, p.ZUNIT);
    for (const auto v : {p.IDENUN, p.ISUSUN, p.NREG})
        word(s, v);
    for (const float v : {p.FIELD, p.FINCL, p.FDECL})
        word(s, v);
    word(s, p.XREG);
    word(s, p.YREG);
}

// What the calculation reads of the model. The strike counts as it is
// folded towards the profile's direction, which is all that is used of it.
template <class Sink>
void modelInputs(Sink& s, const PolygonModel& m) {
    float folded = 0.0f;
    STRK180(m.STRIKE, m.AZIM, folded);
    for (const float v : {folded, m.AZIM, m.TIEPRF, m.TIEEAS, m.TIENOR, m.BASELN, m.GRIDROT,
                          m.DBKG, m.BKRAT, m.BKINC, m.BKDEC})
        word(s, v);
    word(s, m.ICOORD);
    word(s, m.NBOD);
    for (const RealArray* a : {&m.DENS, &m.REMS, &m.DIPS, &m.DECS, &m.XTENT1, &m.XTENT2})
        entries(s, *a, m.NBOD);
    for (const IntArray* a : {&m.IV1, &m.IV2})
        entries(s, *a, m.NBOD);
    entries(s, m.LAYER, m.NBOD);
    entries(s, m.LHIDE, m.NBOD);
    // The vertices (which orient each body's edges and tell which body
    // lies in which), each layer's far closing ones as they were laid.
    entries(s, m.XVRT, m.vertexCount());
    entries(s, m.ZVRT, m.vertexCount());
    word(s, m.NTOPO);
    entries(s, m.XTOPO, m.NTOPO);
    entries(s, m.ZTOPO, m.NTOPO);
    word(s, sessionState().HiddenBodies);
}

// What the calculation wrote: a result changed by hand is no longer its own.
template <class Sink>
void results(Sink& s, const ProfileLine& p) {
    column(s, p.SYN, p.NSTA);
    entries(s, p.REG, p.NSTA);
    word(s, p.RMSERR);
    word(s, p.RMSERR2);
}

template <class Sink>
void feed(Sink& s, const ProfileLine& p, const PolygonModel& m) {
    stationInputs(s, p);
    modelInputs(s, m);
    results(s, p);
}

}  // namespace

void recordSynthetics(ProfileLine& profile, const PolygonModel& model) {
    std::vector<std::uint8_t> bytes;
    Writer w(bytes);
    feed(w, profile, model);
    profile.syntheticsRecord.bytes_ = std::move(bytes);
}

void recordSynthetics(ProfileLine& profile) {
    recordSynthetics(profile, profile.MODEL);
}

namespace {

// The calculation lays every layer's closing vertices from its ends before
// it reads them; closing vertices that stand elsewhere were never its input.
bool layersAsCalculated(const PolygonModel& m) {
    for (int k = 1; k <= m.NBOD; ++k)
        if (!layerExtended(m, k)) return false;
    return true;
}

// The calculation places the sensors where the sensor mode puts them;
// stations whose elevations are held elsewhere were calculated for other
// sensors.
bool sensorsAsCalculated(const ProfileLine& p) {
    const SensorElevations sensor(p);
    const int held = static_cast<int>(std::min<long>(p.NSTA, p.ELEV.upper()));
    for (int i = 1; i <= held; ++i) {
        const float placed = sensor(i);
        if (std::memcmp(&placed, &p.ELEV(i), sizeof placed) != 0) return false;
    }
    return true;
}

// The calculation takes each body against the body its vertices put it
// in; synthetics taken against other parents are another model's.
bool nestingAsCalculated(const PolygonModel& m) {
    const Nesting nesting = nestingOf(m);
    for (int k = 1; k <= m.NBOD; ++k)
        if (!m.INCLBD.has(k) || m.INCLBD(k) != nesting.parents[static_cast<std::size_t>(k)])
            return false;
    return true;
}

// Whether synthetics kept with the profile can be taken as the
// calculation's for it as it stands (see recordStoredSynthetics).
bool storedSyntheticsTaken(const ProfileLine& profile) {
    return layersAsCalculated(profile.MODEL) && sensorsAsCalculated(profile) &&
           nestingAsCalculated(profile.MODEL);
}

}  // namespace

void recordStoredSynthetics(ProfileLine& profile) {
    if (storedSyntheticsTaken(profile))
        recordSynthetics(profile);
    else
        forgetSynthetics(profile);
}

void forgetSynthetics(ProfileLine& profile) {
    std::vector<std::uint8_t>().swap(profile.syntheticsRecord.bytes_);
}

bool syntheticsStorable(const ProfileLine& profile) {
    return syntheticsCurrent(profile) && storedSyntheticsTaken(profile);
}

bool syntheticsCurrent(const ProfileLine& profile) {
    const std::vector<std::uint8_t>& record = profile.syntheticsRecord.bytes_;
    if (record.empty()) return false;
    Matcher m(record);
    feed(m, profile, profile.MODEL);
    return m.matched();
}

}  // namespace model
