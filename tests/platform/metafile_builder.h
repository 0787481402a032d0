#pragma once
// Metafile bytes built record by record, for tests and fuzz seeds that need
// records the drawing calls never write (damaged ones, palettes).

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"

namespace metafile_test {

inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}
inline void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A packed DIB of one pixel: the header (of `headerSize` bytes as it says),
// the colour table `table` and one row naming colour 0 (black without a
// table). `claimedColours` is the colour count the header states.
inline std::vector<std::uint8_t> packedDib(int bitCount, std::uint32_t claimedColours,
                                           const std::vector<std::uint32_t>& table,
                                           std::uint32_t headerSize = 40) {
    std::vector<std::uint8_t> b;
    put32(b, headerSize);
    put32(b, 1);  // width
    put32(b, 1);  // height
    put16(b, 1);
    put16(b, static_cast<std::uint16_t>(bitCount));
    put32(b, win::BI_RGB);
    put32(b, 4);  // bytes of the row
    put32(b, 0);  // resolution
    put32(b, 0);
    put32(b, claimedColours);
    put32(b, 0);
    for (std::uint32_t colour : table)
        put32(b, colour);
    put32(b, 0);  // the row
    return b;
}

// An enhanced metafile: the header of an empty recording of `frame`
// (hundredths of a millimetre), then the records added.
class EmfBuilder {
  public:
    explicit EmfBuilder(const win::RECT& frame) {
        win::HDC rec = win::CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
        win::HENHMETAFILE empty = win::CloseEnhMetaFile(rec);
        bytes_.resize(win::GetEnhMetaFileBits(empty, 0, nullptr));
        win::GetEnhMetaFileBits(empty, static_cast<win::UINT>(bytes_.size()), bytes_.data());
        win::DeleteEnhMetaFile(empty);
        // Without its end record (a recording that failed leaves nothing).
        bytes_.resize(bytes_.size() >= 20 ? bytes_.size() - 20 : 0);
    }
    // A record of 32-bit words, then `tail` bytes.
    EmfBuilder& add(std::uint32_t type, const std::vector<std::uint32_t>& words,
                    const std::vector<std::uint8_t>& tail = {}) {
        std::vector<std::uint8_t> r;
        put32(r, type);
        put32(r, 0);
        for (std::uint32_t w : words)
            put32(r, w);
        r.insert(r.end(), tail.begin(), tail.end());
        while (r.size() % 4)
            r.push_back(0);
        const auto size = static_cast<std::uint32_t>(r.size());
        std::memcpy(r.data() + 4, &size, 4);
        bytes_.insert(bytes_.end(), r.begin(), r.end());
        return *this;
    }
    // The records without an end record: the last one ends the bytes.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// An old-style metafile: a header, then the records added.
class WmfBuilder {
  public:
    // A record of 16-bit parameters as they stand in the file, then `tail` bytes.
    WmfBuilder& add(std::uint16_t function, const std::vector<std::uint16_t>& params,
                    const std::vector<std::uint8_t>& tail = {}) {
        std::vector<std::uint8_t> r;
        put32(r, 0);
        put16(r, function);
        for (std::uint16_t p : params)
            put16(r, p);
        r.insert(r.end(), tail.begin(), tail.end());
        if (r.size() % 2) r.push_back(0);
        const auto words = static_cast<std::uint32_t>(r.size() / 2);
        std::memcpy(r.data(), &words, 4);
        body_.insert(body_.end(), r.begin(), r.end());
        return *this;
    }
    WmfBuilder& repeat(int times, std::uint16_t function,
                       const std::vector<std::uint16_t>& params) {
        for (int i = 0; i < times; ++i)
            add(function, params);
        return *this;
    }
    // The header and records, without an end record.
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> b;
        put16(b, 1);
        put16(b, 9);
        put16(b, 0x0300);
        put32(b, static_cast<std::uint32_t>((18 + body_.size()) / 2));
        put16(b, 1);
        put32(b, 3);
        put16(b, 0);
        b.insert(b.end(), body_.begin(), body_.end());
        return b;
    }

  private:
    std::vector<std::uint8_t> body_;
};

}  // namespace metafile_test
