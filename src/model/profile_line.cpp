/*
 * Allocates, releases and deep-copies profile records. COPYPFLINE hands the work to copyInto,
 * which releases dest's station arrays, takes src's head and counts, reallocates with ALLOCPF,
 * then copies arrays entry by entry, the model, surface, graphs, labels, synthetics record and VLF
 * arrays; copyStatus carries the outcome to lastCopyStatus.
 */
#include "model/profile_line.h"

#include "model/session_state.h"

namespace model {

namespace {

// Outcome of the last COPYPFLINE: 1 when station or VLF storage could not be had, else 0, a copy
// onto itself included.
int copyStatus = 0;

// Entries that dest holds and src lacks are set to a value-initialised zero, so a shorter source
// leaves no stale values behind.
template <typename A>
void copyEntries(A& dest, const A& src, int n) {
    for (int i = 1; i <= n; ++i) {
        if (dest.has(i)) dest(i) = src.has(i) ? src(i) : typename std::decay_t<decltype(dest(i))>{};
    }
}

template <typename T>
void copyEntries2(Array2<T>& dest, const Array2<T>& src, int n, int m) {
    for (int k = 1; k <= m; ++k) {
        for (int i = 1; i <= n; ++i) {
            if (dest.has(i, k)) dest(i, k) = src.has(i, k) ? src(i, k) : T{};
        }
    }
}

// Sized from dest.NTOPO, which copyInto has already set from src, plus 4: NTOPO 10 gives 14
// entries, those past src's end zeroed. A missing source array gives no surface; a failed
// allocation also sets NTOPO to 0.
void copyTopography(PolygonModel& dest, const PolygonModel& src) {
    dest.XTOPO.release();
    dest.ZTOPO.release();
    if (!src.XTOPO.allocated() || !src.ZTOPO.allocated()) return;
    const int n = std::max(dest.NTOPO, 0) + 4;
    if (!dest.XTOPO.allocate(n) || !dest.ZTOPO.allocate(n)) {
        dest.XTOPO.release();
        dest.ZTOPO.release();
        dest.NTOPO = 0;
        return;
    }
    copyEntries(dest.XTOPO, src.XTOPO, n);
    copyEntries(dest.ZTOPO, src.ZTOPO, n);
}

void copyInto(ProfileLine& dest, const ProfileLine& src);

}  // namespace

const ProfileLine& profileTemplate() {
    static const ProfileLine blank;
    return blank;
}

void ALLOCPF(ProfileLine& p, int& status) {
    const int n = std::max(p.NSTA, 0);
    const int m = std::max(p.NCOMP, 0);
    // The && chain stops at the first failure and leaves the arrays allocated before it in place
    // for the caller to release.
    const bool ok = p.EAST.allocate(n) && p.NORT.allocate(n) && p.STAT.allocate(n) &&
                    p.ELEV.allocate(n) && p.DAT.allocate(n, m) && p.MASK.allocate(n, m) &&
                    p.SYN.allocate(n, m) && p.REG.allocate(n);
    status = ok ? 0 : 1;
    if (ok) {
        for (int i = 1; i <= n; ++i)
            p.REG(i) = 0.0f;
    }
}

void DEALLOCPF(ProfileLine& p) {
    p.EAST.release();
    p.NORT.release();
    p.STAT.release();
    p.ELEV.release();
    p.DAT.release();
    p.MASK.release();
    p.SYN.release();
    p.REG.release();
}

int lastCopyStatus() {
    return copyStatus;
}

void COPYPFLINE(ProfileLine& dest, const ProfileLine& src) {
    if (&dest == &src) {  // a copy onto itself would release what it copies
        copyStatus = 0;
    } else {
        copyInto(dest, src);
    }
    // The view units follow dest on every call, the self-copy included.
    auto& s = sessionState();
    s.ViewXUnit = dest.XUNIT;
    s.ViewZUnit = dest.ZUNIT;
}

namespace {

void copyInto(ProfileLine& dest, const ProfileLine& src) {
    DEALLOCPF(dest);
    static_cast<ProfileHeader&>(dest) = src;
    dest.parametersBeforeChange = src.parametersBeforeChange;
    dest.MODEL.NTOPO = src.MODEL.NTOPO;
    // The counts just copied from src drive the allocation, so dest is sized to src's NSTA and
    // NCOMP.
    ALLOCPF(dest, copyStatus);
    if (copyStatus != 0) {
        // No partial set of station arrays: none, and no stations.
        DEALLOCPF(dest);
        dest.NSTA = 0;
        dest.NCOMP = 0;
    }
    const int n = std::max(dest.NSTA, 0);
    const int m = std::max(dest.NCOMP, 0);
    copyEntries(dest.EAST, src.EAST, n);
    copyEntries(dest.NORT, src.NORT, n);
    copyEntries(dest.STAT, src.STAT, n);
    copyEntries(dest.ELEV, src.ELEV, n);
    copyEntries2(dest.DAT, src.DAT, n, m);
    copyEntries2(dest.MASK, src.MASK, n, m);
    copyEntries2(dest.SYN, src.SYN, n, m);
    // Without a source regional array, dest keeps the zeros ALLOCPF set.
    copyEntries(dest.REG, src.REG, src.REG.allocated() ? n : 0);

    COPYPG(dest.MODEL, src.MODEL);
    copyTopography(dest.MODEL, src.MODEL);

    dest.AXES = src.AXES;
    dest.LABELS = src.LABELS;
    try {
        dest.syntheticsRecord = src.syntheticsRecord;
    } catch (const std::bad_alloc&) {
        forgetSynthetics(dest);  // not current, which is always safe to say
    }
    try {
        dest.VLFREQ = src.VLFREQ;
        dest.VINPH = src.VINPH;
        dest.VQUAD = src.VQUAD;
        dest.VTHRD = src.VTHRD;
    } catch (const std::bad_alloc&) {
        dest.VLFREQ.release();
        dest.VINPH.release();
        dest.VQUAD.release();
        dest.VTHRD.release();
        // Status 1 here is reported even when every station array was copied whole.
        dest.NVSTA = dest.NVLIN = dest.MVLIN = dest.MVSTA = 0;
        copyStatus = 1;
    }
}

}  // namespace

}  // namespace model
