// The map's sections: which hold their picture as the map scrolls, how their clouds move, and
// what a missing or slow picture does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Rendering/TextureResidency.h"
#include "Engine/Time/Time.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapSceneFixture.h"
#include "Map/View/MapShardView.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Map::View {
namespace {

using Testing::Built;
using Testing::SECTIONS_PATH;
using MapSectionsTest = Testing::MapSceneFixture;

// The map opens at the player's last played level.
void PlayedUpTo(int level) {
    auto& model = Model::MapModel::instance();
    model.SetCurrentLevelNumberUncapped(level);
    model.SetLastPlayedLevelNumber(level);
}

MapShardView& Section(const std::string& name) {
    return *Engine::SceneManager::FindObject(std::string(SECTIONS_PATH) + name, true)->GetComponent<MapShardView>();
}

TEST(MapShardViewNearTest, aSectionExactly750UnitsBelowOrAboveTheVisibleAreaIsNear) {
    const float height = 960;
    EXPECT_TRUE(MapShardView::IsNear(-750, height));
    EXPECT_FALSE(MapShardView::IsNear(-750.5f, height));
    EXPECT_TRUE(MapShardView::IsNear(height + 750, height));
    EXPECT_FALSE(MapShardView::IsNear(height + 750.5f, height));
    EXPECT_TRUE(MapShardView::IsNear(height / 2, height));
}

TEST_F(MapSectionsTest, theMapAtRestAtItsStartingPositionLoadsTheSectionsInViewWithoutMoving) {
    // A player at the last level: the map starts scrolled fully up, at position 0, where the
    // content rests when the scene is built; the sky's top section is in view.
    PlayedUpTo(180);
    LoadMap();
    ASSERT_EQ(map()->contentY(), 0);
    EXPECT_TRUE(Section("Sky2").loaded());
    EXPECT_TRUE(Section("Sky2").image()->Enabled());
    EXPECT_EQ(log.CountContaining("Loaded Sky2"), 1);
    EXPECT_FALSE(Section("Meadow1").loaded());
    EXPECT_FALSE(Section("Meadow1").image()->Enabled()) << "an empty section draws no plain rectangle";
    EXPECT_TRUE(Engine::TextureResidency::Shared().IsHeld("Art/Map/Images/Map/Sky2.png"));
}

// The map opens at the player's level: the sections there load their pictures at once and no
// others, none of those at the top where the content rests while the scene is built.
TEST_F(MapSectionsTest, aMapEnteredAtALaterLevelLoadsOnlyTheSectionsInViewThere) {
    PlayedUpTo(90);
    LoadMap();
    ASSERT_FLOAT_EQ(map()->contentY(), map()->GetScrollPositionForLevel(90));
    int loaded = 0;
    for (const auto& section : map()->mapShardViews()) {
        const std::string name = section->GetGameObject().Name();
        const float y = map()->contentY() + map()->height() + section->GetTransform().LocalPosition().y;
        const bool near = MapShardView::IsNear(y, map()->height());
        EXPECT_EQ(section->loaded(), near) << name;
        EXPECT_EQ(log.CountContaining("Loaded " + name), near ? 1 : 0) << name;
        EXPECT_EQ(log.CountContaining("Unloaded " + name), 0) << name;
        loaded += section->loaded();
    }
    EXPECT_GE(loaded, 1);
    EXPECT_LE(loaded, 4);
    EXPECT_FALSE(Engine::TextureResidency::Shared().IsHeld("Art/Map/Images/Map/Sky2.png"));
}

TEST_F(MapSectionsTest, aFlingOverTheWholeMapLoadsAndUnloadsEachPictureOnceEachWay) {
    PlayedUpTo(180);  // the map opens at its top
    LoadMap();
    std::size_t mostHeld = 0;
    const auto scrollTo = [&](float from, float to) {
        const float step = (to - from) / 60;
        for (int frame = 1; frame <= 60; ++frame) {
            map()->SetContentY(from + step * static_cast<float>(frame));
            app.RunFrames(1);
            mostHeld = std::max(mostHeld, Engine::TextureResidency::Shared().HeldCount());
        }
    };
    scrollTo(map()->topScrollY(), map()->bottomScrollY());
    scrollTo(map()->bottomScrollY(), map()->topScrollY());
    // The middle sections came into view and went out of it once on each pass.
    for (const char* name : {"Forest1", "Hills2", "Canyon1", "Mountains2", "Snow1"}) {
        EXPECT_EQ(log.CountContaining(std::string("Loaded ") + name), 2) << name;
        EXPECT_EQ(log.CountContaining(std::string("Unloaded ") + name), 2) << name;
        EXPECT_FALSE(Section(name).loaded()) << name;
    }
    // The bottom section stayed held while the map rested there, then went.
    EXPECT_EQ(log.CountContaining("Loaded Meadow1"), 1);
    EXPECT_EQ(log.CountContaining("Unloaded Meadow1"), 1);
    EXPECT_LE(mostHeld, 4u) << "only the sections near the view hold a picture";
    EXPECT_TRUE(Section("Sky2").loaded());
}

TEST_F(MapSectionsTest, aSectionWithoutCloudsLoadsAndUnloadsAndACloudOfScale120MovesWithTheMap) {
    // The two sections at the bottom of the map: one without clouds, one with a cloud that moves
    // with the map and one of half that scale.
    LoadMap([](Engine::Scene& scene) {
        for (auto* child : Built(scene, std::string(SECTIONS_PATH) + "Meadow1").Children()) child->SetName("Bird" + child->Name());
        Built(scene, std::string(SECTIONS_PATH) + "Meadow2/Cloud1").GetTransform().SetLocalScale({120, 120, 1});
        Built(scene, std::string(SECTIONS_PATH) + "Meadow2/Cloud2").GetTransform().SetLocalScale({60, 60, 1});
    });
    EXPECT_TRUE(Section("Meadow1").mapShardClouds().empty());
    const auto& clouds = Section("Meadow2").mapShardClouds();
    ASSERT_GE(clouds.size(), 2u);
    EXPECT_FLOAT_EQ(clouds[0]->speed(), 1.0f);
    EXPECT_FLOAT_EQ(clouds[1]->speed(), 2.0f);

    map()->SetContentY(map()->bottomScrollY());
    app.RunFrames(2);
    EXPECT_TRUE(Section("Meadow1").loaded());
    ASSERT_TRUE(Section("Meadow2").loaded());
    EXPECT_TRUE(clouds[0]->gameObject()->ActiveSelf()) << "the clouds come with the picture";
    const float sectionBefore = Section("Meadow2").GetTransform().Position().y;
    const float slowBefore = clouds[0]->gameObject()->GetTransform().Position().y;
    const float fastBefore = clouds[1]->gameObject()->GetTransform().Position().y;
    map()->SetContentY(map()->bottomScrollY() - 300);
    app.RunFrames(2);
    const float sectionMoved = Section("Meadow2").GetTransform().Position().y - sectionBefore;
    ASSERT_LT(sectionMoved, 0);
    EXPECT_NEAR(clouds[0]->gameObject()->GetTransform().Position().y - slowBefore, sectionMoved, 0.01f);
    // Twice the speed: its own offset moves as far again as the section does.
    EXPECT_NEAR(clouds[1]->gameObject()->GetTransform().Position().y - fastBefore, 2 * sectionMoved, 0.01f)
        << "a smaller cloud slides faster than the map";

    map()->SetContentY(map()->topScrollY());
    app.RunFrames(2);
    for (const char* name : {"Meadow1", "Meadow2"}) {
        EXPECT_FALSE(Section(name).loaded()) << name;
        EXPECT_EQ(log.CountContaining(std::string("Loaded ") + name), 1) << name;
        EXPECT_EQ(log.CountContaining(std::string("Unloaded ") + name), 1) << name;
    }
    EXPECT_FALSE(clouds[0]->gameObject()->ActiveSelf()) << "the clouds go with the picture";
}

TEST_F(MapSectionsTest, aPictureThatIsMissingOrUnreadableIsLoggedOnceAndItsSectionStaysEmpty) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // A sprite whose file is not there, and a section named after no sprite at all.
    Engine::Sprite broken;
    broken.name = "Map/Images/Map/Broken";
    broken.texture = "Art/Map/Images/Map/Broken.png";
    broken.textureWidth = broken.region.width = 540;
    broken.textureHeight = broken.region.height = 750;
    Engine::SpriteLibrary::Shared().Add(broken);
    // At the last level the map opens at its top, where those two sections are.
    PlayedUpTo(180);
    LoadMap([](Engine::Scene& scene) {
        Built(scene, std::string(SECTIONS_PATH) + "Sky2").SetName("Broken");
        Built(scene, std::string(SECTIONS_PATH) + "Sky1").SetName("Nowhere");
    });
    for (int frame = 0; frame < 30; ++frame) {
        map()->SetContentY(static_cast<float>(frame % 2) * 10);
        app.RunFrames(1);
    }
    EXPECT_EQ(log.CountContaining("Cannot load map picture texture Art/Map/Images/Map/Broken.png"), 1);
    EXPECT_EQ(log.CountContaining("Cannot load map picture Map/Images/Map/Nowhere"), 1);
    for (const char* name : {"Broken", "Nowhere"}) {
        EXPECT_FALSE(Section(name).loaded()) << name;
        EXPECT_FALSE(Section(name).image()->Enabled()) << name;
    }
    EXPECT_FALSE(Engine::TextureResidency::Shared().IsHeld("Art/Map/Images/Map/Broken.png"));
}

TEST_F(MapSectionsTest, theEntryWaitsForSlowPicturesAtMostTwoSecondsAndWarnsOncePerSection) {
    app.Backend().HoldTextureLoads(true);
    LoadMap();
    bool done = false;
    const double start = Engine::Time::RealTime();
    map()->StartRoutine([](MapView& view, bool& finished) -> Engine::Routine {
        co_await view.WaitForMapShardViewsLoadedCo();
        finished = true;
    }(*map(), done));
    ASSERT_TRUE(app.RunUntil([&] { return done; }, 600));
    const double waited = Engine::Time::RealTime() - start;
    EXPECT_GE(waited, MapShardView::LOAD_WAIT_SECONDS - 0.05);
    EXPECT_LE(waited, MapShardView::LOAD_WAIT_SECONDS + 0.2);
    int loaded = 0;
    for (const auto& section : map()->mapShardViews()) {
        loaded += section->loaded();
        // Drawn before its texture is ready, the picture would be read on the spot as well.
        EXPECT_FALSE(section->image()->Enabled()) << section->GetGameObject().Name();
    }
    ASSERT_GE(loaded, 1);
    // One warning for each section still waiting, none per frame.
    EXPECT_EQ(log.CountContaining("shard texture not ready in time"), loaded);
    EXPECT_LE(log.CountContaining("shard texture is null"), loaded);

    // Once the pictures come, the wait ends at once.
    app.Backend().HoldTextureLoads(false);
    app.RunFrames(2);
    for (const auto& section : map()->mapShardViews())
        EXPECT_EQ(section->image()->Enabled(), section->loaded()) << section->GetGameObject().Name();
    done = false;
    map()->StartRoutine([](MapView& view, bool& finished) -> Engine::Routine {
        co_await view.WaitForMapShardViewsLoadedCo();
        finished = true;
    }(*map(), done));
    EXPECT_TRUE(done);
}

TEST_F(MapSectionsTest, aTallerViewAfterARotationLoadsTheSectionsThatCameIntoIt) {
    app.Backend().SetScreen(Engine::ScreenInfo{960, 540, 220});
    LoadMap();
    map()->SetContentY(map()->GetScrollPositionForLevel(100));
    app.RunFrames(2);
    int loadedBefore = 0;
    for (const auto& section : map()->mapShardViews()) loadedBefore += section->loaded();
    const float contentY = map()->contentY();
    app.Backend().SetScreen(Engine::ScreenInfo{540, 1400, 220});
    app.RunFrames(3);
    int loadedAfter = 0;
    for (const auto& section : map()->mapShardViews()) loadedAfter += section->loaded();
    EXPECT_GT(loadedAfter, loadedBefore) << "content at " << contentY << " -> " << map()->contentY();
    for (const auto& section : map()->mapShardViews())
        EXPECT_EQ(section->containerHeight(), map()->height()) << section->GetGameObject().Name();
}

}  // namespace
}  // namespace Tavorin::Tessaro::Map::View
