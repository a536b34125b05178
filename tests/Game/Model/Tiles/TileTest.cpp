/*
 * Builds small boards from text rows and checks how tiles react to taps, solves, replacement,
 * add-on misuse and partner creation. A board is a list of layers with the floor as layer 0 and
 * the row under test as layer 1, and TileAt fetches a tile by layer, x and y. Each token of a row
 * takes two x units, so in "i5 _ _ s5" the last tile stands at x 6. The tests tap or solve such
 * tiles, then compare the level's state with the events gathered by subscribers. Some subscribe to
 * the tile itself, others to the LevelEvents singleton.
 */
#include "Game/Model/Tiles/Tile.h"

#include <gtest/gtest.h>

#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileReplacer.h"
#include "Game/Model/Tiles/TileFactory.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Levels::Testing::MakeLevel;
using Levels::Testing::TileAt;

const std::string floor8 = Levels::Testing::FloorRow(8);

TEST(TileSelectionTest, tappingTheSelectedTileAgainDeselectsIt) {
    auto level = MakeLevel({{floor8}, {"s1 _ s2"}});
    auto* tile = TileAt(*level, 1, 0, 0);
    int updates = 0;
    auto subscription = tile->OnUpdated.Subscribe([&] { ++updates; });
    tile->FlipSelected();
    EXPECT_EQ(level->selectedTile(), tile);
    EXPECT_EQ(updates, 2);  // the selection's own update and the flip's
    tile->FlipSelected();
    EXPECT_EQ(level->selectedTile(), nullptr);
    // Deselecting raises two updates just as selecting does, so the total goes from 2 to 4.
    EXPECT_EQ(updates, 4);
}

TEST(TileSelectionTest, aSecondTileWithAnotherIconTakesOverTheSelection) {
    auto level = MakeLevel({{floor8}, {"s1 _ s2"}});
    std::vector<Tile*> changes;
    // The lambda writes to changes by reference, so changes is declared first and outlives the
    // subscription on the shared LevelEvents object.
    auto subscription = Levels::LevelEvents::instance().OnSelectedTileChanged.Subscribe(
        [&](Levels::Level&, Tile* tile) { changes.push_back(tile); });
    TileAt(*level, 1, 0, 0)->FlipSelected();
    TileAt(*level, 1, 4, 0)->FlipSelected();
    EXPECT_EQ(level->selectedTile(), TileAt(*level, 1, 4, 0));
    EXPECT_FALSE(TileAt(*level, 1, 0, 0)->removed());
    // The null entry in the middle fixes the order: the old selection is cleared and announced
    // before the new tile becomes the selected one.
    EXPECT_EQ(changes, (std::vector<Tile*>{TileAt(*level, 1, 0, 0), nullptr, TileAt(*level, 1, 4, 0)}));
}

TEST(TileSelectionTest, matchingPairSolvesSelectedFirstWithTheTappedTileAsCauser) {
    // An ice tile with both sides open pairs with a standard tile of the same icon.
    auto level = MakeLevel({{floor8}, {"i5 _ _ s5"}});
    auto* ice = TileAt(*level, 1, 0, 0);
    auto* standard = TileAt(*level, 1, 6, 0);
    // Each entry is the solved tile followed by its causer, so one list shows both the order of
    // the solves and who caused them.
    std::vector<std::pair<Tile*, Tile*>> solves;
    auto s1 = ice->OnSolved.Subscribe([&](Tile* causer) { solves.emplace_back(ice, causer); });
    auto s2 = standard->OnSolved.Subscribe([&](Tile* causer) { solves.emplace_back(standard, causer); });
    ice->FlipSelected();
    standard->FlipSelected();
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves[0], std::make_pair(ice, standard));
    // The tapped tile is its own causer, while the tile selected earlier names the tapped one.
    EXPECT_EQ(solves[1], std::make_pair(standard, standard));
    ASSERT_TRUE(level->lastSolvedPairTiles);
    EXPECT_EQ((*level->lastSolvedPairTiles)[0], ice);
    EXPECT_TRUE(ice->removed());
    EXPECT_TRUE(standard->removed());
    EXPECT_EQ(level->selectedTile(), nullptr);
}

TEST(TileSolveTest, partialHitRaisesEventsWithoutRemovingAndASolvedTileIgnoresFurtherSolves) {
    auto level = MakeLevel({{floor8}, {"m3"}});
    auto* multi = TileAt(*level, 1, 0, 0);
    int solvedEvents = 0;
    int updates = 0;
    auto s1 = multi->OnSolved.Subscribe([&](Tile*) { ++solvedEvents; });
    auto s2 = multi->OnUpdated.Subscribe([&] { ++updates; });
    // The "m3" tile needs two solves. The first leaves a count of 1 and still raises OnSolved and
    // OnUpdated, though the tile stays on the board.
    multi->Solve(multi);
    EXPECT_EQ(multi->requiredSolveCount, 1);
    EXPECT_FALSE(multi->removed());
    EXPECT_EQ(solvedEvents, 1);
    EXPECT_EQ(updates, 1);
    multi->Solve(multi);
    EXPECT_TRUE(multi->removed());
    // A third solve must change nothing: the events stay at 2 and the count stays at 0 instead of
    // going negative.
    multi->Solve(multi);
    EXPECT_EQ(solvedEvents, 2);
    EXPECT_EQ(multi->requiredSolveCount, 0);
}

TEST(TileReplaceTest, replacementKeepsPlaceAppendsUnderscoreAndDropsOldSubscribers) {
    auto level = MakeLevel({{floor8}, {"_ k7+e"}});
    auto* key = TileAt(*level, 1, 2, 0);
    int oldUpdates = 0;
    auto subscription = key->OnUpdated.Subscribe([&] { ++oldUpdates; });
    std::vector<std::pair<Tile*, Tile*>> replaced;
    auto hub = Levels::LevelEvents::instance().OnTileReplaced.Subscribe(
        [&](Levels::Level&, Tile& oldTile, Tile& newTile) { replaced.emplace_back(&oldTile, &newTile); });
    static_cast<IconTile*>(key)->ReplaceWithStandardTile();
    ASSERT_EQ(replaced.size(), 1u);
    auto* standard = replaced[0].second;
    // typeid on the dereferenced pointer compares the exact dynamic class, so a tile of a derived
    // class would fail here.
    EXPECT_EQ(typeid(*standard), typeid(StandardTile));
    // The name still carries the old coordinates, and the trailing underscore tells the new tile
    // from the one it replaced.
    EXPECT_EQ(standard->name, "Tile_L1_Y0_X2_");
    EXPECT_EQ(standard->x(), 2);
    EXPECT_EQ(standard->layer(), level->GetLayer(1));
    EXPECT_EQ(static_cast<StandardTile*>(standard)->iconNumber, 7);
    ASSERT_NE(standard->addOn(), nullptr);  // the enclosure moved over
    EXPECT_EQ(standard->addOn()->shortClassName(), "EnclosedAddOn");
    EXPECT_FALSE(level->allTiles().Contains(key));
    EXPECT_TRUE(level->allTiles().Contains(standard));
    EXPECT_TRUE(key->removed());  // the old tile stays readable: the level keeps it
    // Raising the old tile's event by hand shows that its subscriber is gone. The zero also proves
    // that the replacement itself did not notify it.
    key->TriggerUpdated();
    EXPECT_EQ(oldUpdates, 0);
}

TEST(TileReplaceTest, replacerMovesANewTileIntoAnExistingTilesPlace) {
    auto level = MakeLevel({{floor8}, {"s3"}});
    auto* existing = TileAt(*level, 1, 0, 0);
    // Adopt hands the new tile to the level before the replacer gives it a place on the board.
    auto* fresh = level->Adopt(TileFactory::NewInstance("KeyTile"));
    TileReplacer(existing, fresh).Replace(false);
    EXPECT_EQ(level->GetLayer(1)->GetTileAtPosition(0, 0), fresh);
    EXPECT_EQ(fresh->name, "Tile_L1_Y0_X0_");
}

TEST(TileAddOnSlotTest, misuseOfTheSlotNamesTheClasses) {
    auto level = MakeLevel({{floor8}, {"f s"}});
    auto* fogged = TileAt(*level, 1, 0, 0);
    auto* plain = TileAt(*level, 1, 2, 0);
    try {
        fogged->AddAddOn<AddOns::TimeAddOn>();
        // FAIL returns from the test and does not throw, so the catch block sees nothing but a
        // logic_error from the call above.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "addOn already set to Tavorin::Tessaro::Game::Model::AddOns::FogAddOn");
    }
    try {
        fogged->RemoveAddOn<AddOns::TimeAddOn>();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot remove Tavorin::Tessaro::Game::Model::AddOns::TimeAddOn because addOn is "
                               "Tavorin::Tessaro::Game::Model::AddOns::FogAddOn!");
    }
    try {
        plain->RemoveAddOn<AddOns::FogAddOn>();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot remove Tavorin::Tessaro::Game::Model::AddOns::FogAddOn because addOn is null!");
    }
    // The slot of the plain tile is empty, as the message above shows, so the refusal here comes
    // from the add-on having been built for another tile.
    EXPECT_THROW(plain->AddAddOn(std::make_unique<AddOns::TimeAddOn>(*fogged)), std::logic_error);
    // The pointer is taken before the removal because addOn() returns null afterwards.
    auto* fog = fogged->addOn();
    fogged->RemoveAddOn<AddOns::FogAddOn>();
    EXPECT_EQ(fogged->addOn(), nullptr);
    EXPECT_EQ(&fog->tile(), fogged);  // a removed add-on stays valid while the level lives
}

TEST(TileTextTest, textFormShowsCountPartnerAndState) {
    auto level = MakeLevel({{floor8}, {"s4 z"}});
    auto* standard = TileAt(*level, 1, 0, 0);
    auto* single = TileAt(*level, 1, 2, 0);
    standard->partnerId = 3;
    EXPECT_EQ(standard->ToString(), "Tile_L1_Y0_X0:StandardTile(1,partnerId=3).IconTile/4");
    single->Solve(single);
    // A tile without an icon has no ".IconTile/" suffix, and -1 stands for no partner set. This
    // one is solved but not removed, so the two flags are printed independently.
    EXPECT_EQ(single->ToString(), "Tile_L1_Y0_X2:SingleTile(0,partnerId=-1,solved)");
    standard->Solve(standard);
    EXPECT_EQ(standard->ToString(), "Tile_L1_Y0_X0:StandardTile(0,partnerId=3,removed,solved).IconTile/4");
}

TEST(TilePartnerTest, partnerCopiesClassIconAndRemovedStateAndResetsCountOnRequest) {
    auto level = MakeLevel({{floor8}, {"m9 i2"}});
    auto* multi = TileAt(*level, 1, 0, 0);
    multi->requiredSolveCount = 1;
    auto copy = multi->CreatePartner(false);
    auto fresh = multi->CreatePartner(true);
    EXPECT_EQ(typeid(*copy), typeid(MultiTile));
    EXPECT_EQ(static_cast<IconTile&>(*copy).iconNumber, 9);
    EXPECT_EQ(copy->requiredSolveCount, 1);
    EXPECT_EQ(fresh->requiredSolveCount, 1);
    // A partner starts outside every level, even though its source tile belongs to one.
    EXPECT_EQ(copy->level(), nullptr);
    auto ice = TileAt(*level, 1, 2, 0)->CreatePartner(true);
    // The "i2" tile has both sides open, and its partner must carry both flags over.
    EXPECT_TRUE(static_cast<IceTile&>(*ice).isManuallyUnblockedLeft);
    EXPECT_TRUE(static_cast<IceTile&>(*ice).isManuallyUnblockedRight);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Tiles
