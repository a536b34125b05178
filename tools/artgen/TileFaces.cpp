#include "Canvas.h"
#include "Pictures.h"
#include "TileFace.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// A tile is 96 x 116 board units and each layer lies 9 units left of and 10 above the one
// below, so the tile's thickness shows on its right and bottom. Drawn at 2 pixels a unit.
constexpr double kPixelsPerUnit = 2;
constexpr double kFaceW = 96 * kPixelsPerUnit, kFaceH = 116 * kPixelsPerUnit;
constexpr double kDepthX = 9 * kPixelsPerUnit, kDepthY = 10 * kPixelsPerUnit;
constexpr double kShadowRoom = 14;
constexpr int kWidth = static_cast<int>(kFaceW + kDepthX + kShadowRoom);
constexpr int kHeight = static_cast<int>(kFaceH + kDepthY + kShadowRoom);
constexpr double kRadius = 20;

}  // namespace

void DrawFace(const FaceStyle& style, const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kWidth, kHeight);
    const Box face{2, 2, kFaceW - 4, kFaceH - 4};

    // The shadow of the whole block on the layer below.
    canvas.Shadow(
        [&](cairo_t* c) {
            for (int i = 0; i <= 4; ++i) AddRoundedRect(c, face.Moved(kDepthX * i / 4, kDepthY * i / 4), kRadius);
        },
        6, 8, 6, Rgba::Hex(0x1B1206, 0.45));
    // The body: the face outline swept towards the lower right, shading as it goes.
    const int steps = static_cast<int>(kDepthY);
    for (int i = steps; i >= 1; --i) {
        const double t = static_cast<double>(i) / steps;
        const Rgba c{style.sideNear.r + (style.sideFar.r - style.sideNear.r) * t,
                     style.sideNear.g + (style.sideFar.g - style.sideNear.g) * t,
                     style.sideNear.b + (style.sideFar.b - style.sideNear.b) * t, 1};
        canvas.Fill(face.Moved(kDepthX * t, kDepthY * t), kRadius, c);
    }
    canvas.Stroke(face.Moved(kDepthX, kDepthY), kRadius, style.sideFar.Scaled(0.7).WithAlpha(0.6), 2);
    // A thin ivory layer under the face: two-tone tiles read as thick from any angle.
    canvas.Fill(face.Moved(kDepthX * 0.3, kDepthY * 0.3), kRadius, style.rim);

    if (style.glow)
        canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, face.Inset(-2), kRadius + 2); }, 0, 0, 5,
                      style.outline.WithAlpha(0.9));
    canvas.FillVerticalGradient(face, kRadius, style.faceTop, style.faceBottom);
    canvas.Bevel(face, kRadius, 5, 0.75, 0.10);
    canvas.Stroke(face, kRadius, style.outline, style.outlineWidth);

    const std::string name = std::string("Tiles/") + style.name;
    canvas.SavePng(artDir + "/" + name + ".png");
    // The pivot is the face's centre, where a tile view puts the tile's position.
    manifest.Add(name, SpriteInfo{kPixelsPerUnit, kFaceW / 2 / kWidth, 1 - kFaceH / 2 / kHeight});
}

void DrawTileFaces(const std::string& artDir, SpriteManifest& manifest) {
    const Rgba ivoryTop = Rgba::Hex(0xFFFDF4), ivoryBottom = Rgba::Hex(0xF0E3C4), ivoryRim = Rgba::Hex(0xD8C59C);
    const Rgba jadeNear = Rgba::Hex(0x4FA383), jadeFar = Rgba::Hex(0x2A6650);
    const Rgba dimTop = Rgba::Hex(0xB9B2A2), dimBottom = Rgba::Hex(0x9F9683), dimRim = Rgba::Hex(0x857A67);
    const Rgba dimJadeNear = Rgba::Hex(0x36705A), dimJadeFar = Rgba::Hex(0x1E4436);
    const FaceStyle styles[] = {
        {"TileAccessible", ivoryTop, ivoryBottom, ivoryRim, jadeNear, jadeFar, Rgba::Hex(0x9C8A66, 0.55), 2, false},
        {"TileBlocked", dimTop, dimBottom, dimRim, dimJadeNear, dimJadeFar, Rgba::Hex(0x5E5444, 0.6), 2, false},
        {"TileSelected", Rgba::Hex(0xFFF8CF), Rgba::Hex(0xFFDF6E), ivoryRim, jadeNear, jadeFar,
         Rgba::Hex(0xF2A900), 6, true},
        {"TileActivated", Rgba::Hex(0xFFEBDD), Rgba::Hex(0xFFB48A), ivoryRim, jadeNear, jadeFar,
         Rgba::Hex(0xFF5A1F), 6, true},
        {"TileActivatedBlocked", Rgba::Hex(0xC2A596), Rgba::Hex(0xA5826E), dimRim, dimJadeNear, dimJadeFar,
         Rgba::Hex(0xB8471C), 5, false},
    };
    for (const FaceStyle& style : styles) DrawFace(style, artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
