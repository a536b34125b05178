/*
 * Wraps one cairo image and its context in helpers for rounded boxes, soft shadows, bevels and
 * fitted pictures, then writes the result as a PNG. The helpers paint straight onto the shared
 * context, so call order is stacking order: a shadow goes on before the shape that casts it.
 * Colour, line width and any unfinished path persist between calls; Bevel and PaintFitted alone
 * save and restore the context. Shadows are drawn into a separate mask, blurred there and then
 * painted through in the wanted colour.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Tavorin::Tessaro::Tools::ArtGen {

// Takes 0xRRGGBB and ignores higher bits, so opacity comes from alpha alone. 0xFFB347 gives 1,
// 179/255 and 71/255, about 0.70 and 0.28.
Rgba Rgba::Hex(unsigned rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba Rgba::Scaled(double factor) const {
    auto c = [factor](double v) { return std::clamp(v * factor, 0.0, 1.0); };
    return {c(r), c(g), c(b), a};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {
    // Cairo reports a failed creation through the status of a non-null object, so a null check
    // would miss it. Both handles are already built here and release their objects when this
    // throws.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
    cairo_set_antialias(context_.get(), CAIRO_ANTIALIAS_BEST);
}

void Canvas::RoundedRect(const Box& b, double radius) const { AddRoundedRect(context_.get(), b, radius); }

void AddRoundedRect(cairo_t* c, const Box& b, double radius) {
    // A radius too large for the box shrinks to half its shorter side: 50 on a 100 by 20 box
    // becomes 10, giving a pill, and half the side of a square gives a circle.
    const double r = std::min({radius, b.w / 2, b.h / 2});
    // Starts a separate outline without dropping what is already in the path, so two boxes can be
    // combined in one fill. The arcs below are joined by cairo with the straight edges.
    cairo_new_sub_path(c);
    cairo_arc(c, b.x + b.w - r, b.y + r, r, -M_PI / 2, 0);
    cairo_arc(c, b.x + b.w - r, b.y + b.h - r, r, 0, M_PI / 2);
    cairo_arc(c, b.x + r, b.y + b.h - r, r, M_PI / 2, M_PI);
    cairo_arc(c, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(c);
}

void Canvas::FillVerticalGradient(const Box& box, double radius, Rgba top, Rgba bottom) const {
    cairo_t* c = context_.get();
    PatternPtr gradient(cairo_pattern_create_linear(0, box.y, 0, box.y + box.h));
    cairo_pattern_add_color_stop_rgba(gradient.get(), 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient.get(), 1, bottom.r, bottom.g, bottom.b, bottom.a);
    RoundedRect(box, radius);
    cairo_set_source(c, gradient.get());
    cairo_fill(c);
}

void Canvas::Fill(const Box& box, double radius, Rgba colour) const {
    cairo_t* c = context_.get();
    RoundedRect(box, radius);
    cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a);
    cairo_fill(c);
}

void Canvas::Stroke(const Box& box, double radius, Rgba colour, double width) const {
    cairo_t* c = context_.get();
    // Cairo centres a stroke on its path, so the path moves in by half the width to keep the
    // line's outer edge on the box. Width 4 on a box from 0 to 100 runs along 2 to 98 and covers 0
    // to 100.
    RoundedRect(box.Inset(width / 2), std::max(0.0, radius - width / 2));
    cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a);
    cairo_set_line_width(c, width);
    cairo_stroke(c);
}

// The callback should only add a path, in canvas coordinates; the offset and the fill are done
// here.
void Canvas::Shadow(const std::function<void(cairo_t*)>& path, double dx, double dy, double blur, Rgba colour) const {
    SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_));
    {
        // The inner scope ends this context before the blur works on the mask's bytes directly.
        ContextPtr m(cairo_create(mask.get()));
        cairo_translate(m.get(), dx, dy);
        path(m.get());
        cairo_set_source_rgba(m.get(), 0, 0, 0, 1);
        cairo_fill(m.get());
    }
    // The blur is rounded to whole pixels, so anything below 0.5 leaves a hard edge.
    BlurSurface(mask.get(), static_cast<int>(std::lround(blur)));
    cairo_t* c = context_.get();
    cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a);
    cairo_mask_surface(c, mask.get(), 0, 0);
}

void Canvas::Bevel(const Box& box, double radius, double width, double lightAlpha, double darkAlpha) const {
    cairo_t* c = context_.get();
    cairo_save(c);
    RoundedRect(box, radius);
    cairo_clip(c);
    // A copy of the outline moved down (for the light rim) or up (for the dark rim), cut out of
    // the shape, leaves a crescent along one edge.
    auto rim = [&](double dy, double alpha, double red, double green, double blue) {
        // Drawing into a group lets the CLEAR below erase only the rim's own layer, not the
        // picture underneath. Popping the group also brings back the normal operator for the
        // paint.
        cairo_push_group(c);
        RoundedRect(box, radius);
        cairo_set_source_rgba(c, red, green, blue, alpha);
        cairo_fill(c);
        cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
        // With dy = 4 the copy sits 4 pixels lower, so what survives is a strip up to 4 pixels
        // high along the top edge.
        RoundedRect(box.Moved(0, dy), radius);
        cairo_fill(c);
        cairo_pop_group_to_source(c);
        cairo_paint(c);
    };
    rim(width, lightAlpha, 1, 1, 1);
    rim(-width, darkAlpha, 0, 0, 0);
    // Lifts the clip, which would otherwise confine later drawing to this box.
    cairo_restore(c);
}

void Canvas::PaintFitted(cairo_surface_t* picture, const Box& target) const {
    const double pw = cairo_image_surface_get_width(picture);
    const double ph = cairo_image_surface_get_height(picture);
    if (pw <= 0 || ph <= 0) return;
    // The smaller ratio keeps the proportions and fits both sides. A 200 by 100 picture in a 100
    // by 100 target is scaled by 0.5 and centred with 25 pixels free above and below.
    const double scale = std::min(target.w / pw, target.h / ph);
    cairo_t* c = context_.get();
    cairo_save(c);
    cairo_translate(c, target.x + (target.w - pw * scale) / 2, target.y + (target.h - ph * scale) / 2);
    cairo_scale(c, scale, scale);
    cairo_set_source_surface(c, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_BEST);
    cairo_paint(c);
    cairo_restore(c);
}

void Canvas::SavePng(const std::string& path) const {
    cairo_surface_flush(surface_.get());
    if (cairo_surface_write_to_png(surface_.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

// Blurs in place with three rounds of a plain box average, which together come close to a Gaussian
// and spread a pixel by up to three times the radius. Formats other than A8 are handled as four
// bytes a pixel.
void BlurSurface(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool a8 = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8;
    const int channels = a8 ? 1 : 4;
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Results wait here until a whole line is done, because the moving window still needs the
    // unblurred pixels.
    std::vector<int> line(std::max(w, h) * channels);
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < channels; ++k) {
                int sum = 0;
                for (int j = -radius; j <= radius; ++j) sum += *at(i, std::clamp(j, 0, length - 1), k);
                for (int j = 0; j < length; ++j) {
                    line[j * channels + k] = sum / (2 * radius + 1);
                    sum += *at(i, std::min(j + radius + 1, length - 1), k) - *at(i, std::max(j - radius, 0), k);
                }
            }
            for (int j = 0; j < length; ++j)
                for (int k = 0; k < channels; ++k) *at(i, j, k) = static_cast<unsigned char>(line[j * channels + k]);
        }
    };
    for (int round = 0; round < 3; ++round) {
        // Rows first, then columns. Addresses go through the stride because cairo may pad each
        // row.
        pass(h, w, [&](int y, int x, int k) { return data + y * stride + x * channels + k; });
        pass(w, h, [&](int x, int y, int k) { return data + y * stride + x * channels + k; });
    }
    // Cairo must be told that the bytes changed behind its back, just as the flush above was
    // needed before reading them.
    cairo_surface_mark_dirty(surface);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
