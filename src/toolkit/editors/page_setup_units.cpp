/*
 * Converts a page set-up's paper size and margins between thousandths of an inch and hundredths of
 * a millimetre. It also turns the set-up's device blocks into a printer context and reads or
 * writes its orientation and unprintable margins. pageConvertUnits records the lengths before and
 * after each switch in a PageLengthsKept, so switching straight back restores the earlier numbers
 * exactly rather than rounding them twice. Every block these functions lock is unlocked before
 * they return.
 */
#include "toolkit/editors/page_setup_units.h"

#include <utility>

#include "platform/kernel/environment.h"
#include "platform/window/clipboard_api.h"

namespace tk {
namespace {

// A length in thousandths of an inch as hundredths of a millimetre, or the
// other way, rounded half away from zero: 254 of the one are 100 of the
// other.
// numerator / denominator (denominator > 0) rounded half away from zero.
long long rounded(long long numerator, long long denominator) {
    // Integer division truncates toward zero, so adding half the denominator with the numerator's
    // sign rounds half away from zero: 250/100 gives (250+50)/100 = 3, and -250 gives
    // (-250-50)/100 = -3.
    const long long half = numerator < 0 ? -denominator / 2 : denominator / 2;
    return (numerator + half) / denominator;
}

win::LONG convert(win::LONG v, bool toMillimetres) {
    // The product is taken in long long so large lengths cannot overflow before the division.
    // Example: 1000 thousandths of an inch give 1000 x 254 / 100 = 2540 hundredths of a
    // millimetre, and 2540 give 2540 x 100 / 254 = 1000 back.
    return static_cast<win::LONG>(toMillimetres ? rounded(static_cast<long long>(v) * 254, 100)
                                                : rounded(static_cast<long long>(v) * 100, 254));
}

// The order is left, top, right and bottom margin, then paper width and height. The arrays of
// PageLengthsKept use the same order, and writing through these pointers changes the set-up
// itself.
std::array<win::LONG*, 6> userLengths(win::PAGESETUPDLGA& s) {
    return {&s.rtMargin.left,  &s.rtMargin.top,    &s.rtMargin.right,
            &s.rtMargin.bottom, &s.ptPaperSize.x, &s.ptPaperSize.y};
}

}  // namespace

// A measure string starting with '1' selects thousandths of an inch, and any other answer selects
// millimetres.
win::DWORD pageUnitFlag(int units) {
    if (units == -1) {
        char measure[4] = {};
        win::GetLocaleInfoA(win::LOCALE_USER_DEFAULT, win::LOCALE_IMEASURE, measure, sizeof measure);
        return measure[0] == '1' ? win::PSD_INTHOUSANDTHSOFINCHES
                                 : win::PSD_INHUNDREDTHSOFMILLIMETERS;
    }
    return units <= 1 ? win::PSD_INTHOUSANDTHSOFINCHES : win::PSD_INHUNDREDTHSOFMILLIMETERS;
}

int pageUnitsPerInch(win::DWORD unitFlag) {
    return (unitFlag & win::PSD_INHUNDREDTHSOFMILLIMETERS) ? 2540 : 1000;
}

void pageConvertUnits(win::PAGESETUPDLGA& s, win::DWORD from, win::DWORD to,
                      PageLengthsKept& kept) {
    // Only the bits under mask 12 are compared. Flag words that differ in other dialog flags but
    // agree there count as one unit, and nothing is converted.
    from &= 12;
    to &= 12;
    if (from == to) return;
    const bool mm = (to & win::PSD_INHUNDREDTHSOFMILLIMETERS) != 0;
    const std::array<win::LONG*, 6> lengths = userLengths(s);
    std::array<win::LONG, 6> now{};
    for (std::size_t i = 0; i < lengths.size(); ++i)
        now[i] = *lengths[i];
    // A switch counts as taken back when the last switch went from TO into the current unit and no
    // length has changed since. Example: 7 hundredths of a millimetre become 7 x 100 / 254,
    // rounded to 3 thousandths. Converting 3 again would give 8, but the kept 7 is restored
    // instead.
    const bool takenBack = kept.unit == to && kept.after == now;
    PageLengthsKept next{from, now, {}};
    for (std::size_t i = 0; i < lengths.size(); ++i)
        next.after[i] = *lengths[i] = takenBack ? kept.before[i] : convert(now[i], mm);
    kept = next;
    // The minimum margins are converted by rounding on every switch and have no kept copy.
    for (win::LONG* v : {&s.rtMinMargin.left, &s.rtMinMargin.top, &s.rtMinMargin.right,
                         &s.rtMinMargin.bottom})
        *v = convert(*v, mm);
}

bool pageSetupDialog(win::PAGESETUPDLGA& s) {
    return win::PageSetupDlgA(&s) != 0;
}

// Handles are set to null after freeing, so a second release frees nothing.
void pageSetupRelease(win::PAGESETUPDLGA& s) {
    if (s.hDevMode) win::GlobalFree(s.hDevMode);
    if (s.hDevNames) win::GlobalFree(s.hDevNames);
    s.hDevMode = s.hDevNames = nullptr;
}

// DEVNAMES holds the driver, device and output names at byte offsets from its own start. A missing
// or unlockable DEVMODE is passed as null, and a DEVNAMES that cannot be locked gives a null
// context. The context comes from CreateDCA, so the caller must delete it.
win::HDC pagePrinterDC(const win::PAGESETUPDLGA& s) {
    if (!s.hDevNames) return nullptr;
    auto* names = static_cast<const win::DEVNAMES*>(win::GlobalLock(s.hDevNames));
    auto* mode =
        s.hDevMode ? static_cast<const win::DEVMODEA*>(win::GlobalLock(s.hDevMode)) : nullptr;
    win::HDC dc = nullptr;
    if (names) {
        const char* base = reinterpret_cast<const char*>(names);
        dc = win::CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset,
                            base + names->wOutputOffset, mode);
    }
    if (mode) win::GlobalUnlock(s.hDevMode);
    if (names) win::GlobalUnlock(s.hDevNames);
    return dc;
}

void pageStoreUnprintable(win::PAGESETUPDLGA& s, win::HDC dc) {
    // Margins are stored in the set-up's own unit. Example: at 600 pixels per inch with a left
    // offset of 100 pixels, thousandths of an inch give 100 x 1000 / 600 = 166, truncated.
    const long u = pageUnitsPerInch(s.Flags);
    const long dx = win::GetDeviceCaps(dc, win::LOGPIXELSX), dy = win::GetDeviceCaps(dc, win::LOGPIXELSY);
    // A context that reports no resolution leaves the minimum margins as they were instead of
    // dividing by zero.
    if (dx <= 0 || dy <= 0) return;
    const long ox = win::GetDeviceCaps(dc, win::PHYSICALOFFSETX);
    const long oy = win::GetDeviceCaps(dc, win::PHYSICALOFFSETY);
    // Each far-side unprintable strip is the physical size, less the printable size, less the
    // offset on the near side.
    const long right = win::GetDeviceCaps(dc, win::PHYSICALWIDTH) - win::GetDeviceCaps(dc, win::HORZRES) - ox;
    const long bottom = win::GetDeviceCaps(dc, win::PHYSICALHEIGHT) - win::GetDeviceCaps(dc, win::VERTRES) - oy;
    s.rtMinMargin = {static_cast<win::LONG>(ox * u / dx), static_cast<win::LONG>(oy * u / dy),
                     static_cast<win::LONG>(right * u / dx), static_cast<win::LONG>(bottom * u / dy)};
}

int pageOrientation(const win::PAGESETUPDLGA& s) {
    if (!s.hDevMode) return 0;
    auto* mode = static_cast<const win::DEVMODEA*>(win::GlobalLock(s.hDevMode));
    // No DEVMODE, or one that cannot be locked, reads as portrait; any orientation other than
    // portrait counts as landscape.
    const int landscape = mode && mode->dmOrientation != win::DMORIENT_PORTRAIT ? 1 : 0;
    win::GlobalUnlock(s.hDevMode);
    return landscape;
}

void pageSetOrientation(win::PAGESETUPDLGA& s, int value) {
    const short wanted = (value == 1 || value == 3) ? win::DMORIENT_LANDSCAPE : win::DMORIENT_PORTRAIT;
    if (s.hDevMode) {
        auto* mode = static_cast<win::DEVMODEA*>(win::GlobalLock(s.hDevMode));
        // Paper width and height swap only when the orientation actually changes, so setting the
        // same orientation twice leaves them alone.
        if (mode && mode->dmOrientation != wanted) {
            std::swap(s.ptPaperSize.x, s.ptPaperSize.y);
            mode->dmOrientation = wanted;
            mode->dmFields |= win::DM_ORIENTATION;
        }
        win::GlobalUnlock(s.hDevMode);
    }
    win::RECT& m = s.rtMargin;
    const bool wide = m.right - m.left > m.bottom - m.top;
    // rtMargin is handled as a box here. It turns when 2 asks for portrait and the box is wider
    // than tall, or when 3 asks for landscape and it is not. Left and top stay put: left 10, top
    // 20, right 50, bottom 30 with value 2 becomes right 20, bottom 60.
    if ((value == 2 && wide) || (value == 3 && !wide)) {
        const win::LONG w = m.right - m.left, h = m.bottom - m.top;
        m.right = m.left + h;
        m.bottom = m.top + w;
    }
}

// Both units are finer than a point, so points rounded to the nearest unit
// and back to the nearest point are the points set.
int pageToPoints(int value, win::DWORD unitFlag) {
    // Example: 1000 thousandths of an inch are 1000 x 72 / 1000 = 72 points. Going the other way,
    // 10 points become 10 x 1000 / 72 = 138.9, rounded to 139, which reads back as 139 x 72 / 1000
    // = 10.008, rounded to 10.
    return static_cast<int>(rounded(static_cast<long long>(value) * 72, pageUnitsPerInch(unitFlag)));
}

int pageFromPoints(int points, win::DWORD unitFlag) {
    return static_cast<int>(rounded(static_cast<long long>(points) * pageUnitsPerInch(unitFlag), 72));
}

}  // namespace tk
