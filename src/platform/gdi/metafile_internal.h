#pragma once
// Shared by the enhanced and old-style metafile code.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <cerrno>
#include <string>

#include "base/little_endian.h"
#include "platform/gdi/internal.h"
#include "platform/kernel/errors.h"

namespace win::gdi {

// Writes a metafile's file; a failure leaves the system's reason as the
// last error, for the caller that only sees no handle come back.
inline bool writeMetafileFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    errno = 0;
    if (base::writeFile(path, bytes)) return true;
    setLastErrorFromErrno(errno != 0 ? errno : EIO);
    return false;
}

struct EnhMetafile : Object {
    EnhMetafile() : Object(OBJ_ENHMETAFILE) {}
    std::vector<std::uint8_t> bytes;
};

struct OldMetafile : Object {
    OldMetafile() : Object(OBJ_METAFILE) {}
    std::vector<std::uint8_t> bytes;
};

// Little-endian record building: fields appended, size fixed at the end.
class RecordBytes {
  public:
    void u8(std::uint8_t v) { b_.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void i16(int v) { u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
    void f32(float v);
    void bytes(const std::uint8_t* p, std::size_t n) { b_.insert(b_.end(), p, p + n); }
    void padTo(std::size_t multiple) {
        while (b_.size() % multiple)
            b_.push_back(0);
    }
    void putU32(std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b_[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    std::size_t size() const { return b_.size(); }
    std::vector<std::uint8_t>& data() { return b_; }

  private:
    std::vector<std::uint8_t> b_;
};

// Reads the little-endian fields of a record that comes from outside. Every
// offset and length is reckoned in size_t against the record's own size, so
// no sum of the file's numbers wraps and nothing beyond the record is read:
// a field outside reads as 0, a run of bytes outside as none.
class RecordReader {
  public:
    RecordReader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    std::uint32_t u32(std::size_t at) const {
        const std::uint8_t* b = bytes(at, 4);
        return b ? base::word32(b) : 0;
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    std::uint16_t u16(std::size_t at) const {
        const std::uint8_t* b = bytes(at, 2);
        return b ? static_cast<std::uint16_t>(b[0] | (b[1] << 8)) : 0;
    }
    std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    float f32(std::size_t at) const;
    // A coordinate or size: the 32-bit field held within +-2^29, so that the
    // sums and differences of two of them stay in the int range.
    static constexpr std::int32_t kCoordLimit = 1 << 29;
    int coord(std::size_t at) const { return std::clamp(i32(at), -kCoordLimit, kCoordLimit); }
    // An unsigned length (a pen's width, a dash) held the same way.
    std::uint32_t length(std::size_t at) const {
        return std::min<std::uint32_t>(u32(at), kCoordLimit);
    }
    // The `length` bytes from `offset` on, or null when they are not all
    // inside the record.
    const std::uint8_t* bytes(std::size_t offset, std::size_t length) const {
        if (offset > n_ || length > n_ - offset) return nullptr;
        return p_ + offset;
    }
    std::span<const std::uint8_t> span(std::size_t offset, std::size_t length) const {
        const std::uint8_t* b = bytes(offset, length);
        return b ? std::span<const std::uint8_t>(b, length) : std::span<const std::uint8_t>();
    }
    // The bytes from `offset` to the record's end (none beyond it).
    std::span<const std::uint8_t> rest(std::size_t offset) const {
        return offset < n_ ? std::span<const std::uint8_t>(p_ + offset, n_ - offset)
                           : std::span<const std::uint8_t>();
    }
    // How many of `wanted` items of `itemSize` bytes lie inside the record
    // from `offset` on.
    std::size_t fitting(std::size_t offset, std::size_t itemSize, std::size_t wanted) const {
        return offset > n_ ? 0 : std::min(wanted, (n_ - offset) / itemSize);
    }
    std::size_t size() const { return n_; }

  private:
    const std::uint8_t* p_;
    std::size_t n_;
};

// The handle table of a metafile being recorded: an object takes the lowest
// free slot when first selected and keeps it until it is deleted. Slots below
// `reservedSlots` are never handed out.
class MetafileObjectTable {
  public:
    explicit MetafileObjectTable(std::size_t reservedSlots) : used_(reservedSlots, true) {}

    // The slot of `o`, and whether it was given just now (its creation record
    // is then still to be written).
    std::pair<std::uint32_t, bool> ensure(const std::shared_ptr<Object>& o) {
        if (auto it = table_.find(o.get()); it != table_.end()) return {it->second.first, false};
        std::uint32_t index = 0;
        while (index < used_.size() && used_[index])
            ++index;
        if (index == used_.size())
            used_.push_back(true);
        else
            used_[index] = true;
        table_[o.get()] = {index, o};
        return {index, true};
    }

    // Frees the slot of `o`; nothing when it has none.
    std::optional<std::uint32_t> release(const Object* o) {
        auto it = table_.find(o);
        if (it == table_.end()) return std::nullopt;
        const std::uint32_t index = it->second.first;
        used_[index] = false;
        table_.erase(it);
        return index;
    }

    // Slots ever used, for the file header.
    std::size_t slotCount() const { return used_.size(); }

  private:
    std::map<const Object*, std::pair<std::uint32_t, std::shared_ptr<Object>>> table_;
    std::vector<bool> used_;
};

// Pixels as a bottom-up 24-bit DIB (header then rows).
std::vector<std::uint8_t> surfaceToDib24(const Surface& s);

// Plays an image record: pixels into a logical rectangle with a raster operation.
bool drawImage(DeviceContext& dst, const RECT& dest, const Surface& pixels, DWORD rop);

}  // namespace win::gdi
