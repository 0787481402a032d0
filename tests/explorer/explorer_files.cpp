// read-back: what a save writes reads back whole: the database as a save would write it
// (the working profile in its slot) goes to a new file through the
// program's own writer, is read back by its own reader into a fresh
// database, as an opening takes a database up, and written again under the
// same name. Every profile and every station must come back, the reader
// must have nothing to say, and the second file must hold the same bytes.
//
// save-reads-back: a database file a step wrote (Save, Save As, a Yes to
// the question on the way out), the database's own file after the step
// and no other file written under its extension, read back by the
// program's own reader holds the database the program holds after the
// step: every profile by name, its stations and data, its masks and
// regional, its model (vertices, locks, freedoms, properties, extents,
// layers and hidden bodies) and its labels. A value label's text in the
// file is what the model there holds where its arrow points (label-told),
// never a text it was made with.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>

#include "explorer.h"
#include "files/database_file.h"
#include "files/database_image.h"
#include "files/messages.h"
#include "files/session_state.h"
#include "files/view_services.h"
#include "model/label_text.h"
#include "model/session_state.h"
#include "shell/editing_test_support.h"

namespace explorer {

namespace {

using Report = std::function<void(const Failure&)>;

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytesTo(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The program as the check found it: the words a save and a read set for the
// session, and the boxes that tell the user (the check's writes and reads
// tell nobody: what they would say is its finding).
class Aside {
  public:
    Aside() : files_(files::sessionState()), model_(model::sessionState()), boxes_(files::messageBoxes()) {
        files::MessageBoxes& b = files::messageBoxes();
        b.information = [this](std::string_view t) { said.emplace_back(t); };
        b.warning = [this](std::string_view t) { said.emplace_back(t); };
        b.question = [this](std::string_view t) {
            said.emplace_back(t);
            return false;
        };
    }
    ~Aside() {
        files::sessionState() = files_;
        model::sessionState() = model_;
        files::messageBoxes() = boxes_;
        // The writer holds the file it wrote against every other writer:
        // the program's own database file is held again, or an export the
        // journey makes next could replace it.
        files::useDatabaseFile(files_.DatabasePath);
    }
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;
    std::vector<std::string> said;

    std::string saidText() const {
        std::string out;
        for (const std::string& s : said) {
            std::string line = s;
            for (char& c : line)
                if (c == '\r' || c == '\n') c = ' ';
            out += (out.empty() ? "\"" : "; \"") + line + "\"";
        }
        return out;
    }

  private:
    files::SessionState files_;
    model::SessionState model_;
    files::MessageBoxes boxes_;
};

// The stations of a profile as the file carries them.
bool sameStations(const model::ProfileLine& a, const model::ProfileLine& b) {
    if (a.NSTA != b.NSTA || a.NCOMP != b.NCOMP) return false;
    for (const auto member : {&model::ProfileLine::STAT, &model::ProfileLine::EAST, &model::ProfileLine::NORT,
                              &model::ProfileLine::ELEV})
        for (int k = 1; k <= a.NSTA; ++k) {
            const float x = (a.*member).has(k) ? (a.*member)(k) : 0.0f;
            const float y = (b.*member).has(k) ? (b.*member)(k) : 0.0f;
            if (x != y) return false;
        }
    for (int c = 1; c <= a.NCOMP; ++c)
        for (int k = 1; k <= a.NSTA; ++k) {
            const float x = a.DAT.has(k, c) ? a.DAT(k, c) : 0.0f;
            const float y = b.DAT.has(k, c) ? b.DAT(k, c) : 0.0f;
            if (x != y) return false;
        }
    return true;
}

}  // namespace

void checkSavedFileReadsBack(const Report& report) {
    std::optional<Failure> found;
    {
        Aside aside;
        model::ProfileDatabase db = shell::database();
        const int current = shell::currentProfile();
        if (current >= 1 && current <= db.NPROF) {
            model::ProfileLine working = shell::workingProfile();
            model::storeWorkingProfile(db, current, working);
        }
        if (db.NPROF < 1) return;
        const util::AxisRecord mapAxis = shell::mainLoop().MapAxis;
        const std::string path = "READ-BACK.TQM";
        int status = 0;
        files::writeDatabaseFile(db, mapAxis, path, status);
        if (status != 0 || !aside.said.empty()) {
            found = Failure{"read-back", "saving the database to a new file failed or said " + aside.saidText()};
        } else {
            const std::vector<std::uint8_t> first = bytesOf(path);
            files::DatabaseImage image;
            const bool whole = files::readDatabaseImage(first, path, image);
            const model::ProfileDatabase& back = image.database;
            if (!whole || image.mended || image.lostParts || !aside.said.empty()) {
                found = Failure{"read-back", std::string("the database saved was read back ") +
                                                 (whole ? "whole" : "in part") +
                                                 (image.mended ? ", mended" : "") + ", saying " +
                                                 (aside.said.empty() ? "nothing" : aside.saidText())};
            } else if (back.NPROF != db.NPROF) {
                found = Failure{"read-back", std::to_string(db.NPROF) + " profiles saved, " +
                                                 std::to_string(back.NPROF) + " read back"};
            } else {
                for (int i = 1; i <= db.NPROF && !found; ++i)
                    if (!sameStations(db.profile(i), back.profile(i)) || !(db.name(i) == back.name(i)))
                        found = Failure{"read-back", "profile " + std::to_string(i) + " \"" + db.name(i).str() +
                                                         "\" of " + std::to_string(db.profile(i).NSTA) +
                                                         " stations came back as \"" + back.name(i).str() +
                                                         "\" of " + std::to_string(back.profile(i).NSTA)};
            }
            if (!found) {
                // Taken up as an opening takes a database up, and saved again.
                model::ProfileDatabase again = std::move(image.database);
                util::AxisRecord againAxis = image.mapAxis;
                for (int i = 1; i <= again.NPROF; ++i)
                    files::fitUnscaledGraphs(again.profile(i));
                files::fitUnscaledMap(again, againAxis);
                model::sessionState().CurrentProfile =
                    image.currentProfile >= 0 && image.currentProfile <= again.NPROF ? image.currentProfile : 1;
                std::remove(path.c_str());
                files::writeDatabaseFile(again, againAxis, path, status);
                const std::vector<std::uint8_t> second = bytesOf(path);
                if (status != 0 || second != first) {
                    std::size_t at = 0;
                    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
                    // Both files stay in the journey's folder (kept when it fails) for a look.
                    writeBytesTo("READ-BACK-FIRST.TQM", first);
                    writeBytesTo("READ-BACK-AGAIN.TQM", second);
                    found = Failure{"read-back", "the database read back and saved again differs from the file "
                                                 "it was read from at byte " +
                                                     std::to_string(at) + " of " + std::to_string(first.size()) +
                                                     " (" + std::to_string(second.size()) + " written again)"};
                }
            }
        }
        std::remove(path.c_str());
    }
    if (found) report(*found);
}

namespace {

// Two reals alike as a file keeps them (a NaN as a NaN).
bool sameReal(float a, float b) {
    return a == b || (a != a && b != b);
}

std::string realText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The first entry 1..N in which two arrays differ, as "NAME(k) a -> b".
template <class A>
std::string firstOf(const char* name, const A& held, const A& read, int first, int n) {
    for (int k = first; k <= n; ++k) {
        // An entry an array does not reach is read as 0, as the file writes it.
        const double a = held.has(k) ? static_cast<double>(held(k)) : 0.0;
        const double b = read.has(k) ? static_cast<double>(read(k)) : 0.0;
        if (a == b || (a != a && b != b)) continue;
        return std::string(name) + "(" + std::to_string(k) + ") " + realText(static_cast<float>(a)) + " -> " +
               realText(static_cast<float>(b));
    }
    return "";
}

std::string modelDifference(const model::PolygonModel& h, const model::PolygonModel& r) {
    if (h.NBOD != r.NBOD) return "NBOD " + std::to_string(h.NBOD) + " -> " + std::to_string(r.NBOD);
    if (h.NTOPO != r.NTOPO) return "NTOPO " + std::to_string(h.NTOPO) + " -> " + std::to_string(r.NTOPO);
    if (!sameReal(h.DBKG, r.DBKG)) return "the background's property " + realText(h.DBKG) + " -> " + realText(r.DBKG);
    const int nb = h.NBOD, nv = h.vertexCount();
    for (const std::string& d :
         {firstOf("IV1", h.IV1, r.IV1, 1, nb), firstOf("IV2", h.IV2, r.IV2, 1, nb),
          firstOf("XVRT", h.XVRT, r.XVRT, 1, nv), firstOf("ZVRT", h.ZVRT, r.ZVRT, 1, nv),
          firstOf("IPOINT", h.IPOINT, r.IPOINT, 1, nv), firstOf("LXFIX", h.LXFIX, r.LXFIX, 1, nv),
          firstOf("LZFIX", h.LZFIX, r.LZFIX, 1, nv), firstOf("DENS", h.DENS, r.DENS, 1, nb),
          firstOf("REMS", h.REMS, r.REMS, 1, nb), firstOf("DIPS", h.DIPS, r.DIPS, 1, nb),
          firstOf("DECS", h.DECS, r.DECS, 1, nb), firstOf("XTENT1", h.XTENT1, r.XTENT1, 1, nb),
          firstOf("XTENT2", h.XTENT2, r.XTENT2, 1, nb), firstOf("LAYER", h.LAYER, r.LAYER, 1, nb),
          firstOf("LHIDE (hidden bodies)", h.LHIDE, r.LHIDE, 1, nb), firstOf("LVFIX", h.LVFIX, r.LVFIX, 0, nb),
          firstOf("XTOPO", h.XTOPO, r.XTOPO, 1, h.NTOPO), firstOf("ZTOPO", h.ZTOPO, r.ZTOPO, 1, h.NTOPO)})
        if (!d.empty()) return d;
    return "";
}

std::string labelsDifference(const model::LabelSet& h, const model::LabelSet& r) {
    if (h.NLAB != r.NLAB) return std::to_string(h.NLAB) + " labels -> " + std::to_string(r.NLAB);
    for (int i = 1; i <= std::min(h.NLAB, model::kLabelLimit); ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        const bool same = h.IWINDOW[k] == r.IWINDOW[k] && h.IPARAM[k] == r.IPARAM[k] &&
                          sameReal(h.XCLAB[k], r.XCLAB[k]) && sameReal(h.YCLAB[k], r.YCLAB[k]) &&
                          sameReal(h.XARRO[k], r.XARRO[k]) && sameReal(h.YARRO[k], r.YARRO[k]) &&
                          sameReal(h.WDLAB[k], r.WDLAB[k]) && sameReal(h.HILAB[k], r.HILAB[k]);
        if (!same) return "label " + std::to_string(i) + "'s place, size or kind";
        // A value label's text is read from the model; it is compared apart.
        if (!model::isValueLabel(h, i) && !(h.CMODL[k] == r.CMODL[k]))
            return "label " + std::to_string(i) + " \"" + h.CMODL[k].str() + "\" -> \"" + r.CMODL[k].str() + "\"";
    }
    return "";
}

std::string profileReadDifference(const model::ProfileLine& h, const model::ProfileLine& r) {
    if (!sameStations(h, r)) return "its stations or data";
    for (int c = 1; c <= h.NCOMP; ++c)
        for (int k = 1; k <= h.NSTA; ++k)
            if ((h.MASK.has(k, c) && h.MASK(k, c)) != (r.MASK.has(k, c) && r.MASK(k, c)))
                return "the mask of station " + std::to_string(k);
    if (h.NREG != r.NREG) return "NREG " + std::to_string(h.NREG) + " -> " + std::to_string(r.NREG);
    if (const std::string d = modelDifference(h.MODEL, r.MODEL); !d.empty()) return "its model: " + d;
    if (const std::string d = labelsDifference(h.LABELS, r.LABELS); !d.empty()) return "its labels: " + d;
    return "";
}

// A value label of the profile held whose text in the file is not what
// the model held reads where its arrow points.
std::optional<Failure> valueLabelKept(const model::ProfileLine& held, const model::ProfileLine& read, int i) {
    for (int l = 1; l <= std::min(held.LABELS.NLAB, model::kLabelLimit); ++l) {
        if (!model::isValueLabel(held.LABELS, l)) continue;
        const std::string told = model::labelText(held, l).str();
        const std::string kept = read.LABELS.CMODL[static_cast<std::size_t>(l - 1)].str();
        if (kept != told)
            return Failure{"label-told", "the file saved keeps label " + std::to_string(l) + " of profile " +
                                             std::to_string(i) + " as \"" + kept + "\" where the model reads \"" +
                                             told + "\""};
    }
    return std::nullopt;
}

std::optional<Failure> savedFileDifference(const std::string& path) {
    const model::ProfileDatabase& db = shell::database();
    Aside aside;
    files::DatabaseImage image;
    const bool whole = files::readDatabaseImage(bytesOf(path), path, image);
    const std::string where = "the database saved to " + std::filesystem::path(path).filename().string();
    if (!whole || image.mended || image.passedOver || !aside.said.empty())
        return Failure{"save-reads-back", where + " was read back " + (whole ? "whole" : "in part") + ", saying " +
                                              (aside.said.empty() ? "nothing" : aside.saidText())};
    const model::ProfileDatabase& back = image.database;
    if (back.NPROF != db.NPROF)
        return Failure{"save-reads-back", where + " holds " + std::to_string(back.NPROF) + " profiles; the program " +
                                              std::to_string(db.NPROF)};
    for (int i = 1; i <= db.NPROF; ++i) {
        if (!(db.name(i) == back.name(i)))
            return Failure{"save-reads-back", where + " names profile " + std::to_string(i) + " \"" +
                                                  back.name(i).str() + "\"; the program \"" + db.name(i).str() + "\""};
        if (const std::string d = profileReadDifference(db.profile(i), back.profile(i)); !d.empty())
            return Failure{"save-reads-back", where + " differs in profile " + std::to_string(i) + " \"" +
                                                  db.name(i).str() + "\": " + d};
        if (auto f = valueLabelKept(db.profile(i), back.profile(i), i)) return f;
    }
    return std::nullopt;
}

// Whether a save of the database wrote the file: the database's own file
// after the step, as Save, Save As and a Yes to saving its changes leave it.
// A file another command wrote (a geometry file named *.TQM, say) holds no
// database.
bool isTheDatabasesFile(const std::string& path) {
    const std::string& own = files::sessionState().DatabasePath;
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(path, ec);
    return !own.empty() && !ec && p.lexically_normal() == std::filesystem::path(own).lexically_normal();
}

JourneyFiles& filesBefore() {
    static JourneyFiles f;
    return f;
}

}  // namespace

void savedBefore() {
    filesBefore() = filesNow();
}

void checkSavedFiles(const Report& report, const std::function<void(const std::string&)>& reached) {
    const std::vector<std::string> written = filesWritten(filesBefore(), filesNow());
    for (const std::string& path : written) {
        if (!isTheDatabasesFile(path)) continue;
        reached("checked a database file saved");
        if (const auto f = savedFileDifference(path)) report(*f);
    }
}

}  // namespace explorer
