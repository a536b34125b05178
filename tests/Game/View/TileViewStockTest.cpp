// The tile views copied ahead: a board dealt from the stock shows and does, frame for frame,
// what a board dealt from fresh copies does; the stock keeps what the last start made of each
// template, within its cap, made only in frames with room; and nothing a level does writes a
// template it copies.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/ObjectDescription.h"
#include "Game/View/TileViewStock.h"
#include "Game/View/Tiles/PresentationRandom.h"
#include "Shared/Model/CapturedLog.h"

namespace Tavorin::Tessaro::Game::View {
namespace {

using Model::Levels::Testing::FloorRow;
using Testing::Describe;
using Testing::LevelSceneFixture;

// Every kind of tile with a view of its own, and floors left uncovered beside the board.
const std::vector<std::vector<std::string>> kMixed = {
    {"_", "_", "_", "_", "F _ g _ F _ g"},
    {"s1 _ k2 _ C3 _ C3 i4", "M6 _ l1 n1 _ s13 z1 s13 w1", "s7 s8 s7 _ m9 i10 m9 _ w1", "k11 s12 k11 _ m5 _ m5"}};

// Each wake, update and hiding of the views of the templates it is put on, by the name the
// view's object has at that moment, in the order they came.
std::vector<std::string> journal;
class Journaled : public Engine::Component {
protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Update() override { Write("Update"); }

private:
    void Write(const char* what) { journal.push_back(std::string(what) + " " + GetGameObject().Name()); }
};

std::string DescribeFrame(const Engine::DrawList& frame) {
    std::ostringstream out;
    for (const auto& item : frame.items)
        out << item.objectPath << ' ' << item.sprite << ' ' << item.sortingLayer << '/' << item.sortingOrder << " at "
            << item.position.x << ',' << item.position.y << ',' << item.depth << " scale " << item.scale.x << ','
            << item.scale.y << " turn " << item.rotation << " color " << item.color.r << ',' << item.color.g << ','
            << item.color.b << ',' << item.color.a << '\n';
    return out.str();
}

// The second start of the mixed board in a new level screen, its views dealt from the stock
// its first start filled, or, with the stock emptied just before, from fresh copies.
struct SecondStart {
    std::size_t stockBefore = 0, stockAfterDeal = 0, tiles = 0;
    std::string dealt;  // the level view's children as the deal leaves them
    std::vector<std::string> frames;
    std::vector<std::string> journal;
};

// A level screen of its own for each run, so the two runs share their whole history but the
// emptied stock.
class StartedTwice {
public:
    StartedTwice() : app(Engine::ScreenInfo{540, 960, 220}) { view = Tools::Soak::LoadLevelScenesAlone(app); }
    ~StartedTwice() { Engine::SceneManager::UnregisterAllScenes(); }

    SecondStart Run(bool fromStock) {
        for (const char* path : {"Tiles/StandardTile", "Tiles/LockTile", "Tiles/KeyTile"}) {
            Engine::GameObject* tileTemplate = GameAssetsManager::instance()->GetGameObject(path);
            tileTemplate->AddComponent<Journaled>();
            tileTemplate->FindChild(Tiles::TileView::Parts::ICON)->AddComponent<Journaled>();
        }
        StartSeeded();
        EXPECT_TRUE(app.RunUntil([this] { return Playable(); }, 600));
        app.RunFrames(120);
        SecondStart second;
        second.stockBefore = stock().count();
        if (!fromStock) stock().Clear();
        journal.clear();
        StartSeeded();
        app.RunFrames(1);
        second.stockAfterDeal = stock().count();
        second.tiles = view->level()->allTiles().size();
        second.dealt = Describe(view->GetGameObject());
        for (int frame = 0; frame < 600 && !Playable(); ++frame) {
            app.RunFrames(1);
            second.frames.push_back(DescribeFrame(app.LastFrame()));
        }
        EXPECT_TRUE(Playable());
        second.journal = journal;
        journal.clear();
        return second;
    }

private:
    TileViewStock& stock() { return view->tileViews().stock(); }
    bool Playable() const {
        return view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked();
    }
    void StartSeeded() {
        view->ClearLevel();
        Engine::Services::SharedRandom().Seed(3);
        Tiles::PresentationRandom::Reset();
        view->StartLevel(Model::Levels::Testing::MakeLevel(kMixed, "\"totalMovesCount\": 0"));
    }

    Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app;
    LevelView* view = nullptr;
};

TEST(TileViewStockDealTest, aBoardDealtFromTheStockIsTheBoardDealtFromFreshCopiesFrameForFrame) {
    const SecondStart fresh = StartedTwice().Run(false);
    const SecondStart taken = StartedTwice().Run(true);
    // Every view of the second deal came from the stock in one run and was copied in the other.
    EXPECT_GE(taken.stockBefore, taken.tiles);
    EXPECT_EQ(taken.stockBefore - taken.stockAfterDeal, taken.tiles);
    EXPECT_EQ(fresh.stockAfterDeal, 0u);
    ASSERT_GT(fresh.frames.size(), 30u);
    ASSERT_FALSE(fresh.journal.empty());

    EXPECT_EQ(taken.dealt, fresh.dealt);
    ASSERT_EQ(taken.frames.size(), fresh.frames.size());
    for (std::size_t i = 0; i < fresh.frames.size(); ++i) EXPECT_EQ(taken.frames[i], fresh.frames[i]) << "frame " << i;
    EXPECT_EQ(taken.journal, fresh.journal);
}

class TileViewStockTest : public LevelSceneFixture {
protected:
    TileViewStock& stock() { return view->tileViews().stock(); }
    GameAssetsManager& assets() { return *GameAssetsManager::instance(); }
    Engine::GameObject& board() { return view->GetGameObject(); }
};

TEST_F(TileViewStockTest, keepsOfEachTemplateWhatTheLastStartMadeOfItAndLetsTheRestGoAfterASmallerBoard) {
    Start(kMixed);
    std::map<std::string, std::size_t> made;
    for (const auto* tile : view->level()->allTiles()) ++made["Tiles/" + tile->shortClassName()];
    ASSERT_GT(made.size(), 8u);
    app.RunFrames(120);
    std::size_t all = 0;
    for (const auto& [path, count] : made) {
        EXPECT_EQ(stock().count(path), count) << path;
        all += count;
    }
    EXPECT_EQ(stock().count(), all);

    view->ClearLevel();
    Start({{FloorRow(4)}, {"s1 _ s1"}});
    app.RunFrames(120);
    EXPECT_EQ(stock().count("Tiles/StandardTile"), 2u);
    EXPECT_EQ(stock().count("Tiles/FloorTile"), 4u);
    EXPECT_EQ(stock().count("Tiles/LockTile"), 0u);
    EXPECT_EQ(stock().count(), 6u);
}

TEST_F(TileViewStockTest, makesCopiesOnlyInAFrameThatMadeNoViewAndNoMoreThanItsCap) {
    TileViewStock capped(3);
    capped.BeginStart();
    for (int i = 0; i < 5; ++i) ASSERT_NE(capped.Instantiate(assets(), "Tiles/StandardTile", board()), nullptr);
    capped.EndStart();
    capped.Refill(assets(), *board().GetScene());
    EXPECT_EQ(capped.count(), 0u);
    for (int frame = 0; frame < 4; ++frame) {
        app.RunFrames(1);
        capped.Refill(assets(), *board().GetScene());
    }
    EXPECT_EQ(capped.count("Tiles/StandardTile"), 3u);
    // Views made outside a start take from the stock but leave what it keeps as it was.
    ASSERT_NE(capped.Instantiate(assets(), "Tiles/StandardTile", board()), nullptr);
    EXPECT_EQ(capped.count(), 2u);
    app.RunFrames(1);
    capped.Refill(assets(), *board().GetScene());
    EXPECT_EQ(capped.count(), 3u);
}

TEST_F(TileViewStockTest, aTemplateDestroyedAfterItsCopiesWereMadeDropsThemAndNoViewIsMade) {
    TileViewStock copies;
    copies.BeginStart();
    for (int i = 0; i < 2; ++i) copies.Instantiate(assets(), "Tiles/StandardTile", board());
    copies.EndStart();
    app.RunFrames(1);
    copies.Refill(assets(), *board().GetScene());
    ASSERT_EQ(copies.count(), 2u);
    Engine::DestroyImmediate(assets().GetGameObject("Tiles/StandardTile"));
    EXPECT_EQ(copies.Instantiate(assets(), "Tiles/StandardTile", board()), nullptr);
    EXPECT_EQ(copies.count(), 0u);
    app.RunFrames(1);
    copies.Refill(assets(), *board().GetScene());
    EXPECT_EQ(copies.count(), 0u);
}

// The stock's copies are only what a fresh copy is while the templates stay as built.
TEST_F(TileViewStockTest, playingAndRestartingALevelLeavesEveryTileTemplateAsItWasBuilt) {
    const Engine::GameObject* templates = assets().GetGameObject().FindChild("Tiles");
    ASSERT_NE(templates, nullptr);
    const std::string built = Describe(*templates);
    Start(kMixed);
    for (int pairs = 0; pairs < 3 && !view->level()->finished; ++pairs) {
        const auto pair = view->level()->levelHint().GetBestSolvablePair();
        if (!pair) break;
        Tap(*(*pair)[0]);
        Tap(*(*pair)[1]);
        app.RunFrames(40);
    }
    ASSERT_FALSE(view->level()->finished);
    view->ShowHint();
    view->Reshuffle();
    app.RunFrames(300);
    view->ClearLevel();
    Start(kMixed);
    app.RunFrames(60);
    EXPECT_EQ(Describe(*templates), built);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
