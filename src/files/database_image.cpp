#include "files/database_image.h"

#include <algorithm>
#include <utility>

#include "files/database_sections.h"
#include "files/messages.h"
#include "files/profile_block.h"
#include "files/profile_names.h"
#include "files/text_fields.h"
#include "model/profile_header_layout.h"
#include "util/message_tally.h"

namespace files {

namespace {

// The report of a profile whose damaged model was mended while reading.
std::string mendingMessage(ModelMending mending, const model::ProfileLine& p) {
    const std::string name(p.PNAME.trimmed());
    if (mending == ModelMending::LocksUndone)
        return "DAMAGED LOCKS IN PROFILE " + name +
               ":\r\nVERTICES LOCKED TO VERTICES THE MODEL DOES NOT HAVE ARE UNLOCKED";
    return "DAMAGED MODEL IN PROFILE " + name + ":\r\nITS BODIES ARE LEFT OUT";
}

// Reads the payload of a section that must be of the known version into
// `bytes`; false when the section was skipped (newer version) or failed.
// What was passed over of it is noted in `passedOver`.
enum class Payload { Read, Skipped, Failed };
Payload knownVersionPayload(SectionReader& in, const SectionHeader& h, std::size_t capacity,
                            std::span<const std::uint8_t>& bytes, bool& passedOver) {
    if (h.version != kSectionVersion) {
        showInformation(newVersionMessage(h.keyword));
        passedOver = true;
        return in.skip(h) ? Payload::Skipped : Payload::Failed;
    }
    if (runsBeyond(h, capacity)) passedOver = true;
    return in.payload(h, capacity, bytes) ? Payload::Read : Payload::Failed;
}

class ImageReader {
  public:
    ImageReader(SectionReader& in, std::string_view fileName, DatabaseImage& image)
        : in_(in), fileName_(fileName), image_(image) {}
    bool run();

  private:
    enum class Step { Next, Done, Failed };
    Step section(const SectionHeader& h);
    Step databaseHead(const SectionHeader& h);
    Step mapAxis(const SectionHeader& h);
    Step profiles(const SectionHeader& h);
    Step failed() { return failedAt(in_.position()); }
    Step failedAt(std::size_t at) {
        showInformation(readErrorMessage(at, in_.keyword()));
        return Step::Failed;
    }
    Step skipped(const SectionHeader& h) { return in_.skip(h) ? Step::Next : failed(); }
    Step handled(const SectionHeader& h) {
        lastSection_ = h.keyword;
        return Step::Next;
    }

    SectionReader& in_;
    std::string_view fileName_;
    DatabaseImage& image_;
    Keyword lastSection_{"NOTHING "};
    int announced_ = 0;  // profiles the database head announced
    ProfileReadState profileState_;
};

bool ImageReader::run() {
    std::string magic;
    if (!in_.readMagic(magic)) {
        showInformation(readErrorMessage(0, in_.keyword()));
        return false;
    }
    if (magic != kDatabaseMagic) {
        showInformation(notDatabaseFileMessage(fileName_));
        return false;
    }
    for (;;) {
        SectionHeader h;
        Step step = in_.next(h) ? section(h) : failed();
        if (step == Step::Failed) return false;
        if (step == Step::Done) return true;
    }
}

ImageReader::Step ImageReader::section(const SectionHeader& h) {
    const std::string_view k = h.keyword.view();
    if (k == "DATAHEAD") return databaseHead(h);
    if (k == "MAPAXIS ") return mapAxis(h);
    if (k == "PROFILE ") return profiles(h);
    if (k == "ENDFILE ") {
        // A file that ends before the profiles its head announced is not
        // whole, however tidily it ends.
        if (!in_.skip(h) || image_.database.NPROF < announced_) return failed();
        lastSection_ = h.keyword;
        return Step::Done;
    }
    warnUnknownSection(h.keyword, lastSection_);
    image_.passedOver = true;
    return skipped(h);
}

// The head empties the database; it announces how many profile blocks follow.
ImageReader::Step ImageReader::databaseHead(const SectionHeader& h) {
    image_.database = model::ProfileDatabase{};
    image_.currentProfile = 0;
    announced_ = 0;
    std::span<const std::uint8_t> bytes;
    switch (knownVersionPayload(in_, h, model::kDatabaseHeaderSize, bytes, image_.passedOver)) {
        case Payload::Failed:
            return failed();
        case Payload::Skipped:
            return Step::Next;
        case Payload::Read:
            break;
    }
    model::readDatabaseHeader(bytes, image_.database);
    // Reserved words are not kept: nothing of a file's unused bytes travels
    // on into the next file written.
    image_.database.reserved24 = {};
    image_.database.reserved36 = {};
    image_.database.reserved44 = {};
    announced_ = image_.database.NPROF;
    image_.database.NPROF = 0;  // counts the blocks actually read
    if (announced_ < 0 || announced_ > model::kProfileLimit) return failed();
    return handled(h);
}

// The map's axes: a value the program cannot hold leaves the whole file
// unread, as the profiles are drawn on the map.
ImageReader::Step ImageReader::mapAxis(const SectionHeader& h) {
    const std::size_t at = in_.position();
    std::span<const std::uint8_t> bytes;
    switch (knownVersionPayload(in_, h, util::kAxisRecordSize, bytes, image_.passedOver)) {
        case Payload::Failed:
            return failed();
        case Payload::Skipped:
            return Step::Next;
        case Payload::Read:
            break;
    }
    const util::AxisRecord axis = util::frontReplaced(image_.mapAxis, bytes);
    if (const auto unheld = util::firstUnheldReal(axis)) return failedAt(at + *unheld);
    image_.mapAxis = axis;
    return handled(h);
}

// The selected profile, then the announced profile blocks.
ImageReader::Step ImageReader::profiles(const SectionHeader& h) {
    std::span<const std::uint8_t> bytes;
    // A payload too short to hold the number is passed over whole.
    Payload got = knownVersionPayload(in_, h, 4, bytes, image_.passedOver);
    if (got == Payload::Failed) return failed();
    if (got == Payload::Skipped) return Step::Next;
    if (bytes.size() == 4) {
        base::ByteReader r(bytes);
        image_.currentProfile = r.i32();
    }
    lastSection_ = h.keyword;

    model::ProfileDatabase& db = image_.database;
    db.PROFS.clear();
    db.LNAMES.clear();
    db.NPROF = 0;
    for (int i = 1; i <= announced_; ++i) {
        // Every block starts from the default record, so nothing of another
        // profile or database can leak into it.
        db.PROFS.push_back(model::profileTemplate());
        db.LNAMES.emplace_back();
        int status = 0;
        READPFLINE(in_, db.PROFS.back(), profileState_, status);
        image_.passedOver = image_.passedOver || profileState_.passedOver;
        if (status == 1) {  // the file ends its profiles early
            db.PROFS.pop_back();
            db.LNAMES.pop_back();
            break;
        }
        if (status != 0) {
            showInformation(readErrorMessage(in_.position(), Keyword("PROFILE ")));
            return Step::Failed;
        }
        tidyProfileName(db.PROFS.back().PNAME, i);
        if (const ModelMending mending = profileState_.mending; mending != ModelMending::None) {
            showInformationOfKind(
                mending == ModelMending::LocksUndone ? "damaged locks" : "damaged model",
                mendingMessage(mending, db.PROFS.back()));
            image_.mended = true;
            // What was left out is still in the file: saving over it would lose it.
            image_.lostParts = image_.lostParts || mending == ModelMending::BodiesLeftOut;
        }
        if (const StationsLeftOut& left = profileState_.leftOut; left.count > 0) {
            tellStationsLeftOut(db.PROFS.back().PNAME.trimmed(), left.count, left.first);
            image_.mended = true;
            image_.lostParts = true;
        }
        const auto angles = model::bringAnglesIntoTurn(db.PROFS.back());
        if (!angles.empty()) {
            tellAnglesBroughtBack(db.PROFS.back().PNAME.trimmed(), angles);
            image_.mended = true;
        }
        db.LNAMES.back() = model::listName(db.PROFS.back().PNAME);
        db.NPROF = i;
    }
    return Step::Next;
}

}  // namespace

bool readDatabaseImage(std::span<const std::uint8_t> file, std::string_view fileName,
                       DatabaseImage& image) {
    // A damaged file says what it meets section after section, or profile
    // after profile, once.
    const util::MessageTally tally;
    SectionReader in(file);
    return ImageReader(in, fileName, image).run();
}

bool readDatabaseImage(base::FileReader& file, std::string_view fileName, DatabaseImage& image,
                       base::FileOutcome& unread, std::size_t piece) {
    unread = {};
    const util::MessageTally tally;
    SectionReader in(file, piece);
    try {
        return ImageReader(in, fileName, image).run();
    } catch (const FileUnread& failed) {
        unread = failed.outcome;
        return false;
    }
}

std::vector<std::uint8_t> databaseFileBytes(const model::ProfileDatabase& database,
                                            const util::AxisRecord& mapAxis, int currentProfile,
                                            const base::FixedString<24>& databaseName) {
    base::ByteWriter out;
    out.text(kDatabaseMagic, kDatabaseMagic.size());
    model::DatabaseHeader head = database;
    head.DBNAME = databaseName;
    // The head's reserved words are written as zeros, whatever a file read
    // before put there.
    head.reserved24 = {};
    head.reserved36 = {};
    head.reserved44 = {};
    head.NPROF = std::clamp(
        database.NPROF, 0,
        static_cast<int>(std::min<std::size_t>(database.PROFS.size(), model::kProfileLimit)));
    writeSectionHeader(out, "DATAHEAD", 0, model::kDatabaseHeaderSize);
    model::writeDatabaseHeader(out, head);
    writeSectionHeader(out, "MAPAXIS ", 0, util::kAxisRecordSize);
    util::writeAxisRecord(out, mapAxis);
    if (head.NPROF >= 1) {
        writeSectionHeader(out, "PROFILE ", 0, 4);
        out.i32(currentProfile);
        for (int i = 1; i <= head.NPROF; ++i)
            WRITEPFLINE(out, database.profile(i));
    }
    writeSectionHeader(out, "ENDFILE ", 0, 0);
    return out.take();
}

}  // namespace files
