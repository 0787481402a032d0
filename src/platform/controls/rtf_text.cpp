/*
 * Converts between RTF text and RichText, a plain string carrying one format index and one
 * paragraph byte per character. It also merges and compares CHARFORMATA settings through
 * RichFormat. readRtf runs a Reader that walks the RTF once, keeping a stack of group states so a
 * '}' restores the formatting in force at the matching '{'. The font table, the colour table and
 * the paragraph layout live outside that stack. writeRtf walks the characters first, gathering
 * fonts and colours in order of first use, and only then writes the tables ahead of the body.
 */
#include "platform/controls/rtf_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace win::controls {

namespace {
// The effect flags handled here; for each of them the CFE_ value equals its CFM_ mask bit, which
// lets apply and sameAs use one value both as mask and as effect.
constexpr DWORD kEffectMasks =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED;

// A control word's number is a signed 16-bit value in RTF; the document is
// not trusted to keep to that, and a word whose number lies beyond is not
// taken.
constexpr long kLeastNumber = -32768, kGreatestNumber = 32767;

// Clamps a colour-table component into a byte, so \red300 gives 255 and \red-5 gives 0.
BYTE colourComponent(long number) {
    return static_cast<BYTE>(std::clamp(number, 0L, 255L));
}
}  // namespace

// Merges a CHARFORMATA into this format, changing only the properties its mask names.
void RichFormat::apply(const CHARFORMATA& cf) {
    // Effect bits named in the mask take their value from dwEffects and the rest stay: with bold
    // set, a mask of CFM_ITALIC carrying CFE_ITALIC gives bold and italic.
    effects = (effects & ~(cf.dwMask & kEffectMasks)) | (cf.dwEffects & cf.dwMask & kEffectMasks);
    if (cf.dwMask & CFM_SIZE) height = cf.yHeight;
    if (cf.dwMask & CFM_COLOR) {
        autoColour = (cf.dwEffects & CFE_AUTOCOLOR) != 0;
        colour = cf.crTextColor;
    }
    // An empty face name leaves the face as it was; strnlen bounds the copy to the array even when
    // the name fills it with no terminator.
    if ((cf.dwMask & CFM_FACE) && cf.szFaceName[0])
        face.assign(cf.szFaceName, strnlen(cf.szFaceName, sizeof cf.szFaceName));
}

// Writes every property into cf under the caller's mask, so the receiver decides which of them
// count; automatic colour travels as the CFE_AUTOCOLOR effect bit.
void RichFormat::fill(CHARFORMATA& cf, DWORD mask) const {
    cf.dwMask = mask;
    cf.dwEffects = effects | (autoColour ? CFE_AUTOCOLOR : 0);
    cf.yHeight = height;
    cf.crTextColor = colour;
    // snprintf cuts a face longer than the array and always terminates it.
    std::snprintf(cf.szFaceName, sizeof cf.szFaceName, "%s", face.c_str());
}

// Returns the mask of the properties on which the two formats agree.
DWORD RichFormat::sameAs(const RichFormat& o) const {
    // An effect bit that differs (set in the XOR) drops its mask bit: bold against bold-italic
    // keeps every effect mask except CFM_ITALIC.
    DWORD m = kEffectMasks & ~(effects ^ o.effects);
    if (height == o.height) m |= CFM_SIZE;
    // Colour counts as equal only when both the automatic flag and the value match.
    if (autoColour == o.autoColour && colour == o.colour) m |= CFM_COLOR;
    if (face == o.face) m |= CFM_FACE;
    return m;
}

namespace {

// Returns the index of f in formats, appending f when it is not yet there, so equal formats share
// one index and the list never holds duplicates; the search is linear.
int indexIn(std::vector<RichFormat>& formats, const RichFormat& f) {
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == f) return static_cast<int>(i);
    formats.push_back(f);
    return static_cast<int>(formats.size()) - 1;
}

// Parser state for one readRtf call; s is a reference, so the string must outlive the Reader, and
// out's text, fmt and para grow together, one entry per character.
struct Reader {
    explicit Reader(const std::string& text) : s(text) {}
    const std::string& s;
    std::size_t at = 0;
    RichText out;
    std::map<long, std::string> fonts;  // by the table's numbers, which may have gaps
    std::vector<COLORREF> colours;
    RichFormat base;
    // The paragraph layout of the text being read; it is kept outside the group stack, so a '}'
    // does not undo it and only \pard resets it.
    BYTE paragraph = PFA_LEFT;

    // One group's state: '{' pushes a copy of the current state and '}' drops it, which undoes any
    // formatting set inside the group.
    struct State {
        RichFormat f;
        int destination = 0;  // 0 text, 1 font table, 2 colour table, 3 skipped
    };

    // Appends one character together with its format index and the current paragraph byte, keeping
    // the three vectors the same length.
    void emit(char c, const RichFormat& f) {
        out.text += c;
        out.fmt.push_back(indexIn(out.formats, f));
        out.para.push_back(paragraph);
    }

    // An escaped character: text, or part of a font's name (where an escaped
    // ';' does not end the name).
    void literal(const State& st, char c, std::string& fontName) {
        // In the colour table or in a skipped group the character is dropped.
        if (st.destination == 0) emit(c, st.f);
        if (st.destination == 1) fontName += c;
    }

    // Walks s one character or control at a time; pendingName and fontNumber collect the font
    // entry in progress, and red, green, blue and colourGiven the colour entry, each cleared when
    // a ';' ends its entry.
    void run() {
        // The stack starts with a text state in the base format and is never popped below it, so a
        // surplus '}' is ignored.
        std::vector<State> stack{State{base, 0}};
        std::string pendingName;
        long fontNumber = 0;  // -1: an entry with a number that is not taken
        BYTE red = 0, green = 0, blue = 0;
        bool colourGiven = false;
        while (at < s.size()) {
            const char c = s[at];
            State& st = stack.back();
            if (c == '{') {
                stack.push_back(st);
                ++at;
                continue;
            }
            if (c == '}') {
                // A font name that no ';' has ended before its group closes is dropped.
                if (stack.back().destination == 1 && !pendingName.empty()) pendingName.clear();
                if (stack.size() > 1) stack.pop_back();
                ++at;
                continue;
            }
            // Line breaks in the RTF source are not text; only \par and \line make a '\r'.
            if (c == '\r' || c == '\n') {
                ++at;
                continue;
            }
            if (c != '\\') {
                ++at;
                if (st.destination == 1) {
                    if (c == ';') {
                        // An entry whose \f number was refused (-1) is read through but not
                        // stored.
                        if (fontNumber >= 0) fonts[fontNumber] = pendingName;
                        pendingName.clear();
                    } else {
                        pendingName += c;
                    }
                } else if (st.destination == 2) {
                    if (c == ';') {
                        // An entry with no control word, such as the empty first entry writeRtf
                        // puts, is stored as 0xFFFFFFFF, which \cf later treats as automatic
                        // colour.
                        colours.push_back(colourGiven ? RGB(red, green, blue) : 0xFFFFFFFFu);
                        red = green = blue = 0;
                        colourGiven = false;
                    }
                } else if (st.destination == 0) {
                    emit(c, st.f);
                }
                continue;
            }
            // A control symbol or word.
            ++at;
            // A backslash at the very end ends the reading.
            if (at >= s.size()) break;
            const char n = s[at];
            if (n == '\\' || n == '{' || n == '}') {
                literal(st, n, pendingName);
                ++at;
                continue;
            }
            if (n == '\'') {
                // \'hh takes the next two characters as a hex byte; near the end the substring is
                // shorter and at may pass the end, which stops the loop.
                const std::string hex = s.substr(at + 1, 2);
                at += 3;
                literal(st, static_cast<char>(std::strtol(hex.c_str(), nullptr, 16)), pendingName);
                continue;
            }
            if (n == '*') {
                // \* marks the rest of the current group as skipped; the mark lives in the group's
                // state and so ends at the group's '}'.
                st.destination = 3;
                ++at;
                continue;
            }
            // Any other control symbol, such as \~, is skipped together with its one character.
            if (!std::isalpha(static_cast<unsigned char>(n))) {
                ++at;
                continue;
            }
            std::string word;
            while (at < s.size() && std::isalpha(static_cast<unsigned char>(s[at])))
                word += s[at++];
            bool hasNumber = false;
            long number = 0;
            if (at < s.size() &&
                (s[at] == '-' || std::isdigit(static_cast<unsigned char>(s[at])))) {
                char* end = nullptr;
                // strtol reads the sign and the digits; a number too big for a long comes back as
                // LONG_MAX or LONG_MIN and so fails the range check below.
                number = std::strtol(s.c_str() + at, &end, 10);
                at = static_cast<std::size_t>(end - s.c_str());
                hasNumber = true;
            }
            // The single space that ends a control word belongs to the word, not to the text.
            if (at < s.size() && s[at] == ' ') ++at;
            if (hasNumber && (number < kLeastNumber || number > kGreatestNumber)) {
                // Refusing the \f number of a font entry marks the entry so that its name is not
                // stored.
                if (st.destination == 1 && word == "f") fontNumber = -1;
                continue;
            }
            // A word with no number turns its effect on and a zero turns it off: \b and \b1 set
            // bold, \b0 clears it.
            const bool on = !hasNumber || number != 0;
            auto effect = [&](DWORD e, bool set) {
                st.f.effects = set ? (st.f.effects | e) : (st.f.effects & ~e);
            };
            // Paragraph layout, also from the bullet description of a skipped group.
            if (word == "pnlvlblt") paragraph |= kBullet;
            // \pard returns to left alignment and clears the bullet.
            if (word == "pard") paragraph = PFA_LEFT;
            if (word == "qc") paragraph = static_cast<BYTE>((paragraph & ~kAlignMask) | PFA_CENTER);
            if (word == "qr") paragraph = static_cast<BYTE>((paragraph & ~kAlignMask) | PFA_RIGHT);
            // Justified text is read as left-aligned.
            if (word == "ql" || word == "qj")
                paragraph = static_cast<BYTE>((paragraph & ~kAlignMask) | PFA_LEFT);
            // The bullet text written before each bulleted paragraph is skipped, so the bullet
            // character never enters the text.
            if (word == "pntext") st.destination = 3;
            if (word == "fonttbl")
                st.destination = 1;
            else if (word == "colortbl")
                st.destination = 2;
            else if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" ||
                     word == "footer")
                st.destination = 3;
            else if (st.destination == 1 && word == "f")
                fontNumber = number >= 0 ? number : -1;
            else if (st.destination == 2) {
                // Any control word in an entry marks the entry as given; components it does not
                // name stay 0, so "\red255;" is pure red.
                colourGiven = true;
                if (word == "red") red = colourComponent(number);
                if (word == "green") green = colourComponent(number);
                if (word == "blue") blue = colourComponent(number);
            } else if (st.destination != 0) {
                // Words this reader does not know, and any word meant for text that appears in a
                // table or a skipped group, are ignored.
                continue;
            } else if (word == "par" || word == "line")
                emit('\r', st.f);
            else if (word == "tab")
                emit('\t', st.f);
            else if (word == "b")
                effect(CFE_BOLD, on);
            else if (word == "i")
                effect(CFE_ITALIC, on);
            else if (word == "ul")
                effect(CFE_UNDERLINE, on);
            else if (word == "ulnone")
                effect(CFE_UNDERLINE, false);
            else if (word == "strike")
                effect(CFE_STRIKEOUT, on);
            else if (word == "fs" && hasNumber && number > 0)
                st.f.height = number * 10;  // half points to twips
            else if (word == "plain") {
                // \plain resets the effects, the height and the colour to the base, but keeps the
                // face.
                st.f.effects = 0;
                st.f.height = base.height;
                st.f.autoColour = true;
            } else if (word == "f" && hasNumber) {
                // An unknown font number, or an entry with an empty name, leaves the face as it
                // was.
                const auto font = fonts.find(number);
                if (font != fonts.end() && !font->second.empty()) st.f.face = font->second;
            } else if (word == "cf" && hasNumber) {
                const auto k = static_cast<std::size_t>(number);
                // The sign is checked before the size_t form is used; an index past the table, or
                // an entry without components, gives automatic colour.
                if (number >= 0 && k < colours.size() && colours[k] != 0xFFFFFFFFu) {
                    st.f.colour = colours[k];
                    st.f.autoColour = false;
                } else {
                    st.f.autoColour = true;
                }
            }
        }
    }
};

}  // namespace

// Format 0 of the result is base, because base is pushed before reading and indexIn finds it
// there, so text in the base format gets index 0.
RichText readRtf(const std::string& rtf, const RichFormat& base) {
    Reader r(rtf);
    r.base = base;
    r.out.formats.push_back(base);
    r.run();
    // A final paragraph mark closes the document, not a line of its own.
    if (!r.out.text.empty() && r.out.text.back() == '\r') {
        // The three vectors shrink together, keeping one entry per character: "a\par" reads as
        // "a".
        r.out.text.pop_back();
        r.out.fmt.pop_back();
        r.out.para.pop_back();
    }
    return r.out;
}

namespace {

// A character of text or of a font's name as RTF writes it: the group and
// escape characters escaped, bytes outside printable ASCII (and, in a name,
// the ';' that would end it) as hexadecimal escapes.
void appendEscaped(std::string& out, unsigned char c, bool inName) {
    // A byte 0xE9 becomes \'e9, high nibble first, and a ';' in a name becomes \'3b.
    if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c > 127 || c < 32 || (inName && c == ';')) {
        static const char kHex[] = "0123456789abcdef";
        out += "\\'";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    } else {
        out += static_cast<char>(c);
    }
}

}  // namespace

// Builds the body first, because fonts and colours enter their tables in order of first use and
// the tables must come before the body in the output.
std::string writeRtf(const RichText& t) {
    std::vector<std::string> fonts;
    std::vector<COLORREF> colours;
    auto fontIndex = [&](const std::string& face) {
        auto it = std::find(fonts.begin(), fonts.end(), face);
        if (it != fonts.end()) return static_cast<int>(it - fonts.begin());
        fonts.push_back(face);
        return static_cast<int>(fonts.size()) - 1;
    };
    auto colourIndex = [&](const RichFormat& f) {
        // Entry 0 of the colour table is the empty automatic entry, so colours found here are
        // numbered from 1.
        if (f.autoColour) return 0;
        auto it = std::find(colours.begin(), colours.end(), f.colour);
        if (it != colours.end()) return static_cast<int>(it - colours.begin()) + 1;
        colours.push_back(f.colour);
        return static_cast<int>(colours.size());
    };
    std::string body;
    int last = -1;
    char buf[96];
    for (std::size_t i = 0; i < t.text.size(); ++i) {
        // Each paragraph opens with \pard and its layout, taken from its first character; a
        // character with no para entry counts as left-aligned.
        if (i == 0 || t.text[i - 1] == '\r') {
            const BYTE p = i < t.para.size() ? t.para[i] : PFA_LEFT;
            body += "\\pard";
            if ((p & kAlignMask) == PFA_CENTER) body += "\\qc";
            if ((p & kAlignMask) == PFA_RIGHT) body += "\\qr";
            // The bullet goes in a \* group, with a hanging indent of 360 twips; readRtf picks up
            // \pnlvlblt even inside that skipped group.
            if (p & kBullet) body += "{\\*\\pn\\pnlvlblt{\\pntxtb\\'95}}\\fi-360\\li360";
            body += ' ';
        }
        // A character without a fmt entry uses format 0.
        const int fi = i < t.fmt.size() ? t.fmt[i] : 0;
        // Formatting is written only where the index changes; \plain clears the previous run's
        // effects, so only the effects that are set need writing.
        if (fi != last) {
            const RichFormat& f = t.formats[static_cast<std::size_t>(fi)];
            // The height goes back to half points by integer division: 240 twips gives \fs24, and
            // 235 gives \fs23.
            std::snprintf(buf, sizeof buf, "\\plain\\f%d\\fs%ld\\cf%d", fontIndex(f.face),
                          static_cast<long>(f.height / 10), colourIndex(f));
            body += buf;
            if (f.effects & CFE_BOLD) body += "\\b";
            if (f.effects & CFE_ITALIC) body += "\\i";
            if (f.effects & CFE_UNDERLINE) body += "\\ul";
            if (f.effects & CFE_STRIKEOUT) body += "\\strike";
            body += ' ';
            last = fi;
        }
        const auto c = static_cast<unsigned char>(t.text[i]);
        if (c == '\r')
            body += "\\par\r\n";
        else if (c == '\t')
            body += "\\tab ";
        else
            appendEscaped(body, c, false);
    }
    // \deff0 makes the first face used the default font.
    std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + ' ';
        for (char c : fonts[i])
            appendEscaped(out, static_cast<unsigned char>(c), true);
        out += ";}";
    }
    // The leading ';' is the empty automatic entry that \cf0 refers to.
    out += "}{\\colortbl ;";
    for (COLORREF c : colours) {
        std::snprintf(buf, sizeof buf, "\\red%d\\green%d\\blue%d;", GetRValue(c), GetGValue(c),
                      GetBValue(c));
        out += buf;
    }
    // The final \par closes the last paragraph; readRtf drops that last '\r' again.
    out += "}\r\n" + body + "\\par\r\n}\r\n";
    return out;
}

}  // namespace win::controls
