// Playing a metafile file or the clipboard's enhanced metafile into a
// rectangle of the screen side's surface or of the open metafile.

#include <algorithm>
#include <vector>

#include "base/read_file.h"
#include "platform/gdi/metafile.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/window/clipboard_api.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/screen_primitives.h"
#include "toolkit/output/wmf_driver.h"
#include "toolkit/output/wmf_primitives.h"

namespace tk {
namespace {

using namespace win;

// Drops the first skip bytes (a negative skip counts as 0). A file shorter than skip gives an
// empty vector, not a failure. False comes back only when the read itself fails; a placeable WMF
// passes 22 to step over its header.
bool readWholeFile(const std::string& name, int skip, std::vector<BYTE>& bytes) {
    base::ByteBuffer file;
    if (!base::readFile(name, file, {kPictureFileLimit})) return false;
    const std::size_t body = std::min(file.size(), static_cast<std::size_t>(std::max(skip, 0)));
    bytes.assign(file.begin() + static_cast<std::ptrdiff_t>(body), file.end());
    return true;
}

// The matrix turns by 90, 180 or 270 degrees and then shifts by the offsets. GM_ADVANCED is set
// first because GDI applies a world transform only in that mode.
void rotate(HDC dc, int rotation, int offsetX, int offsetY) {
    XFORM x;
    switch (rotation) {
        case 90:
            x.eM11 = 0, x.eM12 = -1, x.eM21 = 1, x.eM22 = 0;
            break;
        case 180:
            x.eM11 = -1, x.eM12 = 0, x.eM21 = 0, x.eM22 = -1;
            break;
        case 270:
            x.eM11 = 0, x.eM12 = 1, x.eM21 = -1, x.eM22 = 0;
            break;
        default:
            break;
    }
    x.eDx = static_cast<FLOAT>(offsetX);
    x.eDy = static_cast<FLOAT>(offsetY);
    SetGraphicsMode(dc, GM_ADVANCED);
    SetWorldTransform(dc, &x);
}

// Returns 2 when GDI rejects the bytes, else 0. For another surface, the viewport is placed on the
// inclusive rectangle. For the driver's own WMF, the recording's window extent (w by h) is kept;
// the origin is shifted and the viewport scaled instead. Example: w = 1001, left = 100, right =
// 600 gives dx = 500 and window origin x = -(100 * 1001 / 500) = -200. SaveDC/RestoreDC and the
// saved map mode undo these changes afterwards.
int playOldMetafile(HDC dc, const std::vector<BYTE>& bytes, int left, int top, int right,
                    int bottom, bool intoOwnWmf) {
    HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
    if (!mf) return 2;
    const int oldMode = SetMapMode(dc, MM_ANISOTROPIC);
    const int saved = SaveDC(dc);
    if (!intoOwnWmf) {
        SetViewportOrgEx(dc, left, top, nullptr);
        SetViewportExtEx(dc, right - left + 1, bottom - top + 1, nullptr);
    } else {
        SIZE ext;
        GetWindowExtEx(dc, &ext);
        const int w = ext.cx, h = ext.cy;  // the picture's W + 1, H + 1
        // A zero-width or zero-height rectangle divides by 1 instead of by zero.
        const int dx = right - left != 0 ? right - left : 1,
                  dy = bottom - top != 0 ? bottom - top : 1;
        SetWindowOrgEx(dc, -(left * w / dx), -(top * h / dy), nullptr);
        ScaleViewportExtEx(dc, right - left + 1, w, bottom - top + 1, h, nullptr);
    }
    PlayMetaFile(dc, mf);
    DeleteMetaFile(mf);
    RestoreDC(dc, saved);
    SetMapMode(dc, oldMode);
    return 0;
}

}  // namespace

// Status is set to 0 first, and later steps only overwrite it on failure. The clip and transform
// set up here are undone at the end on every path, except when no context is found.
void MetafilePlay(int kind, int left, int top, int right, int bottom, int target, int rotation,
                  int offsetX, int offsetY, int& status, std::string_view fileName) {
    status = 0;
    // Target 11 draws into the open recording; any other target draws on the screen side's drawing
    // surface.
    HDC dc = target == 11 ? WmfDC() : drawingSurface().dc;
    if (!dc) {
        status = 2;
        return;
    }
    HRGN clip = target == 0 ? screen::primitives().clip : nullptr;
    if (clip) SelectClipRgn(dc, clip);
    const bool extended = toolkitState().NtFamily;
    if (extended) rotate(dc, rotation, offsetX, offsetY);
    const RECT rect{left, top, right, bottom};
    // A one-character name selects the clipboard's enhanced metafile; the clipboard is closed
    // again after playing.
    if (fileName.size() == 1) {
        if (!IsClipboardFormatAvailable(CF_ENHMETAFILE)) {
            status = 1095;
        } else if (!OpenClipboard(nullptr)) {
            status = 1094;
        } else {
            PlayEnhMetaFile(dc, static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE)), &rect);
            CloseClipboard();
        }
    } else {
        std::vector<BYTE> bytes;
        if (!readWholeFile(std::string(fileName), kind == 1 ? 22 : 0, bytes)) {
            status = 1;
        } else if (kind == 2) {
            HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
            if (!emf) {
                status = 2;
            } else {
                PlayEnhMetaFile(dc, emf, &rect);
                DeleteEnhMetaFile(emf);
            }
        } else {
            // The window-extent path is used only when the target is the driver's own recording
            // and that recording is a plain or placeable WMF. An EMF recording or the screen gets
            // the viewport path.
            const bool ownWmf = target == 11 && !WmfIsEnhanced();
            status = playOldMetafile(dc, bytes, left, top, right, bottom, ownWmf);
        }
    }
    if (clip) SelectClipRgn(dc, nullptr);
    if (extended) {
        XFORM identity;
        SetWorldTransform(dc, &identity);
        SetGraphicsMode(dc, GM_COMPATIBLE);
    }
}

}  // namespace tk
