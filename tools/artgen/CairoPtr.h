#pragma once
// Owning handles for cairo objects, so no early return leaks one.
#include <cairo.h>

#include <memory>

namespace Tavorin::Tessaro::Tools::ArtGen {

struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoDeleter>;

}  // namespace Tavorin::Tessaro::Tools::ArtGen
