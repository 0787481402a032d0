/*
 * Writes and reads the profile head and the database head in their fixed byte layouts. Each head
 * has one template that visits its fields in file order, and the encoder, the decoder and a
 * real-number probe all walk that same list, so what is written is read back in the same order.
 * Reading uses at most the head's size in bytes and reports whether the decoder found the whole
 * head. The synthetics-valid flag is visited at its byte place among the head's fields but is
 * passed in from outside the head.
 */
#include "model/profile_header_layout.h"

#include <algorithm>

#include "model/header_codec.h"

namespace model {

namespace {

// H and Flag are templates so that one field list serves const heads and flags for writing and
// probing, and mutable ones for reading. Each call's place fixes its byte offset: moving, adding
// or dropping one shifts every later field in the file.
template <typename V, typename H, typename Flag>
void visitProfileHeader(V& v, H& h, Flag& syntheticsValid) {
    v.text(h.PNAME);     //   0
    v.text(h.DTYPE);     //  20
    v.text(h.SRCNAME);   //  40
    v.text(h.CUNIT);     //  60
    v.text(h.DUNIT[0]);  //  64
    v.text(h.DUNIT[1]);  //  68
    v.i32(h.NSTA);       //  72
    v.i32(h.NCOMP);      //  76
    v.i32(h.NDGRAF);     //  80
    v.i32(h.NLGRAF);     //  84
    v.i32(h.NVSTA);      //  88
    v.i32(h.NVLIN);      //  92
    v.i32(h.MVLIN);      //  96
    v.i32(h.MVSTA);      // 100
    v.raw(h.reserved104);
    v.logical(syntheticsValid);  // 124
    v.logical(h.LVDIR);  // 128
    v.f32(h.EFIRST);     // 132
    v.f32(h.NFIRST);     // 136
    v.f32(h.ELAST);      // 140
    v.f32(h.NLAST);      // 144
    v.raw(h.reserved148);
    v.text(h.TUNIT);  // 160
    v.raw(h.reserved164);
    v.f32(h.RMSERR);   // 212
    v.f32(h.RMSERR2);  // 216
    for (auto& x : h.XREG)
        v.f32(x);  // 220
    for (auto& y : h.YREG)
        v.f32(y);  // 240
    v.raw(h.reserved260);
    v.i32(h.NREG);        // 280
    v.text(h.XUNIT);      // 284
    v.text(h.ZUNIT);      // 292
    v.f32(h.FIELD);       // 300
    v.f32(h.FINCL);       // 304
    v.f32(h.FDECL);       // 308
    v.i32(h.ISUSUN);      // 312
    v.i32(h.IDENUN);      // 316
    v.i32(h.IELEV);       // 320
    v.f32(h.SENSHT);      // 324
    v.logical(h.LMASKU);  // 328
}

template <typename V, typename H>
void visitDatabaseHeader(V& v, H& h) {
    v.text(h.DBNAME);  //  0
    v.raw(h.reserved24);
    v.i32(h.NPROF);  // 32
    v.raw(h.reserved36);
    v.logical(h.LDBSAV);  // 40
    v.raw(h.reserved44);
}

template <typename H, typename Visit>
bool readWith(std::span<const std::uint8_t> bytes, std::size_t size, H& head, Visit visit) {
    // Bytes past the head are ignored: for example, a 400-byte span read as a profile head uses
    // only its first 332.
    base::ByteReader in(bytes.first(std::min(bytes.size(), size)));
    HeaderDecoder dec(in);
    visit(dec, head);
    return dec.complete();
}

}  // namespace

void writeProfileHeader(base::ByteWriter& out, const ProfileHeader& head, bool syntheticsValid) {
    HeaderEncoder enc(out);
    visitProfileHeader(enc, head, syntheticsValid);
}

bool readProfileHeader(std::span<const std::uint8_t> bytes, ProfileHeader& head,
                       bool& syntheticsValid) {
    return readWith(bytes, kProfileHeaderSize, head, [&](HeaderDecoder& d, ProfileHeader& h) {
        visitProfileHeader(d, h, syntheticsValid);
    });
}

std::optional<std::size_t> firstUnheldReal(const ProfileHeader& head) {
    HeaderRealProbe probe;
    const bool noFlag = false;  // a logical word, no real
    visitProfileHeader(probe, head, noFlag);
    return probe.first();
}

// Any field the read bytes do not reach keeps these presets, because reading leaves absent fields
// as they were.
void presetProfileHeaderForReading(ProfileHeader& head) {
    head.XUNIT = base::FixedString<8>("KM");
    head.ZUNIT = base::FixedString<8>("KM");
    head.FIELD = 50000.0f;
    head.FINCL = 65.0f;
    head.FDECL = 0.0f;
    head.IELEV = 1;
    head.SENSHT = 0.0f;
}

void writeDatabaseHeader(base::ByteWriter& out, const DatabaseHeader& head) {
    HeaderEncoder enc(out);
    visitDatabaseHeader(enc, head);
}

bool readDatabaseHeader(std::span<const std::uint8_t> bytes, DatabaseHeader& head) {
    return readWith(bytes, kDatabaseHeaderSize, head,
                    [](HeaderDecoder& d, DatabaseHeader& h) { visitDatabaseHeader(d, h); });
}

}  // namespace model
