#pragma once
// The colour emoji font, opened once: turns a code point sequence into a cairo picture
// cropped to the glyph's visible pixels.
#include <string>

#include "CairoPtr.h"
#include "SdlPtr.h"

namespace Tavorin::Tessaro::Tools::ArtGen {

class EmojiFont {
public:
    explicit EmojiFont(const std::string& path);

    // `codePoints` as written in the tables: hex numbers joined by "+". Throws when the font
    // has no glyph for it, so a typo in a table fails the build instead of drawing a box.
    SurfacePtr Render(const std::string& codePoints) const;

private:
    FontPtr font_;
};

// "1F34E+FE0F" -> UTF-8; throws on anything that is not a hex code point.
std::string CodePointsToUtf8(const std::string& codePoints);

}  // namespace Tavorin::Tessaro::Tools::ArtGen
