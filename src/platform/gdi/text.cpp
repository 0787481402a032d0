// Text output and measurement.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "base/whole_coordinate.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/meta_sink.h"

namespace win {
namespace gdi {
namespace {

// Device pixels per logical unit along each axis of the DC's full transform.
struct Scales {
    double x = 1, y = 1;
};

// A device coordinate or size as the nearest whole number (a metafile may
// scale its letters and places beyond the int range).
int pixelOf(double v) {
    return base::wholeCoordinate(std::round(v));
}

Scales textScales(const DeviceContext& dc) {
    const Affine m = dc.fullTransform();
    // Lengths of the matrix rows (m11, m12) and (m21, m22), floored at 1e-9 so logicalX and
    // logicalY never divide by zero; a 90-degree turn with scale 2 (m11 = 0, m12 = 2) still gives
    // x = 2.
    return {std::max(1e-9, std::hypot(m.m11, m.m12)), std::max(1e-9, std::hypot(m.m21, m.m22))};
}

std::shared_ptr<FontInstance> dcFont(const DeviceContext& dc) {
    // The selected logical font realised at device size; a nonzero height that rounds to zero is
    // kept at one pixel with its sign, since lfHeight 0 asks for a default size instead.
    LOGFONTA lf = dc.st.font->lf;
    const Scales s = textScales(dc);
    lf.lfHeight = pixelOf(lf.lfHeight * s.y);
    if (dc.st.font->lf.lfHeight != 0 && lf.lfHeight == 0)
        lf.lfHeight = dc.st.font->lf.lfHeight < 0 ? -1 : 1;
    lf.lfWidth = pixelOf(lf.lfWidth * s.x);
    return realizeFont(lf);
}

// Device measurements back in logical units, divided by the axis scale and rounded: an ascent of
// 24 pixels at scale 2 reports 12.
int logicalX(const DeviceContext& dc, int v) {
    return pixelOf(v / textScales(dc).x);
}
int logicalY(const DeviceContext& dc, int v) {
    return pixelOf(v / textScales(dc).y);
}

struct Layout {
    std::vector<double> offsets;  // pen offset of each byte along the baseline, device pixels
    double width = 0;
};

Layout layout(const DeviceContext& dc, FontInstance& font, const unsigned char* s, int n,
              const INT* dx) {
    // Each byte starts where the previous one ended. Caller widths in dx are logical and scaled by
    // sx; otherwise the font's device advance is used. dx {10,10} at sx 1.5 gives offsets 0 and 15
    // and width 30. Exactly n entries of s and dx are read.
    Layout l;
    const double sx = textScales(dc).x;
    for (int i = 0; i < n; ++i) {
        l.offsets.push_back(l.width);
        l.width += dx ? dx[i] * sx : font.advance(s[i]);
    }
    return l;
}

void fillQuad(DeviceContext& dc, const PointD q[4], COLORREF color, const Region* limit) {
    // Vector devices get the quad as a four-point polygon under the DC clip; the raster path also
    // intersects the clip with `limit` and confines the coverage to rasterWindow, the window
    // living until the coverage is painted.
    if (VectorDevice* v = vectorOf(dc)) {
        v->clip(deviceClip(dc));
        v->fill({q[0], q[1], q[2], q[3]}, {4}, false, resolveColor(dc, color));
        return;
    }
    RasterTarget t;
    if (!beginRaster(dc, t)) return;
    if (limit) t.clip = Region::combine(t.clip, *limit, Region::Op::And);
    const CoverageWindow window(rasterWindow(dc));
    Coverage c;
    polygonCoverage({q[0], q[1], q[2], q[3]}, {4}, false, c);
    paintCoverage(t, c, solidPaint(dc, color, R2_COPYPEN));
    endRaster(dc);
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx) {
    DeviceContext* dc = findDc(hdc);
    if (!dc) return FALSE;
    // A null text draws nothing but still records to the metafile and fills the opaque rectangle.
    if (!text) count = 0;
    if (dc->meta) dc->meta->text(x, y, options, rect, text, static_cast<int>(count), dx);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const int n = static_cast<int>(count);
    const std::shared_ptr<FontInstance> font = dcFont(*dc);

    std::optional<Region> limit;
    // The rectangle is used only with ETO_OPAQUE or ETO_CLIPPED. The opaque fill is built from min
    // and max corners, so reversed edges or a mirroring transform still fill; it is not limited by
    // the DC's text clip and happens even when count is zero.
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        const PointI a = toDeviceI(*dc, rect->left, rect->top);
        const PointI b = toDeviceI(*dc, rect->right, rect->bottom);
        const Region r = Region::rect(a.x, a.y, b.x, b.y);
        if (options & ETO_OPAQUE) {
            const PointD q[4] = {{double(std::min(a.x, b.x)), double(std::min(a.y, b.y))},
                                 {double(std::max(a.x, b.x)), double(std::min(a.y, b.y))},
                                 {double(std::max(a.x, b.x)), double(std::max(a.y, b.y))},
                                 {double(std::min(a.x, b.x)), double(std::max(a.y, b.y))}};
            fillQuad(*dc, q, dc->st.bkColor, nullptr);
        }
        if (options & ETO_CLIPPED) limit = r;
    }
    if (n <= 0) return TRUE;

    const UINT align = dc->st.textAlign;
    // With TA_UPDATECP the DC's current position replaces x and y.
    const POINT ref = (align & TA_UPDATECP) ? dc->st.current : POINT{x, y};
    const PointD origin = toDevice(*dc, ref.x, ref.y);
    // lfEscapement is in tenths of a degree. dir runs along the baseline and up away from it, both
    // with y negated because device y grows downward: escapement 900 gives dir (0, -1), up the
    // screen, and up (-1, 0).
    const double angle = font->request.lfEscapement * std::numbers::pi / 1800.0;
    const PointD dir{std::cos(angle), -std::sin(angle)};
    const PointD up{-std::sin(angle), -std::cos(angle)};
    const Layout l = layout(*dc, *font, bytes, n, dx);

    double along = 0;
    // Masking with TA_CENTER leaves left, right or centre; the start moves back along the baseline
    // so the reference point ends at the right end or middle of the text.
    switch (align & TA_CENTER) {
        case TA_CENTER:
            along = -l.width / 2;
            break;
        case TA_RIGHT:
            along = -l.width;
            break;
        default:
            break;
    }
    double above = 0;  // baseline offset along "up"
    // With TA_TOP the baseline sits one ascent below the reference, with TA_BOTTOM one descent
    // above it, so `above` moves the start against or along `up`.
    switch (align & TA_BASELINE) {
        case TA_BASELINE:
            above = 0;
            break;
        case TA_BOTTOM:
            above = font->descent;
            break;
        default:
            above = -font->ascent;
            break;
    }
    const PointD start{origin.x + dir.x * along + up.x * above,
                       origin.y + dir.y * along + up.y * above};
    // Maps a distance a along the baseline and u up from it to a device point.
    auto at = [&](double a, double u) {
        return PointD{start.x + dir.x * a + up.x * u, start.y + dir.y * a + up.y * u};
    };

    // The background box runs from the ascent above the baseline to the descent below it over the
    // text width, and is filled before the glyphs so they land on top of it.
    if (dc->st.bkMode == OPAQUE) {
        const PointD q[4] = {at(0, font->ascent), at(l.width, font->ascent),
                             at(l.width, -font->descent), at(0, -font->descent)};
        fillQuad(*dc, q, dc->st.bkColor, limit ? &*limit : nullptr);
    }

    GlyphRun run;
    run.font = font;
    run.angle = angle;
    run.color = resolveColor(*dc, dc->st.textColor);
    for (int i = 0; i < n; ++i) {
        run.bytes.push_back(bytes[i]);
        run.origins.push_back(at(l.offsets[static_cast<std::size_t>(i)], 0));
    }
    // The clip sent is the DC clip intersected with the rectangle limit, or the limit alone when
    // the DC has no clip.
    if (VectorDevice* v = vectorOf(*dc)) {
        std::optional<Region> c = deviceClip(*dc);
        if (limit) c = c ? Region::combine(*c, *limit, Region::Op::And) : *limit;
        v->clip(c);
        v->glyphs(run);
    } else {
        RasterTarget t;
        if (beginRaster(*dc, t)) {
            if (limit) t.clip = Region::combine(t.clip, *limit, Region::Op::And);
            const Paint ink = solidPaint(*dc, dc->st.textColor, R2_COPYPEN);
            const RECT visible = t.clip.box();
            for (int i = 0; i < n; ++i) {
                const PointD& o = run.origins[static_cast<std::size_t>(i)];
                const int px = pixelOf(o.x), py = pixelOf(o.y);
                // Only the part of the glyph within the clip costs anything:
                // a glyph may be far larger than the target.
                const GlyphImage& g = font->glyph(
                    bytes[i],
                    {visible.left - px, visible.top - py, visible.right - px, visible.bottom - py});
                // The bitmap's top-left pixel lies g.left right of the pen and g.top above the
                // baseline. r0..r1 and c0..c1 are the bitmap rows and columns inside the clip's
                // box, so invisible bits are skipped: with visible.top 0 and gy -5, r0 is 5.
                const int gx = px + g.left, gy = py - g.top;
                const int r0 = std::max(0, visible.top - gy), c0 = std::max(0, visible.left - gx);
                const int r1 = std::min(g.height, visible.bottom - gy),
                          c1 = std::min(g.width, visible.right - gx);
                for (int r = r0; r < r1; ++r)
                    for (int c = c0; c < c1; ++c)
                        if (g.bits[static_cast<std::size_t>(r) * g.width + c])
                            paintPixel(t, gx + c, gy + r, ink);
            }
            endRaster(*dc);
        }
    }
    // A bar across the whole text, `thickness` pixels deep, starting offsetUp above the baseline
    // and going down, in the text colour and under the same limit.
    auto bar = [&](double offsetUp, int thickness) {
        const double h0 = offsetUp, h1 = offsetUp - thickness;
        const PointD q[4] = {at(0, h0), at(l.width, h0), at(l.width, h1), at(0, h1)};
        fillQuad(*dc, q, dc->st.textColor, limit ? &*limit : nullptr);
    };
    if (font->request.lfUnderline) bar(-font->underlinePosition + 0.5, font->underlineThickness);
    if (font->request.lfStrikeOut) bar(font->strikeoutPosition, font->underlineThickness);

    if (align & TA_UPDATECP) {
        // The current position moves to the far end of the text.
        const double endAlong = (align & TA_CENTER) == TA_RIGHT    ? -l.width
                                : (align & TA_CENTER) == TA_CENTER ? 0
                                                                   : l.width;
        const PointD endDev{origin.x + dir.x * endAlong, origin.y + dir.y * endAlong};
        double lx, ly;
        dc->fullTransform().inverse().apply(endDev.x, endDev.y, lx, ly);
        if ((align & TA_CENTER) != TA_CENTER) dc->st.current = {pixelOf(lx), pixelOf(ly)};
    }
    return TRUE;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
    // A negative count is refused here, since ExtTextOutA takes an unsigned count.
    if (count < 0) return FALSE;
    return ExtTextOutA(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* tm) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !tm) return FALSE;
    const std::shared_ptr<FontInstance> f = dcFont(*dc);
    *tm = TEXTMETRICA{};
    tm->tmAscent = logicalY(*dc, f->ascent);
    tm->tmDescent = logicalY(*dc, f->descent);
    // The height is the sum of the already rounded logical ascent and descent, so tmHeight always
    // equals tmAscent + tmDescent.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = logicalY(*dc, f->internalLeading);
    tm->tmExternalLeading = logicalY(*dc, f->externalLeading);
    tm->tmAveCharWidth = logicalX(*dc, f->avgCharWidth);
    tm->tmMaxCharWidth = logicalX(*dc, f->maxCharWidth);
    tm->tmWeight = f->request.lfWeight ? f->request.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = dc->info.dpiX;
    tm->tmDigitizedAspectY = dc->info.dpiY;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = f->request.lfItalic;
    tm->tmUnderlined = f->request.lfUnderline;
    tm->tmStruckOut = f->request.lfStrikeOut;
    // Low bit set means variable pitch (the inverse of the name); TrueType bit 4.
    const bool fixed = (f->request.lfPitchAndFamily & 3) == FIXED_PITCH ||
                       (f->request.lfPitchAndFamily & 0xF0) == FF_MODERN;
    tm->tmPitchAndFamily =
        static_cast<BYTE>((f->request.lfPitchAndFamily & 0xF0) | (fixed ? 0 : 1) | 4);
    tm->tmCharSet = f->request.lfCharSet;
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, SIZE* size) {
    DeviceContext* dc = findDc(hdc);
    // A null text is accepted only with a zero count.
    if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
    const std::shared_ptr<FontInstance> f = dcFont(*dc);
    const Layout l = layout(*dc, *f, reinterpret_cast<const unsigned char*>(text), count, nullptr);
    // The width is rounded to device pixels before conversion; the height comes from the font's
    // height rather than from its ascent and descent.
    size->cx = logicalX(*dc, pixelOf(l.width));
    size->cy = logicalY(*dc, f->height());
    return TRUE;
}

BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, INT* widths) {
    DeviceContext* dc = findDc(hdc);
    // Only single-byte codes are served; `widths` must hold last - first + 1 entries.
    if (!dc || !widths || last < first || last > 255) return FALSE;
    const std::shared_ptr<FontInstance> f = dcFont(*dc);
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = logicalX(*dc, f->advance(static_cast<unsigned char>(c)));
    return TRUE;
}

int GetTextFaceA(HDC hdc, int count, LPSTR face) {
    // Reads the face name of the selected logical font. With a null buffer the length including
    // the terminator is returned; otherwise at most count - 1 bytes are copied, terminated, and
    // their number returned.
    DeviceContext* dc = findDc(hdc);
    if (!dc) return 0;
    const char* name = dc->st.font->lf.lfFaceName;
    const int len = static_cast<int>(strnlen(name, LF_FACESIZE));
    if (!face) return len + 1;
    if (count <= 0) return 0;
    const int n = std::min(len, count - 1);
    std::memcpy(face, name, static_cast<std::size_t>(n));
    face[n] = 0;
    return n;
}

namespace {

// The display text of a line and the position of its prefix-underlined byte.
std::string stripPrefixes(const std::string& s, UINT format) {
    // "&&" becomes one '&', '&' before another byte is dropped and that byte kept, and a trailing
    // '&' is dropped: "&File && Exit&" shows as "File & Exit".
    if (format & DT_NOPREFIX) return s;
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out += '&';
            ++i;
            if (i < s.size() && s[i] != '&') out += s[i];
            continue;
        }
        out += s[i];
    }
    return out;
}

// The width in logical units of the text in the DC's current font.
int textWidth(HDC hdc, const std::string& s) {
    SIZE sz;
    GetTextExtentPoint32A(hdc, s.data(), static_cast<int>(s.size()), &sz);
    return sz.cx;
}

// The length of the longest start of a word that fits, at least one
// character (a line takes one even when it is wider).
template <typename Fits>
std::size_t longestFittingPrefix(const std::string& word, const Fits& fits) {
    // Binary search keeping low fitting (or forced at 1) and high not fitting; callers use it only
    // when the whole word does not fit, so high = size holds, and it assumes longer prefixes are
    // never narrower. For ten characters of which six fit: mids 5, 7 and 6 give 6.
    std::size_t low = 1, high = word.size();  // low fits (or must), high does not
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        (fits(word.substr(0, mid)) ? low : high) = mid;
    }
    return low;
}

std::vector<std::string> splitLines(HDC hdc, const std::string& text, UINT format, int maxWidth) {
    std::vector<std::string> raw;
    // In single-line mode each CR and each LF becomes a space, so CRLF gives two spaces.
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : text)
            one += (c == '\r' || c == '\n') ? ' ' : c;
        raw.push_back(one);
    } else {
        std::string cur;
        // CRLF counts as one break, a lone CR or LF as one each; text ending in a break yields a
        // final empty line.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                raw.push_back(cur);
                cur.clear();
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                cur += text[i];
            }
        }
        raw.push_back(cur);
    }
    // Each tab becomes eight spaces regardless of column.
    if (format & DT_EXPANDTABS) {
        for (std::string& line : raw) {
            std::string out;
            for (char c : line)
                out += c == '\t' ? std::string(8, ' ') : std::string(1, c);
            line = out;
        }
    }
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) return raw;
    // Measures the displayed text, so prefix markers do not count toward the width.
    const auto fits = [&](const std::string& s) {
        return textWidth(hdc, stripPrefixes(s, format)) <= maxWidth;
    };
    std::vector<std::string> lines;
    for (const std::string& line : raw) {
        std::string cur;
        std::size_t i = 0;
        while (i < line.size()) {
            // Words are cut at each single space; the space itself is skipped by i = j + 1.
            std::size_t j = line.find(' ', i);
            if (j == std::string::npos) j = line.size();
            std::string word = line.substr(i, j - i);
            const std::string trial = cur.empty() ? word : cur + " " + word;
            if (fits(trial)) {
                cur = trial;
            } else {
                if (!cur.empty()) lines.push_back(cur);
                // A word wider than the whole line (a long path in a
                // message) is broken where the line ends, so that all of
                // it shows.
                while (word.size() > 1 && !fits(word)) {
                    const std::size_t n = longestFittingPrefix(word, fits);
                    lines.push_back(word.substr(0, n));
                    word.erase(0, n);
                }
                cur = word;
            }
            i = j + 1;
        }
        // The last line of each paragraph is kept even when empty, so blank lines keep their
        // height.
        lines.push_back(cur);
    }
    return lines;
}

}  // namespace

int DrawTextA(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !text || !rect) return 0;
    const std::string s =
        count < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(count));
    TEXTMETRICA tm;
    // Only tmHeight is used here, as the height of every line.
    GetTextMetricsA(hdc, &tm);
    // The wrap width is the rectangle's width in logical units, the units textWidth measures in.
    const std::vector<std::string> lines = splitLines(hdc, s, format, rect->right - rect->left);
    const int lineHeight = tm.tmHeight;
    const int total = lineHeight * static_cast<int>(lines.size());
    // Only measures: the rectangle is grown to the widest displayed line and to the height of all
    // lines, and nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, textWidth(hdc, stripPrefixes(line, format)));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int y = rect->top;
    // Vertical centring and bottom alignment apply only to a single line; wrapped text always
    // starts at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    // Lines are placed by their top-left corners, which also clears TA_UPDATECP; the caller's
    // alignment is restored after the loop.
    const UINT oldAlign = SetTextAlign(hdc, TA_TOP | TA_LEFT);
    for (const std::string& line : lines) {
        const std::string shown = stripPrefixes(line, format);
        const int w = textWidth(hdc, shown);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        // Each line is clipped to the rectangle unless DT_NOCLIP is set; the rectangle is passed
        // in logical units, as ExtTextOutA expects.
        ExtTextOutA(hdc, x, y, (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, rect, shown.data(),
                    static_cast<UINT>(shown.size()), nullptr);
        y += lineHeight;
    }
    SetTextAlign(hdc, oldAlign);
    return total;
}

}  // namespace win
