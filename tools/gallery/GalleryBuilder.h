#pragma once
// Builds the gallery scene: sprites on every sorting layer, a nine-patch panel with rich
// text, buttons, a badge, progress fills, a raw image, a mask, a code-built mesh, a particle
// burst and all 42 tile icons on each of the five tile faces.
namespace Tavorin::Tessaro::Tools::Gallery {

// Window size the layout is made for; the canvas scales to others.
constexpr int kGalleryWidth = 1440;
constexpr int kGalleryHeight = 900;

void BuildGallery();

}  // namespace Tavorin::Tessaro::Tools::Gallery
