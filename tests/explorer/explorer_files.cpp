// What a save writes reads back whole: the database as a save would write it
// (the working profile in its slot) goes to a new file through the
// program's own writer, is read back by its own reader into a fresh
// database, as an opening takes a database up, and written again under the
// same name. Every profile and every station must come back, the reader
// must have nothing to say, and the second file must hold the same bytes.

#include <cstdio>
#include <fstream>
#include <iterator>

#include "explorer.h"
#include "files/database_file.h"
#include "files/database_image.h"
#include "files/messages.h"
#include "files/session_state.h"
#include "files/view_services.h"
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

}  // namespace explorer
