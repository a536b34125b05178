#pragma once
// What the UI picture groups share: their scale, their nine-patch borders and how a picture
// is written with its manifest entry.
#include <string>

#include "Canvas.h"
#include "SpriteManifest.h"

namespace Tavorin::Tessaro::Tools::ArtGen {

// UI pictures are drawn at 2 pixels per canvas unit: crisp on phone screens, scaled down on
// small ones.
constexpr double kUiPixelsPerUnit = 2;

inline SpriteInfo Sliced(int left, int bottom, int right, int top) {
    SpriteInfo info{kUiPixelsPerUnit};
    info.borderLeft = left, info.borderBottom = bottom, info.borderRight = right, info.borderTop = top;
    return info;
}

inline void Save(const Canvas& canvas, const std::string& artDir, const std::string& name, const SpriteInfo& info,
                 SpriteManifest& manifest) {
    canvas.SavePng(artDir + "/" + name + ".png");
    manifest.Add(name, info);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
