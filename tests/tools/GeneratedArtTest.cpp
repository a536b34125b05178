// The art the build generates is what the game asks for by name: every tile icon and its
// blocked twin, every tile face, and the manifest entries drawing needs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Services/Services.h"

namespace {

std::string IconName(int number, bool blocked) {
    std::string name = "Art/Icons/IconSet01_" + std::string(number < 10 ? "0" : "") + std::to_string(number);
    return blocked ? name + "_blocked" : name;
}

TEST(GeneratedArt, hasEveryTileIconWithItsBlockedTwinEveryFaceAndTheTextFonts) {
    const auto& resources = Engine::Services::Resources();
    for (int number = 0; number < 42; ++number)
        for (bool blocked : {false, true}) EXPECT_TRUE(resources.Exists(IconName(number, blocked) + ".png")) << number;
    EXPECT_FALSE(resources.Exists(IconName(42, false) + ".png"));
    for (const char* face : {"TileAccessible", "TileBlocked", "TileSelected", "TileActivated", "TileActivatedBlocked"})
        EXPECT_TRUE(resources.Exists(std::string("Art/Tiles/") + face + ".png")) << face;
    for (const char* font : {"Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"}) EXPECT_TRUE(resources.Exists(font));
}

TEST(GeneratedArt, manifestGivesSlicedPiecesBordersAndTilesTheirFaceCentre) {
    const auto manifest = nlohmann::json::parse(Engine::Services::Resources().LoadText("Art/Sprites.json"));
    const auto& sprites = manifest.at("sprites");
    for (const auto& [name, info] : sprites.items())
        EXPECT_TRUE(Engine::Services::Resources().Exists("Art/" + name + ".png")) << name;

    const auto& panel = sprites.at("UI/Panel");
    ASSERT_TRUE(panel.contains("border"));
    for (int side : panel.at("border").get<std::vector<int>>()) EXPECT_GT(side, 0);

    // A tile's position is the centre of its face, which lies up and left of the picture's
    // centre because the tile's thickness shows on its right and bottom.
    const auto pivot = sprites.at("Tiles/TileAccessible").at("pivot").get<std::vector<double>>();
    EXPECT_LT(pivot[0], 0.5);
    EXPECT_GT(pivot[1], 0.5);
}

}  // namespace
