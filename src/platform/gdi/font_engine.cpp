/*
 * Turns GDI font requests into FreeType faces. chooseFace maps the Windows face name to a
 * preferred family, a fallback family and a byte mapping. resolve asks fontconfig, with answers
 * cached per family and style, for the first of these that is installed. realizeFont opens that
 * face, derives Windows-style metrics and caches the instance per request key. Glyph drawing goes
 * through loadGlyph, which applies rotation, synthetic slant and emboldening; glyph then tests the
 * glyph's box against the window and returns either a cached whole image or a clipped part
 * rasterised anew, while a file-scope counter sums the pixels of each image made.
 */
#include "platform/gdi/font_engine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <tuple>

#include "base/cp1252.h"

namespace win::gdi {
namespace {

// How a font's bytes become code points: Text through cp1252, Symbol through symbolCodePoint,
// Wingdings through cp1252 except two bytes.
enum class Mapping { Text, Symbol, Wingdings };

// resolve tries preferred, then fallback, then DejaVu Sans; the first installed one is used.
struct FaceChoice {
    std::string preferred;
    std::string fallback;
    Mapping mapping = Mapping::Text;
};

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// lfFaceName may fill all LF_FACESIZE bytes without a terminator, so strnlen bounds the copy.
std::string faceName(const LOGFONTA& lf) {
    return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

const FaceChoice kSans{"Liberation Sans", "DejaVu Sans"};
const FaceChoice kSerif{"Liberation Serif", "DejaVu Serif"};
const FaceChoice kMono{"Liberation Mono", "DejaVu Sans Mono"};

// Symbol and Wingdings are tested before the table, then known names, then a generic choice from
// the pitch and family bits. For example, "Courier New" lowers to "courier new" and gives kMono,
// while an unknown "Garamond" with FF_ROMAN gives {"Garamond", "Liberation Serif"}.
FaceChoice chooseFace(const LOGFONTA& lf) {
    const std::string name = lower(faceName(lf));
    if (name == "symbol" || (name.empty() && lf.lfCharSet == SYMBOL_CHARSET))
        return {"DejaVu Sans", "DejaVu Sans", Mapping::Symbol};
    if (name == "wingdings") return {"DejaVu Sans", "DejaVu Sans", Mapping::Wingdings};
    static const std::map<std::string, const FaceChoice*> known = {
        {"arial", &kSans},          {"ms sans serif", &kSans},
        {"helvetica", &kSans},      {"ms shell dlg", &kSans},
        {"ms shell dlg 2", &kSans}, {"tahoma", &kSans},
        {"system", &kSans},         {"segoe ui", &kSans},
        {"verdana", &kSans},        {"times new roman", &kSerif},
        {"times", &kSerif},         {"ms serif", &kSerif},
        {"courier new", &kMono},    {"courier", &kMono},
        {"fixedsys", &kMono},       {"terminal", &kMono},
        {"lucida console", &kMono}};
    if (auto it = known.find(name); it != known.end()) return *it->second;
    // The family sits in the high nibble and the pitch in the low two bits. FF_ROMAN wins even
    // over FIXED_PITCH.
    const int family = lf.lfPitchAndFamily & 0xF0;
    const FaceChoice& generic = family == FF_ROMAN ? kSerif
                                : (family == FF_MODERN || (lf.lfPitchAndFamily & 3) == FIXED_PITCH)
                                    ? kMono
                                    : kSans;
    if (name.empty()) return generic;
    // The requested name is kept in its original case; askFontconfig compares families
    // case-insensitively.
    return {faceName(lf), generic.preferred};
}

struct Match {
    std::string file;
    int index = 0;
    std::string family;
    bool bold = false, italic = false;
};

// FcFontMatch returns a best match that may be a different family, so a match whose family differs
// (ignoring case) is rejected and resolve moves on to its next candidate. Any slant other than
// roman, oblique included, counts as italic, and demibold or heavier counts as bold.
std::optional<Match> askFontconfig(const std::string& family, bool bold, bool italic) {
    // Initialised once. If FcInit fails, every later call returns nullopt.
    static bool ready = [] {
        if (!FcInit()) return false;
        // Releases fontconfig's configuration at exit, so leak checks stay quiet.
        std::atexit(FcFini);
        return true;
    }();
    if (!ready) return std::nullopt;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!found) return std::nullopt;
    Match m;
    FcChar8* s = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &s) == FcResultMatch)
        m.file = reinterpret_cast<char*>(s);
    FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
    if (FcPatternGetString(found, FC_FAMILY, 0, &s) == FcResultMatch)
        m.family = reinterpret_cast<char*>(s);
    int weight = 0, slant = 0;
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    m.bold = weight >= FC_WEIGHT_DEMIBOLD;
    m.italic = slant != FC_SLANT_ROMAN;
    // The strings read above point into found, so they are copied into m before found is
    // destroyed.
    FcPatternDestroy(found);
    if (m.file.empty() || lower(m.family) != lower(family)) return std::nullopt;
    return m;
}

// Asking fontconfig costs about a million instructions; every size of a
// face asks the same question, so each answer is kept.
std::optional<Match> matchFamily(const std::string& family, bool bold, bool italic) {
    // Failed lookups are stored too, so a family that is not installed is asked about only once.
    static std::map<std::tuple<std::string, bool, bool>, std::optional<Match>> answers;
    const auto key = std::make_tuple(family, bold, italic);
    if (auto it = answers.find(key); it != answers.end()) return it->second;
    return answers.emplace(key, askFontconfig(family, bold, italic)).first->second;
}

// Bold means a weight of 600 or more. If no candidate is installed, the Match returned has an
// empty file and family, and realizeFont then opens no face; mapping is set either way.
Match resolve(const LOGFONTA& lf, Mapping& mapping) {
    const FaceChoice choice = chooseFace(lf);
    mapping = choice.mapping;
    const bool bold = lf.lfWeight >= 600;
    const bool italic = lf.lfItalic != 0;
    for (const std::string& fam : {choice.preferred, choice.fallback, std::string("DejaVu Sans")})
        if (auto m = matchFamily(fam, bold, italic)) return *m;
    Match none;
    return none;
}

// One FreeType library is created on first use and shared by every face and by part's rasteriser.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

// Letters index the two tables by their offset from 'A' or 'a'; other listed bytes come from the
// map, and every remaining byte falls back to cp1252.
char32_t symbolCodePoint(unsigned char b) {
    static const char32_t upper[26] = {
        0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399, 0x3D1, 0x39A, 0x39B, 0x39C,
        0x39D, 0x39F, 0x3A0, 0x398, 0x3A1, 0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
    static const char32_t lowerTab[26] = {
        0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9, 0x3D5, 0x3BA, 0x3BB, 0x3BC,
        0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1, 0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
    if (b >= 'A' && b <= 'Z') return upper[b - 'A'];
    if (b >= 'a' && b <= 'z') return lowerTab[b - 'a'];
    static const std::map<unsigned char, char32_t> other = {
        {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220B}, {0x2A, 0x2217}, {0x2D, 0x2212},
        {0x40, 0x2245}, {0x5C, 0x2234}, {0x5E, 0x22A5}, {0x60, 0x203E}, {0x7E, 0x223C},
        {0xA1, 0x3D2},  {0xA2, 0x2032}, {0xA3, 0x2264}, {0xA4, 0x2044}, {0xA5, 0x221E},
        {0xA6, 0x192},  {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665}, {0xAA, 0x2660},
        {0xAB, 0x2194}, {0xAC, 0x2190}, {0xAD, 0x2191}, {0xAE, 0x2192}, {0xAF, 0x2193},
        {0xB0, 0xB0},   {0xB1, 0xB1},   {0xB2, 0x2033}, {0xB3, 0x2265}, {0xB4, 0xD7},
        {0xB5, 0x221D}, {0xB6, 0x2202}, {0xB7, 0x2022}, {0xB8, 0xF7},   {0xB9, 0x2260},
        {0xBA, 0x2261}, {0xBB, 0x2248}, {0xBC, 0x2026}, {0xC0, 0x2135}, {0xC1, 0x2111},
        {0xC2, 0x211C}, {0xC3, 0x2118}, {0xC4, 0x2297}, {0xC5, 0x2295}, {0xC6, 0x2205},
        {0xC7, 0x2229}, {0xC8, 0x222A}, {0xC9, 0x2283}, {0xCA, 0x2287}, {0xCB, 0x2284},
        {0xCC, 0x2282}, {0xCD, 0x2286}, {0xCE, 0x2208}, {0xCF, 0x2209}, {0xD0, 0x2220},
        {0xD1, 0x2207}, {0xD5, 0x220F}, {0xD6, 0x221A}, {0xD7, 0x22C5}, {0xD8, 0xAC},
        {0xD9, 0x2227}, {0xDA, 0x2228}, {0xDB, 0x21D4}, {0xDC, 0x21D0}, {0xDD, 0x21D1},
        {0xDE, 0x21D2}, {0xDF, 0x21D3}, {0xE0, 0x25CA}, {0xE1, 0x2329}, {0xE5, 0x2211},
        {0xF1, 0x232A}, {0xF2, 0x222B}};
    if (auto it = other.find(b); it != other.end()) return it->second;
    return base::cp1252ToUnicode(b);
}

// Summed from the bit-array sizes made in copyBits and part; read by glyphPixelsRasterised.
std::uint64_t rasterised = 0;

using Key = std::tuple<std::string, LONG, LONG, LONG, LONG, BYTE, BYTE, BYTE, BYTE, BYTE>;

// The face name is lowered so that case variants share an instance, and the weight is reduced to 0
// or 1, so weights 700 and 900 map to the same key.
Key keyOf(const LOGFONTA& lf) {
    return {lower(faceName(lf)), lf.lfHeight,        lf.lfWidth,     lf.lfEscapement,
            lf.lfWeight >= 600,  lf.lfItalic,        lf.lfUnderline, lf.lfStrikeOut,
            lf.lfCharSet,        lf.lfPitchAndFamily};
}

}  // namespace

// rotation is an FT_Matrix in 16.16 fixed point (0x10000 is 1.0) and starts as the identity;
// rotated records that realizeFont set a real turn.
struct FontInstance::Impl {
    FT_Face face = nullptr;
    Mapping mapping = Mapping::Text;
    FT_Matrix rotation{0x10000, 0, 0, 0x10000};
    bool rotated = false;
};

// impl_ is set by realizeFont, the only creator, so the face is released with the instance.
FontInstance::~FontInstance() {
    if (impl_ && impl_->face) FT_Done_Face(impl_->face);
}

char32_t FontInstance::codePoint(unsigned char b) const {
    switch (impl_->mapping) {
        case Mapping::Symbol:
            return symbolCodePoint(b);
        case Mapping::Wingdings:
            if (b == 0xFC) return 0x2713;
            if (b == 0xFB) return 0x2717;
            return base::cp1252ToUnicode(b);
        case Mapping::Text:
            break;
    }
    return base::cp1252ToUnicode(b);
}

// Index 0 is returned when there is no face, matching FreeType's missing-glyph index.
unsigned FontInstance::glyphIndex(unsigned char b) {
    if (!impl_->face) return 0;
    return FT_Get_Char_Index(impl_->face, codePoint(b));
}

// Cached per byte, failures included as 0. The transform is cleared so that the advance is the
// unrotated one. Emboldening widens the advance, so synthetic bold counts. The 26.6 advance is
// rounded: 600 (9.375 px) gives (600+32)>>6 = 9.
int FontInstance::advance(unsigned char b) {
    if (haveAdvance_[b]) return advances_[b];
    int adv = 0;
    if (impl_->face) {
        FT_Set_Transform(impl_->face, nullptr, nullptr);
        if (FT_Load_Glyph(impl_->face, glyphIndex(b), FT_LOAD_TARGET_MONO) == 0) {
            if (syntheticBold) FT_GlyphSlot_Embolden(impl_->face->glyph);
            adv = static_cast<int>((impl_->face->glyph->advance.x + 32) >> 6);
        }
    }
    advances_[b] = adv;
    haveAdvance_[b] = true;
    return adv;
}

// Loads the outline of a byte into the face's slot, turned, slanted and
// emboldened as the font asks; false when the face has no such glyph.
bool FontInstance::loadGlyph(unsigned char b) {
    FT_Face face = impl_->face;
    if (!face) return false;
    // FT_Matrix_Multiply stores rotation×shear in shear, so the slant applies before the turn.
    // 0x3800/0x10000 = 0.21875, about 12.3 degrees.
    FT_Matrix m = impl_->rotation;
    if (syntheticItalic) {
        // Slant by about 12 degrees, then rotate.
        FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
        const FT_Matrix rotation = impl_->rotation;
        FT_Matrix_Multiply(&rotation, &shear);
        m = shear;
    }
    const bool transform = impl_->rotated || syntheticItalic;
    FT_Set_Transform(face, transform ? &m : nullptr, nullptr);
    const FT_Int32 flags = FT_LOAD_TARGET_MONO | (transform ? FT_LOAD_NO_HINTING : 0);
    const bool loaded = FT_Load_Glyph(face, glyphIndex(b), flags) == 0;
    // Reset at once so that advance and other loads on the shared face start untransformed.
    FT_Set_Transform(face, nullptr, nullptr);
    if (loaded && syntheticBold) FT_GlyphSlot_Embolden(face->glyph);
    return loaded;
}

namespace {

// A one-bit bitmap as one byte a pixel.
void copyBits(const FT_Bitmap& bm, GlyphImage& img) {
    // FreeType's mono rows pack pixels most significant bit first, pitch bytes apart. Pixel x=10
    // reads byte 1, bit 7-2=5.
    img.width = static_cast<int>(bm.width);
    img.height = static_cast<int>(bm.rows);
    img.bits.assign(static_cast<std::size_t>(img.width) * img.height, 0);
    rasterised += img.bits.size();
    for (int y = 0; y < img.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < img.width; ++x)
            img.bits[static_cast<std::size_t>(y) * img.width + x] =
                (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
}

// Glyphs of at most this many pixels are rasterised whole and kept; larger
// ones only where they can show.
constexpr long long kWholeGlyphPixels = 128 * 128;

// Empty or inverted rectangles have area 0; the product is formed in long long so that large LONG
// extents cannot overflow.
long long areaOf(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top
               ? 0
               : static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

}  // namespace

// The pixels a byte's image can cover, from the pen position (y down): the
// outline's box, a pixel wider all round for the rasteriser's drop-out
// pixels. Embedded bitmaps have the box of their image.
const RECT& FontInstance::box(unsigned char b) {
    // The result is cached per byte. The outline's control box is in 26.6 units with y up; it is
    // floored or ceiled to pixels and negated to y down. cb.xMin=-10 floors to -1 (arithmetic
    // shift), then -2 with the margin. An empty outline, such as a space, or a failed load leaves
    // a zero rectangle, which glyph treats as showing nothing.
    if (boxes_[b]) return *boxes_[b];
    RECT r{0, 0, 0, 0};
    if (loadGlyph(b)) {
        FT_GlyphSlot slot = impl_->face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_BBox cb;
            FT_Outline_Get_CBox(&slot->outline, &cb);
            auto floorPx = [](FT_Pos v) { return static_cast<LONG>(v >> 6); };
            auto ceilPx = [](FT_Pos v) { return static_cast<LONG>((v + 63) >> 6); };
            if (cb.xMax > cb.xMin || cb.yMax > cb.yMin)
                r = {floorPx(cb.xMin) - 1, -ceilPx(cb.yMax) - 1, ceilPx(cb.xMax) + 1,
                     -floorPx(cb.yMin) + 1};
        } else {
            const GlyphImage& g = whole(b);
            r = {g.left, -g.top, g.left + g.width, -g.top + g.height};
        }
    }
    boxes_[b] = r;
    return *boxes_[b];
}

// Cached per byte even when loading or rendering fails, as an empty image, so a byte is never
// rasterised twice.
const GlyphImage& FontInstance::whole(unsigned char b) {
    if (glyphs_[b]) return *glyphs_[b];
    GlyphImage img;
    if (loadGlyph(b)) {
        FT_GlyphSlot slot = impl_->face->glyph;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
            img.left = slot->bitmap_left;
            img.top = slot->bitmap_top;
            copyBits(slot->bitmap, img);
        }
    }
    glyphs_[b] = std::move(img);
    return *glyphs_[b];
}

namespace {

// Spans of the grey rasteriser clipped to an image's area, set where at least
// half the pixel is covered.
void setCoveredSpans(int y, int count, const FT_Span* spans, void* user) {
    // FreeType's y runs up from the baseline. With top=10, y=9 maps to row 0 and y=0 to row 9.
    // Coverage runs 0–255, so 128 means half.
    GlyphImage& img = *static_cast<GlyphImage*>(user);
    const int row = -y - 1 + img.top;  // rows above the pen: y up from the pen
    if (row < 0 || row >= img.height) return;
    std::uint8_t* bits = img.bits.data() + static_cast<std::size_t>(row) * img.width;
    for (int i = 0; i < count; ++i) {
        if (spans[i].coverage < 128) continue;
        const int from = std::max(0, spans[i].x - img.left);
        const int to = std::min(img.width, spans[i].x + spans[i].len - img.left);
        for (int x = from; x < to; ++x)
            bits[x] = 1;
    }
}

}  // namespace

// The image of the byte within `area` alone: the outline's spans there and
// nowhere else. Reckoned where the outline lies, the same pixels show
// wherever the area cuts the glyph.
const GlyphImage& FontInstance::part(unsigned char b, const RECT& area) {
    // part_ is rebuilt on every call, so the reference returned by the previous call now holds
    // this image. Formats other than outlines give an empty image here.
    part_ = GlyphImage{};
    if (!loadGlyph(b) || impl_->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return part_;
    part_.left = area.left;
    // The y-down area.top becomes rows above the pen, matching GlyphImage's y-up top.
    part_.top = -area.top;
    part_.width = area.right - area.left;
    part_.height = area.bottom - area.top;
    part_.bits.assign(static_cast<std::size_t>(part_.width) * part_.height, 0);
    rasterised += part_.bits.size();
    FT_Raster_Params params{};
    params.source = &impl_->face->glyph->outline;
    // With DIRECT and AA the spans go to setCoveredSpans rather than to a bitmap, and CLIP limits
    // them to clip_box. clip_box is in y-up pixels, so area.bottom becomes its lower edge.
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = setCoveredSpans;
    params.user = &part_;
    params.clip_box = {area.left, -area.bottom, area.right, -area.top};
    FT_Outline_Render(library(), &impl_->face->glyph->outline, &params);
    return part_;
}

// Example: box {-1,-12,9,2} and window {0,0,100,100} give shown {0,0,9,2}, area 18. The box area
// is 10×14=140, at most 16384, so whole returns the full image without clipping it to the window;
// only part is cut to shown.
const GlyphImage& FontInstance::glyph(unsigned char b, const RECT& window) {
    static const GlyphImage kNothing;
    const RECT& all = box(b);
    const RECT shown{std::max(all.left, window.left), std::max(all.top, window.top),
                     std::min(all.right, window.right), std::min(all.bottom, window.bottom)};
    if (areaOf(shown) == 0) return kNothing;
    return areaOf(all) <= kWholeGlyphPixels ? whole(b) : part(b, shown);
}

std::uint64_t glyphPixelsRasterised() {
    return rasterised;
}

// Empty when no candidate family is installed; the mapping is discarded.
std::string mappedFamily(const LOGFONTA& request) {
    Mapping mapping;
    return resolve(request, mapping).family;
}

// Instances are shared per key. Synthetic bold and italic are set only when the request asks for
// them and the matched face lacks them. If the file is missing or fails to open, face stays null
// and the default metrics below apply.
std::shared_ptr<FontInstance> realizeFont(const LOGFONTA& lf) {
    static std::map<Key, std::shared_ptr<FontInstance>> cache;
    const Key key = keyOf(lf);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::shared_ptr<FontInstance> font(new FontInstance());
    font->impl_ = std::make_unique<FontInstance::Impl>();
    font->request = lf;
    Mapping mapping;
    const Match m = resolve(lf, mapping);
    font->impl_->mapping = mapping;
    font->file = m.file;
    font->faceIndex = m.index;
    font->syntheticBold = lf.lfWeight >= 600 && !m.bold;
    font->syntheticItalic = lf.lfItalic && !m.italic;
    FT_Face face = nullptr;
    if (!m.file.empty() && FT_New_Face(library(), m.file.c_str(), m.index, &face) != 0)
        face = nullptr;
    font->impl_->face = face;

    // Defaults for when there is no face, expressed in a 2048-unit em.
    double upem = 2048, winAscent = 1854, winDescent = 434, avgWidth = 904, lineGap = 67;
    if (face) {
        upem = face->units_per_EM;
        winAscent = face->ascender;
        winDescent = -face->descender;
        // FreeType's descender is negative, so ascender − descender is the full extent and the
        // rest of height is the line gap.
        lineGap = face->height - (face->ascender - face->descender);
        avgWidth = upem / 2;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
            // The OS/2 Windows ascent and descent override FreeType's only when they are not both
            // zero.
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                winAscent = os2->usWinAscent;
                winDescent = os2->usWinDescent;
            }
            if (os2->xAvgCharWidth > 0) avgWidth = os2->xAvgCharWidth;
        }
    }
    // Height 0 asks for the default size.
    double cell = lf.lfHeight == 0 ? 16 : std::abs(static_cast<double>(lf.lfHeight));
    // A negative height is the em itself; a positive one is the cell, ascent plus descent. With
    // the defaults, 16 gives 16×2048/2288 = 14.3, rounded to 14, while -16 gives 16.
    double em = lf.lfHeight < 0 ? cell : cell * upem / (winAscent + winDescent);
    // Sizes beyond any page are held at a limit rather than rendered.
    constexpr double kLargest = 2048;
    em = std::clamp(std::round(em), 1.0, kLargest);
    double emX = em;
    // The width is scaled so that the average character width equals lfWidth: 8 with the defaults
    // gives 8×2048/904 = 18.1, rounded to 18.
    if (lf.lfWidth > 0) emX = std::clamp(std::round(lf.lfWidth * upem / avgWidth), 1.0, kLargest);
    font->emX = emX;
    font->emY = em;
    // With em 14 and the defaults: ascent 12.67 rounds to 13 and descent 2.97 rounds to 3, so
    // height is 16 and internalLeading 2.
    font->ascent = static_cast<int>(std::lround(winAscent * em / upem));
    font->descent = static_cast<int>(std::lround(winDescent * em / upem));
    font->internalLeading = font->height() - static_cast<int>(em);
    font->externalLeading = std::max(0, static_cast<int>(std::lround(lineGap * em / upem)));
    font->avgCharWidth = static_cast<int>(std::lround(avgWidth * emX / upem));
    // Without a face the maximum width is taken as twice the average.
    font->maxCharWidth = face ? static_cast<int>(std::lround(face->max_advance_width * emX / upem))
                              : font->avgCharWidth * 2;
    if (face) {
        // At 72 dpi one point is one pixel, so the 26.6 char size is emX by em pixels.
        FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(emX * 64), static_cast<FT_F26Dot6>(em * 64),
                         72, 72);
        font->underlinePosition =
            std::max(1, static_cast<int>(std::lround(-face->underline_position * em / upem)));
        font->underlineThickness =
            std::max(1, static_cast<int>(std::lround(face->underline_thickness * em / upem)));
    } else {
        // underlineThickness keeps its default of 1.
        font->underlinePosition = 1;
    }
    // Example: em 14 gives 3.64, rounded to 4 pixels above the baseline.
    font->strikeoutPosition = std::max(1, static_cast<int>(std::lround(em * 0.26)));
    // Escapement is in tenths of a degree, and multiples of 3600 keep the identity. 900 gives π/2,
    // c=0 and s=65536, so the matrix is {0,-65536,65536,0} in xx, xy, yx, yy order.
    if (lf.lfEscapement % 3600 != 0) {
        const double a = lf.lfEscapement * std::numbers::pi / 1800.0;
        const FT_Fixed c = static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536));
        const FT_Fixed s = static_cast<FT_Fixed>(std::lround(std::sin(a) * 65536));
        font->impl_->rotation = {c, -s, s, c};
        font->impl_->rotated = true;
    }
    // The cache holds a shared_ptr, so each realised instance lives until the process ends.
    cache.emplace(key, font);
    return font;
}

}  // namespace win::gdi
