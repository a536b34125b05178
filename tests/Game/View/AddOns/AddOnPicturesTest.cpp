// What the add-ons look like on the board, pinned as a picture golden: a tile of each add-on
// free, dimmed between neighbours and activated. The fog is also read by pixels: none of the
// icon's colours get through it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/Camera.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/SingleTilesInitializer.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/MainAssetIcons.h"
#include "Game/View/SingleTileActivatorView.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Game::View::AddOns {
namespace {

using Model::Levels::Testing::FloorRow;
using Model::Levels::Testing::MakeLevel;
using Model::Tiles::Tile;

constexpr const char* CLEAR_ALL_TILES = R"([{"name": "tiles", "requiredCount": -1}])";

class AddOnPicturesTest : public Testing::LevelSceneFixture {
protected:
    AddOnPicturesTest() { Testing::LoadMainAssetIcons(app); }

    Model::Levels::Level* StartBoard(const std::vector<std::vector<std::string>>& layers) {
        view->StartLevel(MakeLevel(layers, "\"totalMovesCount\": 0", CLEAR_ALL_TILES, "Test", 50));
        EXPECT_TRUE(RunUntilPlayable());
        return view->level();
    }
    Engine::CapturedFrame Frame() {
        const Engine::ScreenInfo screen = app.Backend().Screen();
        return Engine::RenderPicture(app.LastFrame(), screen.width, screen.height);
    }
};

// The share of a tile's face (its middle half, where the icon sits) whose pixels are clearly
// coloured rather than grey.
double ColouredShare(const Engine::CapturedFrame& frame, Engine::Vector2 centre, int halfSize) {
    int coloured = 0, all = 0;
    for (int y = static_cast<int>(centre.y) - halfSize; y < static_cast<int>(centre.y) + halfSize; ++y)
        for (int x = static_cast<int>(centre.x) - halfSize; x < static_cast<int>(centre.x) + halfSize; ++x) {
            if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
            const auto* p = &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
            const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
            coloured += high - low > 60;
            ++all;
        }
    return all ? static_cast<double>(coloured) / all : 0;
}

TEST_F(AddOnPicturesTest, everyAddOnReadsApartFreeDimmedAndActivated) {
    // Rows 0 and 2: each add-on where the player meets it (the fence between two ice tiles
    // stays shut; fog lifts once its tile is free, so it sits between a pair, as does the
    // single tile, which would clear at once). Row 4: each add-on dimmed between neighbours,
    // the fence too, shut between ice and a tile. Row 6: the partners.
    auto* level = StartBoard({{FloorRow(10), FloorRow(10), FloorRow(10), FloorRow(10)},
                              {"i s1+e i _ s2+F _ s3+m _ s4+t", "s5+v _ s13 s6+f s13 _ s14 z s14",
                               "i s7+e s8+F s9+m s10+t s11+v s12+f i s5 s6", "s7 s8 s9 s10 s11 s12 s1 s2 s3 s4"}});
    ASSERT_NE(level, nullptr);
    auto tile = [&](int x, int y) { return Model::Levels::Testing::TileAt(*level, 1, x, y); };
    ASSERT_TRUE(Model::Tiles::TileAs<Model::AddOns::FogAddOn>(tile(6, 2)->addOn()));
    // Activated: the free fixer and clock, the fog, and the dimmed fixer.
    for (const auto& [x, y] : {std::pair{8, 0}, {16, 0}, {6, 2}, {4, 4}})
        if (auto* tileView = ViewOf(*tile(x, y))) tileView->Activate();
    for (auto* t : level->allTiles()) t->TriggerUpdated();
    app.RunFrames(3);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "level/add-ons", {.channel = 4, .pixels = 200}));
}

TEST_F(AddOnPicturesTest, noIconColourShowsThroughTheFogUntilItLifts) {
    // The fogged tile sits between a pair; solving that pair frees it, and the move lifts it.
    auto* level = StartBoard({{FloorRow(10)}, {"s3 s1+f s3 _ s1 _ s2 _ s2"}});
    ASSERT_NE(level, nullptr);
    Tile* fogged = Model::Levels::Testing::TileAt(*level, 1, 2, 0);
    Tile* partner = Model::Levels::Testing::TileAt(*level, 1, 8, 0);
    ASSERT_TRUE(Model::Tiles::TileAs<Model::AddOns::FogAddOn>(fogged->addOn()));
    app.RunFrames(3);
    const double underFog = ColouredShare(Frame(), ScreenOf(*fogged), 14);
    const double partnerShows = ColouredShare(Frame(), ScreenOf(*partner), 14);
    // The pair is only told apart once the fog lifts: the partner's icon is coloured.
    EXPECT_GT(partnerShows, 0.1);
    EXPECT_LT(underFog, 0.02);
    Tap(*Model::Levels::Testing::TileAt(*level, 1, 0, 0));
    Tap(*Model::Levels::Testing::TileAt(*level, 1, 4, 0));
    ASSERT_TRUE(app.RunUntil([&] { return !fogged->addOn(); }, 300));
    app.RunFrames(60);  // the puff of the lifting fog lives 0.8 s
    EXPECT_NEAR(ColouredShare(Frame(), ScreenOf(*fogged), 14), partnerShows, 0.05);
}

// How many warm (gold or orange) pixels lie off the board's row and farther than `reach`
// from every one of the given centres. The background and the tiles' edges are cool grey.
int StrayWarmPixels(const Engine::CapturedFrame& frame, float boardTop, float boardBottom,
                    const std::vector<Engine::Vector2>& centres, float reach) {
    int stray = 0;
    for (int y = 0; y < frame.height; ++y) {
        if (y >= boardTop && y <= boardBottom) continue;
        for (int x = 0; x < frame.width; ++x) {
            const auto* p = &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
            if (p[0] < 150 || p[0] - p[2] < 60) continue;
            const bool close = std::any_of(centres.begin(), centres.end(), [&](Engine::Vector2 c) {
                return (c.x - x) * (c.x - x) + (c.y - y) * (c.y - y) <= reach * reach;
            });
            stray += !close;
        }
    }
    return stray;
}

TEST_F(AddOnPicturesTest, anActivatorInFlightTrailsItsSparksCloseBehindTheOrb) {
    auto* level = StartBoard({{FloorRow(10)}, {"s1 s2 s3 s4 s5 s1 s2 s3 s4 s5"}});
    ASSERT_NE(level, nullptr);
    std::vector<Tile*> tiles = {TileAt(1, 2, 0), TileAt(1, 16, 0)};
    auto replacers = Model::Levels::SingleTilesInitializer(*level, {}).SpawnSingleTiles(tiles);
    auto& singles = Controller::ControllerSingletons::Instance<Controller::SingleTilesController>();
    auto activators = singles.SpawnSingleTileActivators(tiles);
    ASSERT_EQ(activators.size(), 2u);
    view->StartFinishableCoroutine(singles.AnimateSingleTileActivatorsCo(activators, replacers, true), "test");
    app.AdvanceGameSeconds(0.7f);
    app.RunFrames(1);
    // Screen points count up from the bottom, the picture's rows down from the top.
    const Engine::CapturedFrame frame = Frame();
    const auto toPicture = [&](Engine::Vector2 screen) { return Engine::Vector2{screen.x, frame.height - screen.y}; };
    std::vector<Engine::Vector2> orbs;
    for (auto& activator : activators) {
        ASSERT_NE(activator.Get(), nullptr);
        orbs.push_back(toPicture(Engine::Camera::Main()->WorldToScreen(activator->GetTransform().Position())));
    }
    // The tiles' faces hold warm icons: the count leaves their row out.
    const float row = toPicture(ScreenOf(*tiles[0])).y, halfTile = 40;
    EXPECT_EQ(StrayWarmPixels(frame, row - halfTile, row + halfTile, orbs, 60), 0) << "a spark strayed from its orb";
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "level/activators-in-flight", {.channel = 4, .pixels = 200}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::AddOns
