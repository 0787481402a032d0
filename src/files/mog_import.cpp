#include "files/mog_import.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "files/column_chooser.h"
#include "files/messages.h"
#include "files/text_fields.h"
#include "files/zaf_records.h"
#include "model/polygon_model.h"
#include "model/profile_geometry.h"
#include "util/message_tally.h"
#include "util/text_clean.h"

namespace files {

namespace {

constexpr int kHeaderLines = 8;
// Station lines may be up to 83 columns; longer lines are only cut here.
constexpr std::size_t kMogLineLimit = 4096;

// Thrown with the message already chosen; caught where it is shown.
struct MogFailure {
    std::string message;
};

std::string atLine(std::string_view what, int line) {
    return std::string(what) + rightAligned(line, 5) + "   ";
}

// Columns FIRST..LAST (1-based) of a line, blank beyond its end.
std::string columns(const std::string& line, int first, int last) {
    std::string field(static_cast<std::size_t>(last - first + 1), ' ');
    for (int c = first; c <= last; ++c)
        if (static_cast<std::size_t>(c) <= line.size())
            field[static_cast<std::size_t>(c - first)] = line[static_cast<std::size_t>(c - 1)];
    return field;
}

// A field the line ends before is not a blank field (which reads as 0): the
// line lost its end, and nothing of the field is there to read.
void requireField(const std::string& line, int first, int last, int lineNo) {
    if (line.size() < static_cast<std::size_t>(first))
        throw MogFailure{atLine("READ ERROR AT LINE ", lineNo) + "\r\nTHE LINE ENDS BEFORE COLUMNS " +
                         std::to_string(first) + "-" + std::to_string(last) + "."};
}

float realField(const std::string& line, int first, int last, int decimals, int lineNo) {
    requireField(line, first, last, lineNo);
    const auto v = readColumnField(columns(line, first, last), decimals).position();
    if (!v) throw MogFailure{atLine("READ ERROR AT LINE ", lineNo)};
    return *v;
}

// A reading: NaN, and the stars the earlier writer put for a missing
// reading, are the missing value.
float dataField(const std::string& line, int first, int last, int lineNo) {
    requireField(line, first, last, lineNo);
    const auto v = readColumnField(columns(line, first, last), 4).reading();
    if (!v) throw MogFailure{atLine("READ ERROR AT LINE ", lineNo)};
    return *v;
}

// A unit from its two columns, which cannot hold "KFT": the writer leaves
// "KF" of it, which stands for nothing else.
base::FixedString<8> unitOf(const std::string& line, int first) {
    const std::string text = columns(line, first, first + 1);
    return base::FixedString<8>(text == "KF" ? std::string("KFT") : text);
}

class MogReader {
  public:
    explicit MogReader(std::string_view text) : lines_(textLines(text, kMogLineLimit)) {}

    void read(model::ProfileLine& p) {
        const std::string& first = header(1);
        const std::string name = columns(first, 6, 13);
        const std::string key = columns(first, 16, 19);
        if (key != "MAGN" && key != "GRAV") throw MogFailure{invalidType(key)};
        auto& h = siblingHeader();
        h.clientText[0] = columns(header(2), 6, 35);
        h.clientLong = columns(header(2), 46, 55);
        h.clientText[1] = columns(header(3), 6, 35);
        h.clientShort = columns(header(3), 46, 50);
        h.clientText[2] = columns(header(4), 6, 35);
        h.clientText[3] = columns(header(5), 6, 35);
        const std::string& six = header(6);
        auto& m = p.MODEL;
        for (int k = 0; k < 4; ++k)
            m.SGEO[static_cast<std::size_t>(k)] = realField(six, 6 + 10 * k, 15 + 10 * k, 3, 6);
        p.ZUNIT = unitOf(six, 48);
        p.XUNIT = unitOf(six, 58);
        const std::string& seven = header(7);
        p.FIELD = realField(seven, 6, 15, 3, 7);
        p.FINCL = realField(seven, 16, 25, 3, 7);
        p.FDECL = realField(seven, 26, 35, 3, 7);
        m.AZIM = realField(seven, 36, 45, 3, 7);
        p.PNAME = name;
        p.NCOMP = 1;
        p.NDGRAF = 1;
        p.NLGRAF = 1;
        p.IELEV = 4;
        p.ISUSUN = 1;
        p.IDENUN = 1;
        p.DTYPE = std::string_view(key == "MAGN" ? "Magnetics Data" : "Gravity Data");
        p.DUNIT[0] = std::string_view(key == "MAGN" ? "nT" : "mgal");
        (void)header(8);
        readStations(p);
    }

    // Station lines past the limit, which are left unread.
    int leftOut() const { return leftOut_; }

  private:
    // Header line LINE (1 to 8), taken from the file when first asked for.
    const std::string& header(int line) {
        while (std::ssize(headers_) < line) {
            const auto next = lines_.next();
            if (!next) throw MogFailure{atLine("PREMATURE END OF FILE AT LINE ", line)};
            headers_.emplace_back(*next);
        }
        return headers_[static_cast<std::size_t>(line - 1)];
    }

    static std::string invalidType(std::string key) {
        util::CHR_CHK(std::span<char>(key.data(), key.size()), static_cast<int>(key.size()));
        std::string text = "Invalid data type for Kervo ASCII file \"";
        text.resize(40, ' ');
        return text + key + "\". " + "Be sure file type is correct or read as flat ASCII file";
    }

    // Blank lines are no stations, wherever they stand; those past the
    // limit are only counted.
    void readStations(model::ProfileLine& p) {
        allocate(p);
        int n = 0;
        while (const auto line = lines_.next()) {
            if (isBlankLine(*line)) continue;
            if (n == kMogStationLimit) {
                ++leftOut_;
                continue;
            }
            readStation(p, ++n, std::string(*line), lines_.number());
        }
        // A file without a station has nothing to hold the profile's ends.
        if (n < 1) throw MogFailure{atLine("PREMATURE END OF FILE AT LINE ", kHeaderLines + 1)};
        auto& m = p.MODEL;
        p.NSTA = n;
        model::setLineEnds(p);
        m.NTOPO = n;
        model::closeTopography(m);
    }

    void readStation(model::ProfileLine& p, int i, const std::string& line, int lineNo) {
        auto& m = p.MODEL;
        if (!readIntegerField(columns(line, 1, 5)))
            throw MogFailure{atLine("READ ERROR AT LINE ", lineNo)};
        p.STAT(i) = realField(line, 6, 18, 4, lineNo);
        p.EAST(i) = realField(line, 19, 31, 4, lineNo);
        p.NORT(i) = realField(line, 32, 44, 4, lineNo);
        p.DAT(i, 1) = dataField(line, 45, 57, lineNo);
        // Ground and sensor elevations, positive upwards as in the
        // program: 120.5 and 121.5 put the sensor 1 m above the ground.
        m.ZTOPO(i) = realField(line, 58, 70, 4, lineNo);
        p.ELEV(i) = realField(line, 71, 83, 4, lineNo);
        m.XTOPO(i) = p.STAT(i);
    }

    static void allocate(model::ProfileLine& p) {
        model::DEALLOCPF(p);
        auto& m = p.MODEL;
        const bool ok = p.STAT.allocate(kMogCapacity) && p.EAST.allocate(kMogCapacity) &&
                        p.NORT.allocate(kMogCapacity) && p.ELEV.allocate(kMogCapacity) &&
                        p.REG.allocate(kMogCapacity) && p.DAT.allocate(kMogCapacity, 1) &&
                        p.SYN.allocate(kMogCapacity, 1) && p.MASK.allocate(kMogCapacity, 1) &&
                        m.XTOPO.allocate(kMogCapacity + 4) && m.ZTOPO.allocate(kMogCapacity + 4);
        if (!ok) throw MogFailure{"CANNOT ALLOCATE PROFILE DATA"};
    }

    base::LineCursor lines_;
    std::vector<std::string> headers_;
    int leftOut_ = 0;
};

}  // namespace

void importMogFile(model::ProfileLine& profile, const ChosenFile& file, int& status) {
    status = -1;
    if (!fileExists(file.path)) {
        showInformation("FILE NOT FOUND: " + std::string(file.name.trimmed()));
        return;
    }
    const TextFile text = readTextFile(file.path);
    if (!text.read()) {
        tellNotRead(file.name.trimmed(), text.outcome, "CANNOT OPEN FILE.");
        return;
    }
    readMogText(profile, text.text(), status);
}

void readMogText(model::ProfileLine& profile, std::string_view text, int& status) {
    const util::MessageTally tally;
    status = -1;
    model::ProfileLine filled = profile;
    MogReader reader(text);
    try {
        reader.read(filled);
    } catch (const MogFailure& failure) {
        showInformation(failure.message);
        return;
    }
    // As every reader of profiles does: the dialogs that show these angles
    // take them within a turn either way.
    const auto angles = model::bringAnglesIntoTurn(filled);
    profile = std::move(filled);
    status = 0;
    tellLeftOut(kMogStationLimit, "STATIONS", reader.leftOut());
    tellAnglesBroughtBack(profile.PNAME.trimmed(), angles);
    tellUnknownUnits(profile);
}

void ASCIO(model::ProfileLine& profile, char mode, std::string& fileName, int& status) {
    status = -1;
    if (mode == 'W') {
        writeMogFile(profile, fileName, status);
        return;
    }
    if (mode != 'R') {
        std::printf(" \aILLEGAL OPERAND \"%c\".\n", mode);
        return;
    }
    if (fileName.find_first_not_of(' ') == std::string::npos) {
        const auto file = selectFileToRead("Kervo/Pelk-GM ASCII Data File|*.MOG|",
                                           "Kervo/Pelk-GM ASCII Data File");
        if (!file) return;
        fileName = file->path;
    }
    const ChosenFile file = chosenFile(fileName);
    if (file.name.blank()) return;
    importMogFile(profile, file, status);
}

}  // namespace files
