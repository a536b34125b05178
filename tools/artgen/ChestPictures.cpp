#include "Canvas.h"
#include "Pictures.h"

#include <string>

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

constexpr int kSize = 160;

// The colours of one chest material: wood or metal of the body and lid, its bands, the light
// inside when open, and the outline.
struct ChestLook {
    std::string suffix;  // "" for the wooden chest, else the material's name
    unsigned lidTop, lidBottom, bodyTop, bodyBottom;
    unsigned bandTop, bandBottom, bandEdge;
    unsigned glow, outline;
};

const ChestLook kLooks[] = {
    {"", 0xA0602E, 0x70401C, 0x94552A, 0x6A3A18, 0xFFE07A, 0xC98A12, 0x7A4A0C, 0xFFE98A, 0x3A1C08},
    {"Silver", 0xC9D2DC, 0x8A96A4, 0xB4BEC9, 0x76828F, 0xF4F7FA, 0xA7B1BC, 0x4E5862, 0xE6F4FF, 0x2E363E},
    {"Gold", 0xFFD34D, 0xD6961C, 0xF5C23A, 0xC5850F, 0xFFF3B8, 0xE0A82A, 0x8A5A06, 0xFFF7C8, 0x5A3A04},
    {"Magical", 0x8C4FD6, 0x5A2A9A, 0x7A40C4, 0x4A2284, 0x8AF2FF, 0x2AB8D6, 0x1A5A7A, 0xC8FFF6, 0x26104A},
};

void Band(const Canvas& canvas, const Box& box, const ChestLook& look) {
    canvas.FillVerticalGradient(box, 3, Rgba::Hex(look.bandTop), Rgba::Hex(look.bandBottom));
    canvas.Stroke(box, 3, Rgba::Hex(look.bandEdge, 0.8), 1.5);
}

// A chest with bands and a lock plate; the open one shows its glowing inside.
void DrawChest(const std::string& artDir, SpriteManifest& manifest, bool open, const ChestLook& look) {
    Canvas canvas(kSize, kSize);
    const Box body{18, 70, 124, 70};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, Box{14, 122, 132, 26}, 13); }, 0, 0, 5,
                  Rgba::Hex(0x000000, 0.45));
    if (open) {
        // The lid stands open behind the body, with light spilling out.
        const Box lid{22, 22, 116, 44};
        canvas.FillVerticalGradient(lid, 14, Rgba::Hex(look.lidBottom), Rgba::Hex(look.lidBottom));
        canvas.Stroke(lid, 14, Rgba::Hex(look.outline), 2);
        canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, Box{30, 50, 100, 30}, 15); }, 0, 0, 10,
                      Rgba::Hex(look.glow, 0.95));
        canvas.Fill(Box{24, 62, 112, 14}, 6, Rgba::Hex(look.outline));
    } else {
        const Box lid{16, 30, 128, 46};
        canvas.FillVerticalGradient(lid, 22, Rgba::Hex(look.lidTop), Rgba::Hex(look.lidBottom));
        canvas.Bevel(lid, 22, 4, 0.35, 0.2);
        canvas.Stroke(lid, 22, Rgba::Hex(look.outline), 2);
        Band(canvas, Box{34, 30, 14, 46}, look);
        Band(canvas, Box{112, 30, 14, 46}, look);
    }
    canvas.FillVerticalGradient(body, 8, Rgba::Hex(look.bodyTop), Rgba::Hex(look.bodyBottom));
    canvas.Bevel(body, 8, 3, 0.3, 0.2);
    canvas.Stroke(body, 8, Rgba::Hex(look.outline), 2);
    Band(canvas, Box{34, 70, 14, 70}, look);
    Band(canvas, Box{112, 70, 14, 70}, look);
    Band(canvas, Box{18, 70, 124, 10}, look);
    // The lock plate.
    canvas.FillVerticalGradient(Box{66, 72, 28, 34}, 6, Rgba::Hex(0xFFE58A), Rgba::Hex(0xD39A1E));
    canvas.Stroke(Box{66, 72, 28, 34}, 6, Rgba::Hex(0x7A4A0C), 2);
    canvas.Fill(Box{77, 82, 6, 14}, 3, Rgba::Hex(0x3A1C08));

    const std::string name = (open ? "Pictures/ChestOpen" : "Pictures/Chest") + look.suffix;
    canvas.SavePng(artDir + "/" + name + ".png");
    manifest.Add(name, SpriteInfo{2});
}

// The chest of levels that fill none: a grey chest under a padlock.
void DrawLockedChest(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kSize, kSize);
    const ChestLook grey{"", 0x9A9A9A, 0x6E6E6E, 0x8C8C8C, 0x626262, 0xC4C4C4, 0x8E8E8E, 0x4A4A4A, 0, 0x333333};
    const Box lid{16, 30, 128, 46}, body{18, 70, 124, 70};
    canvas.FillVerticalGradient(lid, 22, Rgba::Hex(grey.lidTop), Rgba::Hex(grey.lidBottom));
    canvas.Stroke(lid, 22, Rgba::Hex(grey.outline), 2);
    canvas.FillVerticalGradient(body, 8, Rgba::Hex(grey.bodyTop), Rgba::Hex(grey.bodyBottom));
    canvas.Stroke(body, 8, Rgba::Hex(grey.outline), 2);
    Band(canvas, Box{18, 70, 124, 10}, grey);
    // The padlock: a shackle over a body with a keyhole.
    canvas.Stroke(Box{62, 44, 36, 44}, 18, Rgba::Hex(0x5A5A5A), 7);
    canvas.FillVerticalGradient(Box{54, 74, 52, 44}, 8, Rgba::Hex(0xFFD86A), Rgba::Hex(0xC08A1A));
    canvas.Stroke(Box{54, 74, 52, 44}, 8, Rgba::Hex(0x6A4A0A), 2);
    canvas.Fill(Box{76, 86, 8, 18}, 4, Rgba::Hex(0x3A2A08));
    canvas.SavePng(artDir + "/Pictures/ChestLocked.png");
    manifest.Add("Pictures/ChestLocked", SpriteInfo{2});
}

}  // namespace

void DrawChests(const std::string& artDir, SpriteManifest& manifest) {
    for (const ChestLook& look : kLooks) {
        DrawChest(artDir, manifest, false, look);
        DrawChest(artDir, manifest, true, look);
    }
    DrawLockedChest(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
