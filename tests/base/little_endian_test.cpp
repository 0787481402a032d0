#include "base/little_endian.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

using base::ByteReader;
using base::ByteWriter;

TEST(LittleEndian, WritesFieldsInLittleEndianOrder) {
    ByteWriter w;
    w.i16(0x0102);
    w.i32(-2);
    w.f32(1.0f);
    w.logical(true);
    w.text("AB", 4);
    std::vector<std::uint8_t> want = {0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80,
                                      0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 'A',  'B',  ' ',  ' '};
    EXPECT_EQ(w.buffer(), want);
}

TEST(LittleEndian, ReadsBackWhatWasWritten) {
    ByteWriter w;
    w.i16(-300);
    w.i32(123456789);
    w.f32(-2.5f);
    w.f64(1.0e-300);
    w.logical(false);
    w.text(base::FixedString<6>("NAME"));
    auto bytes = w.take();
    ByteReader r(bytes);
    EXPECT_EQ(r.i16(), -300);
    EXPECT_EQ(r.i32(), 123456789);
    EXPECT_EQ(r.f32(), -2.5f);
    EXPECT_EQ(r.f64(), 1.0e-300);
    EXPECT_FALSE(r.logical());
    EXPECT_EQ(r.fixed<6>(), base::FixedString<6>("NAME"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(LittleEndian, LogicalIsTestedOnItsLowestBit) {
    std::vector<std::uint8_t> bytes = {1, 0, 0, 0, 2, 0, 0, 0};
    ByteReader r(bytes);
    EXPECT_TRUE(r.logical());
    EXPECT_FALSE(r.logical());
}

TEST(LittleEndian, ReadingPastTheEndFailsAndStaysFailed) {
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    ByteReader r(bytes);
    EXPECT_EQ(r.i32(), 0);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.i16(), 0);  // would fit, but the reader has failed
    EXPECT_TRUE(r.bytes(1).empty());
}

// A run of words long enough reaches the drain as it stands in the caller's
// array, not copied through the writer's buffer: a profile's station arrays,
// digested at every load, pass in whole. Short runs and the fields between
// are buffered, and the bytes drained are those of the writer without a drain.
TEST(LittleEndian, ALongRunOfWordsReachesTheDrainUncopied) {
    if constexpr (std::endian::native != std::endian::little)
        GTEST_SKIP() << "a big-endian machine turns every word";
    const std::vector<float> reals(10000, 1.5f);
    const std::vector<std::int32_t> counts(10000, -7);
    const std::vector<float> few = {1.0f, 2.0f, 3.0f};
    const auto writeAll = [&](ByteWriter& w) {
        w.i32(7);
        w.f32s(reals);
        w.i32s(counts);
        w.f32s(few);
        w.i32(8);
        w.flush();
    };
    ByteWriter whole;
    writeAll(whole);
    std::vector<std::uint8_t> drained;
    std::size_t uncopied = 0;
    const auto within = [](std::span<const std::uint8_t> piece, const auto& values) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(values.data());
        return piece.data() >= first && piece.data() < first + 4 * values.size();
    };
    ByteWriter w(
        [&](std::span<const std::uint8_t> piece) {
            drained.insert(drained.end(), piece.begin(), piece.end());
            if (within(piece, reals) || within(piece, counts)) uncopied += piece.size();
        },
        64 * 1024);
    writeAll(w);
    EXPECT_EQ(drained, whole.buffer());
    EXPECT_EQ(uncopied, 4 * (reals.size() + counts.size()));
}
