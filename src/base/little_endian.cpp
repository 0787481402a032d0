/*
 * Implements the writer's buffering and the reader's bounds-checked decoding. A writer with a
 * drain hands over and clears its buffer whenever it reaches chunk bytes; without one, chunk is
 * the largest size_t and the buffer only grows. Held bytes are flushed before a long run goes
 * straight to the drain, so output keeps its order. The reader builds each value from its lowest
 * byte up and, after any overrun, stays failed and yields zeros.
 */
#include "base/little_endian.h"

#include <bit>
#include <cstdio>
#include <memory>
#include <utility>

#include "base/system_path.h"

namespace base {

ByteWriter::ByteWriter(Drain drain, std::size_t chunk) : drain_(std::move(drain)), chunk_(chunk) {
    buf_.reserve(chunk);
}

void ByteWriter::flush() {
    if (!drain_ || buf_.empty()) return;
    drain_(buf_);
    buf_.clear();
}

void ByteWriter::f32(float v) {
    put(std::bit_cast<std::uint32_t>(v), 4);
}
void ByteWriter::wordsAsTheyStand(const void* words, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(words);
    // The threshold is the smaller of chunk_ and kStraightRun: with chunk 65536, a run of 4096
    // bytes (1024 floats) goes straight to the drain.
    if (drain_ && size >= std::min<std::size_t>(chunk_, kStraightRun)) {
        flush();
        drain_(std::span<const std::uint8_t>(first, size));
        return;
    }
    buf_.insert(buf_.end(), first, first + size);
    drainWhenFull();
}

template <typename Word>
void ByteWriter::words(std::span<const Word> values) {
    static_assert(sizeof(Word) == 4);
    if constexpr (std::endian::native == std::endian::little) {
        // The values' own bytes are the file's.
        wordsAsTheyStand(values.data(), 4 * values.size());
    } else {
        // On a big-endian machine each word is written into place byte by byte, its lowest byte
        // first.
        const std::size_t at = buf_.size();
        buf_.resize(at + 4 * values.size());
        std::uint8_t* out = buf_.data() + at;
        for (const Word v : values) {
            const auto bits = std::bit_cast<std::uint32_t>(v);
            for (int k = 0; k < 4; ++k)
                *out++ = static_cast<std::uint8_t>(bits >> (8 * k));
        }
        drainWhenFull();
    }
}

void ByteWriter::f32s(std::span<const float> values) {
    words(values);
}
void ByteWriter::i32s(std::span<const std::int32_t> values) {
    words(values);
}

void ByteWriter::f64(double v) {
    put(std::bit_cast<std::uint64_t>(v), 8);
}

void ByteWriter::text(std::string_view s, std::size_t width, char pad) {
    for (std::size_t k = 0; k < width; ++k)
        buf_.push_back(static_cast<std::uint8_t>(k < s.size() ? s[k] : pad));
    drainWhenFull();
}

std::uint64_t ByteReader::get(int n) {
    if (!ok_ || remaining() < static_cast<std::size_t>(n)) {
        ok_ = false;
        return 0;
    }
    std::uint64_t v = 0;
    for (int k = 0; k < n; ++k)
        v |= static_cast<std::uint64_t>(data_[pos_ + k]) << (8 * k);
    pos_ += n;
    return v;
}

float ByteReader::f32() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(get(4)));
}
double ByteReader::f64() {
    return std::bit_cast<double>(get(8));
}

std::span<const std::uint8_t> ByteReader::bytes(std::size_t n) {
    if (!ok_ || remaining() < n) {
        ok_ = false;
        return {};
    }
    auto out = data_.subspan(pos_, n);
    pos_ += n;
    return out;
}

std::string ByteReader::text(std::size_t width) {
    auto b = bytes(width);
    // A short buffer yields width blanks, so a fixed-width text field keeps its width after a
    // failure.
    if (b.empty()) return std::string(width, ' ');
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool writeFile(const std::string& path, std::span<const std::uint8_t> data) {
    FilePtr f(std::fopen(systemPath(path, NameUse::Write).c_str(), "wb"));
    if (!f) return false;
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), f.get()) != data.size())
        return false;
    // The close is checked, as buffered bytes can fail to reach the file only then; release keeps
    // the closer from closing the file again.
    return std::fclose(f.release()) == 0;
}

}  // namespace base
