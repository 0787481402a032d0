// Reading the ASCII model file. Only lines whose first word is "BODY:" or
// "VERT:" count, except the writer's title line; keywords are read in any
// case. The file is parsed into a
// new model, which replaces the bodies of the old one only when the whole
// file was read.

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cp1252.h"
#include "base/missing_value.h"
#include "base/line_cursor.h"
#include "base/little_endian.h"
#include "calc/unit_factors.h"
#include "files/database_sections.h"
#include "files/messages.h"
#include "files/model_file.h"
#include "files/text_fields.h"
#include "files/text_lines.h"
#include "model/body_nesting.h"
#include "model/label_text.h"
#include "model/model_units.h"
#include "model/polygon_model.h"
#include "model/profile_geometry.h"
#include "model/property_kind.h"
#include "model/vertex_edit.h"
#include "util/message_tally.h"
#include "util/text_clean.h"

namespace files {

namespace {

constexpr std::size_t kLineWidth = 132;
constexpr std::size_t kWordWidth = 20;

// Non-printing bytes become blanks and letters capitals.
std::string cleaned(std::string_view text) {
    std::string s(text);
    const int n = static_cast<int>(s.size());
    util::CHR_CHK(s, n);
    util::LCTOUC(s, n);
    return s;
}

// The blank-delimited words of a line, each cut to `width` characters.
std::vector<std::string> wordsOf(std::string_view text, std::size_t width = kWordWidth) {
    std::vector<std::string> words;
    base::forEachWord(text, [&](std::string_view w) { words.emplace_back(w.substr(0, width)); });
    return words;
}

// A backslash glued to a word still marks a continuation.
std::string splitBackslashes(const std::string& line) {
    std::string s;
    for (char c : line) {
        if (c == '\\') s += ' ';
        s += c;
    }
    if (s.size() > kLineWidth) s.resize(kLineWidth);
    return s;
}

std::string digits(long long v, int width) {
    return formatInteger(v, width);
}

bool isFreeLetter(const std::string& w) {
    return w == "B" || w == "X" || w == "Z" || w == "N";
}

// The first word of a line as the parser reads it: the first words of two
// lines at most decide where the file's bodies and vertices begin.
std::string firstWordOf(std::string_view line) {
    std::string word;
    base::forEachWord(cleaned(line.substr(0, kLineWidth)), [&word](std::string_view w) {
        if (word.empty()) word = w.substr(0, kWordWidth);
    });
    return word;
}

// Upper bounds of the body and vertex counts, from the lines that begin
// with their keywords: a word elsewhere (a note, a continued property)
// makes nothing, so the model's arrays follow what the file can give. Each
// body that reads takes a vertex line of its own, and a layer gets four
// closing vertices besides.
struct Capacity {
    int bodies = 0, vertices = 0;
};
Capacity capacityOf(std::string_view text) {
    int bodyLines = 0, vertexLines = 0;
    base::LineCursor lines(text, kLineWidth);
    while (const auto line = lines.next()) {
        const std::string first = firstWordOf(*line);
        if (first == "BODY:") ++bodyLines;
        if (first == "VERT:") ++vertexLines;
    }
    Capacity c;
    // One body more than the vertex lines give fails as the file has it.
    c.bodies = std::min(bodyLines, vertexLines + 1);
    c.vertices = vertexLines + 4 * std::min(c.bodies, vertexLines);
    return c;
}

// The writer's first line: the profile's name and data type, twenty
// characters each, then the declination as a whole number ending in a point
// in six (stars when it does not fit). It is a title whatever the name says,
// "Body: ..." or "Vert: ..." included.
bool isTitleLine(std::string_view line) {
    constexpr std::size_t kTitleWidth = 46, kNumberAt = 40;
    if (line.size() < kTitleWidth ||
        line.find_first_not_of(' ', kTitleWidth) != std::string_view::npos)
        return false;
    const std::string_view number = line.substr(kNumberAt, kTitleWidth - kNumberAt);
    if (number == "******") return true;
    const std::size_t start = number.find_first_not_of(' ');
    if (start == std::string_view::npos) return false;
    std::string_view digits = number.substr(start);
    if (digits.front() == '-') digits.remove_prefix(1);
    if (digits.size() < 2 || digits.back() != '.') return false;
    digits.remove_suffix(1);
    return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// The vertical and horizontal length units the writer puts on its second
// line (five blanks, four numbers in ten columns each, then the units in
// columns 48-55 and 58-65), when the file begins with the writer's title;
// nothing for a file laid out otherwise.
struct LengthUnits {
    base::FixedString<8> vertical, horizontal;
};
std::optional<LengthUnits> unitsOf(std::string_view text) {
    base::LineCursor lines(text, kLineWidth);
    const auto first = lines.next();
    if (!first || !isTitleLine(cleaned(*first))) return std::nullopt;
    const auto second = lines.next();
    if (!second) return std::nullopt;
    const std::string line = cleaned(*second);
    constexpr std::size_t kNumbersEnd = 45, kVerticalAt = 47, kHorizontalAt = 57, kWidth = 8;
    if (line.size() < kNumbersEnd || line.compare(0, 5, "     ") != 0) return std::nullopt;
    for (std::size_t at = 5; at < kNumbersEnd; at += 10) {
        const std::string number = line.substr(at, 10);
        if (number.find_first_not_of(' ') == std::string::npos || !readRealField(number))
            return std::nullopt;
    }
    const auto field = [&line](std::size_t at) {
        return base::FixedString<8>(at < line.size() ? line.substr(at, kWidth) : std::string());
    };
    return LengthUnits{field(kVerticalAt), field(kHorizontalAt)};
}

// Whether the writer's title names a data type whose bodies carry
// susceptibilities (its second twenty characters, as the program tells the
// kind of a line by them: one of gravity and magnetics carries densities);
// nothing for a file that does not begin with the writer's title.
std::optional<bool> magneticOf(std::string_view text) {
    base::LineCursor lines(text, kLineWidth);
    const auto first = lines.next();
    if (!first || !isTitleLine(cleaned(*first))) return std::nullopt;
    constexpr std::size_t kTypeAt = 20, kTypeWidth = 20;
    return model::typeHoldsMagnetics(std::string(*first).substr(kTypeAt, kTypeWidth));
}

// The kind and unit code of the bodies' properties, from the writer's line
// "PROPERTY: DENSITY  UNIT: 2  kg/cu m" before the first body.
struct PropertyUnit {
    bool magnetic = false;
    int code = 1;
};
struct PropertyLine {
    std::optional<PropertyUnit> unit;  // none: a file of an older writer
    std::string refused;               // why the line cannot be read
};
PropertyLine propertyLineOf(std::string_view text) {
    base::LineCursor lines(text, kLineWidth);
    while (const auto next = lines.next()) {
        const std::vector<std::string> words = wordsOf(cleaned(*next));
        if (words.empty()) continue;
        if (words[0] == "BODY:") break;
        if (words[0] != "PROPERTY:") continue;
        const std::string at = digits(lines.number(), 5);
        const bool known = words.size() >= 4 && words[2] == "UNIT:" &&
                           (words[1] == "DENSITY" || words[1] == "SUSCEPTIBILITY");
        const auto code = known ? readIntegerField(words[3]) : std::nullopt;
        if (!code || *code < 1 || *code > 5)
            return {std::nullopt, "THE PROPERTY UNIT AT LINE: " + at +
                                      " IS NOT KNOWN.\r\n\r\n Read aborted."};
        return {PropertyUnit{words[1] == "SUSCEPTIBILITY", static_cast<int>(*code)}, {}};
    }
    return {};
}

struct LockSource {
    std::string word;
    int line = 0;
};

class Aborted {};

class ModelParser {
  public:
    ModelParser(std::string_view text, model::PolygonModel& model, Capacity cap)
        : lines_(text, kLineWidth),
          m_(model),
          cap_(cap),
          locks_(static_cast<std::size_t>(cap.vertices) + 1) {}

    void run();
    // The word for a file read whole, and whether it had a background block.
    const std::string& result() const { return result_; }
    bool hadBackground() const { return background_; }

  private:
    bool readLine(std::string& line);
    // The number of the line read last.
    long long lineNo() const { return lines_.number(); }
    [[noreturn]] void abort(const std::string& message);
    [[noreturn]] void patternError(const std::string& word) { patternError(word, lineNo()); }
    [[noreturn]] void patternError(const std::string& word, long long line);
    float place(double value, const std::string& word);
    void bodyLine(std::string line);
    void propertyBlock(std::vector<std::string> words, std::size_t i, int lineWithBackslash);
    void notTaken(const std::string& word);
    void vertices();
    void vertexLine(const std::vector<std::string>& words, int body);
    void finish();
    void convertLocks();
    void checkOutlines();
    void closeLayers();

    base::LineCursor lines_;
    model::PolygonModel& m_;
    Capacity cap_;
    std::vector<LockSource> locks_;
    bool background_ = false;
    bool inBackground_ = false;
    bool extraShown_ = false;
    std::string notTaken_;  // the first word of the properties not taken, told
    int verticesRead_ = 0;
    std::string result_;
};

bool ModelParser::readLine(std::string& line) {
    const auto next = lines_.next();
    if (!next) return false;
    line = cleaned(*next);
    return true;
}

void ModelParser::abort(const std::string& message) {
    showInformation(message);
    throw Aborted{};
}

void ModelParser::patternError(const std::string& word, long long line) {
    std::string w = word;
    w.resize(kWordWidth, ' ');
    abort("Read error with pattern: " + w + " at line: " + digits(line, 5) +
          "\r\n\r\n Read aborted.");
}

// A property or a vertex: a value as far out as the missing value, either
// way, would reach every station's synthetic as a number; it is refused as a
// word that is no number.
float ModelParser::place(double value, const std::string& word) {
    const auto v = static_cast<float>(value);
    if (!base::isPlaceValue(v)) patternError(word);
    return v;
}

void ModelParser::run() {
    std::string line;
    while (readLine(line)) {
        if (lineNo() == 1 && isTitleLine(line)) continue;
        auto words = wordsOf(line);
        if (words.empty()) continue;
        if (words[0] == "VERT:")
            abort("Unexpected vertex information encountered at line: " + digits(lineNo(), 5));
        if (words[0] == "BODY:") bodyLine(line);
    }
    finish();
}

void ModelParser::bodyLine(std::string line) {
    line = splitBackslashes(line);
    auto words = wordsOf(line);
    const std::string identity = words.size() > 1 ? words[1] : std::string();
    if (identity == "BACKGROUND" || identity == "BG") {
        if (background_)
            abort("Multiple definition of background parameters\r\nencountered at line: " +
                  digits(lineNo(), 5));
        background_ = inBackground_ = true;
        m_.DBKG = m_.BKXT1 = m_.BKXT2 = m_.BKRAT = m_.BKINC = m_.BKDEC = 0.0f;
    } else {
        // Body, vertex and lock numbers are whole words, as wide as the
        // writer needed them: "12345" is never vertex 1234.
        auto number = readIntegerField(identity);
        if (!number || *number <= 0) patternError(identity);
        if (m_.NBOD + 1 > cap_.bodies)
            abort("Number of bodies exceeds model maximum of: " + digits(cap_.bodies, 3));
        const int b = ++m_.NBOD;
        inBackground_ = false;
        m_.DENS(b) = m_.XTENT1(b) = m_.XTENT2(b) = m_.REMS(b) = m_.DECS(b) = m_.DIPS(b) = 0.0f;
        m_.LAYER(b) = false;
        m_.LVFIX(b) = false;
        m_.LHIDE(b) = false;
        m_.IV1(b) = m_.IV2(b) = (b > 1 ? m_.IV2(b - 1) : 0) + 1;
    }
    propertyBlock(words, 2, static_cast<int>(lineNo()));
    if (!inBackground_) vertices();
}

void ModelParser::propertyBlock(std::vector<std::string> words, std::size_t i,
                                int lineWithBackslash) {
    const int b = m_.NBOD;
    auto field = [&](std::string_view key) -> float* {
        if (key == "DENS:" || key == "DENSITY:" || key == "SUSCEPT:" || key == "SUSCEPTIBILITY:")
            return inBackground_ ? &m_.DBKG : &m_.DENS(b);
        if (key == "EXTENT1:" || key == "EXTENT-OUT:" || key == "OUT:")
            return inBackground_ ? &m_.BKXT1 : &m_.XTENT1(b);
        if (key == "EXTENT2:" || key == "EXTENT-IN:" || key == "IN:")
            return inBackground_ ? &m_.BKXT2 : &m_.XTENT2(b);
        if (key == "K-RATIO:" || key == "K:") return inBackground_ ? &m_.BKRAT : &m_.REMS(b);
        if (key == "INCLINATION:" || key == "INC:") return inBackground_ ? &m_.BKINC : &m_.DIPS(b);
        if (key == "DECLINATION:" || key == "DEC:") return inBackground_ ? &m_.BKDEC : &m_.DECS(b);
        return nullptr;
    };
    while (i < words.size()) {
        std::string w = words[i++];
        // A key written close against its value ("DENSITY:2.9") is the key
        // and its value.
        std::optional<std::string> glued;
        if (const std::size_t colon = w.find(':'); colon + 1 < w.size() && field(w.substr(0, colon + 1))) {
            glued = w.substr(colon + 1);
            w.resize(colon + 1);
        }
        if (float* target = field(w)) {
            // A key ending its line has no value: read as a blank field it
            // would give the property 0.
            if (!glued && i >= words.size()) patternError(w);
            const std::string value = glued ? *glued : words[i++];
            auto v = readRealField(value);
            if (!v) patternError(value);
            *target = place(*v, value);
        } else if (w == "LAYER") {
            if (!inBackground_) m_.LAYER(b) = true;
        } else if (w == "FREE") {
            if (!inBackground_) m_.LVFIX(b) = true;
        } else if (w == "HIDDEN") {
            if (!inBackground_) m_.LHIDE(b) = true;
        } else if (w == "\\") {
            std::string line;
            if (!readLine(line)) abort("Premature end of file at line: " + digits(lineNo(), 5));
            words = wordsOf(splitBackslashes(line));
            if (words.empty())
                abort("Illegal continuation character at line: " + digits(lineWithBackslash, 5));
            lineWithBackslash = static_cast<int>(lineNo());
            i = 0;
        } else {
            notTaken(w);
        }
    }
}

// A word of a body's properties the reader does not know (a misspelt key,
// a note) sets nothing: the body would keep 0 there without a word. It is
// told once per read that succeeds, with its line, as extra vertex
// information is.
void ModelParser::notTaken(const std::string& word) {
    if (!notTaken_.empty()) return;
    notTaken_ = "WORD NOT TAKEN IN THE PROPERTIES AT LINE: " + digits(lineNo(), 5) + ": " + word +
                ".\r\nIT WILL BE IGNORED.";
}

// Skips to the body's first vertex line, then reads its vertex lines.
void ModelParser::vertices() {
    const int body = m_.NBOD;
    std::string line;
    std::vector<std::string> words;
    do {
        if (!readLine(line)) abort("Premature end of file at line: " + digits(lineNo(), 5));
        words = wordsOf(line);
    } while (words.empty() || words[0] != "VERT:");
    for (;;) {
        vertexLine(words, body);
        if (!readLine(line)) return;
        words = wordsOf(line);
        if (words.empty() || words[0] != "VERT:") {
            lines_.stepBack();
            return;
        }
    }
}

void ModelParser::vertexLine(const std::vector<std::string>& words, int body) {
    const std::string premature =
        "Premature end of vertex information on line: " + digits(lineNo(), 5);
    if (words.size() < 2) abort(premature);
    auto number = readIntegerField(words[1]);
    if (!number || *number <= 0 || *number > cap_.vertices) patternError(words[1]);
    const int v = ++verticesRead_;
    if (v > cap_.vertices)
        abort("Number of vertices exceeds model maximum of: " + digits(cap_.vertices, 4));
    m_.IPOINT(v) = v;
    m_.LXFIX(v) = m_.LZFIX(v) = false;
    m_.IV2(body) = v;
    for (std::size_t k = 2; k <= 3; ++k) {
        if (words.size() <= k) abort(premature);
        auto x = readRealField(words[k]);
        if (!x) abort(premature);
        (k == 2 ? m_.XVRT(v) : m_.ZVRT(v)) = place(*x, words[k]);
    }
    bool seenLetter = false, seenLock = false;
    for (std::size_t i = 4; i < words.size(); ++i) {
        std::string w = words[i];
        if (!(seenLetter && seenLock)) {
            bool afterFree = w == "FREE:";
            if (afterFree) {
                if (++i >= words.size()) abort(premature);
                w = words[i];
                if (!isFreeLetter(w)) patternError(w);
            }
            if (isFreeLetter(w)) {
                m_.LXFIX(v) = w == "B" || w == "X";
                m_.LZFIX(v) = w == "B" || w == "Z";
                seenLetter = true;
                continue;
            }
            auto target = readIntegerField(w);
            if (target && *target >= 1 && *target <= cap_.vertices) {
                m_.IPOINT(v) = *target;
                locks_[static_cast<std::size_t>(v)] = {w, static_cast<int>(lineNo())};
                seenLock = true;
                if (*target != v && (m_.LXFIX(v) || m_.LZFIX(v))) {
                    showInformation("VERTEX " + digits(v, 4) + " OF BODY " + digits(body, 3) +
                                    " MUST NOT BE FREE IF IT IS LOCKED.\r\n"
                                    "THE FREE PARAMETERS HAVE BEEN FIXED.");
                    m_.LXFIX(v) = m_.LZFIX(v) = false;
                }
                continue;
            }
        }
        if (!extraShown_) {
            showInformation("EXTRA VERTEX INFORMATION DETECTED BEGINNING AT LINE: " +
                            digits(lineNo(), 5) + ".\r\nIT WILL BE IGNORED.");
            extraShown_ = true;
        }
        return;
    }
}

// Lock targets count the file's vertices; the model's count the closing
// vertices of the layers before them too.
void ModelParser::convertLocks() {
    for (int v = 1; v <= verticesRead_; ++v) {
        const int t = m_.IPOINT(v);
        if (t > verticesRead_) {
            const LockSource& source = locks_[static_cast<std::size_t>(v)];
            patternError(source.word, source.line);
        }
    }
    std::vector<int> offsets(static_cast<std::size_t>(verticesRead_) + 1);
    for (int v = 1; v <= verticesRead_; ++v)
        offsets[static_cast<std::size_t>(v)] = NOFSET(m_, m_.IPOINT(v));
    for (int v = 1; v <= verticesRead_; ++v)
        m_.IPOINT(v) += offsets[static_cast<std::size_t>(v)];
}

// Every layer gets its four closing vertices after its last one, far out and
// far down, where a new layer and the calculation put them: a layer is
// everything beneath its surface.
void ModelParser::closeLayers() {
    int total = verticesRead_;
    for (int b = 1; b <= m_.NBOD; ++b) {
        if (!m_.LAYER(b)) continue;
        const int e = m_.IV2(b);
        if (total + 4 > cap_.vertices)
            abort("Number of vertices exceeds model maximum of: " + digits(cap_.vertices, 4));
        for (int v = total; v > e; --v) {
            m_.XVRT(v + 4) = m_.XVRT(v);
            m_.ZVRT(v + 4) = m_.ZVRT(v);
            m_.IPOINT(v + 4) = m_.IPOINT(v);
            m_.LXFIX(v + 4) = m_.LXFIX(v);
            m_.LZFIX(v + 4) = m_.LZFIX(v);
        }
        m_.IV2(b) = e + 4;
        model::closeLayer(m_, b);
        for (int later = b + 1; later <= m_.NBOD; ++later) {
            m_.IV1(later) += 4;
            m_.IV2(later) += 4;
        }
        total += 4;
    }
}

// A file without a single "BODY:" line is not a model; a body needs three
// vertices to have an outline, a layer one to have a surface (as the model
// editing allows and the writer writes).
void ModelParser::checkOutlines() {
    if (m_.NBOD == 0 && !background_)
        abort("No model information (BODY: lines) found in file.\r\n\r\n Read aborted.");
    for (int b = 1; b <= m_.NBOD; ++b) {
        const int needed = m_.LAYER(b) ? 1 : 3;
        if (m_.IV2(b) - m_.IV1(b) + 1 < needed)
            abort("Body " + digits(b, 3) + " has fewer than " + digits(needed, 1) +
                  " vertices.\r\n\r\n Read aborted.");
    }
}

void ModelParser::finish() {
    convertLocks();
    checkOutlines();
    closeLayers();
    if (!notTaken_.empty()) showInformation(notTaken_);
    // The vertices the file gave, as the body editor lists them: a layer's
    // closing vertices are the reader's own.
    int n = 0;
    for (int b = 1; b <= m_.NBOD; ++b) n += model::drawnVertexCount(m_, b);
    // Every body has three vertices or more (checkOutlines), so never one.
    if (m_.NBOD == 1)
        result_ = "READ SUCCESSFUL WITH 1 BODY AND " + digits(n, 4) + " VERTICES.";
    else
        result_ = "READ SUCCESSFUL WITH " + digits(m_.NBOD, 4) + " BODIES AND " + digits(n, 4) +
                  " VERTICES.";
}

// The old model with fresh body and vertex arrays of the given capacities;
// its topography and head stay.
bool freshBodies(model::PolygonModel& m, const model::PolygonModel& old, Capacity cap) {
    m = old;
    const int nb = cap.bodies, nv = cap.vertices;
    bool ok = m.XPIVOT.allocate(nb) && m.ZPIVOT.allocate(nb) && m.DENS.allocate(nb) &&
              m.REMS.allocate(nb) && m.DIPS.allocate(nb) && m.DECS.allocate(nb) &&
              m.XTENT1.allocate(nb) && m.XTENT2.allocate(nb) && m.AREAS.allocate(nb) &&
              m.IV1.allocate(nb) && m.IV2.allocate(nb) && m.ILEVL.allocate(nb) &&
              m.INCLBD.allocate(nb) && m.LAYER.allocate(nb) && m.LHIDE.allocate(nb) &&
              m.LVFIX.allocate(nb + 1) && m.XVRT.allocate(nv) && m.ZVRT.allocate(nv) &&
              m.IPOINT.allocate(nv) && m.LXFIX.allocate(nv) && m.LZFIX.allocate(nv);
    if (!ok) return false;
    for (int b = 1; b <= nb; ++b)
        m.XPIVOT(b) = m.ZPIVOT(b) = model::kNotSet;
    // The background's free flag is not in the file: it keeps its state.
    m.LVFIX(0) = old.LVFIX.has(0) ? bool(old.LVFIX(0)) : true;
    m.NBOD = 0;
    m.NBCAP = nb;
    m.NVCAP = nv;
    return true;
}

}  // namespace

namespace {

// How many of one length unit make one of another; nothing when either is
// not known.
std::optional<double> unitsPer(const base::FixedString<8>& from, const base::FixedString<8>& to) {
    const float km = calc::kilometresPerUnit(from), per = calc::kilometresPerUnit(to);
    if (km == 0.0f || per == 0.0f) return std::nullopt;
    return static_cast<double>(km) / static_cast<double>(per);
}

// A unit as the calculation names it: a blank one is metres.
std::string unitName(const base::FixedString<8>& unit) {
    std::string text = cleaned(unit.view());
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    text.erase(0, text.find_first_not_of(' '));
    return text.empty() ? "M" : text;
}

// The bodies read carried from the file's length units into the profile's;
// the word to add to the read's. A background the file did not give is
// the profile's own and stays.
std::string intoProfileUnits(model::PolygonModel& read, const model::PolygonModel& old,
                             bool background, const LengthUnits& file,
                             const model::ProfileLine& profile) {
    // A unit the same as the profile's needs no factor, known or not.
    const auto factor = [](const base::FixedString<8>& from, const base::FixedString<8>& to) {
        return unitName(from) == unitName(to) ? std::optional<double>(1.0) : unitsPer(from, to);
    };
    const auto across = factor(file.horizontal, profile.XUNIT);
    const auto down = factor(file.vertical, profile.ZUNIT);
    if (!across || !down)
        return "\r\nTHE LENGTH UNITS OF THE FILE (" + unitName(file.horizontal) + ", " +
               unitName(file.vertical) + ") OR OF THE PROFILE (" + unitName(profile.XUNIT) +
               ", " + unitName(profile.ZUNIT) + ") ARE NOT ALL KNOWN: THE LENGTHS WERE READ AS "
               "THEY STAND.";
    if (*across == 1.0 && *down == 1.0) return "";
    model::convertBodyLengths(read, *across, *down);
    if (!background) {
        read.BKXT1 = old.BKXT1;
        read.BKXT2 = old.BKXT2;
    }
    return "\r\nLENGTHS CONVERTED FROM " + unitName(file.horizontal) + " ACROSS AND " +
           unitName(file.vertical) + " DOWN TO " + unitName(profile.XUNIT) + " AND " +
           unitName(profile.ZUNIT) + ".";
}

// A density is no susceptibility: the bodies of a file of the other kind
// than the profile's come with properties of 0, as a model pasted from a
// line of the other kind comes; the word to add to the read's. A background
// the file did not give is the profile's own and stays.
std::string intoProfileKind(model::PolygonModel& read, const model::PolygonModel& old,
                            bool background, bool fileMagnetic,
                            const model::ProfileLine& profile) {
    if (fileMagnetic == model::holdsMagnetics(profile)) return "";
    model::convertBodyProperties(read, 0.0);
    if (!background) read.DBKG = old.DBKG;
    const std::string own = fileMagnetic ? "SUSCEPTIBILITIES" : "DENSITIES";
    const std::string other = fileMagnetic ? "DENSITIES" : "SUSCEPTIBILITIES";
    return "\r\nTHE FILE'S " + own + " ARE NO " + other +
           ": THE BODIES WERE READ WITH PROPERTIES OF 0.";
}

// The bodies' properties carried from the file's unit into the profile's
// (of the same kind); the word to add to the read's, or nothing when a
// property would lie beyond what a profile holds. A background the file did
// not give is the profile's own and stays.
std::optional<std::string> intoProfileUnit(model::PolygonModel& read,
                                           const model::PolygonModel& old, bool background,
                                           PropertyUnit file, const model::ProfileLine& profile) {
    const int own = file.magnetic ? profile.ISUSUN : profile.IDENUN;
    const double from = calc::propertyFactor(file.magnetic, file.code);
    const double to = calc::propertyFactor(file.magnetic, own);
    if (from == to) return "";
    if (!model::convertBodyProperties(read, from / to)) return std::nullopt;
    if (!background) read.DBKG = old.DBKG;
    return std::string("\r\n") + (file.magnetic ? "SUSCEPTIBILITIES" : "DENSITIES") +
           " CONVERTED FROM " + std::string(model::propertyUnitName(!file.magnetic, file.code)) +
           " TO " + std::string(model::propertyUnitName(!file.magnetic, own)) + ".";
}

// What the file says of its bodies' properties, carried into the profile:
// their kind (the property line's, else the title's) and their unit. The
// word to add to the read's; nothing (told) when the read is refused.
std::optional<std::string> intoProfileProperties(model::PolygonModel& read,
                                                 const model::PolygonModel& old, bool background,
                                                 std::string_view text,
                                                 const model::ProfileLine& profile) {
    const PropertyLine line = propertyLineOf(text);
    if (!line.refused.empty()) {
        showInformation(line.refused);
        return std::nullopt;
    }
    const std::optional<bool> magnetic =
        line.unit ? std::optional<bool>(line.unit->magnetic) : magneticOf(text);
    if (!magnetic) return "";
    std::string said = intoProfileKind(read, old, background, *magnetic, profile);
    if (!said.empty() || !line.unit) return said;
    const auto converted = intoProfileUnit(read, old, background, *line.unit, profile);
    if (!converted)
        showInformation("THE FILE'S PROPERTIES IN " +
                        std::string(model::propertyUnitName(!line.unit->magnetic, line.unit->code)) +
                        " WOULD LIE BEYOND WHAT A PROFILE HOLDS IN " +
                        std::string(model::propertyUnit(profile)) + ".\r\n\r\n Read aborted.");
    return converted;
}

}  // namespace

bool readModelFile(const std::string& fileName, model::PolygonModel& model,
                   const model::ProfileLine* profile) {
    // A name that stands for nothing, a pipe or a folder is told for what it
    // is, as every reader tells it; only a plain file can be empty.
    const std::string name = fileNameField(fileName);
    base::ByteBuffer bytes;
    if (const base::FileOutcome read = readTextBytes(fileName, bytes); !read) {
        tellNotRead(name, read, "CANNOT OPEN FILE: " + name);
        return false;
    }
    if (bytes.empty()) {
        showInformation("FILE HAS NO LENGTH: " + name);
        return false;
    }
    return readModelText(textOf(bytes), model, profile);
}

bool readModelText(std::string_view text, model::PolygonModel& model,
                   const model::ProfileLine* profile) {
    const Capacity cap = capacityOf(text);
    model::PolygonModel fresh;
    if (!freshBodies(fresh, model, cap)) {
        showInformation("CANNOT ALLOCATE ARRAY IN MODAIO");
        return false;
    }
    // A file whose every vertex says the same thing says it once.
    const util::MessageTally tally;
    std::string result;
    try {
        ModelParser parser(text, fresh, cap);
        parser.run();
        result = parser.result();
        if (const auto units = unitsOf(text); units && profile)
            result += intoProfileUnits(fresh, model, parser.hadBackground(), *units, *profile);
        if (profile) {
            const auto said =
                intoProfileProperties(fresh, model, parser.hadBackground(), text, *profile);
            if (!said) return false;
            result += *said;
        }
        // The dialogs take a remanence angle within a half turn either way.
        if (const auto angles = model::bringRemanenceIntoRange(fresh); !angles.empty())
            result += "\r\nREMANENCE ANGLES BEYOND A HALF TURN WERE READ AS THE SAME DIRECTIONS "
                      "WITHIN ONE:" +
                      anglesBroughtBackLines(angles);
    } catch (const Aborted&) {
        return false;
    }
    showInformation(result);
    model = std::move(fresh);
    return true;
}

}  // namespace files
