/*
 * Emulates movable global memory blocks and one process-wide clipboard that owns the handles
 * placed on it. GlobalAlloc puts a header, padded to 16 bytes, in front of the caller's bytes and
 * hands out a pointer to those bytes; header() steps back from that pointer and accepts the block
 * only if the magic matches. All clipboard state lives in the single static board. OpenClipboard
 * must succeed before EmptyClipboard, SetClipboardData or GetClipboardData do anything, and
 * CloseClipboard tells the presenter if text changed in between. When no CF_TEXT is stored here,
 * text held by another program is fetched from the presenter, converted, and cached as a block.
 */
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "base/cp1252.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/presenter.h"
#include "platform/window/user_api.h"

namespace win {
namespace {

// A global block: this header, then the caller's bytes (the handle points at them).
struct BlockHeader {
    // The byte count the caller asked for; the extra byte GlobalAlloc adds past the end is not
    // counted.
    std::size_t size;
    std::uint32_t magic;
    // Counted by GlobalLock and GlobalUnlock only; GlobalFree does not consult it.
    int locks;
};
constexpr std::uint32_t kMagic = 0x474C4F42;  // "GLOB"
// The header size rounded up to a multiple of 16, e.g. a 16-byte header stays 16 and a 20-byte one
// becomes 32, so the caller's bytes keep 16-byte alignment.
constexpr std::size_t kHeader = (sizeof(BlockHeader) + 15) / 16 * 16;

BlockHeader* header(HGLOBAL block) {
    if (!block) return nullptr;
    // The handle points just past the header; only blocks whose header carries kMagic are
    // accepted, anything else gives null.
    auto* h = reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - kHeader);
    return h->magic == kMagic ? h : nullptr;
}

struct Clipboard {
    // Set by OpenClipboard and cleared by CloseClipboard; only one open session may exist at a
    // time.
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    bool ownedHere = false;  // we put data on it since the last time someone else did
    std::map<UINT, HANDLE> data;
    // Set by EmptyClipboard and by storing CF_TEXT; CloseClipboard consumes it and notifies the
    // presenter once.
    bool textChanged = false;
};
Clipboard board;

// Formats whose data is a global block from GlobalAlloc; registered formats, numbered from 0xC000
// up, are treated as blocks too.
bool isGlobalFormat(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_DIB ||
           format == CF_METAFILEPICT || format >= 0xC000;
}

// The clipboard owns what was put on it: a picture's drawing object and the
// metafile inside a metafile picture go with their block.
void release(UINT format, HANDLE data) {
    if (format == CF_BITMAP) {
        DeleteObject(data);
    } else if (format == CF_ENHMETAFILE) {
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(data));
    } else if (isGlobalFormat(format) && header(data)) {
        // The metafile inside is deleted only when the block is large enough to hold a
        // METAFILEPICT.
        if (format == CF_METAFILEPICT && GlobalSize(data) >= sizeof(METAFILEPICT))
            DeleteMetaFile(static_cast<const METAFILEPICT*>(data)->hMF);
        GlobalFree(data);
    }
}

// Releases every stored handle by its format, then forgets them all.
void freeData() {
    for (auto& [format, handle] : board.data)
        release(format, handle);
    board.data.clear();
}

HGLOBAL textBlock(const std::string& text) {
    // One byte more than the text so the terminating zero is copied into the block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Text another program holds, as CP1252 with CR LF.
bool foreignText(std::string& out) {
    Presenter* p = currentPresenter();
    // While our own data is on the board, text from other programs is never consulted.
    if (!p || board.ownedHere) return false;
    const auto text = p->foreignClipboardText();
    if (!text) return false;
    const std::string bytes = base::utf8ToCp1252(*text);
    out.clear();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A lone LF gains a CR and an existing CR LF is left alone: "a\nb\r\nc" becomes
        // "a\r\nb\r\nc".
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out.push_back('\r');
        out.push_back(bytes[i]);
    }
    return true;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
    // One byte beyond the request is allocated; with GMEM_ZEROINIT it is zeroed along with the
    // rest, so text filling the block still ends in a zero.
    char* raw = static_cast<char*>(std::malloc(kHeader + bytes + 1));
    if (!raw) return nullptr;
    auto* h = reinterpret_cast<BlockHeader*>(raw);
    h->size = bytes;
    h->magic = kMagic;
    h->locks = 0;
    if (flags & GMEM_ZEROINIT) std::memset(raw + kHeader, 0, bytes + 1);
    return raw + kHeader;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, UINT flags) {
    BlockHeader* h = header(block);
    if (!h) return nullptr;
    const std::size_t old = h->size;
    // The header moves with the data, so the returned handle may differ from the old one; if
    // realloc fails, null is returned and the old block is left in place.
    char* raw = static_cast<char*>(std::realloc(h, kHeader + bytes + 1));
    if (!raw) return nullptr;
    reinterpret_cast<BlockHeader*>(raw)->size = bytes;
    // Only the newly grown bytes are zeroed; shrinking zeroes nothing.
    if ((flags & GMEM_ZEROINIT) && bytes > old) std::memset(raw + kHeader + old, 0, bytes - old);
    return raw + kHeader;
}

void* GlobalLock(HGLOBAL block) {
    BlockHeader* h = header(block);
    if (!h) return nullptr;
    ++h->locks;
    // Locking returns the handle itself, since the block never moves while it exists.
    return block;
}

BOOL GlobalUnlock(HGLOBAL block) {
    BlockHeader* h = header(block);
    if (!h || h->locks == 0) return FALSE;
    // TRUE while locks remain after this one; FALSE when the count drops to zero or was already
    // zero.
    return --h->locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL block) {
    BlockHeader* h = header(block);
    return h ? h->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    BlockHeader* h = header(block);
    // An unknown handle is returned unchanged; null means the block was freed.
    if (!h) return block;
    h->magic = 0;
    std::free(h);
    return nullptr;
}

BOOL OpenClipboard(HWND owner) {
    // A second open fails even from the same window, until CloseClipboard.
    if (board.open) return FALSE;
    board.open = true;
    board.opener = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!board.open) return FALSE;
    board.open = false;
    if (board.textChanged) {
        board.textChanged = false;
        if (Presenter* p = currentPresenter()) p->clipboardTextChanged();
    }
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!board.open) return FALSE;
    freeData();
    // The window that opened the clipboard becomes its owner, and our data now stands for the
    // desktop's clipboard.
    board.owner = board.opener;
    board.ownedHere = true;
    board.textChanged = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!board.open) return nullptr;
    auto it = board.data.find(format);
    // Storing a new handle for a format releases the old one; storing the same handle again keeps
    // it.
    if (it != board.data.end() && it->second != data) release(format, it->second);
    board.data[format] = data;
    board.ownedHere = true;
    if (format == CF_TEXT) board.textChanged = true;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!board.open) return nullptr;
    // Foreign text is cached on the board, so CountClipboardFormats and EnumClipboardFormats see
    // CF_TEXT afterwards while ownedHere stays false.
    if (format == CF_TEXT && !board.data.count(CF_TEXT)) {
        std::string text;
        if (foreignText(text)) board.data[CF_TEXT] = textBlock(text);
    }
    const auto it = board.data.find(format);
    return it == board.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    // Works whether or not the clipboard is open.
    if (board.data.count(format)) return TRUE;
    if (format == CF_TEXT) {
        std::string text;
        return foreignText(text) ? TRUE : FALSE;
    }
    return FALSE;
}

int CountClipboardFormats() {
    return static_cast<int>(board.data.size());
}

UINT EnumClipboardFormats(UINT format) {
    // The map is ordered by format number, so enumeration runs upward: with formats {1, 8}, 0
    // gives 1, 1 gives 8 and 8 gives 0.
    auto it = format == 0 ? board.data.begin() : board.data.upper_bound(format);
    return it == board.data.end() ? 0 : it->first;
}

UINT RegisterClipboardFormatA(LPCSTR name) {
    // Registered formats share their numbers with registered window messages.
    return RegisterWindowMessageA(name);
}

HWND GetClipboardOwner() {
    return board.owner;
}

bool clipboardText(std::string& text) {
    const auto it = board.data.find(CF_TEXT);
    if (it == board.data.end() || !header(it->second)) return false;
    const char* p = static_cast<const char*>(it->second);
    // strnlen is bounded by the block's size, so text without a terminator stops at the block's
    // end.
    text.assign(p, strnlen(p, GlobalSize(it->second)));
    return true;
}

namespace detail {
void resetClipboard() {
    freeData();
    // Handles are released before the state is replaced, so nothing stored is kept after a reset.
    board = Clipboard{};
}
}  // namespace detail

// Another program took the desktop's clipboard: our text is no longer what it holds.
void clipboardTakenByOtherProgram() {
    // Data is freed only when no session is open; an open session keeps its handles until a later
    // call.
    board.ownedHere = false;
    if (!board.open) {
        freeData();
        board.owner = nullptr;
    }
}

}  // namespace win
