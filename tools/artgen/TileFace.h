#pragma once
// One tile face: a rounded slab with its thickness to the lower right, drawn at 2 pixels a
// board unit into Tiles/<name>, its pivot at the face's centre. The plain faces and the
// faces of the special tile kinds share it, so every kind reads as the same kind of block.
#include <string>

#include "Canvas.h"
#include "SpriteManifest.h"

namespace Tavorin::Tessaro::Tools::ArtGen {

struct FaceStyle {
    const char* name;
    Rgba faceTop, faceBottom;  // the face's gradient
    Rgba rim;                  // the thin ivory layer between face and body
    Rgba sideNear, sideFar;    // the body, lit near the face and darker away from it
    Rgba outline;
    double outlineWidth;
    bool glow;  // a soft halo around the face (selected, activated)
};

void DrawFace(const FaceStyle& style, const std::string& artDir, SpriteManifest& manifest);

}  // namespace Tavorin::Tessaro::Tools::ArtGen
