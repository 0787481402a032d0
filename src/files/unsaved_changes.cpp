#include "files/unsaved_changes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "base/little_endian.h"
#include "files/database_sections.h"
#include "files/profile_block.h"
#include "util/axis_copy.h"

namespace files {

namespace {

// The graph a section of the block carries, by its keyword and index:
// data graphs 1 and 2, model-section graphs 1 and 2, elevation graphs 1
// and 2 (AXES[0] .. AXES[5]); -1 for any other section.
int graphOf(const SectionHeader& h) {
    constexpr std::array<std::string_view, 3> kGraphs = {"PFLSAXIS", "PFLMAXIS", "PFLEAXIS"};
    const auto kind = std::find(kGraphs.begin(), kGraphs.end(), h.keyword.view());
    if (kind == kGraphs.end() || (h.index != 1 && h.index != 2) ||
        h.length != static_cast<std::int32_t>(util::kAxisRecordSize))
        return -1;
    return 2 * static_cast<int>(kind - kGraphs.begin()) + h.index - 1;
}

// The profile's graphs as the user set them. The model section is drawn on
// the data graph's distance axis, whatever its own record held before.
std::array<util::AxisRecord, model::kAxisCount> chosenGraphs(const model::ProfileLine& p) {
    std::array<util::AxisRecord, model::kAxisCount> graphs = p.AXES;
    util::COPYXAXIS(graphs[4], graphs[0]);
    for (util::AxisRecord& g : graphs)
        g = util::chosenPart(g);
    return graphs;
}

// The profile's block as the file holds it, its graphs as the user set them.
std::vector<std::uint8_t> savedForm(const model::ProfileLine& profile) {
    base::ByteWriter out;
    WRITEPFLINE(out, profile);
    std::vector<std::uint8_t> form = out.take();
    const auto graphs = chosenGraphs(profile);
    SectionReader in(form);
    for (SectionHeader h; in.next(h);) {
        const std::size_t at = in.position();
        if (!in.skip(h)) break;
        if (const int k = graphOf(h); k >= 0) {
            base::ByteWriter chosen;
            util::writeAxisRecord(chosen, graphs[static_cast<std::size_t>(k)]);
            std::memcpy(form.data() + at, chosen.buffer().data(), util::kAxisRecordSize);
        }
    }
    return form;
}

// A digest of a saved form. Each step is one to one in the running value, so
// two forms that differ in a single word never share a digest.
std::uint64_t digest(std::span<const std::uint8_t> bytes) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 0xCBF29CE484222325ull ^ bytes.size();
    const auto step = [&h](std::uint64_t word) {
        h = (h ^ word) * kOdd;
        h = (h << 31) | (h >> 33);
    };
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        step(word);
    }
    if (whole < bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + whole, bytes.size() - whole);
        step(word);
    }
    return h;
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
        r.profiles.push_back(digest(savedForm(db.profile(i))));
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
        if (digest(savedForm(db.profile(i))) != r.profiles[static_cast<std::size_t>(i - 1)])
            return true;
    return false;
}

}  // namespace files
