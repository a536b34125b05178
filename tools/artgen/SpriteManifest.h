#pragma once
// The list of generated pictures with what drawing needs beyond the pixels: pixels per
// unit, pivot and nine-patch borders. Written as Art/Sprites.json beside the pictures.
#include <map>
#include <string>

namespace Tavorin::Tessaro::Tools::ArtGen {

struct SpriteInfo {
    double pixelsPerUnit = 1;
    double pivotX = 0.5, pivotY = 0.5;  // 0..1 of the picture, y from the bottom
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;  // nine-patch, pixels
};

class SpriteManifest {
public:
    // `name` is the path below Art/ without extension, e.g. "Icons/IconSet01_07".
    void Add(const std::string& name, const SpriteInfo& info);
    void Write(const std::string& path) const;
    std::size_t Count() const { return sprites_.size(); }

private:
    std::map<std::string, SpriteInfo> sprites_;
};

}  // namespace Tavorin::Tessaro::Tools::ArtGen
