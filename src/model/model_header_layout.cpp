/*
 * Lays out the model header as a fixed sequence of 32-bit fields at set byte offsets. The one
 * field walk drives writing, reading and the real-value probe, so all three agree on the layout.
 * Reading hands the decoder at most kModelHeaderSize bytes and reports whether the decoder
 * completed.
 */
#include "model/model_header_layout.h"

#include <algorithm>

#include "model/header_codec.h"

namespace model {

namespace {

// A single template walk serves encoder, decoder and probe alike, so reordering or inserting a
// field here moves every later offset in the stored header for all three at once.
template <typename V, typename H>
void visitModelHeader(V& v, H& h) {
    v.i32(h.NBOD);           //   0
    v.i32(h.NTOPO);          //   4
    v.i32(h.NVCAP);          //   8
    v.i32(h.NBCAP);          //  12
    v.u32(h.reserved16);     //  16
    v.f32(h.DBKG);           //  20
    v.f32(h.BKRAT);          //  24
    v.f32(h.BKINC);          //  28
    v.f32(h.BKDEC);          //  32
    v.f32(h.BKXT1);          //  36
    v.f32(h.BKXT2);          //  40
    v.u32(h.reserved44[0]);  //  44
    v.u32(h.reserved44[1]);  //  48
    v.logical(h.LEXTND);     //  52
    // SGEO holds four reals, filling offsets 56, 60, 64 and 68, which is why the next field starts
    // at 72.
    for (auto& s : h.SGEO)
        v.f32(s);             // 56
    v.u32(h.reserved72[0]);   //  72
    v.u32(h.reserved72[1]);   //  76
    v.f32(h.AZIM);            //  80
    v.f32(h.TIEPRF);          //  84
    v.f32(h.DECREF);          //  88
    v.f32(h.TIEEAS);          //  92
    v.f32(h.TIENOR);          //  96
    v.f32(h.STRIKE);          // 100
    v.f32(h.BASELN);          // 104
    v.f32(h.GRIDROT);         // 108
    v.u32(h.reserved112[0]);  // 112
    v.u32(h.reserved112[1]);  // 116
    v.i32(h.ICOORD);          // 120
    v.u32(h.reserved124);     // 124
}

}  // namespace

void writeModelHeader(base::ByteWriter& out, const ModelHeader& head) {
    HeaderEncoder enc(out);
    visitModelHeader(enc, head);
}

bool readModelHeader(std::span<const std::uint8_t> bytes, ModelHeader& head) {
    // Bytes past the header size are cut off before decoding.
    base::ByteReader in(bytes.first(std::min(bytes.size(), kModelHeaderSize)));
    HeaderDecoder dec(in);
    visitModelHeader(dec, head);
    return dec.complete();
}

std::optional<std::size_t> firstUnheldReal(const ModelHeader& head) {
    HeaderRealProbe probe;
    visitModelHeader(probe, head);
    return probe.first();
}

void presetModelHeaderForReading(ModelHeader& head) {
    head.SGEO = {12.0f, 0.0f, 100.0f, 0.0f};
    head.AZIM = 90.0f;
    head.STRIKE = 0.0f;
}

}  // namespace model
