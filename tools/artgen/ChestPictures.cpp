#include "Canvas.h"
#include "Pictures.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

constexpr int kSize = 160;

void GoldBand(const Canvas& canvas, const Box& box) {
    canvas.FillVerticalGradient(box, 3, Rgba::Hex(0xFFE07A), Rgba::Hex(0xC98A12));
    canvas.Stroke(box, 3, Rgba::Hex(0x7A4A0C, 0.8), 1.5);
}

// A wooden chest with gold bands and a lock plate; the open one shows its glowing inside.
void DrawChest(const std::string& artDir, SpriteManifest& manifest, bool open) {
    Canvas canvas(kSize, kSize);
    const Box body{18, 70, 124, 70};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, Box{14, 122, 132, 26}, 13); }, 0, 0, 5,
                  Rgba::Hex(0x000000, 0.45));
    if (open) {
        // The lid stands open behind the body, with light spilling out.
        const Box lid{22, 22, 116, 44};
        canvas.FillVerticalGradient(lid, 14, Rgba::Hex(0x7A4420), Rgba::Hex(0x5A2E12));
        canvas.Stroke(lid, 14, Rgba::Hex(0x3A1C08), 2);
        canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, Box{30, 50, 100, 30}, 15); }, 0, 0, 10,
                      Rgba::Hex(0xFFE98A, 0.95));
        canvas.Fill(Box{24, 62, 112, 14}, 6, Rgba::Hex(0x3A1C08));
    } else {
        const Box lid{16, 30, 128, 46};
        canvas.FillVerticalGradient(lid, 22, Rgba::Hex(0xA0602E), Rgba::Hex(0x70401C));
        canvas.Bevel(lid, 22, 4, 0.35, 0.2);
        canvas.Stroke(lid, 22, Rgba::Hex(0x3A1C08), 2);
        GoldBand(canvas, Box{34, 30, 14, 46});
        GoldBand(canvas, Box{112, 30, 14, 46});
    }
    canvas.FillVerticalGradient(body, 8, Rgba::Hex(0x94552A), Rgba::Hex(0x6A3A18));
    canvas.Bevel(body, 8, 3, 0.3, 0.2);
    canvas.Stroke(body, 8, Rgba::Hex(0x3A1C08), 2);
    GoldBand(canvas, Box{34, 70, 14, 70});
    GoldBand(canvas, Box{112, 70, 14, 70});
    GoldBand(canvas, Box{18, 70, 124, 10});
    // The lock plate.
    canvas.FillVerticalGradient(Box{66, 72, 28, 34}, 6, Rgba::Hex(0xFFE58A), Rgba::Hex(0xD39A1E));
    canvas.Stroke(Box{66, 72, 28, 34}, 6, Rgba::Hex(0x7A4A0C), 2);
    canvas.Fill(Box{77, 82, 6, 14}, 3, Rgba::Hex(0x3A1C08));

    const std::string name = open ? "Pictures/ChestOpen" : "Pictures/Chest";
    canvas.SavePng(artDir + "/" + name + ".png");
    manifest.Add(name, SpriteInfo{2});
}

}  // namespace

void DrawChests(const std::string& artDir, SpriteManifest& manifest) {
    DrawChest(artDir, manifest, false);
    DrawChest(artDir, manifest, true);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
