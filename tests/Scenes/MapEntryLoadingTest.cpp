// The map entry played through the game's scenes, from the start popup and from a level: the
// sections load their pictures where the map is first shown, in the frame the map scene loads,
// and none is let go of again behind the cover; every other picture the entry's frames draw
// for the first time was asked of the backend before the map scene loaded, to be read ahead.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "Engine/Rendering/SpriteLibrary.h"

#include "Map/Model/MapModel.h"
#include "Map/View/MapShardView.h"
#include "Map/View/MapView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/View/SceneLoader.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Map::View::MapShardView;
using Map::View::MapView;
using Testing::GameFlowHarness;

struct EntryCase {
    const char* name;
    int storedLevel;  // 0: a new player
    bool fromLevel;   // the map entered again as after a level
    int shownLevel;   // where the map is first shown
};

std::ostream& operator<<(std::ostream& out, const EntryCase& c) { return out << c.name; }

// A player whose last played level is also the current one: the map shows it.
void StorePlayerAt(int level) {
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(level);
    map.SetPreviousLevelNumberUncapped(level);
    map.SetLastPlayedLevelNumber(level);
    map.Save();
}

class MapEntrySectionsTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MapEntrySectionsTest, onlyTheSectionsWhereTheMapIsFirstShownLoadAndNoneIsLetGoOfBehindTheCover) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const EntryCase& c = GetParam();
    GameFlowHarness game;
    if (c.storedLevel > 0) StorePlayerAt(c.storedLevel);
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    if (c.fromLevel) {
        ASSERT_TRUE(game.RunUntilMapTakesTaps());
        ASSERT_NO_FATAL_FAILURE(Testing::ReenterMap(game));
    } else {
        ASSERT_TRUE(game.app.RunUntil([&] { return game.map() != nullptr; }, 600));
    }
    // The frame the map scene loaded in: its sections have looked at where they are.
    const MapView& map = *game.map();
    EXPECT_FLOAT_EQ(map.contentY(), map.GetScrollPositionForLevel(c.shownLevel));
    int near = 0;
    std::map<std::string, int> unloadsBefore;  // the first entry's, when the map is entered again
    for (const auto& section : map.mapShardViews()) {
        const std::string name = section->GetGameObject().Name();
        unloadsBefore[name] = game.log.CountContaining("Unloaded " + name);
        const float y = map.contentY() + map.height() + section->GetTransform().LocalPosition().y;
        const bool isNear = MapShardView::IsNear(y, map.height());
        EXPECT_EQ(section->loaded(), isNear) << name;
        near += isNear;
    }
    EXPECT_GE(near, 1);
    const int fadeOutsBefore = game.log.CountContaining("FadeOutCoverCo");
    ASSERT_TRUE(game.app.RunUntil([&] { return game.log.CountContaining("FadeOutCoverCo") > fadeOutsBefore; }, 600));
    for (const auto& [name, before] : unloadsBefore)
        EXPECT_EQ(game.log.CountContaining("Unloaded " + name), before) << name;
}

// A new player's first entry shows the intro, which starts further up the path; a player past
// the intro's levels, and one back from a level, see their level at once.
INSTANTIATE_TEST_SUITE_P(Entries, MapEntrySectionsTest,
                         ::testing::Values(EntryCase{"newPlayer", 0, false, MapView::INTRO_FROM_LEVEL},
                                           EntryCase{"playerAtLevel90", 90, false, 90},
                                           EntryCase{"backFromALevel", 44, true, 44}),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture files the frame just presented draws (sprites' and meshes'), sections included.
void AddPicturesDrawn(const Engine::DrawList& frame, std::set<std::string>& pictures) {
    for (const Engine::DrawItem& item : frame.items) {
        if (item.text || item.pixels || item.color.a <= 0) continue;
        if (!item.texture.empty()) {
            pictures.insert(item.texture);
        } else if (!item.sprite.empty()) {
            if (const Engine::Sprite* sprite = Engine::SpriteLibrary::Shared().Find(item.sprite))
                pictures.insert(sprite->texture);
        }
    }
}

struct LevelCase {
    const char* name;
    int storedLevel;  // 0: a new player
};

std::ostream& operator<<(std::ostream& out, const LevelCase& c) { return out << c.name; }

class MapEntryPicturesAheadTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MapEntryPicturesAheadTest, everyPictureTheEntryFirstDrawsWasAskedForBeforeTheMapSceneLoaded) {
    TestSupport::ExpectedErrorLog expectedErrors;
    GameFlowHarness game;
    const auto& backend = game.app.Backend();
    if (GetParam().storedLevel > 0) {
        // The map entered again, as after a level: the first entry's map goes first.
        StorePlayerAt(GetParam().storedLevel);
        ASSERT_TRUE(Testing::TapStartPlay(game.app));
        ASSERT_TRUE(game.RunUntilMapTakesTaps());
        auto* loader = Shared::View::SceneLoader::instance();
        ASSERT_NE(loader, nullptr);
        loader->StartRoutine(loader->UnloadSceneCo(Main::View::MainView::MAP_SCENE));
        ASSERT_TRUE(game.app.RunUntil([&] { return game.map() == nullptr; }, 60));
    }
    const std::size_t askedBefore = backend.PicturesAskedAhead().size();
    if (GetParam().storedLevel > 0)
        game.mainView()->OpenMenuMap();
    else
        ASSERT_TRUE(Testing::TapStartPlay(game.app));
    // What the frames show until the map scene loads (the cover, the screen under it) is drawn
    // already and needs no reading ahead.
    std::set<std::string> drawnBefore;
    std::size_t askedAtLoad = askedBefore;
    ASSERT_TRUE(game.app.RunUntil([&] {
        if (game.map()) return true;
        AddPicturesDrawn(backend.LastFrame(), drawnBefore);
        askedAtLoad = backend.PicturesAskedAhead().size();
        return false;
    }, 600));
    const auto& askedAll = backend.PicturesAskedAhead();
    const std::set<std::string> asked(askedAll.begin() + static_cast<std::ptrdiff_t>(askedBefore),
                                      askedAll.begin() + static_cast<std::ptrdiff_t>(askedAtLoad));
    EXPECT_FALSE(asked.empty());
    std::set<std::string> drawnOnEntry;
    AddPicturesDrawn(backend.LastFrame(), drawnOnEntry);
    ASSERT_TRUE(game.app.RunUntil([&] {
        AddPicturesDrawn(backend.LastFrame(), drawnOnEntry);
        return game.MapTakesTaps();
    }, 1200));
    for (const std::string& picture : drawnOnEntry) {
        if (drawnBefore.contains(picture)) continue;
        if (picture.starts_with(std::string("Art/") + MapShardView::PICTURES_PATH)) continue;  // loaded as the map scrolls
        EXPECT_TRUE(asked.contains(picture)) << picture << " was not read ahead";
    }
}

INSTANTIATE_TEST_SUITE_P(Players, MapEntryPicturesAheadTest,
                         ::testing::Values(LevelCase{"newPlayer", 0}, LevelCase{"backFromLevel46", 46}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
