#pragma once
// A picture being drawn: a premultiplied ARGB cairo surface with the few shape helpers the
// generated art is made of (rounded boxes, gradients, soft shadows, bevels).
#include <functional>
#include <string>

#include "CairoPtr.h"

namespace Tavorin::Tessaro::Tools::ArtGen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    static Rgba Hex(unsigned rgb, double alpha = 1.0);
    Rgba Scaled(double factor) const;  // darker below 1, lighter above (clamped)
    Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    Box Inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    Box Moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
};

// Adds a rounded rectangle to the current path of `c`.
void AddRoundedRect(cairo_t* c, const Box& box, double radius);

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    cairo_t* Context() const { return context_.get(); }
    cairo_surface_t* Surface() const { return surface_.get(); }

    // Path helpers; the path stays on the context for the caller to fill or stroke.
    void RoundedRect(const Box& box, double radius) const;

    void FillVerticalGradient(const Box& box, double radius, Rgba top, Rgba bottom) const;
    void Fill(const Box& box, double radius, Rgba colour) const;
    void Stroke(const Box& box, double radius, Rgba colour, double width) const;
    // A soft shadow of the shape `path` draws, blurred by `blur` pixels and moved by (dx, dy).
    void Shadow(const std::function<void(cairo_t*)>& path, double dx, double dy, double blur, Rgba colour) const;
    // A light rim along the top of the box and a dark one along its bottom, inside the shape.
    void Bevel(const Box& box, double radius, double width, double lightAlpha, double darkAlpha) const;
    // Paints another surface scaled into `target`, keeping its proportions, centred.
    void PaintFitted(cairo_surface_t* picture, const Box& target) const;

    void SavePng(const std::string& path) const;

private:
    int width_;
    int height_;
    SurfacePtr surface_;
    ContextPtr context_;
};

// Blurs an A8 or premultiplied ARGB32 surface in place: three box
// passes give a close match to a Gaussian.
void BlurSurface(cairo_surface_t* surface, int radius);

}  // namespace Tavorin::Tessaro::Tools::ArtGen
