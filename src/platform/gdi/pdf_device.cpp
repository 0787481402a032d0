/*
 * Turns printer-context drawing calls into cairo drawing on a PDF surface, whose bytes go through
 * PdfFile into a file descriptor. PdfDocument::create opens the file and the stream surface.
 * CairoDocument owns that surface, one cairo context and one CairoDevice sharing the context.
 * CairoDevice converts device pixels to PDF points with a scale reset at each page start. Pages
 * follow startPage, drawing through device(), then endPage, and finish closes the file. Write
 * errors are held in PdfFile so that whyNotWritten can give the system's reason ahead of cairo's
 * status.
 */
#include "platform/gdi/pdf_device.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>

namespace win::gdi {
namespace {

// COLORREF channels run 0 to 255 and cairo takes 0.0 to 1.0, so 255 becomes 1.0 and 128 about
// 0.502.
void setColour(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Font faces for cairo are opened apart from the raster engine's, as cairo
// sets the size of the faces it is given.
cairo_font_face_t* cairoFace(const std::string& file, int index) {
    // One FreeType library for the whole process, made on first call; if it cannot be made, lib
    // stays null and every later call returns null.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    // Faces are cached by file and face index for the life of the process, so every glyph run in
    // one font reuses one cairo face; a file that fails to open is not cached and is tried again
    // on the next call.
    static std::map<std::pair<std::string, int>, cairo_font_face_t*> faces;
    const auto key = std::make_pair(file, index);
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, file.c_str(), index, &face) != 0) return nullptr;
    // The user data ties the FT_Face to the cairo face: FT_Done_Face runs only when cairo destroys
    // the face, so FreeType's face stays alive as long as cairo may read it.
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t owner{};
    cairo_font_face_set_user_data(cf, &owner, face,
                                  [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    faces[key] = cf;
    return cf;
}

class CairoDevice final : public VectorDevice {
  public:
    // Device coordinates are pixels at dpi and PDF user space has 72 points per inch, so at 600
    // dpi scale_ is 0.12 and 600 pixels become 72 points.
    CairoDevice(cairo_t* cr, int dpi) : cr_(cr), scale_(72.0 / dpi) {}

    // Run at each page start: it rebuilds the pixel-to-point matrix from identity and drops any
    // clip, so nothing set while drawing one page carries into the next.
    void begin() {
        cairo_identity_matrix(cr_);
        cairo_scale(cr_, scale_, scale_);
        cairo_reset_clip(cr_);
    }

    // A given region replaces the current clip rather than narrowing it, and nullopt leaves
    // drawing unclipped; each span of each band adds one rectangle to a single path that then
    // becomes the clip.
    void clip(const std::optional<Region>& region) override {
        cairo_reset_clip(cr_);
        if (!region) return;
        cairo_new_path(cr_);
        for (const Band& b : region->bands())
            for (const Span& s : b.spans)
                cairo_rectangle(cr_, s.x0, b.y0, s.x1 - s.x0, b.y1 - b.y0);
        cairo_clip(cr_);
    }

    void fill(const std::vector<PointD>& pts, const std::vector<int>& counts, bool winding,
              COLORREF color) override {
        path(pts, counts);
        cairo_set_fill_rule(cr_, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        setColour(cr_, color);
        cairo_fill(cr_);
    }

    // Builds one closed subpath per entry of counts, taking that many points from pts in order;
    // counts {4,3} use pts[0..3] and then pts[4..6]. The counts must not add up to more than
    // pts.size(), and a zero count takes no points.
    void path(const std::vector<PointD>& pts, const std::vector<int>& counts) {
        cairo_new_path(cr_);
        std::size_t at = 0;
        for (int n : counts) {
            for (int i = 0; i < n; ++i) {
                const PointD& p = pts[at + static_cast<std::size_t>(i)];
                if (i == 0)
                    cairo_move_to(cr_, p.x, p.y);
                else
                    cairo_line_to(cr_, p.x, p.y);
            }
            cairo_close_path(cr_);
            at += static_cast<std::size_t>(n);
        }
    }

    void fillPattern(const std::vector<PointD>& pts, const std::vector<int>& counts, bool winding,
                     const Paint& paint) override {
        // The brush's tile, drawn as large on paper as it looks on the screen.
        const int tw =
            paint.kind == Paint::Kind::Pattern && paint.pattern ? paint.pattern->width : 8;
        const int th =
            paint.kind == Paint::Kind::Pattern && paint.pattern ? paint.pattern->height : 8;
        // A pattern brush whose bitmap has no width or height draws nothing.
        if (tw <= 0 || th <= 0) return;
        // cairo needs a flush before its image data is written directly and mark_dirty afterwards,
        // so that it does not use stale cached contents.
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
        cairo_surface_flush(tile);
        unsigned char* data = cairo_image_surface_get_data(tile);
        const int stride = cairo_image_surface_get_stride(tile);
        for (int y = 0; y < th; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < tw; ++x) {
                std::uint32_t c;
                // Tiles are read offset by the brush origin, so the repeat lines up with that
                // origin. A pixel that sourceAt rejects stays 0, fully transparent in ARGB32, and
                // every accepted pixel is made opaque.
                row[x] = paint.sourceAt(x + paint.orgX, y + paint.orgY, c)
                             ? (0xFF000000u | (c & 0xFFFFFF))
                             : 0;
            }
        }
        cairo_surface_mark_dirty(tile);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        // Nearest filtering keeps enlarged tile pixels as hard-edged blocks instead of blurring
        // them.
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        // scale_ is points per device pixel, so scale_*96/72 is screen pixels per device pixel and
        // grow is its inverse: at 600 dpi grow is 600/96 = 6.25. The pattern matrix maps user
        // space to tile space, so scaling by 1/grow makes each tile pixel cover 6.25 device
        // pixels.
        const double grow = 1 / (scale_ * 96.0 / 72.0);  // device pixels per screen pixel
        cairo_matrix_init_scale(&m, 1 / grow, 1 / grow);
        cairo_pattern_set_matrix(pattern, &m);
        path(pts, counts);
        cairo_set_fill_rule(cr_, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source(cr_, pattern);
        cairo_fill(cr_);
        // The context holds its own reference to the source pattern, so both can be released here
        // after the fill.
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(tile);
    }

    void stroke(const std::vector<PointD>& pts, bool closed, double width,
                const std::vector<double>& dashes, int endCap, int join, COLORREF color) override {
        cairo_new_path(cr_);
        // Pixel centres: a one-pixel line at y covers the row y.
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (i == 0)
                cairo_move_to(cr_, pts[i].x + 0.5, pts[i].y + 0.5);
            else
                cairo_line_to(cr_, pts[i].x + 0.5, pts[i].y + 0.5);
        }
        if (closed) cairo_close_path(cr_);
        cairo_set_line_width(cr_, width);
        // Any cap other than square or flat becomes round, and any join other than bevel or miter
        // becomes round.
        cairo_set_line_cap(cr_, endCap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                : endCap == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                                                           : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, join == PS_JOIN_BEVEL   ? CAIRO_LINE_JOIN_BEVEL
                                 : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                         : CAIRO_LINE_JOIN_ROUND);
        // Dash lengths are used as given, in device pixels, from offset 0; an empty list gives a
        // solid line.
        cairo_set_dash(cr_, dashes.empty() ? nullptr : dashes.data(),
                       static_cast<int>(dashes.size()), 0);
        setColour(cr_, color);
        cairo_stroke(cr_);
        // The dash is cleared after stroking so the context carries no dash into later drawing.
        cairo_set_dash(cr_, nullptr, 0, 0);
    }

    // One glyph per byte is placed at run.origins in device pixels, so origins needs at least as
    // many entries as bytes; a font file that cannot be opened, or an empty run, draws nothing.
    void glyphs(const GlyphRun& run) override {
        cairo_font_face_t* face = cairoFace(run.font->file, run.font->faceIndex);
        if (!face || run.bytes.empty()) return;
        cairo_set_font_face(cr_, face);
        cairo_matrix_t m;
        // Rotating by -run.angle before scaling turns the glyphs against cairo's positive
        // rotation, which is clockwise in y-down space; the scale makes the em box emX by emY
        // device pixels.
        cairo_matrix_init_rotate(&m, -run.angle);
        cairo_matrix_scale(&m, run.font->emX, run.font->emY);
        cairo_set_font_matrix(cr_, &m);
        std::vector<cairo_glyph_t> gs;
        for (std::size_t i = 0; i < run.bytes.size(); ++i)
            gs.push_back({run.font->glyphIndex(run.bytes[i]), run.origins[i].x, run.origins[i].y});
        setColour(cr_, run.color);
        cairo_show_glyphs(cr_, gs.data(), static_cast<int>(gs.size()));
    }

    void image(const Surface& pixels, const Affine& toDevice) override {
        // An image with no width or height draws nothing.
        if (pixels.width <= 0 || pixels.height <= 0) return;
        // RGB24 ignores the top byte, which is why the source pixels are masked to their low 24
        // bits.
        cairo_surface_t* img =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.width, pixels.height);
        cairo_surface_flush(img);
        unsigned char* data = cairo_image_surface_get_data(img);
        const int stride = cairo_image_surface_get_stride(img);
        for (int y = 0; y < pixels.height; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < pixels.width; ++x)
                row[x] = pixels.at(x, y) & 0xFFFFFF;
        }
        cairo_surface_mark_dirty(img);
        // save and restore keep the image transform from reaching later drawing.
        cairo_save(cr_);
        cairo_matrix_t m;
        // toDevice maps image pixel coordinates onto device pixels, so filling the rectangle
        // 0,0,width,height in that space covers exactly the image.
        cairo_matrix_init(&m, toDevice.m11, toDevice.m12, toDevice.m21, toDevice.m22, toDevice.dx,
                          toDevice.dy);
        cairo_transform(cr_, &m);
        cairo_set_source_surface(cr_, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr_, 0, 0, pixels.width, pixels.height);
        cairo_fill(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(img);
    }

    // A mesh patch with three sides closes back to its start and forms a triangle; corners 0 to 2
    // take c[0] to c[2] and blend between them. Filling the same triangle as a path limits the
    // paint to it.
    void gradient(const PointD p[3], const COLORREF c[3]) override {
        cairo_pattern_t* mesh = cairo_pattern_create_mesh();
        cairo_mesh_pattern_begin_patch(mesh);
        cairo_mesh_pattern_move_to(mesh, p[0].x, p[0].y);
        cairo_mesh_pattern_line_to(mesh, p[1].x, p[1].y);
        cairo_mesh_pattern_line_to(mesh, p[2].x, p[2].y);
        for (unsigned k = 0; k < 3; ++k)
            cairo_mesh_pattern_set_corner_color_rgb(
                mesh, k, GetRValue(c[k]) / 255.0, GetGValue(c[k]) / 255.0, GetBValue(c[k]) / 255.0);
        cairo_mesh_pattern_end_patch(mesh);
        cairo_set_source(cr_, mesh);
        cairo_new_path(cr_);
        cairo_move_to(cr_, p[0].x, p[0].y);
        cairo_line_to(cr_, p[1].x, p[1].y);
        cairo_line_to(cr_, p[2].x, p[2].y);
        cairo_close_path(cr_);
        cairo_fill(cr_);
        cairo_pattern_destroy(mesh);
    }

  private:
    cairo_t* cr_;
    // Points per device pixel, fixed for the document.
    double scale_;
};

// The PDF's file, written by the program itself so that a failed write
// keeps what the system said of it (a full disk, the file-size limit).
struct PdfFile {
    // -1 when no file is open, including after close.
    int fd = -1;
    int error = 0;  // the system's error number of the first failed write

    // cairo's stream callback. It loops because write may take fewer bytes than asked, retries a
    // call interrupted by a signal, and counts a write of zero bytes as a full disk. Once an error
    // is kept, later calls write nothing and keep failing, so the first cause is the one reported.
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        auto* file = static_cast<PdfFile*>(closure);
        while (length > 0 && file->error == 0) {
            const ssize_t n = ::write(file->fd, data, length);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                file->error = n < 0 ? errno : ENOSPC;
                break;
            }
            data += n;
            length -= static_cast<unsigned int>(n);
        }
        return file->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }
    // Closes the file, on the disk; false (with `error`) when that failed.
    bool close() {
        if (fd < 0) return error == 0;
        // fsync pushes the data to disk, so a full disk that shows only on flushing is caught
        // here; an earlier error is kept over a later one.
        if (::fsync(fd) != 0 && error == 0) error = errno;
        if (::close(fd) != 0 && error == 0) error = errno;
        // With fd at -1, a second close, such as finish followed by the destructor, only returns
        // the kept result.
        fd = -1;
        return error == 0;
    }
};

class CairoDocument final : public PdfDocument {
  public:
    // Members are built in declaration order, so cr_ exists before device_ copies it. The
    // destructor destroys the surface, which may still write through PdfFile::write, before
    // closing the file.
    CairoDocument(cairo_surface_t* s, std::unique_ptr<PdfFile> file, int dpi)
        : file_(std::move(file)), surface_(s), cr_(cairo_create(s)), device_(cr_, dpi) {}
    ~CairoDocument() override {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        file_->close();
    }
    void startPage(double w, double h) override {
        // Each page sets its own size in points before drawing, so the pages of one document may
        // differ in size.
        cairo_pdf_surface_set_size(surface_, w, h);
        device_.begin();
    }
    void endPage() override { cairo_show_page(cr_); }
    bool finish() override {
        cairo_surface_finish(surface_);
        // The file is closed even when cairo failed, and finish succeeds only when both the
        // drawing and the close did.
        const bool drawn = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
        return file_->close() && drawn;
    }
    std::string whyNotWritten() const override {
        // A system error from writing or closing comes first, because it names the cause, such as
        // a full disk; otherwise cairo's own status text is returned.
        if (file_->error != 0) return std::strerror(file_->error);
        return cairo_status_to_string(cairo_surface_status(surface_));
    }
    VectorDevice& device() override { return device_; }

  private:
    std::unique_ptr<PdfFile> file_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    CairoDevice device_;
};

}  // namespace

// Opens or truncates the file with mode 0666 before the umask. When open fails the result is null
// and errno still holds the reason, which StartDocA reports.
std::unique_ptr<PdfDocument> PdfDocument::create(const std::string& path, double w, double h,
                                                 int dpi) {
    auto file = std::make_unique<PdfFile>();
    file->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file->fd < 0) return nullptr;
    // The surface keeps file.get() as its closure; the PdfFile moves with its unique_ptr into the
    // document, so that pointer stays valid.
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(PdfFile::write, file.get(), w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        file->close();
        return nullptr;
    }
    return std::make_unique<CairoDocument>(s, std::move(file), dpi);
}

}  // namespace win::gdi
