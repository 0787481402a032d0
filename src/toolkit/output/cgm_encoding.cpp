/*
 * Encodes CGM elements in binary form. CgmElement collects parameter bytes through chained int16,
 * point, byte and string calls, and encode adds the header word, chooses the short or partitioned
 * form and pads to an even length. CgmWriter writes the fixed metafile header, including a font
 * list picked from three sixteen-name tables. Free functions compute the VDC extent and line
 * widths, turn gradient triangles into elements, map line styles and fill in the device
 * description.
 */
#include "toolkit/output/cgm_encoding.h"

#include <algorithm>
#include <array>

namespace tk {
namespace {

// Writes the low 16 bits with the high byte first; -1 becomes FF FF.
void putWord(std::string& out, int value) {
    const auto v = static_cast<std::uint16_t>(value & 0xFFFF);
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xFF));
}

// Each list has sixteen names in four groups of four styles, matching the index font() computes;
// the list's kind picks which table is used.
constexpr std::array<const char*, 16> kFontNames0 = {"COURIER",
                                                     "COURIER_BOLD",
                                                     "COURIER_ITALIC",
                                                     "COURIER_BOLD_ITALIC",
                                                     "HELVETICA",
                                                     "HELVETICA_BOLD",
                                                     "HELVETICA_OBLIQUE",
                                                     "HELVETICA_BOLD_OBLIQUE",
                                                     "TIMES_ROMAN",
                                                     "TIMES_BOLD",
                                                     "TIMES_ITALIC",
                                                     "TIMES_BOLD_ITALIC",
                                                     "SYMBOL",
                                                     "SYMBOL",
                                                     "SYMBOL",
                                                     "SYMBOL"};
constexpr std::array<const char*, 16> kFontNames1 = {"Courier",
                                                     "Courier-Bold",
                                                     "Courier-Oblique",
                                                     "Courier-BoldOblique",
                                                     "Helvetica",
                                                     "Helvetica-Bold",
                                                     "Helvetica-Oblique",
                                                     "Helvetica-BoldOblique",
                                                     "Times-Roman",
                                                     "Times-Bold",
                                                     "Times-Italic",
                                                     "Times-BoldItalic",
                                                     "Symbol",
                                                     "Symbol",
                                                     "Symbol",
                                                     "Symbol"};
constexpr std::array<const char*, 16> kFontNames2 = {"Courier New",
                                                     "Courier New Bold",
                                                     "Courier New Italic",
                                                     "Courier New Bold Italic",
                                                     "Arial",
                                                     "Arial Bold",
                                                     "Arial Italic",
                                                     "Arial Bold Italic",
                                                     "Times New Roman",
                                                     "Times New Roman Bold",
                                                     "Times New Roman Italic",
                                                     "Times New Roman Bold Italic",
                                                     "Symbol",
                                                     "Symbol Italic",
                                                     "Symbol Bold",
                                                     "Symbol Bold Italic"};

}  // namespace

CgmElement& CgmElement::int16(int value) {
    putWord(params_, value);
    return *this;
}

CgmElement& CgmElement::point(int x, int y) {
    return int16(x).int16(y);
}

CgmElement& CgmElement::byte(int value) {
    params_.push_back(static_cast<char>(value & 0xFF));
    return *this;
}

// For example, a 300-byte text gives the byte 255, then the word 01 2C, then the text.
CgmElement& CgmElement::string(std::string_view text) {
    // Counts of 255 and more take the long string form: the byte 255 and a
    // 15-bit count; a count beyond one word's reach is cut there.
    if (text.size() < 255) {
        byte(static_cast<int>(text.size()));
    } else {
        text = text.substr(0, std::min<std::size_t>(text.size(), 32767));
        byte(255);
        int16(static_cast<int>(text.size()));
    }
    params_.append(text);
    return *this;
}

std::string CgmElement::encode() const {
    std::string out;
    const int length = static_cast<int>(params_.size());
    // Class in the top four bits, id in the next seven, length in the low five. For example, class
    // 4, id 1 with 8 bytes gives 16384 + 32 + 8 = 16424.
    const int head = cls_ * 4096 + id_ * 32;
    if (length <= 30) {
        putWord(out, head + length);
        out += params_;
    } else {
        // A length of 31 marks the long form. Each partition is preceded by its own length word,
        // whose top bit is set while more partitions follow.
        putWord(out, head + 31);
        int done = 0;
        do {
            const int part = std::min(kCgmMaxPartition, length - done);
            const bool more = done + part < length;
            putWord(out, part | (more ? 0x8000 : 0));
            out.append(params_, static_cast<std::size_t>(done), static_cast<std::size_t>(part));
            done += part;
        } while (done < length);
    }
    // Only the total length is padded, with one zero byte after all parameters.
    if (length % 2 != 0) out.push_back('\0');
    return out;
}

void CgmWriter::colour(int cls, int id, int red, int green, int blue) {
    write(CgmElement(cls, id).byte(red).byte(green).byte(blue).byte(0));
}

CgmElement CgmFontList(int kind) {
    // Any kind other than 0 or 1 selects the third list.
    const auto& names = kind == 0 ? kFontNames0 : kind == 1 ? kFontNames1 : kFontNames2;
    CgmElement e(1, 13);
    for (const char* name : names)
        e.string(name);
    // The last name of the second list is padded inside the element.
    if (kind == 1) e.byte(0);
    return e;
}

// The elements are written in a fixed order, and the picture is left open at the end. The final
// text alignment is one the driver's cache treats as not yet sent, so the first text writes it
// again.
void CgmWriter::metafileHeader(std::string_view title, int fontListKind, int vdcWidth,
                               int vdcHeight) {
    write(CgmElement(0, 1).string(title));
    write(CgmElement(1, 1).int16(1));
    write(CgmElement(1, 2).string("ZAZ CGM driver v4"));
    write(CgmElement(1, 3).int16(0));
    write(CgmElement(1, 4).int16(16));
    write(CgmElement(1, 5).int16(1).int16(16).int16(16));
    write(CgmElement(1, 6).int16(16));
    write(CgmFontList(fontListKind));
    write(CgmElement(1, 7).int16(8));
    write(CgmElement(1, 10).byte(0).byte(0).byte(0).byte(255).byte(255).byte(255));
    write(CgmElement(0, 3).string("ZAZ CGM Data"));
    write(CgmElement(2, 3).int16(0));
    write(CgmElement(2, 5).int16(0));
    write(CgmElement(2, 2).int16(1));
    write(CgmElement(3, 1).int16(16));
    write(CgmElement(2, 6).point(0, 0).point(vdcWidth, vdcHeight));
    // White paper: without it a reader chooses, and LibreOffice draws the
    // picture on black, where the black lines and texts vanish.
    colour(2, 7, 255, 255, 255);
    write(CgmElement(0, 4));
    write(CgmElement(5, 18).int16(1).int16(5).fixedReal(0).fixedReal(0));
}

void CgmVdcExtentOf(int pageWidth, int pageHeight, int resolutionX, int resolutionY, int& width,
                    int& height) {
    // Each page size is multiplied by its resolution and divided by 72. If the larger result
    // exceeds 32767, both are scaled down by the same ratio. For example, 612 × 792 at 4000 gives
    // 34000 × 44000, which becomes 25319 × 32767.
    const long long w = static_cast<long long>(resolutionX) * pageWidth / 72;
    const long long h = static_cast<long long>(resolutionY) * pageHeight / 72;
    const long long larger = std::max(w, h);
    if (larger > 32767) {
        width = static_cast<int>(w * 32767 / larger);
        height = static_cast<int>(h * 32767 / larger);
    } else {
        width = static_cast<int>(w);
        height = static_cast<int>(h);
    }
}

int CgmLineWidthVdc(int vdcWidth, int pageWidth, int tenthsOfPoint) {
    const long long page = 10LL * pageWidth;
    // A page width of zero or less yields 0 rather than dividing by zero.
    if (page <= 0) return 0;
    // Rounds vdcWidth × tenths / (10 × pageWidth) to the nearest whole number. For example, 5100,
    // 612 and 10 give 108120 / 12240 = 8.
    return static_cast<int>((2LL * vdcWidth * tenthsOfPoint + page) / (2 * page));
}

void CgmGradientTriangles(const int* x, const int* y, const int* colours, const int* list,
                          int count, const std::function<void(const CgmElement&)>& out) {
    for (int t = 0; t < count; ++t) {
        // The list holds 1-based vertex indices, three per triangle.
        const int a = list[3 * t] - 1, b = list[3 * t + 1] - 1, c = list[3 * t + 2] - 1;
        // Each triangle writes four elements: a reference point at vertex a, then a colour element
        // with the offsets of b and c from a, then interior style 6, then the triangle as a
        // polygon.
        out(CgmElement(5, 31).point(x[a], y[a]));
        CgmElement e(5, 43);
        e.int16(3).point(x[b] - x[a], y[b] - y[a]).point(x[c] - x[a], y[c] - y[a]).int16(0);
        for (int v : {a, b, c})
            e.byte(colours[v] & 0xFF)
                .byte((colours[v] >> 8) & 0xFF)
                .byte((colours[v] >> 16) & 0xFF);
        out(e.byte(0));
        out(CgmElement(5, 22).int16(6));
        out(CgmElement(4, 7).point(x[a], y[a]).point(x[b], y[b]).point(x[c], y[c]));
    }
}

int CgmLineType(int lineStyle) {
    static constexpr std::array<int, 8> table = {1, 3, 2, 4, 5, 10, 12, 13};
    // Styles outside 0..7 map to 1.
    return lineStyle >= 0 && lineStyle < 8 ? table[static_cast<std::size_t>(lineStyle)] : 1;
}

void CgmDescribeDevice(DeviceInfo& info) {
    info.gradientFillAvailable = 2;
    info.trueColour = 1;
    info.styledVadiLines = 2;
    info.textAngleCapability = 360;
    info.lineStyleCount = 8;
    info.deviceTextThreshold = 1.7e38f;
    info.capabilities.assign("00000110111111100010011011100");
}

}  // namespace tk
