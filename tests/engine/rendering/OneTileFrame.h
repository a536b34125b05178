// The smallest frame that draws a real picture: the tile face, shrunk to a corner of a small
// picture sequence. The picture memory tests count what drawing it reads and keeps.
#pragma once

#include "Engine/Rendering/DrawList.h"

namespace Engine::TestFrames {

constexpr int kWidth = 120, kHeight = 160;
constexpr const char* kTileSprite = "Tiles/TileAccessible";
constexpr const char* kTilePicture = "Art/Tiles/TileAccessible.png";  // 224 x 266

inline DrawList OneTileFrame() {
    DrawList frame;
    DrawItem tile;
    tile.sprite = kTileSprite;
    tile.color = Color{1, 1, 1, 1};
    tile.scale = {0.02f, 0.02f, 1};
    frame.items.push_back(tile);
    return frame;
}

}  // namespace Engine::TestFrames
