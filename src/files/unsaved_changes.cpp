#include "files/unsaved_changes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "base/little_endian.h"
#include "files/profile_block.h"
#include "util/axis_copy.h"

namespace files {

namespace {

// The profile's graphs as the user set them. Both records of the model
// section take the data graph's distance axis (a zoom box writes it into
// both, drawing into the one it draws on), whatever they held before.
ProfileGraphs chosenGraphs(const model::ProfileLine& p) {
    ProfileGraphs graphs = p.AXES;
    for (const std::size_t section : {2u, 4u})
        util::COPYXAXIS(graphs[section], graphs[0]);
    for (util::AxisRecord& g : graphs)
        g = util::chosenPart(g);
    return graphs;
}

// The profile's block as the file holds it, its graphs as the user set them.
void writeSavedForm(base::ByteWriter& out, const model::ProfileLine& profile) {
    writeProfileBlock(out, profile, chosenGraphs(profile));
}

std::vector<std::uint8_t> savedForm(const model::ProfileLine& profile) {
    base::ByteWriter out;
    writeSavedForm(out, profile);
    return out.take();
}

// A digest of a byte stream taken in pieces, eight bytes at a time, the
// words dealt in turn to four running values that the end joins, so that
// the steps of neighbouring words do not wait for one another. Each step is
// one to one in its running value, and so is the join in each of them, so
// two forms of one length that differ in a single word never share a digest.
class Digest {
  public:
    void add(std::span<const std::uint8_t> bytes) {
        size_ += bytes.size();
        // A block begun by the last piece is completed first; then whole
        // blocks straight from the piece, the most of it.
        while (held_ > 0 && !bytes.empty()) {
            block_[held_++] = bytes.front();
            bytes = bytes.subspan(1);
            if (held_ == kBlock) mix();
        }
        const std::size_t whole = bytes.size() / kBlock * kBlock;
        for (std::size_t at = 0; at < whole; at += kBlock)
            stepBlock(bytes.data() + at);
        for (std::size_t at = whole; at < bytes.size(); ++at)
            block_[held_++] = bytes[at];
    }
    std::uint64_t value() {
        if (held_ > 0) mix();
        std::uint64_t h = h_[0];
        for (std::size_t lane = 1; lane < kLanes; ++lane)
            step(h, h_[lane]);
        step(h, size_);
        return h;
    }

  private:
    static constexpr std::size_t kWord = 8;
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBlock = kWord * kLanes;
    static void step(std::uint64_t& h, std::uint64_t word) {
        constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
        h = (h ^ word) * kOdd;
        h = (h << 31) | (h >> 33);
    }
    void stepBlock(const std::uint8_t* at) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, at + lane * kWord, kWord);
            step(h_[lane], word);
        }
    }
    // The block held, filled up with zeros (the length, joined at the end,
    // tells the zeros from the form's own).
    void mix() {
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(held_), block_.end(), 0);
        stepBlock(block_.data());
        held_ = 0;
    }
    std::array<std::uint64_t, kLanes> h_{0xCBF29CE484222325ull, 0x84222325CBF29CE4ull,
                                         0x9CE484222325CBF2ull, 0x2325CBF29CE48422ull};
    std::uint64_t size_ = 0;
    std::array<std::uint8_t, kBlock> block_{};
    std::size_t held_ = 0;
};

// The digest of the profile's saved form, taken as it is written: the form
// of a long profile is never held whole.
std::uint64_t savedDigest(const model::ProfileLine& profile) {
    constexpr std::size_t kPiece = 64 * 1024;
    Digest d;
    base::ByteWriter out([&d](std::span<const std::uint8_t> piece) { d.add(piece); }, kPiece);
    writeSavedForm(out, profile);
    out.flush();
    return d.value();
}

int profileCount(const model::ProfileDatabase& db) {
    return std::clamp(db.NPROF, 0, static_cast<int>(db.PROFS.size()));
}

}  // namespace

bool profileDiffers(const model::ProfileLine& profile, const model::ProfileLine& kept) {
    return savedForm(profile) != savedForm(kept);
}

void recordSaved(model::ProfileDatabase& db, const util::AxisRecord& mapAxis) {
    model::SavedRecord r;
    r.fromFile = r.whole = true;
    for (int i = 1; i <= profileCount(db); ++i)
        r.profiles.push_back(savedDigest(db.profile(i)));
    r.mapAxis = util::chosenPart(mapAxis);
    db.saved = std::move(r);
}

void recordReadInPart(model::ProfileDatabase& db) {
    db.saved = model::SavedRecord{};
    db.saved.fromFile = true;
}

bool databaseChanged(const model::ProfileDatabase& db, const util::AxisRecord& mapAxis) {
    const model::SavedRecord& r = db.saved;
    const int n = profileCount(db);
    if (!r.whole) return n > 0;
    if (n != static_cast<int>(r.profiles.size()) || !(util::chosenPart(mapAxis) == r.mapAxis))
        return true;
    for (int i = 1; i <= n; ++i)
        if (savedDigest(db.profile(i)) != r.profiles[static_cast<std::size_t>(i - 1)])
            return true;
    return false;
}

}  // namespace files
