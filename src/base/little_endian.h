#pragma once
// Little-endian encoding of the numbers and texts in the program's binary
// files. Records are always written and read field by field through these,
// never by copying structures, so the layout is independent of the compiler.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_string.h"

namespace base {

// The 4-byte little-endian word at p (the caller has checked it is there).
inline std::uint32_t word32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Appends fields to a growing byte buffer, or hands them on as they come:
// a writer made with a drain passes its bytes to it whenever it holds
// `chunk` of them (and at flush), so a form that is only looked at once
// (a digest of it) takes no room of its size.
class ByteWriter {
  public:
    using Drain = std::function<void(std::span<const std::uint8_t>)>;

    ByteWriter() = default;
    ByteWriter(Drain drain, std::size_t chunk);

    void i16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
    void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    void u32(std::uint32_t v) { put(v, 4); }
    void f32(float v);
    // The values one after another, laid out at once: a profile's station
    // arrays are millions of them.
    void f32s(std::span<const float> values);
    void i32s(std::span<const std::int32_t> values);
    void f64(double v);
    // A logical is 32 bits: all set for true, 0 for false.
    void logical(bool v) { i32(v ? -1 : 0); }
    // Exactly `width` bytes: cut, or padded with `pad`.
    void text(std::string_view s, std::size_t width, char pad = ' ');
    template <std::size_t N>
    void text(const FixedString<N>& s) {
        bytes(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), N));
    }
    void bytes(std::span<const std::uint8_t> b) {
        buf_.insert(buf_.end(), b.begin(), b.end());
        drainWhenFull();
    }
    void zeros(std::size_t n) {
        buf_.insert(buf_.end(), n, 0);
        drainWhenFull();
    }
    // Hands the bytes held to the drain, if there is one.
    void flush();

    std::size_t size() const { return buf_.size(); }
    const std::vector<std::uint8_t>& buffer() const { return buf_; }
    std::vector<std::uint8_t> take() { return std::move(buf_); }

  private:
    void put(std::uint64_t v, int n) {
        const std::size_t at = buf_.size();
        buf_.resize(at + static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            buf_[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
        drainWhenFull();
    }
    void drainWhenFull() {
        if (buf_.size() >= chunk_) flush();
    }
    // A run of words as their own bytes are the file's (a little-endian
    // machine); a long run goes to the drain as it stands, uncopied.
    void wordsAsTheyStand(const void* words, std::size_t size);
    static constexpr std::size_t kStraightRun = 4096;
    template <typename Word>
    void words(std::span<const Word> values);
    std::vector<std::uint8_t> buf_;
    Drain drain_;
    std::size_t chunk_ = static_cast<std::size_t>(-1);
};

// Reads fields from a byte buffer. Reading past the end never touches memory
// outside it: the reader fails, stays failed, and yields zeros from then on.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::int16_t i16() { return static_cast<std::int16_t>(get(2)); }
    std::int32_t i32() { return static_cast<std::int32_t>(get(4)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
    float f32();
    double f64();
    // Tested on the lowest bit, as files written elsewhere may hold 1 for true.
    bool logical() { return (i32() & 1) != 0; }
    std::string text(std::size_t width);
    template <std::size_t N>
    FixedString<N> fixed() {
        FixedString<N> s;
        s.assign(text(N));
        return s;
    }
    std::span<const std::uint8_t> bytes(std::size_t n);
    void skip(std::size_t n) { (void)bytes(n); }

    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    void seek(std::size_t pos) {
        if (pos > data_.size())
            ok_ = false;
        else
            pos_ = pos;
    }

  private:
    std::uint64_t get(int n);
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Writes a whole file in place of one of that name (the program's own files
// go through the atomic writer, atomic_write.h), named in the program's code
// page or as the system spells it (cp1252.h).
bool writeFile(const std::string& path, std::span<const std::uint8_t> data);

}  // namespace base
