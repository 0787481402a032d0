/*
 * Holds one metafile recording at a time in a single static state: WmfCreate resets that state and
 * opens the recording device context, the drawing calls record into it, and WmfClose delivers the
 * picture and resets the state again. Every drawing call reads the colour, line style, width, font
 * and clip kept in that state, so WmfCreate must come first and WmfClose last. A placeable WMF is
 * recorded in memory: the 22-byte header is written to the file at creation and the recorded bits
 * are appended at close. Pens are cached and rebuilt only when colour, style or width change;
 * solid fills use short-lived brushes.
 */
#include "toolkit/output/wmf_primitives.h"

#include <array>
#include <vector>

#include "base/little_endian.h"
#include "platform/gdi/metafile.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/user_api.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/output/reference_context.h"

namespace tk {
namespace {

using namespace win;

// Screen dash patterns in screen pixels, alternately dash and gap.
constexpr std::array<std::array<DWORD, 6>, 7> kBaseDashes = {
    {{1, 4}, {8, 6}, {1, 4, 8, 4}, {1, 4, 1, 4, 8, 4}, {8, 4, 4, 4}, {4, 4}, {8, 4, 4, 4, 4, 4}}};
// How many entries of each kBaseDashes row are used. Row t serves line style t + 1.
constexpr std::array<int, 7> kDashCounts = {2, 2, 4, 6, 4, 2, 6};
// GDI pen styles indexed by line style 0 to 7. These are used for ordinary pens and for system
// dashes.
constexpr std::array<int, 8> kPenStyles = {PS_SOLID,      PS_DOT,     PS_DASH, PS_DASHDOT,
                                           PS_DASHDOTDOT, PS_DASHDOT, PS_DASH, PS_DASHDOTDOT};

// The previous colour becomes the text background for opaque text. The cached values start at -1,
// so the first WmfSelectPen always builds a pen. replacedPen and replacedFont hold the objects
// that were selected before; they are put back before the driver's own objects are deleted.
struct WmfPrimitiveState {
    HDC dc = nullptr;
    int kind = 0;
    bool clipboard = false;
    HANDLE file = nullptr;
    DWORD writeError = 0;  // the first failed write of the file, 0 for none
    int frameRight = 0, frameBottom = 0;
    COLORREF colour = 0, previous = 0;
    int penStyle = PS_SOLID, lineStyle = 0, penWidth = 1;
    HPEN pen = nullptr;
    HGDIOBJ replacedPen = nullptr;
    int cachedColour = -1, cachedStyle = -1, cachedWidth = -1;
    HFONT font = nullptr;
    HGDIOBJ replacedFont = nullptr;
    HRGN clip = nullptr;
    int referenceDpi = 96;
    int systemDashes = 0;
    std::array<std::array<DWORD, 6>, 7> dashes = kBaseDashes;
};

WmfPrimitiveState& st() {
    static WmfPrimitiveState s;
    return s;
}

// The replaced object is reselected before current is deleted, so no object is deleted while it is
// still selected. A null next leaves replaced null. Callers pass a copy of their handle and store
// the new one themselves.
void replaceObject(HDC dc, HGDIOBJ& current, HGDIOBJ& replaced, HGDIOBJ next) {
    if (current) {
        SelectObject(dc, replaced);
        DeleteObject(current);
    }
    replaced = next ? SelectObject(dc, next) : nullptr;
    current = next;
}

// Draws with a temporary pen and brush, then puts the current pen back.
template <typename Draw>
void withPenAndBrush(HGDIOBJ pen, HGDIOBJ brush, Draw draw) {
    HDC dc = st().dc;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    draw(dc);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// Fills in the current colour. With edge, a 1-pixel solid pen of the same colour draws the
// outline; otherwise the null pen leaves the shape without one. The brush and pen live only for
// this call.
void withSolid(bool edge, void (*draw)(HDC, const void*), const void* arg) {
    HBRUSH brush = CreateSolidBrush(st().colour);
    HPEN pen = edge ? CreatePen(PS_SOLID, 1, st().colour) : nullptr;
    withPenAndBrush(pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN), brush,
                    [&](HDC dc) { draw(dc, arg); });
    if (pen) DeleteObject(pen);
    DeleteObject(brush);
}

// Maps a cleared error (0) to 1, so every failure reported from here is non-zero.
int lastErrorOr1() {
    const DWORD e = GetLastError();
    return e != 0 ? static_cast<int>(e) : 1;
}

// A short write counts as a failure too. Only the first error is kept, so a later close error
// cannot hide it.
void writeFileBytes(HANDLE file, const void* data, std::size_t size) {
    DWORD written = 0;
    if (WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size)
        return;
    if (st().writeError == 0) st().writeError = static_cast<DWORD>(lastErrorOr1());
}

// Takes ownership of the handles: if the clipboard cannot be opened they are deleted and 1094 is
// returned. An EMF is handed to the clipboard as it is. A WMF is wrapped in a METAFILEPICT that
// holds a copy, and the original is deleted; the frame extents are in hundredths of a millimetre.
int deliverToClipboard(HMETAFILE wmf, HENHMETAFILE emf) {
    WmfPrimitiveState& s = st();
    if (!OpenClipboard(nullptr)) {
        if (wmf) DeleteMetaFile(wmf);
        if (emf) DeleteEnhMetaFile(emf);
        return 1094;
    }
    EmptyClipboard();
    if (emf) {
        SetClipboardData(CF_ENHMETAFILE, emf);
    } else {
        HGLOBAL block =
            GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
        auto* pict = static_cast<METAFILEPICT*>(GlobalLock(block));
        pict->mm = MM_ANISOTROPIC;
        pict->xExt = s.frameRight;
        pict->yExt = s.frameBottom;
        pict->hMF = CopyMetaFileA(wmf, nullptr);
        GlobalUnlock(block);
        SetClipboardData(CF_METAFILEPICT, block);
        DeleteMetaFile(wmf);
    }
    CloseClipboard();
    return 0;
}

}  // namespace

// Bounds are in 1000 units per inch. A 756 x 540 point page gives right = 1000 * 756 / 72 = 10500
// and bottom = 7500. The check word XORs right and bottom with a fixed constant, so it changes
// whenever the bounds do.
std::string WmfPlaceableHeader(int pageWidth, int pageHeight) {
    const int right = 1000 * pageWidth / 72, bottom = 1000 * pageHeight / 72;
    base::ByteWriter w;
    w.u32(0x9AC6CDD7u);
    w.i16(0);  // metafile handle
    w.i16(0);  // bounding box left, top
    w.i16(0);
    w.i16(static_cast<std::int16_t>(right));
    w.i16(static_cast<std::int16_t>(bottom));
    w.i16(1000);  // units per inch
    w.u32(0);
    w.i16(static_cast<std::int16_t>((right ^ bottom ^ 0x54F9) & 0xFFFF));
    const auto& b = w.buffer();
    return std::string(b.begin(), b.end());
}

// The frame is in hundredths of a millimetre: 10 * 756 * 254 / 72 = 26670 for a 756-point width.
// SetLastError(0) lets lastErrorOr1 report only errors from this call. Failures return status 1
// with the error number and leave no context open.
WmfCreateResult WmfCreate(int& width, int& height, int kind, int systemDashes, int pageWidth,
                          int pageHeight, bool clipboard, std::string_view fileName,
                          std::string_view description) {
    WmfPrimitiveState& s = st();
    s = WmfPrimitiveState{};
    s.kind = kind;
    s.clipboard = clipboard;
    s.frameRight = 10 * pageWidth * 254 / 72;
    s.frameBottom = 10 * pageHeight * 254 / 72;
    const std::string name(fileName);
    WmfCreateResult r;
    SetLastError(0);
    if (kind == kEnhancedMetafile) {
        // The printer when it is known, so the picture is measured against
        // the device it will most likely be printed on.
        const ReferenceContext reference;
        HDC ref = reference.get();
        s.referenceDpi = GetDeviceCaps(ref, LOGPIXELSX);
        const int hres = GetDeviceCaps(ref, HORZRES), vres = GetDeviceCaps(ref, VERTRES);
        const int hsize = GetDeviceCaps(ref, HORZSIZE), vsize = GetDeviceCaps(ref, VERTSIZE);
        if (hsize > 0 && vsize > 0) {
            // The width comes in as 1/720 inch and goes out as reference pixels. Example: 7560 at
            // 600 dpi gives 7560 * 600 / 720 = 6300.
            width = static_cast<int>(static_cast<double>(width) * hres * 25.4 / (hsize * 720.0));
            height = static_cast<int>(static_cast<double>(height) * vres * 25.4 / (vsize * 720.0));
        }
        const RECT frame{0, 0, s.frameRight, s.frameBottom};
        const std::string desc(description);
        s.dc = CreateEnhMetaFileA(ref, clipboard ? nullptr : name.c_str(), &frame, desc.c_str());
        s.systemDashes = systemDashes;
        WmfScaleDashes();
    } else if (clipboard || kind != kPlainWmf) {
        if (!clipboard) {
            s.file = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 CREATE_ALWAYS, 0, nullptr);
            if (s.file == INVALID_HANDLE_VALUE) {
                s.file = nullptr;
                return {1, lastErrorOr1()};
            }
            const std::string header = WmfPlaceableHeader(pageWidth, pageHeight);
            writeFileBytes(s.file, header.data(), header.size());
        }
        s.dc = CreateMetaFileA(nullptr);
    } else {
        s.dc = CreateMetaFileA(name.c_str());
    }
    if (!s.dc) {
        r = {1, lastErrorOr1()};
        if (s.file) CloseHandle(s.file);
        s.file = nullptr;
        return r;
    }
    // Every recording gets the window extent width + 1 by height + 1, so coordinates 0 to width
    // are all inside it. Only a WMF is switched to anisotropic mapping.
    if (kind != kEnhancedMetafile) SetMapMode(s.dc, MM_ANISOTROPIC);
    SetWindowExtEx(s.dc, width + 1, height + 1, nullptr);
    SetBkMode(s.dc, TRANSPARENT);
    return r;
}

// The clip, font and pen are released before the recording is closed, and the state is reset at
// the end, after which WmfIsOpen is false. An unopened recording returns 0.
int WmfClose() {
    WmfPrimitiveState& s = st();
    if (!s.dc) return 0;
    int status = 0;
    if (s.clip) {
        SelectClipRgn(s.dc, nullptr);
        DeleteObject(s.clip);
    }
    HGDIOBJ font = s.font, pen = s.pen;
    replaceObject(s.dc, font, s.replacedFont, nullptr);
    replaceObject(s.dc, pen, s.replacedPen, nullptr);
    if (s.kind == kEnhancedMetafile) {
        HENHMETAFILE emf = CloseEnhMetaFile(s.dc);
        if (s.clipboard)
            status = deliverToClipboard(nullptr, emf);
        else if (!emf)
            s.writeError = static_cast<DWORD>(lastErrorOr1());  // the file was not written
        else
            DeleteEnhMetaFile(emf);
    } else {
        HMETAFILE wmf = CloseMetaFile(s.dc);
        if (!wmf) {
            s.writeError = static_cast<DWORD>(lastErrorOr1());
        } else if (s.clipboard) {
            status = deliverToClipboard(wmf, nullptr);
        } else {
            if (s.file && s.kind == kPlaceableWmf) {
                // The first call asks for the size and the second fills the buffer. The bits
                // follow the header written by WmfCreate.
                std::vector<BYTE> bits(GetMetaFileBitsEx(wmf, 0, nullptr));
                GetMetaFileBitsEx(wmf, static_cast<UINT>(bits.size()), bits.data());
                writeFileBytes(s.file, bits.data(), bits.size());
            }
            DeleteMetaFile(wmf);
        }
    }
    if (s.file && !CloseHandle(s.file) && s.writeError == 0)
        s.writeError = static_cast<DWORD>(lastErrorOr1());
    // A clipboard failure (1094) takes precedence over a write error. Otherwise a write error
    // becomes status 2, with its number left in GetLastError.
    if (status == 0 && s.writeError != 0) {
        status = 2;
        SetLastError(s.writeError);
    }
    s = WmfPrimitiveState{};
    return status;
}

bool WmfIsOpen() {
    return st().dc != nullptr;
}
bool WmfIsEnhanced() {
    return st().dc != nullptr && st().kind == kEnhancedMetafile;
}
HDC WmfDC() {
    return st().dc;
}

void WmfSetColour(int red, int green, int blue) {
    st().previous = st().colour;
    // Packs the colour as 0x00BBGGRR: red 255, green 0, blue 0 gives 255.
    st().colour = static_cast<COLORREF>(red + 256 * green + 65536 * blue);
}

// Styles outside 0 to 7 are ignored, which leaves the previous style in place.
void WmfLineStyle(int lineStyle) {
    if (lineStyle < 0 || lineStyle > 7) return;
    st().lineStyle = lineStyle;
    st().penStyle = kPenStyles[static_cast<std::size_t>(lineStyle)];
}

void WmfLineWidth(int width) {
    st().penWidth = width;
    WmfScaleDashes();
}

// Converts screen-pixel dashes to reference pixels. With a 600 dpi printer and a 96 dpi screen, 8
// becomes 600 * 8 / 96 = 50. referenceDpi stays 96 unless an EMF set it. For widths of 2 or more,
// each gap (odd k) grows by width - 1, which offsets the square end caps that reach into the gap.
void WmfScaleDashes() {
    WmfPrimitiveState& s = st();
    const int screenDpi =
        toolkitState().ScreenLogPixelsX > 0 ? toolkitState().ScreenLogPixelsX : 96;
    for (std::size_t t = 0; t < kBaseDashes.size(); ++t) {
        for (int k = 0; k < kDashCounts[t]; ++k) {
            DWORD v = static_cast<DWORD>(s.referenceDpi) *
                      kBaseDashes[t][static_cast<std::size_t>(k)] / static_cast<DWORD>(screenDpi);
            if (k % 2 == 1 && s.penWidth >= 2) v += static_cast<DWORD>(s.penWidth - 1);
            s.dashes[t][static_cast<std::size_t>(k)] = v;
        }
    }
}

// Nothing happens until WmfCreate has opened a context or when nothing changed since the last pen.
// A geometric pen is built only on the NT family, for an EMF, with a non-solid style. That pen
// uses the system dash styles when systemDashes is set, else the scaled table row for the line
// style.
void WmfSelectPen() {
    WmfPrimitiveState& s = st();
    if (!s.dc) return;
    if (static_cast<int>(s.colour) == s.cachedColour && s.lineStyle == s.cachedStyle &&
        s.penWidth == s.cachedWidth)
        return;
    HPEN pen = nullptr;
    const bool extended =
        toolkitState().NtFamily && s.penStyle != PS_SOLID && s.kind == kEnhancedMetafile;
    if (extended) {
        LOGBRUSH brush;
        brush.lbStyle = BS_SOLID;
        brush.lbColor = s.colour;
        const DWORD caps = static_cast<DWORD>(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL);
        if (s.systemDashes != 0) {
            pen = ExtCreatePen(caps | static_cast<DWORD>(s.penStyle),
                               static_cast<DWORD>(s.penWidth), &brush, 0, nullptr);
        } else if (s.lineStyle >= 1) {
            const std::size_t t = static_cast<std::size_t>(s.lineStyle - 1);
            pen = ExtCreatePen(caps | PS_USERSTYLE, static_cast<DWORD>(s.penWidth), &brush,
                               static_cast<DWORD>(kDashCounts[t]), s.dashes[t].data());
        }
    } else {
        pen = CreatePen(s.penStyle, s.penWidth, s.colour);
    }
    HGDIOBJ current = s.pen;
    replaceObject(s.dc, current, s.replacedPen, pen);
    s.pen = pen;
    s.cachedColour = static_cast<int>(s.colour);
    s.cachedStyle = s.lineStyle;
    s.cachedWidth = s.penWidth;
}

// LineTo leaves out the end point, so solid lines set that pixel explicitly.
void WmfLine(int x1, int y1, int x2, int y2) {
    WmfSelectPen();
    MoveToEx(st().dc, x1, y1, nullptr);
    LineTo(st().dc, x2, y2);
    if (st().penStyle == PS_SOLID) SetPixel(st().dc, x2, y2, st().colour);
}

// The end pixel is added only when the ends differ; on a closed polyline it is the start point,
// which is already drawn.
void WmfPolyline(const POINT* points, int n) {
    if (n <= 0) return;
    WmfSelectPen();
    Polyline(st().dc, points, n);
    const POINT& a = points[0];
    const POINT& z = points[n - 1];
    if (st().penStyle == PS_SOLID && (a.x != z.x || a.y != z.y))
        SetPixel(st().dc, z.x, z.y, st().colour);
}

void WmfPolygon(const POINT* points, int n) {
    struct Args {
        const POINT* p;
        int n;
    } args{points, n};
    withSolid(
        false,
        [](HDC dc, const void* a) {
            const auto* g = static_cast<const Args*>(a);
            Polygon(dc, g->p, g->n);
        },
        &args);
}

// Styles below 3 draw only the outline, with a hollow brush and the current pen; other styles fill
// and edge in the current colour. The box reaches from centre - r - 1 to centre + r + 2: x = 10,
// rx = 5 gives 4 to 17.
void WmfEllipse(int x, int y, int rx, int ry, int fillStyle) {
    const RECT box{x - rx - 1, y - ry - 1, x + rx + 2, y + ry + 2};
    if (fillStyle < 3) {
        WmfSelectPen();
        HGDIOBJ old = SelectObject(st().dc, GetStockObject(HOLLOW_BRUSH));
        Ellipse(st().dc, box.left, box.top, box.right, box.bottom);
        SelectObject(st().dc, old);
        return;
    }
    withSolid(
        true,
        [](HDC dc, const void* a) {
            const auto* b = static_cast<const RECT*>(a);
            Ellipse(dc, b->left, b->top, b->right, b->bottom);
        },
        &box);
}

void WmfRectangle(int left, int top, int right, int bottom) {
    // The +2 widens the fill, since GDI leaves the right and bottom edges out of a filled
    // rectangle.
    const RECT box{left, top, right + 2, bottom + 2};
    withSolid(
        false,
        [](HDC dc, const void* a) {
            const auto* b = static_cast<const RECT*>(a);
            Rectangle(dc, b->left, b->top, b->right, b->bottom);
        },
        &box);
}

void WmfPie(int x, int y, int rx, int ry, int xs, int ys, int xe, int ye) {
    const std::array<int, 8> a = {x - rx - 1, y - ry - 1, x + rx + 2, y + ry + 2, xs, ys, xe, ye};
    withSolid(
        true,
        [](HDC dc, const void* p) {
            const auto& v = *static_cast<const std::array<int, 8>*>(p);
            Pie(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        },
        &a);
}

void WmfArc(int x, int y, int rx, int ry, int xs, int ys, int xe, int ye, int density) {
    WmfSelectPen();
    HDC dc = st().dc;
    HGDIOBJ old = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    // Densities above 2 draw the open arc; lower ones draw the pie outline, radii included,
    // unfilled.
    if (density > 2)
        Arc(dc, x - rx - 1, y - ry - 1, x + rx + 2, y + ry + 2, xs, ys, xe, ye);
    else
        Pie(dc, x - rx - 1, y - ry - 1, x + rx + 2, y + ry + 2, xs, ys, xe, ye);
    SelectObject(dc, old);
}

void WmfPoint(int x, int y) {
    SetPixel(st().dc, x, y, st().colour);
}

void WmfClip(int left, int top, int right, int bottom) {
    WmfPrimitiveState& s = st();
    // The old region can be deleted because SelectClipRgn gives the context its own copy.
    if (s.clip) DeleteObject(s.clip);
    s.clip = CreateRectRgn(left, top, right, bottom);
    SelectClipRgn(s.dc, s.clip);
}

void WmfSelectFont(int width, int height, int angle, int fontNumber, int style,
                   std::string_view face) {
    struct Face {
        const char* name;
        DWORD family, charset;
    };
    static constexpr std::array<Face, 5> faces = {{{nullptr, 0, 1},
                                                   {"Courier New", 48, 0},
                                                   {"Arial", 32, 0},
                                                   {"Times New Roman", 16, 0},
                                                   {"Symbol", 16, 2}}};
    // Font number 0, or any number outside 0 to 4, uses the caller's face name; 1 to 4 use fixed
    // faces. Style bit 1 gives bold, 2 italic and 4 underline. The angle is in degrees and GDI
    // takes tenths. A negative height asks for the character height rather than the cell height.
    const Face& f =
        faces[static_cast<std::size_t>(fontNumber >= 0 && fontNumber <= 4 ? fontNumber : 0)];
    const std::string faceName = f.name ? std::string(f.name) : std::string(face);
    HFONT font = CreateFontA(-height, width, angle * 10, angle * 10, (style & 1) ? 700 : 400,
                             (style & 2) ? 1 : 0, (style & 4) ? 1 : 0, 0, f.charset, 2, 1, 0,
                             f.family + 2, faceName.c_str());
    HGDIOBJ current = st().font;
    replaceObject(st().dc, current, st().replacedFont, font);
    st().font = font;
}

// Justification 0 anchors at (x1, y1) on the left, 1 at the midpoint in the centre, 2 at (x2, y2)
// on the right; any other value draws nothing. The previous colour is the background for opaque
// text, and all three text settings are restored afterwards.
void WmfTextOut(int x1, int y1, int x2, int y2, int justification, bool opaque,
                std::string_view text) {
    HDC dc = st().dc;
    UINT align = 0;
    int x = 0, y = 0;
    switch (justification) {
        case 0:
            align = TA_LEFT | TA_BASELINE, x = x1, y = y1;
            break;
        case 1:
            align = TA_CENTER | TA_BASELINE, x = (x1 + x2) / 2, y = (y1 + y2) / 2;
            break;
        case 2:
            align = TA_RIGHT | TA_BASELINE, x = x2, y = y2;
            break;
        default:
            return;
    }
    const COLORREF oldText = SetTextColor(dc, st().colour);
    const COLORREF oldBack = SetBkColor(dc, st().previous);
    const int oldMode = SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
    SetTextAlign(dc, align);
    TextOutA(dc, x, y, std::string(text).c_str(), static_cast<int>(text.size()));
    SetBkMode(dc, oldMode);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

int WmfTextExtent(std::string_view text) {
    // A Windows metafile's context measures nothing of its own: its font is
    // measured in a context whose pixel is the metafile's unit.
    HDC dc = st().dc;
    // The separate measuring context is used only for a WMF that has a font; an EMF, or a WMF
    // without a font, is measured in the recording context itself.
    HDC measuring = WmfIsEnhanced() || !st().font ? nullptr : CreateCompatibleDC(nullptr);
    HGDIOBJ replaced = measuring ? SelectObject(measuring, st().font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32A(measuring ? measuring : dc, std::string(text).c_str(),
                          static_cast<int>(text.size()), &size);
    if (measuring) {
        SelectObject(measuring, replaced);
        DeleteDC(measuring);
    }
    return size.cx;
}

void WmfGradientPixel(int x, int y, int colour) {
    SetPixel(st().dc, x, y, static_cast<COLORREF>(colour));
}

// Colours arrive packed as 0xBBGGRR and each 8-bit channel moves to the high byte of GDI's 16-bit
// channel: red 0xFF becomes 0xFF00. Triangle vertex numbers are 1-based. Returns 0 when the fill
// succeeds, else 1.
int WmfGradientTriangles(const int* x, const int* y, const int* colours, const int* triangles,
                         int vertexCount, int triangleCount) {
    std::vector<TRIVERTEX> v(static_cast<std::size_t>(vertexCount));
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i].x = x[i];
        v[i].y = y[i];
        v[i].Red = static_cast<USHORT>((colours[i] & 0xFF) << 8);
        v[i].Green = static_cast<USHORT>(((colours[i] >> 8) & 0xFF) << 8);
        v[i].Blue = static_cast<USHORT>(((colours[i] >> 16) & 0xFF) << 8);
    }
    std::vector<GRADIENT_TRIANGLE> t(static_cast<std::size_t>(triangleCount));
    for (std::size_t k = 0; k < t.size(); ++k) {
        t[k].Vertex1 = static_cast<ULONG>(triangles[3 * k] - 1);
        t[k].Vertex2 = static_cast<ULONG>(triangles[3 * k + 1] - 1);
        t[k].Vertex3 = static_cast<ULONG>(triangles[3 * k + 2] - 1);
    }
    return GradientFill(st().dc, v.data(), static_cast<ULONG>(v.size()), t.data(),
                        static_cast<ULONG>(t.size()), GRADIENT_FILL_TRIANGLE)
               ? 0
               : 1;
}

}  // namespace tk
