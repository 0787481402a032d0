#include "files/profile_block.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstring>
#include <functional>
#include <iterator>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/missing_value.h"
#include "files/binary_reals.h"
#include "files/messages.h"
#include "model/areas_and_nesting.h"
#include "model/label_body.h"
#include "model/label_text.h"
#include "model/model_header_layout.h"
#include "model/profile_geometry.h"
#include "model/profile_header_layout.h"
#include "model/sensor_elevation.h"
#include "model/vertex_edit.h"
#include "util/axis_record.h"

namespace files {

namespace {

using model::Array2;
using model::Logical;
using model::LogicalArray;
using model::RealArray;

constexpr std::size_t kWord = 4;
constexpr std::size_t kLabelText = 50;
constexpr int kAxesPerKind = 2;

// ---------------------------------------------------------------- writing

// Values as the file keeps them, laid out a run at a time: a profile's
// station arrays are millions of them, written at every save and digested
// at every read and every question about changes.
void putValues(base::ByteWriter& out, std::span<const float> values) {
    out.f32s(values);
}
void putValues(base::ByteWriter& out, std::span<const int> values) {
    out.i32s(values);
}
void putValues(base::ByteWriter& out, std::span<const Logical> values) {
    // A logical is a word, all set for true.
    std::array<std::int32_t, 1024> words;
    while (!values.empty()) {
        const std::size_t n = std::min(values.size(), words.size());
        for (std::size_t i = 0; i < n; ++i)
            words[i] = values[i] ? -1 : 0;
        out.i32s(std::span<const std::int32_t>(words.data(), n));
        values = values.subspan(n);
    }
}

template <typename T>
void writeValues(base::ByteWriter& out, std::string_view keyword, std::span<const T> values,
                 std::int32_t index = 0) {
    writeSectionHeader(out, keyword, index, values.size() * kWord);
    putValues(out, values);
}

// Entries from..from+n-1 of an array, zero where it holds none (every type's
// zero is a word of zeros), straight from the entries it holds.
template <typename T, std::ptrdiff_t L>
void writeFirst(base::ByteWriter& out, std::string_view keyword, const model::Array<T, L>& a,
                std::ptrdiff_t from, std::ptrdiff_t n) {
    n = std::max<std::ptrdiff_t>(n, 0);
    writeSectionHeader(out, keyword, 0, static_cast<std::size_t>(n) * kWord);
    const std::ptrdiff_t first = std::clamp<std::ptrdiff_t>(L - from, 0, n);
    const std::ptrdiff_t last = std::clamp<std::ptrdiff_t>(a.upper() + 1 - from, first, n);
    out.zeros(static_cast<std::size_t>(first) * kWord);
    if (last > first)
        putValues(out, std::span<const T>(a.values())
                           .subspan(static_cast<std::size_t>(from + first - L),
                                    static_cast<std::size_t>(last - first)));
    out.zeros(static_cast<std::size_t>(n - last) * kWord);
}

// The components 1..ncomp of stations 1..nsta, one after another, zero
// where the array holds none.
template <typename T>
void writeComponents(base::ByteWriter& out, std::string_view keyword, const Array2<T>& a,
                     int nsta, int ncomp) {
    writeSectionHeader(out, keyword, 0,
                       static_cast<std::size_t>(nsta) * static_cast<std::size_t>(ncomp) * kWord);
    for (int k = 1; k <= ncomp; ++k) {
        const int held = k <= a.cols() ? std::min(nsta, a.rows()) : 0;
        if (held > 0)
            putValues(out, std::span<const T>(a.values())
                               .subspan(static_cast<std::size_t>(k - 1) *
                                            static_cast<std::size_t>(a.rows()),
                                        static_cast<std::size_t>(held)));
        out.zeros(static_cast<std::size_t>(nsta - held) * kWord);
    }
}

// A body's word in "LAYER   ": its layer flag as every reader takes it, on
// the lowest bit (all bits or none), and for a hidden body a mark that
// readers testing that bit pass over: bit 1 set apart from it. Other
// writers write no such word (all bits, none, or 1 for a layer), so their
// bodies read as shown.
constexpr std::int32_t kHiddenBody = 2, kHiddenLayer = 3;

std::int32_t bodyKindWord(bool layer, bool hidden) {
    if (hidden) return layer ? kHiddenLayer : kHiddenBody;
    return layer ? -1 : 0;
}

bool hiddenByWord(std::int32_t word) {
    return word == kHiddenBody || word == kHiddenLayer;
}

void writeBodyKinds(base::ByteWriter& out, const model::PolygonModel& m, int nb) {
    std::vector<std::int32_t> words(static_cast<std::size_t>(nb));
    for (int b = 1; b <= nb; ++b)
        words[static_cast<std::size_t>(b - 1)] =
            bodyKindWord(m.LAYER.has(b) && m.LAYER(b), model::hiddenBody(m, b));
    writeValues(out, "LAYER   ", std::span<const std::int32_t>(words));
}

template <typename T, std::size_t N>
std::span<const T> firstLabels(const std::array<T, N>& a, int n) {
    return std::span<const T>(a).first(static_cast<std::size_t>(n));
}

// The synthetics travel when they are the profile's own (`valid`), and the
// regional the calculation placed with them.
void writeStations(base::ByteWriter& out, const model::ProfileLine& p, bool valid) {
    const int nsta = std::max(p.NSTA, 0);
    const int ncomp = std::max(p.NCOMP, 0);
    writeFirst(out, "PLINEAST", p.EAST, 1, nsta);
    writeFirst(out, "PLINNORT", p.NORT, 1, nsta);
    writeFirst(out, "PLINSTAT", p.STAT, 1, nsta);
    writeFirst(out, "PLINELEV", p.ELEV, 1, nsta);
    writeComponents(out, "PLINDAT ", p.DAT, nsta, ncomp);
    writeComponents(out, "PLINMASK", p.MASK, nsta, ncomp);
    if (valid) writeComponents(out, "PLINSYN ", p.SYN, nsta, ncomp);
    // A stored regional field travels whether or not the synthetics are valid.
    if ((valid && p.NREG >= 1) || p.NREG > 5) writeFirst(out, "PCREG   ", p.REG, 1, nsta);
}

void writeAxes(base::ByteWriter& out, const ProfileGraphs& graphs) {
    constexpr std::string_view kinds[] = {"PFLSAXIS", "PFLMAXIS", "PFLEAXIS"};
    for (std::size_t k = 0; k < model::kAxisCount; ++k) {
        writeSectionHeader(out, kinds[k / kAxesPerKind],
                           static_cast<std::int32_t>(k % kAxesPerKind + 1), util::kAxisRecordSize);
        util::writeAxisRecord(out, graphs[k]);
    }
}

// The head as the file keeps it: the line's ends are its stations'.
model::ProfileHeader headOf(const model::ProfileLine& p) {
    model::ProfileHeader head = p;
    model::putLineEnds(head, model::lineEnds(p));
    return head;
}

// The per-body values ahead of the free flags, in the order files have them.
void writeBodyValues(base::ByteWriter& out, const model::PolygonModel& m, int nb) {
    writeFirst(out, "DENS    ", m.DENS, 1, nb);
    writeFirst(out, "REMS    ", m.REMS, 1, nb);
    writeFirst(out, "DIPS    ", m.DIPS, 1, nb);
    writeFirst(out, "DECS    ", m.DECS, 1, nb);
    writeFirst(out, "XTENT1  ", m.XTENT1, 1, nb);
    writeFirst(out, "XTENT2  ", m.XTENT2, 1, nb);
    writeFirst(out, "AREAS   ", m.AREAS, 1, nb);
    writeFirst(out, "XPIVOT  ", m.XPIVOT, 1, nb);
    writeFirst(out, "ZPIVOT  ", m.ZPIVOT, 1, nb);
    writeFirst(out, "IV1     ", m.IV1, 1, nb);
    writeFirst(out, "IV2     ", m.IV2, 1, nb);
    writeFirst(out, "ILEVL   ", m.ILEVL, 1, nb);
    writeFirst(out, "INCLBD  ", m.INCLBD, 1, nb);
}

// The bodies' kinds and their vertices.
void writeBodyShapes(base::ByteWriter& out, const model::PolygonModel& m, int nb) {
    const int nv = m.vertexCount();
    writeBodyKinds(out, m, nb);
    writeFirst(out, "XVRT    ", m.XVRT, 1, nv);
    writeFirst(out, "ZVRT    ", m.ZVRT, 1, nv);
    writeFirst(out, "LXFIX   ", m.LXFIX, 1, nv);
    writeFirst(out, "LZFIX   ", m.LZFIX, 1, nv);
    writeFirst(out, "IPOINT  ", m.IPOINT, 1, nv);
}

void writeModel(base::ByteWriter& out, const model::PolygonModel& m) {
    writeSectionHeader(out, "MODLHEAD", 0, model::kModelHeaderSize);
    model::writeModelHeader(out, m);
    const int nb = std::max(m.NBOD, 0);
    if (nb >= 1) writeBodyValues(out, m, nb);
    // The background's free flag is the model's own, bodies or none: a
    // model emptied of its bodies keeps it through a save and a load. A file
    // without it (an older writer's) reads as the reader presets it.
    writeFirst(out, "LVFIX   ", m.LVFIX, 0, nb + 1);
    if (nb >= 1) writeBodyShapes(out, m, nb);
    if (m.NTOPO >= 1) {
        writeFirst(out, "XTOPO   ", m.XTOPO, 1, m.NTOPO + 4);
        writeFirst(out, "ZTOPO   ", m.ZTOPO, 1, m.NTOPO + 4);
    }
}

// A value label's text is written as the label shows it now: what the model
// holds where it points, for whoever reads the file.
void writeLabels(base::ByteWriter& out, const model::ProfileLine& p) {
    const model::LabelSet& l = p.LABELS;
    const int n = std::clamp(l.NLAB, 0, model::kLabelLimit);
    if (n < 1) return;
    writeSectionHeader(out, "CMODL   ", 0, kLabelText * static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        out.text(model::labelText(p, i));
    writeValues(out, "XCLAB   ", firstLabels(l.XCLAB, n));
    writeValues(out, "YCLAB   ", firstLabels(l.YCLAB, n));
    writeValues(out, "WDLAB   ", firstLabels(l.WDLAB, n));
    writeValues(out, "HILAB   ", firstLabels(l.HILAB, n));
    writeValues(out, "XARRO   ", firstLabels(l.XARRO, n));
    writeValues(out, "YARRO   ", firstLabels(l.YARRO, n));
    writeValues(out, "IWINDOW ", firstLabels(l.IWINDOW, n));
    writeValues(out, "IPARAM  ", firstLabels(l.IPARAM, n));
}

}  // namespace

void WRITEPFLINE(base::ByteWriter& out, const model::ProfileLine& profile) {
    writeProfileBlock(out, profile, profile.AXES);
}

void writeProfileBlock(base::ByteWriter& out, const model::ProfileLine& profile,
                       const ProfileGraphs& graphs) {
    // Valid are synthetics calculated from the profile as it stands, and
    // only those its reader will take as such.
    const bool valid = model::syntheticsStorable(profile);
    writeSectionHeader(out, "PFLHEAD ", 0, model::kProfileHeaderSize);
    model::writeProfileHeader(out, headOf(profile), valid);
    writeStations(out, profile, valid);
    writeAxes(out, graphs);
    writeModel(out, profile.MODEL);
    writeLabels(out, profile);
    writeSectionHeader(out, "ENDPLINE", 0, 0);
}

// ---------------------------------------------------------------- reading

namespace {

Logical logicalOf(std::span<const std::uint8_t> b) {
    return (b[0] & 1) != 0;
}
// Array words are decoded in place: a reader per word made loading a large
// survey cost twice what it needs.
float realOf(std::span<const std::uint8_t> b) {
    return std::bit_cast<float>(base::word32(b.data()));
}
int integerOf(std::span<const std::uint8_t> b) {
    return static_cast<std::int32_t>(base::word32(b.data()));
}
void decode(std::span<const std::uint8_t> b, float& v) {
    v = realOf(b);
}
void decode(std::span<const std::uint8_t> b, int& v) {
    v = integerOf(b);
}
void decode(std::span<const std::uint8_t> b, Logical& v) {
    v = logicalOf(b);
}

// Fills the front of `values` from whole 4-byte words of `bytes`.
template <typename T>
void fillFront(std::span<const std::uint8_t> bytes, T* values, std::size_t count) {
    std::size_t n = std::min(count, bytes.size() / kWord);
    for (std::size_t i = 0; i < n; ++i)
        decode(bytes.subspan(i * kWord, kWord), values[i]);
}

// The values of consecutive 4-byte words, so that a vector can be built from
// them in one pass, each entry written once.
template <typename T>
class WordValues {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;

    WordValues() = default;
    explicit WordValues(const std::uint8_t* at) : at_(at) {}
    T operator*() const {
        T v;
        decode(std::span<const std::uint8_t>(at_, kWord), v);
        return v;
    }
    WordValues& operator++() {
        at_ += kWord;
        return *this;
    }
    WordValues operator++(int) {
        WordValues was = *this;
        ++*this;
        return was;
    }
    bool operator==(const WordValues&) const = default;

  private:
    const std::uint8_t* at_ = nullptr;
};

// `count` entries: the front from whole words of `bytes`, the rest zero.
template <typename T>
std::vector<T> entriesFrom(std::span<const std::uint8_t> bytes, std::size_t count) {
    const std::size_t n = std::min(count, bytes.size() / kWord);
    std::vector<T> v;
    model::reserveWhole(v, count);
    v.assign(WordValues<T>(bytes.data()), WordValues<T>(bytes.data() + n * kWord));
    v.resize(count);
    return v;
}

// The shape of a station array for n stations of m components.
std::size_t entryCount(const RealArray&, int n, int) {
    return static_cast<std::size_t>(n);
}
template <typename T>
std::size_t entryCount(const Array2<T>&, int n, int m) {
    return static_cast<std::size_t>(n) * static_cast<std::size_t>(m);
}
void adoptEntries(RealArray& a, std::vector<float>&& v, int, int) {
    a.adopt(std::move(v));
}
template <typename T>
void adoptEntries(Array2<T>& a, std::vector<T>&& v, int n, int m) {
    a.adopt(n, m, std::move(v));
}
bool allocateZeros(RealArray& a, int n, int) {
    return a.allocate(n);
}
template <typename T>
bool allocateZeros(Array2<T>& a, int n, int m) {
    return a.allocate(n, m);
}

// The station arrays of a profile, in the order they are filed.
enum Station { kEast, kNort, kStat, kElev, kDat, kMask, kSyn, kReg, kStationArrays };

// What the reals of a section are to the program: readings may be missing;
// positions, distances, properties, vertices and axis values never are.
enum class Reals { Held, Readings };

Reals realsOf(Station which) {
    return which == kDat || which == kSyn || which == kReg ? Reals::Readings : Reals::Held;
}

enum class Result { Done, Failed };

class BlockReader {
  public:
    BlockReader(SectionReader& in, model::ProfileLine& p, ProfileReadState& state)
        : in_(in), p_(p), m_(p.MODEL), state_(state) {}

    int run();

  private:
    bool section(const SectionHeader& h, Result& result);
    Result profileHead(const SectionHeader& h);
    Result modelHead(const SectionHeader& h);
    Result vertexRanges(const SectionHeader& h);
    Result axis(const SectionHeader& h, std::size_t firstAxis);
    Result labelTexts(const SectionHeader& h);
    Result bodyKinds(const SectionHeader& h);
    Result endOfBlock(const SectionHeader& h);
    template <typename A>
    Result stations(const SectionHeader& h, A& a, Station which);
    Result settleStations();
    template <typename F>
    void forEachStationArray(F&& f);
    bool buildTopographyFromStations();
    void leaveOutStationsWithoutPlace();
    bool bodiesFitTheirVertices() const;
    bool bodiesHoldPlaces() const;
    bool unlockStrayLeaders();
    void mendModel();

    template <typename T>
    Result into(const SectionHeader& h, T* values, std::size_t count, Reals reals = Reals::Held) {
        const std::size_t at = in_.position();
        std::span<const std::uint8_t> bytes;
        if (!in_.payload(h, count * kWord, bytes)) return readError();
        fillFront(bytes, values, count);
        if constexpr (std::is_same_v<T, float>)
            return judged(std::span<float>(values, std::min(count, bytes.size() / kWord)), at,
                          reals);
        return Result::Done;
    }
    template <typename T, std::ptrdiff_t L>
    Result into(const SectionHeader& h, model::Array<T, L>& a, Reals reals = Reals::Held) {
        return into(h, a.values().data(), a.values().size(), reals);
    }
    template <typename T>
    Result into(const SectionHeader& h, Array2<T>& a, Reals reals = Reals::Held) {
        return into(h, a.values().data(), a.values().size(), reals);
    }
    template <typename T, std::size_t N>
    Result into(const SectionHeader& h, std::array<T, N>& a) {
        return into(h, a.data(), N);
    }
    // The reals just read from the payload at AT, as the program takes them:
    // a reading it cannot hold is missing, any other real of that kind makes
    // the profile unreadable where it stood.
    Result judged(std::span<float> values, std::size_t at, Reals reals) {
        if (reals == Reals::Readings) {
            keepReadings(values);
            return Result::Done;
        }
        if (const auto k = firstUnheldReal(values)) return readErrorAt(at + *k * kWord);
        return Result::Done;
    }
    Result skip(const SectionHeader& h) { return in_.skip(h) ? Result::Done : readError(); }
    // A record longer than this reader's own: its end was passed over.
    void passedOverBeyond(const SectionHeader& h, std::size_t capacity) {
        if (runsBeyond(h, capacity)) state_.passedOver = true;
    }
    Result readError() { return readErrorAt(in_.position()); }
    Result readErrorAt(std::size_t at) {
        showInformation(readErrorMessage(at, in_.keyword()));
        return Result::Failed;
    }
    Result allocationError() {
        showInformation(allocationErrorMessage(in_.position(), in_.keyword()));
        return Result::Failed;
    }
    // A count read from the file that more than the rest of the file would
    // have to follow cannot be right; nor can the counts of every block so
    // far together, which a damaged file announcing the same rest again and
    // again would otherwise make into many times its size in memory.
    bool plausible(long long count) {
        if (count < 0 || static_cast<unsigned long long>(count) > in_.remaining() / kWord)
            return false;
        state_.announcedWords += static_cast<std::uint64_t>(count);
        return state_.announcedWords <= in_.size() / kWord;
    }

    SectionReader& in_;
    model::ProfileLine& p_;
    model::PolygonModel& m_;
    ProfileReadState& state_;
    bool topographyDelivered_ = false;
    bool endOfFile_ = false;
    // The head says the synthetics were calculated from the block's profile.
    bool syntheticsValid_ = false;
    // Station arrays the head announced that no section has brought yet.
    std::bitset<kStationArrays> owed_;
};

int BlockReader::run() {
    for (;;) {
        SectionHeader h;
        if (!in_.next(h)) {
            readError();
            return -1;
        }
        Result result = Result::Done;
        bool recognised = section(h, result);
        if (result == Result::Failed) return -1;
        if (endOfFile_) return 1;
        if (recognised) state_.lastSection = h.keyword;
        if (h.keyword == "ENDPLINE") return 0;
    }
}

// Handles one section; answers whether it was recognised (and not skipped
// as a newer version).
bool BlockReader::section(const SectionHeader& h, Result& result) {
    const std::string_view k = h.keyword.view();
    model::LabelSet& l = p_.LABELS;
    struct Named {
        std::string_view keyword;
        std::function<Result()> read;
    };
    const Named sections[] = {
        {"PLINEAST", [&] { return stations(h, p_.EAST, kEast); }},
        {"PLINNORT", [&] { return stations(h, p_.NORT, kNort); }},
        {"PLINSTAT", [&] { return stations(h, p_.STAT, kStat); }},
        {"PLINELEV", [&] { return stations(h, p_.ELEV, kElev); }},
        {"PLINDAT ", [&] { return stations(h, p_.DAT, kDat); }},
        {"PLINMASK", [&] { return stations(h, p_.MASK, kMask); }},
        {"PLINSYN ", [&] { return stations(h, p_.SYN, kSyn); }},
        {"PCREG   ", [&] { return stations(h, p_.REG, kReg); }},
        {"PSEUAXIS", [&] { return skip(h); }},
        {"K_CALC  ", [&] { return skip(h); }},
        {"DBKG    ", [&] { return into(h, &m_.DBKG, 1); }},
        {"DENS    ", [&] { return into(h, m_.DENS); }},
        {"REMS    ", [&] { return into(h, m_.REMS); }},
        {"DIPS    ", [&] { return into(h, m_.DIPS); }},
        {"DECS    ", [&] { return into(h, m_.DECS); }},
        {"XTENT1  ", [&] { return into(h, m_.XTENT1); }},
        {"XTENT2  ", [&] { return into(h, m_.XTENT2); }},
        {"AREAS   ", [&] { return into(h, m_.AREAS); }},
        {"XPIVOT  ", [&] { return into(h, m_.XPIVOT); }},
        {"ZPIVOT  ", [&] { return into(h, m_.ZPIVOT); }},
        {"IV1     ", [&] { return into(h, m_.IV1); }},
        {"ILEVL   ", [&] { return into(h, m_.ILEVL); }},
        {"INCLBD  ", [&] { return into(h, m_.INCLBD); }},
        {"LAYER   ", [&] { return bodyKinds(h); }},
        {"LVFIX   ", [&] { return into(h, m_.LVFIX); }},
        {"XVRT    ", [&] { return into(h, m_.XVRT); }},
        {"ZVRT    ", [&] { return into(h, m_.ZVRT); }},
        {"LXFIX   ", [&] { return into(h, m_.LXFIX); }},
        {"LZFIX   ", [&] { return into(h, m_.LZFIX); }},
        {"IPOINT  ", [&] { return into(h, m_.IPOINT); }},
        {"XTOPO   ", [&] { return into(h, m_.XTOPO); }},
        {"ZTOPO   ",
         [&] {
             topographyDelivered_ = true;
             return into(h, m_.ZTOPO);
         }},
        {"XCLAB   ", [&] { return into(h, l.XCLAB); }},
        {"YCLAB   ", [&] { return into(h, l.YCLAB); }},
        {"WDLAB   ", [&] { return into(h, l.WDLAB); }},
        {"HILAB   ", [&] { return into(h, l.HILAB); }},
        {"XARRO   ", [&] { return into(h, l.XARRO); }},
        {"YARRO   ", [&] { return into(h, l.YARRO); }},
        {"IWINDOW ", [&] { return into(h, l.IWINDOW); }},
        {"IPARAM  ", [&] { return into(h, l.IPARAM); }},
        {"CMODL   ", [&] { return labelTexts(h); }},
        {"IV2     ", [&] { return vertexRanges(h); }},
        {"MODLHEAD", [&] { return modelHead(h); }},
        {"NBOD    ", [&] { return modelHead(h); }},
        {"ENDPLINE", [&] { return endOfBlock(h); }},
    };
    for (const Named& s : sections) {
        if (s.keyword != k) continue;
        result = s.read();
        return true;
    }

    // Sections that must be of the version this reader knows.
    std::size_t firstAxis = 0;
    bool isAxis = true;
    if (k == "PFLSAXIS")
        firstAxis = 0;
    else if (k == "PFLMAXIS")
        firstAxis = 2;
    else if (k == "PFLEAXIS")
        firstAxis = 4;
    else
        isAxis = false;
    if (k == "PFLHEAD ") model::presetProfileHeaderForReading(p_);
    if (isAxis || k == "PFLHEAD ") {
        if (h.version != kSectionVersion) {
            showInformation(newVersionMessage(h.keyword));
            state_.passedOver = true;
            result = skip(h);
            return false;
        }
        result = isAxis ? axis(h, firstAxis) : profileHead(h);
        return true;
    }
    if (k == "ENDFILE ") {
        in_.unread();
        endOfFile_ = true;
        return false;
    }
    warnUnknownSection(h.keyword, state_.lastSection);
    state_.passedOver = true;
    result = skip(h);
    return false;
}

Result BlockReader::profileHead(const SectionHeader& h) {
    const std::size_t at = in_.position();
    std::span<const std::uint8_t> bytes;
    if (!in_.payload(h, model::kProfileHeaderSize, bytes)) return readError();
    passedOverBeyond(h, model::kProfileHeaderSize);
    syntheticsValid_ = false;
    model::readProfileHeader(bytes, p_, syntheticsValid_);
    // The misfit is a reading of the calculation: one the program cannot
    // hold is none, as after a failed solve.
    p_.RMSERR = storedReading(p_.RMSERR);
    p_.RMSERR2 = storedReading(p_.RMSERR2);
    if (const auto unheld = model::firstUnheldReal(static_cast<const model::ProfileHeader&>(p_)))
        return readErrorAt(at + *unheld);
    // Stations without a data component cannot be shown, reported or
    // calculated: such a record is damaged. Each station brings its four
    // places and its readings.
    if (p_.NSTA < 0 || p_.NCOMP < 0 || p_.NCOMP > 2 || (p_.NSTA > 0 && p_.NCOMP == 0) ||
        !plausible(static_cast<long long>(p_.NSTA) * (4 + p_.NCOMP)))
        return readError();
    // The station arrays are made as their sections come (settleStations).
    model::DEALLOCPF(p_);
    owed_.set();
    return Result::Done;
}

// A station array the head announced is built straight from its section
// (a short one leaves the rest zero), so a large survey's values are written
// once rather than zeroed first; any other is filled in place as it stands.
template <typename A>
Result BlockReader::stations(const SectionHeader& h, A& a, Station which) {
    if (!owed_[which]) return into(h, a, realsOf(which));
    const int n = std::max(p_.NSTA, 0);
    const int m = std::max(p_.NCOMP, 0);
    const std::size_t count = entryCount(a, n, m);
    const std::size_t at = in_.position();
    std::span<const std::uint8_t> bytes;
    if (!in_.payload(h, count * kWord, bytes)) return readError();
    using T = typename std::decay_t<decltype(a.values())>::value_type;
    try {
        if (!model::allocationPermitted()) throw std::bad_alloc();
        adoptEntries(a, entriesFrom<T>(bytes, count), n, m);
    } catch (const std::bad_alloc&) {
        showInformation("CANNOT ALLOCATE PROFILE DATA");
        return Result::Failed;
    }
    owed_.reset(which);
    if constexpr (std::is_same_v<T, float>)
        return judged(std::span<float>(a.values().data(), std::min(count, bytes.size() / kWord)),
                      at, realsOf(which));
    return Result::Done;
}

template <typename F>
void BlockReader::forEachStationArray(F&& f) {
    f(p_.EAST, kEast);
    f(p_.NORT, kNort);
    f(p_.STAT, kStat);
    f(p_.ELEV, kElev);
    f(p_.DAT, kDat);
    f(p_.MASK, kMask);
    f(p_.SYN, kSyn);
    f(p_.REG, kReg);
}

// The announced station arrays no section brought start at zero (no value,
// no mask, no regional field).
Result BlockReader::settleStations() {
    const int n = std::max(p_.NSTA, 0);
    const int m = std::max(p_.NCOMP, 0);
    bool ok = true;
    forEachStationArray([&](auto& a, Station which) {
        if (ok && owed_[which]) ok = allocateZeros(a, n, m);
    });
    owed_.reset();
    if (ok) return Result::Done;
    showInformation("CANNOT ALLOCATE PROFILE DATA");
    return Result::Failed;
}

Result BlockReader::modelHead(const SectionHeader& h) {
    model::presetModelHeaderForReading(m_);
    const std::size_t at = in_.position();
    std::span<const std::uint8_t> bytes;
    if (!in_.payload(h, model::kModelHeaderSize, bytes)) return readError();
    passedOverBeyond(h, model::kModelHeaderSize);
    model::readModelHeader(bytes, m_);
    if (const auto unheld = model::firstUnheldReal(static_cast<const model::ModelHeader&>(m_)))
        return readErrorAt(at + *unheld);
    if (!plausible(m_.NBOD) || !plausible(m_.NTOPO)) return readError();
    model::DEALLOCPG(m_);
    if (!model::ALLOCPG(m_, 0, m_.NBOD)) return allocationError();
    for (std::ptrdiff_t b = 0; b <= m_.NBOD; ++b)
        m_.LVFIX(b) = true;
    for (std::ptrdiff_t i = 1; i <= m_.NTOPO; ++i)
        m_.XTOPO(i) = m_.ZTOPO(i) = 0.0f;
    topographyDelivered_ = false;
    return Result::Done;
}

Result BlockReader::vertexRanges(const SectionHeader& h) {
    if (into(h, m_.IV2) == Result::Failed) return Result::Failed;
    const long long nv = m_.vertexCount();
    if (!plausible(nv)) return readError();
    if (!(m_.XVRT.allocate(nv) && m_.ZVRT.allocate(nv) && m_.LXFIX.allocate(nv) &&
          m_.LZFIX.allocate(nv) && m_.IPOINT.allocate(nv)))
        return allocationError();
    return Result::Done;
}

Result BlockReader::axis(const SectionHeader& h, std::size_t firstAxis) {
    const std::size_t at = in_.position();
    std::span<const std::uint8_t> bytes;
    if (!in_.payload(h, util::kAxisRecordSize, bytes)) return readError();
    passedOverBeyond(h, util::kAxisRecordSize);
    if (h.index != 1 && h.index != 2) {  // no such graph
        state_.passedOver = true;
        return Result::Done;
    }
    util::AxisRecord& axis = p_.AXES[firstAxis + static_cast<std::size_t>(h.index - 1)];
    axis = util::frontReplaced(axis, bytes);
    if (const auto unheld = util::firstUnheldReal(axis)) return readErrorAt(at + *unheld);
    return Result::Done;
}

// Whether each body is a layer, and whether it is hidden.
Result BlockReader::bodyKinds(const SectionHeader& h) {
    auto& layer = m_.LAYER.values();
    auto& hidden = m_.LHIDE.values();
    std::span<const std::uint8_t> bytes;
    if (!in_.payload(h, layer.size() * kWord, bytes)) return readError();
    for (std::size_t i = 0; i < bytes.size() / kWord; ++i) {
        const std::span<const std::uint8_t> word = bytes.subspan(i * kWord, kWord);
        layer[i] = logicalOf(word);
        if (i < hidden.size()) hidden[i] = hiddenByWord(integerOf(word));
    }
    return Result::Done;
}

Result BlockReader::labelTexts(const SectionHeader& h) {
    model::LabelSet& l = p_.LABELS;
    std::span<const std::uint8_t> bytes;
    if (!in_.payload(h, kLabelText * model::kLabelLimit, bytes)) return readError();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        l.CMODL[i / kLabelText][i % kLabelText] = static_cast<char>(bytes[i]);
    l.NLAB = static_cast<std::int32_t>(bytes.size() / kLabelText);
    return Result::Done;
}

Result BlockReader::endOfBlock(const SectionHeader& h) {
    if (!in_.skip(h)) return readError();
    if (settleStations() == Result::Failed) return Result::Failed;
    leaveOutStationsWithoutPlace();
    if (!topographyDelivered_ && !buildTopographyFromStations()) return allocationError();
    mendModel();
    // The file's word for it: the synthetics are those of the profile as
    // read. A model whose bodies had to be left out is another one, and
    // they are not.
    if (syntheticsValid_ && state_.mending != ModelMending::BodiesLeftOut)
        model::recordStoredSynthetics(p_);
    // Layers are closed at the one reach of this program, whatever reach
    // the file's were laid at (an older file's lie further out): a layer
    // added to or edited in the model then meets the others' closings.
    model::extendAllLayers(m_);
    // The areas, levels and parents the file holds are what its writer last
    // found; whatever reads them (the body under a point, the next file
    // written) finds those the vertices give.
    model::findAreasAndNesting(m_);
    // The file keeps no body number for a value label: its text and arrow
    // point tell it, in the model as read.
    model::findToldRegions(p_);
    return Result::Done;
}

// A block read whole keeps its stations and data whatever its model holds:
// a damaged model is mended so that it can be shown, moved and saved.
void BlockReader::mendModel() {
    state_.mending = ModelMending::None;
    if (!bodiesFitTheirVertices() || !bodiesHoldPlaces()) {
        m_.NBOD = 0;
        state_.mending = ModelMending::BodiesLeftOut;
    } else if (unlockStrayLeaders()) {
        state_.mending = ModelMending::LocksUndone;
    }
}

// A station beyond the missing bound (as an emptied cell of the data editor
// once left it) is left out, with the synthetics the file had for the
// stations with it.
void BlockReader::leaveOutStationsWithoutPlace() {
    StationsLeftOut& left = state_.leftOut;
    left.count = model::removeStationsWithoutPlace(p_, left.first);
    if (left.count > 0) syntheticsValid_ = false;
}

// The surface as the stations give it, closed around the half-space below:
// under sensors the mode sets above the ground, that far below them.
bool BlockReader::buildTopographyFromStations() {
    const int n = std::max(p_.NSTA, 0);
    m_.NTOPO = n;
    if (!m_.XTOPO.allocate(n + 4) || !m_.ZTOPO.allocate(n + 4)) return false;
    const float above = model::sensorsAboveGround(p_);
    auto ground = [this, above](int i) { return p_.ELEV.has(i) ? p_.ELEV(i) - above : 0.0f; };
    for (int i = 1; i <= n; ++i) {
        m_.XTOPO(i) = p_.STAT.has(i) ? p_.STAT(i) : 0.0f;
        m_.ZTOPO(i) = ground(i);
    }
    model::closeTopography(m_);
    return true;
}

// The vertex arrays hold exactly the model's vertices, and every body's
// vertex range lies within them.
bool BlockReader::bodiesFitTheirVertices() const {
    const int nb = std::max(m_.NBOD, 0);
    if (nb == 0) return true;
    const std::ptrdiff_t nv = m_.XVRT.size();
    if (nv != m_.vertexCount() || m_.ZVRT.size() != nv || m_.LXFIX.size() != nv ||
        m_.LZFIX.size() != nv || m_.IPOINT.size() != nv)
        return false;
    for (int b = 1; b <= nb; ++b) {
        if (!m_.IV1.has(b) || !m_.IV2.has(b) || !m_.INCLBD.has(b)) return false;
        if (m_.IV1(b) < 1 || m_.IV1(b) > m_.IV2(b) || m_.IV2(b) > nv) return false;
        if (m_.INCLBD(b) < 0 || m_.INCLBD(b) > nb) return false;
    }
    return true;
}

// Every body's properties and every vertex of its own (a layer's closing
// vertices lie far out by design) are within the missing bound: one beyond
// it, as an emptied cell of the body editor once left it, would reach every
// station's synthetic as a number. The vertex ranges fit the vertices.
bool BlockReader::bodiesHoldPlaces() const {
    for (int b = 1; b <= std::max(m_.NBOD, 0); ++b) {
        for (const RealArray* a : {&m_.DENS, &m_.REMS, &m_.DIPS, &m_.DECS, &m_.XTENT1, &m_.XTENT2})
            if (!a->has(b) || !base::isPlaceValue((*a)(b))) return false;
        for (int v = m_.IV1(b); v <= m_.IV2(b); ++v) {
            if (model::layerClosingVertex(m_, b, v)) continue;
            if (!base::isPlaceValue(m_.XVRT(v)) || !base::isPlaceValue(m_.ZVRT(v))) return false;
        }
    }
    return true;
}

// A vertex locked to a vertex the model does not have becomes its own
// leader, as when its leader is deleted. True when there was one.
bool BlockReader::unlockStrayLeaders() {
    const int nv = std::max(m_.NBOD, 0) > 0 ? m_.vertexCount() : 0;
    bool any = false;
    for (int v = 1; v <= nv; ++v) {
        if (m_.IPOINT(v) >= 1 && m_.IPOINT(v) <= nv) continue;
        m_.IPOINT(v) = v;
        any = true;
    }
    return any;
}

}  // namespace

void READPFLINE(SectionReader& in, model::ProfileLine& profile, ProfileReadState& state,
                int& status) {
    BlockReader reader(in, profile, state);
    status = reader.run();
}

}  // namespace files
