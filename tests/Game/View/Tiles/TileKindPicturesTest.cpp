// What the tile kinds look like, pinned as a picture golden: a board with every kind, free and
// dimmed, one selected and one activated, a lock at 3, multi tiles at each stage, ice on one
// side, a changer at plus and at minus, a single tile's counter, spreading tiles at 2 and 3,
// star and bird floors, and a row of bomb and booster faces.
#include <gtest/gtest.h>

#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/MainAssetIcons.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Game::View {
namespace {


class TileKindPicturesTest : public Testing::LevelSceneFixture {
protected:
    TileKindPicturesTest() {
        // The icon set the views draw their icons from.
        Testing::LoadMainAssetIcons(app);
    }
};

TEST_F(TileKindPicturesTest, everyKindReadsApartFreeDimmedSelectedAndActivated) {
    // Floors below the board, uncovered: stars and birds in their bubbles.
    auto* level = Start({{"_", "_", "_", "_", "F _ g _ F _ g"},
                         {"s1 _ k2 _ C3 _ C3 i4", "M6 _ l1 n1 _ s13 z1 s13 w1", "s7 s8 s7 _ m9 i10 m9 _ w1",
                          "k11 s12 k11 _ m5 _ m5"}});
    ASSERT_NE(level, nullptr);
    auto tile = [&](int x, int y) { return Model::Levels::Testing::TileAt(*level, 1, x, y); };
    // Looks the board does not reach by itself in a few taps.
    dynamic_cast<Model::Tiles::MovesChangerTile*>(tile(12, 0))->movesModifier = -2;
    tile(0, 2)->requiredSolveCount = 2;  // a spent multi3: the 2-times faces
    dynamic_cast<Model::Tiles::LockTile*>(tile(4, 2))->requiredSolveCount = 3;
    dynamic_cast<Model::Tiles::SingleTile*>(tile(12, 2))->counter = 2;
    dynamic_cast<Model::Tiles::ViralSpawnTile*>(tile(16, 2))->counter = 2;
    dynamic_cast<Model::Tiles::ViralSpawnTile*>(tile(16, 4))->counter = 3;
    tile(0, 0)->FlipSelected();
    ViewOf(*tile(0, 4))->Activate();
    ViewOf(*tile(2, 4))->Activate();  // activated and dimmed
    for (auto* t : level->allTiles()) t->TriggerUpdated();
    // A row of bomb and booster faces below the board.
    auto* assets = GameAssetsManager::instance();
    const char* faces[] = {"HorizontalBombTile", "Vertical2BombTile", "HammerBombTile", "JokerBombTile", "MagnetBoosterTile",
                           "RainBoosterTile", "SwitchBoosterTile", "FixerBoosterTile"};
    float x = -220;
    for (const char* name : faces) {
        Engine::GameObject* face = assets->InstantiateGameObject(std::string("Tiles/") + name, &view->GetGameObject());
        face->GetTransform().SetLocalPosition({x, -420, -20});
        x += 63;
    }
    app.RunFrames(3);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "level/tile-kinds", {.channel = 4, .pixels = 200}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
