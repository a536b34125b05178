/*
 * Checks how a Level is built from JSON, taken either from a text given to the constructor or,
 * without one, from a file that the catalogue in the resources lists. Good input is compared tile
 * by tile, along with goals, settings and defaults. Broken input runs through one table whose
 * entries pair a text with a part of the message that the LevelFileError must carry. Unknown keys
 * and boosters without pair tiles are milder: they are logged and the level still loads. Tests
 * that go through the catalogue must install their resources before they construct the Level.
 */
#include "Game/Model/Levels/LevelLoader.h"

#include <gtest/gtest.h>

#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FixerAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Goals/ClearGoal.h"
#include "Game/Model/Goals/KeyGoal.h"
#include "Game/Model/Goals/TilesGoal.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/LevelFileError.h"
#include "Game/Model/Tiles/Floor2Tile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/Multi3Tile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "TestSupport/BrokenJson.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::LevelJson;
using Testing::MakeLevel;
using Testing::TileAt;

const std::string floor8 = Testing::FloorRow(8);

// Compares the exact dynamic type, so an object of a derived class does not count as its base,
// which a dynamic_cast would let through. The null check comes first because typeid on a
// dereferenced null pointer throws std::bad_typeid; an empty position therefore gives false.
template <typename T>
bool Is(const Tiles::Tile* tile) {
    return tile && typeid(*tile) == typeid(T);
}

// Same exact match for the add-on a tile carries. A missing tile and a tile without an add-on both
// give false.
template <typename T>
bool HasAddOn(const Tiles::Tile* tile) {
    return tile && tile->addOn() && typeid(*tile->addOn()) == typeid(T);
}

// The level is only constructed here, never initialized, so these values are what loading alone
// leaves behind. Positions count in half tiles: neighbours in a row are 2 apart in x, and the next
// row is 2 further in y.
TEST(LevelLoaderTest, everyCodeOfTheFixtureFileBecomesItsTileWithItsParameterAndAddOn) {
    Testing::UseFixtureLevels();
    Level level("Test", 1);
    EXPECT_EQ(level.name, "Every code");
    EXPECT_TRUE(level.hard);
    EXPECT_EQ(level.totalMovesCount, 40);
    EXPECT_EQ(level.iconsCount, 20);
    EXPECT_EQ(level.keysCount, 2);
    EXPECT_EQ(Engine::FormatUniversalSortable(level.modifiedAt), "2024-03-05 17:04:09Z");
    EXPECT_TRUE(Is<Tiles::FloorTile>(TileAt(level, 0, 0, 0)));
    EXPECT_TRUE(Is<Tiles::Floor2Tile>(TileAt(level, 0, 0, 2)));
    // Row 0 of layer 1.
    EXPECT_TRUE(Is<Tiles::StandardTile>(TileAt(level, 1, 0, 0)));
    auto* fixed = TileAt<Tiles::StandardTile>(level, 1, 2, 0);
    // Stops the test here if the tile is missing or of another type, since the next lines read
    // through the pointer.
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->iconNumber, 12);
    EXPECT_TRUE(fixed->fixedIconNumber);
    EXPECT_EQ(fixed->initializedCount, 1);
    // A standard tile without a fixed icon still holds -1 after loading, unlike its neighbour at x
    // 2, whose icon 12 comes with the file.
    EXPECT_EQ(TileAt<Tiles::StandardTile>(level, 1, 0, 0)->iconNumber, -1);
    EXPECT_TRUE(HasAddOn<AddOns::FogAddOn>(TileAt(level, 1, 4, 0)));
    EXPECT_TRUE(Is<Tiles::StandardTile>(TileAt(level, 1, 4, 0)));
    EXPECT_TRUE(Is<Tiles::IceTile>(TileAt(level, 1, 6, 0)));
    EXPECT_TRUE(Is<Tiles::KeyTile>(TileAt(level, 1, 8, 0)));
    EXPECT_EQ(TileAt<Tiles::MovesChangerTile>(level, 1, 10, 0)->movesModifier, -2);
    EXPECT_EQ(TileAt(level, 1, 12, 0)->requiredSolveCount, 2);
    // Row 1.
    EXPECT_TRUE(Is<Tiles::Multi3Tile>(TileAt(level, 1, 0, 2)));
    EXPECT_EQ(TileAt<Tiles::LockTile>(level, 1, 2, 2)->requiredSolveCount, 3);
    EXPECT_EQ(TileAt<Tiles::MultiBlockingTile>(level, 1, 4, 2)->requiredSolveCount, 4);
    EXPECT_TRUE(Is<Tiles::ViralSpawnTile>(TileAt(level, 1, 6, 2)));
    EXPECT_FALSE(TileAt<Tiles::SingleTile>(level, 1, 8, 2)->hasCounter);
    EXPECT_TRUE(TileAt<Tiles::SingleTile>(level, 1, 10, 2)->hasCounter);
    EXPECT_TRUE(HasAddOn<AddOns::EnclosedAddOn>(TileAt(level, 1, 12, 2)));
    // Row 2: every add-on code.
    EXPECT_TRUE(HasAddOn<AddOns::FixerAddOn>(TileAt(level, 1, 0, 4)));
    EXPECT_TRUE(HasAddOn<AddOns::FogAddOn>(TileAt(level, 1, 2, 4)));
    EXPECT_TRUE(HasAddOn<AddOns::MoveAddOn>(TileAt(level, 1, 4, 4)));
    auto* changer = TileAt<Tiles::MovesChangerTile>(level, 1, 6, 4);
    EXPECT_TRUE(HasAddOn<AddOns::MoveAddOn>(changer));
    EXPECT_EQ(changer->movesModifier, 3);  // the file's value wins over the add-on's reset
    EXPECT_TRUE(HasAddOn<AddOns::TimeAddOn>(TileAt(level, 1, 8, 4)));
    EXPECT_TRUE(HasAddOn<AddOns::ViralAddOn>(TileAt(level, 1, 10, 4)));
    EXPECT_TRUE(HasAddOn<AddOns::EnclosedAddOn>(TileAt(level, 1, 12, 4)));
    // Goals in file order, prepared and counted.
    ASSERT_EQ(level.goals.size(), 3u);
    auto* clear0 = dynamic_cast<Goals::ClearGoal*>(level.goals[0].get());
    auto* clear1 = dynamic_cast<Goals::ClearGoal*>(level.goals[1].get());
    // Both casts must succeed before the counts are read. The 21 expected below is three rows of
    // seven tiles, at x 0 to 12 and y 0, 2 and 4.
    ASSERT_TRUE(clear0 && clear1);
    EXPECT_EQ(clear0->calculatedRequiredCount, 21);  // the tiles of layer 1
    EXPECT_EQ(clear1->number, 1);
    EXPECT_EQ(clear1->calculatedRequiredCount, 7);  // the "g" floor tiles
    EXPECT_EQ(level.goals[2]->remainingCount(), 1);
    EXPECT_EQ(level.initialRemainingTilesCount, 21);
    EXPECT_TRUE(level.hasLockTiles);
}

// Two digits before a code are added to the position in x and y. In row 1 the "10s" is the third
// slot, so its x is 4 + 1 = 5 and its y stays 2. In row 2 the "01s" keeps x 0 and gets y 4 + 1 =
// 5. The empty slot moves the column on but makes no tile, which leaves four tiles in the layer.
TEST(LevelLoaderTest, emptySlotsAdvanceTheColumnAndOffsetsShiftByHalfATile) {
    auto level = MakeLevel({{floor8, floor8}, {"s", "s _ 10s", "01s"}});
    EXPECT_NE(TileAt(*level, 1, 0, 2), nullptr);
    EXPECT_NE(TileAt(*level, 1, 5, 2), nullptr);
    EXPECT_NE(TileAt(*level, 1, 0, 5), nullptr);
    EXPECT_EQ(level->GetLayer(1)->allTiles.size(), 4u);
}

// Only the moves budget is given, as it is the one setting here that has no default: the table of
// broken texts has a case for its absence. The name falls back to the level number, so the 7
// passed at the end turns into "Level 7".
TEST(LevelLoaderTest, settingsDefaultWhenMissing) {
    auto level = MakeLevel({{"F"}, {"s"}}, "\"totalMovesCount\": 12", "[]", "Test", 7);
    EXPECT_EQ(level->name, "Level 7");
    EXPECT_EQ(Engine::FormatUniversalSortable(level->modifiedAt), "2016-01-01 00:00:00Z");
    EXPECT_EQ(level->iconsCount, 25);
    EXPECT_EQ(level->maxIconNumber, 41);
    EXPECT_EQ(level->boosterLevel, 1);
    EXPECT_EQ(level->iconShuffleIntervalStart, 5);
    EXPECT_EQ(level->floorTilesSpawnInterval, 7);
    EXPECT_EQ(level->totalSeconds, 0);
    ASSERT_EQ(level->goals.size(), 1u);  // no goals in the file: remove every tile
    EXPECT_NE(dynamic_cast<Goals::TilesGoal*>(level->goals[0].get()), nullptr);
}

// A missing count is no error for this goal. It becomes 0, and nothing has to be removed to reach
// it.
TEST(LevelLoaderTest, clearGoalWithoutRequiredCountIsReachedFromTheStart) {
    auto level = MakeLevel({{"F"}, {"s"}}, "", R"([{"name": "clear"}])");
    auto* goal = dynamic_cast<Goals::ClearGoal*>(level->goals[0].get());
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->calculatedRequiredCount, 0);
    EXPECT_TRUE(goal->reached());
}

// One broken text and what must be said about it. The text is a std::string because many cases are
// put together at run time, while the problem is only searched for inside the message, so a case
// can name just the part that matters to it.
struct BrokenLevelCase {
    const char* description;
    std::string text;
    const char* problem;  // part of the message
};

// gtest finds this by argument-dependent lookup and prints the description for a failing case,
// instead of dumping the bytes of the struct.
void PrintTo(const BrokenLevelCase& c, std::ostream* out) { *out << c.description; }

// Builds a level with a floor of four tiles and one layer above it. Both arguments go into the
// JSON as they are, so rows bring their own quotes; this is what lets a case pass a bare 7 as a
// row. Settings replace the default text completely, so a case that tests another setting has to
// repeat totalMovesCount, or it would fail for the missing budget instead.
std::string WithRows(const std::string& rows, const std::string& settings = "\"totalMovesCount\": 0") {
    return "{" + settings + ", \"layers\": [{\"rows\": [\"F F F F\"]}, {\"rows\": [" + rows + "]}], \"goals\": []}";
}

class BrokenLevelTest : public ::testing::TestWithParam<BrokenLevelCase> {};

TEST_P(BrokenLevelTest, failsWithAnErrorThatNamesTheSourceAndTheProblem) {
    const auto& c = GetParam();
    // FAIL leaves the test when the level loads after all. An exception of another type is not
    // caught here and gtest reports it as a failure, so the loader has to turn every problem in
    // this table into a LevelFileError. With a text given, the source is named by group and
    // number, as no file is involved.
    try {
        Level level("Test", 3, c.text);
        FAIL() << c.description;
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.file(), "level text of Test/3") << c.description;
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.description << ": " << e.what();
    }
}

// Some numbers are chosen for what a careless conversion would do to them: 2^64 - 1 cut down to an
// int is -1 and 2^64 - 2^31 is the smallest int, so the range must be checked on the full value.
// Other limits follow from the case itself: icons 5 to 10 are six, so iconsCount 7 is one too
// many; ten empty slots put the next tile at x 20; "01s" in row 0 covers y 1 and 2 and so collides
// with the tile of row 1 at y 2. The broken JSON is 12 characters long, so column 13 is where its
// text ends.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelTest,
    ::testing::Values(
        BrokenLevelCase{"not JSON", "{\"layers\": [", "not valid JSON at line 1, column 13"},
        BrokenLevelCase{"not an object", "[1, 2]", "must be a JSON object"},
        BrokenLevelCase{"nested a hundred thousand deep", WithRows("\"s\"", "\"totalMovesCount\": 0, \"comment\": " + TestSupport::DeeplyNested()),
                        "nested deeper than 32 levels"},
        BrokenLevelCase{"a member twice", WithRows("\"s\"", "\"totalMovesCount\": 0, \"totalMovesCount\": 9"),
                        "the member \"totalMovesCount\" appears twice"},
        BrokenLevelCase{"larger than a megabyte", WithRows("\"s\"", "\"totalMovesCount\": 0, \"comment\": \"" + std::string(1 << 20, 'c') + "\""),
                        "more than the 1048576 it may hold"},
        BrokenLevelCase{"no moves budget", R"({"layers": [], "goals": []})", "missing \"totalMovesCount\""},
        BrokenLevelCase{"moves budget as text", WithRows("\"s\"", "\"totalMovesCount\": \"ten\""), "\"totalMovesCount\" must be an integer"},
        BrokenLevelCase{"moves budget too large", WithRows("\"s\"", "\"totalMovesCount\": 99999999999"), "out of range"},
        BrokenLevelCase{"moves budget of 2^64 - 1", WithRows("\"s\"", "\"totalMovesCount\": 18446744073709551615"), "\"totalMovesCount\" is out of range"},
        BrokenLevelCase{"moves budget of the largest int", WithRows("\"s\"", "\"totalMovesCount\": 2147483647"), "\"totalMovesCount\" 2147483647 must lie within -999..999"},
        BrokenLevelCase{"moves budget of the smallest int", WithRows("\"s\"", "\"totalMovesCount\": -2147483648"), "\"totalMovesCount\" -2147483648 must lie within -999..999"},
        BrokenLevelCase{"moves budget one past its range", WithRows("\"s\"", "\"totalMovesCount\": 1000"), "\"totalMovesCount\" 1000 must lie within -999..999"},
        BrokenLevelCase{"seconds of 2^64 - 2^31", WithRows("\"s\"", "\"totalMovesCount\": 0, \"totalSeconds\": 18446744071562067968"), "\"totalSeconds\" is out of range"},
        BrokenLevelCase{"negative keys", WithRows("\"s\"", "\"totalMovesCount\": 0, \"keysCount\": -1"), "\"keysCount\" -1 must lie within 0..2147483647"},
        BrokenLevelCase{"bombs over a hundred percent", WithRows("\"s\"", "\"totalMovesCount\": 0, \"bombsPercent\": 101"), "\"bombsPercent\" 101 must lie within 0..100"},
        BrokenLevelCase{"negative viral share", WithRows("\"s\"", "\"totalMovesCount\": 0, \"viralSpawnTilesPercent\": -1"), "\"viralSpawnTilesPercent\" -1 must lie within 0..100"},
        BrokenLevelCase{"lowest shuffle interval", WithRows("\"s\"", "\"totalMovesCount\": 0, \"iconShuffleIntervalStart\": -2147483648"), "\"iconShuffleIntervalStart\" -2147483648 must lie within"},
        BrokenLevelCase{"negative end interval", WithRows("\"s\"", "\"totalMovesCount\": 0, \"iconShuffleIntervalEnd\": -1"), "\"iconShuffleIntervalEnd\" -1 must lie within"},
        BrokenLevelCase{"negative bottom shuffle", WithRows("\"s\"", "\"totalMovesCount\": 0, \"bottomShuffleCount\": -4"), "\"bottomShuffleCount\" -4 must lie within"},
        BrokenLevelCase{"lock of nine", WithRows("\"l9\""), "LockTile needs 1 to 8 solves, not 9"},
        BrokenLevelCase{"lock of none", WithRows("\"l0\""), "LockTile needs 1 to 8 solves, not 0"},
        BrokenLevelCase{"multi-blocking of seven", WithRows("\"n7\""), "MultiBlockingTile needs 1 to 6 solves, not 7"},
        BrokenLevelCase{"endless multi-blocking", WithRows("\"n2147483647\""), "MultiBlockingTile needs 1 to 6 solves, not 2147483647"},
        BrokenLevelCase{"seventeen layers", "{\"totalMovesCount\": 0, \"layers\": [{\"rows\": []}" + [] {
            std::string layers;
            // Sixteen layers after the empty floor make 17, one more than the limit. The lambda is
            // called on the spot, so the loop can stand inside the table entry.
            for (int i = 0; i < 16; ++i) layers += ", {\"rows\": [\"s\"]}";
            return layers;
        }() + "], \"goals\": []}", "17 layers, more than the 16 a board may hold"},
        BrokenLevelCase{"bad time", WithRows("\"s\"", "\"totalMovesCount\": 0, \"modifiedAt\": \"yesterday\""), "\"modifiedAt\""},
        BrokenLevelCase{"icon above the range", WithRows("\"s42\""), "icon 42 is outside 0..41"},
        BrokenLevelCase{"negative icon", WithRows("\"s-2\""), "icon -2 is outside 0..41"},
        BrokenLevelCase{"icon that is not a number", WithRows("\"s1x\""), "needs an integer parameter, not \"1x\""},
        BrokenLevelCase{"no icons", WithRows("\"s\"", "\"totalMovesCount\": 0, \"iconsCount\": 0"), "\"iconsCount\" 0 must lie within 1..42"},
        BrokenLevelCase{"more icons than the range", WithRows("\"s\"", "\"totalMovesCount\": 0, \"iconsCount\": 7, \"minIconNumber\": 5, \"maxIconNumber\": 10"), "\"iconsCount\" 7 must lie within 1..6"},
        BrokenLevelCase{"range beyond the icons", WithRows("\"s\"", "\"totalMovesCount\": 0, \"maxIconNumber\": 42"), "icon range 0..42"},
        BrokenLevelCase{"one layer only", R"({"totalMovesCount": 0, "layers": [{"rows": ["F"]}], "goals": []})", "at least one layer of tiles"},
        BrokenLevelCase{"standard tile on the floor", R"({"totalMovesCount": 0, "layers": [{"rows": ["F s"]}, {"rows": ["s"]}], "goals": []})", "floor layer holds floor tiles only, not StandardTile"},
        BrokenLevelCase{"outside the board", WithRows("\"_ _ _ _ _ _ _ _ _ _ s\""), "Invalid tile position: layer:1  x:20  y:0"},
        BrokenLevelCase{"overlap", WithRows("\"01s\", \"s\""), "Layer 1 already has a tile at 0/2: Tile_L1_Y1_X0 (Tile_L1_Y2_X0 wants to go there)"},
        BrokenLevelCase{"unknown code", WithRows("\"s x\""), "token \"x\": Unknown shortType: x"},
        BrokenLevelCase{"one digit is a code", WithRows("\"1s\""), "Unknown shortType: 1"},
        BrokenLevelCase{"wrong token", WithRows("\"+s\""), "Wrong tile format: +s"},
        BrokenLevelCase{"empty row", WithRows("\"  \""), "Wrong tile format: "},
        BrokenLevelCase{"row that is no text", WithRows("7"), "row 0 must be a text"},
        BrokenLevelCase{"add-on the tile refuses", WithRows("\"i+f\""), "FogAddOn is not compatible with IceTile"},
        BrokenLevelCase{"unknown add-on", WithRows("\"s+q\""), "Unknown addOn shortType: q"},
        BrokenLevelCase{"two add-ons", WithRows("\"s+f+t\""), "Found more than one addon! f, t"},
        BrokenLevelCase{"fog and an add-on", WithRows("\"f+t\""), "addOn already set to"},
        BrokenLevelCase{"moves changer without modifier", WithRows("\"C+m\""), "MovesChangerTile needs an integer parameter"},
        BrokenLevelCase{"lock without count", WithRows("\"l\""), "LockTile needs an integer parameter"},
        BrokenLevelCase{"multi-blocking without count", WithRows("\"n\""), "MultiBlockingTile needs an integer parameter"},
        BrokenLevelCase{"layers not a list", R"({"totalMovesCount": 0, "layers": {}, "goals": []})", "\"layers\" must be an array"},
        BrokenLevelCase{"layer without rows", R"({"totalMovesCount": 0, "layers": [{"rows": ["F"]}, {}], "goals": []})", "layer 1: missing \"rows\""},
        BrokenLevelCase{"no goals", R"({"totalMovesCount": 0, "layers": [{"rows": ["F"]}, {"rows": ["s"]}]})", "missing \"goals\""},
        BrokenLevelCase{"goal without name", R"({"totalMovesCount": 0, "layers": [{"rows": ["F"]}, {"rows": ["s"]}], "goals": [{}]})", "goal 0: missing \"name\""},
        BrokenLevelCase{"unknown goal", R"({"totalMovesCount": 0, "layers": [{"rows": ["F"]}, {"rows": ["s"]}], "goals": [{"name": "gold"}]})", "Unknown goal: gold"},
        BrokenLevelCase{"tiles goal without auto count", R"({"totalMovesCount": 0, "layers": [{"rows": ["F"]}, {"rows": ["s"]}], "goals": [{"name": "tiles"}]})", "required count must be -1 (auto)"}),
    [](const auto& info) {
        std::string name = info.param.description;
        // gtest accepts only letters, digits and underscores in a parameter name, so "not JSON"
        // becomes "not_JSON". Names must also be unique, so two descriptions may not differ in
        // punctuation alone. The cast is needed because isalnum is undefined for negative char
        // values.
        for (auto& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The counterpart of the broken table: values that lie exactly on a limit must be accepted.
TEST(LevelLoaderTest, theEdgesOfEveryRangeLoad) {
    std::string layers = "{\"rows\": []}";
    // Starts at 1 because the empty floor is already in the text, so 15 more layers give exactly
    // the 16 allowed.
    for (int i = 1; i < 16; ++i) layers += ", {\"rows\": [\"s\"]}";
    const Level deep("Test", 3, "{\"totalMovesCount\": 0, \"layers\": [" + layers + "], \"goals\": []}");
    EXPECT_EQ(deep.layerCount(), 16);

    // Lock 8 and multi-blocking 6 are the highest counts their tiles take, and the percentages
    // cover both ends, 100 and 0. The four codes just fill the floor of four, at x 0, 2, 4 and 6.
    const Level edges("Test", 3, WithRows("\"l8 n6 k k\"", "\"totalMovesCount\": -5, \"totalSeconds\": -1, \"keysCount\": 0, "
                                                    "\"bombsPercent\": 100, \"viralSpawnTilesPercent\": 0, "
                                                    "\"iconShuffleIntervalStart\": 0, \"bottomShuffleCount\": 0"));
    EXPECT_EQ(edges.totalMovesCount, -5);
    EXPECT_EQ(edges.mode(), Mode::Solve);  // a budget of 0 or less is no budget
    EXPECT_EQ(edges.bombsPercent, 100);
    EXPECT_EQ(TileAt(edges, 1, 0, 0)->requiredSolveCount, 8);
    EXPECT_EQ(TileAt(edges, 1, 2, 0)->requiredSolveCount, 6);
}

// The text holds one unknown key at each level of nesting: the root, a layer and a goal. Each
// message names the place by its index, so the key can be found in the file.
TEST(LevelLoaderTest, unknownKeysAreLoggedOncePerFileAndTheLevelLoads) {
    Testing::CapturedLog log;
    const std::string text = "{\"totalMovesCount\": 0, \"booserName\": \"Moves\", \"layers\": [{\"rows\": []}, "
                             "{\"rows\": [\"s s\"], \"row\": 1}], \"goals\": [{\"name\": \"clear\", \"count\": 3}]}";
    // The same text is loaded twice, yet three lines are expected in total, not six: the second
    // load must not repeat the warnings of the first. The misspelt booster key is ignored, so the
    // booster stays at None.
    for (int i = 0; i < 2; ++i) {
        const Level level("Test", 3, text);
        EXPECT_EQ(level.boosterName, Boosters::BoosterName::None);
    }
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.Contains("level text of Test/3: unknown key \"booserName\" is not read"));
    EXPECT_TRUE(log.Contains("level text of Test/3: layer 1: unknown key \"row\" is not read"));
    EXPECT_TRUE(log.Contains("level text of Test/3: goal 0: unknown key \"count\" is not read"));
}

// Only a booster with pair tiles of its own can be a level's booster: the fox, only the slot's
// face outside the map, and the power-ups have none, and their first pair would fail to be made.
TEST(LevelLoaderTest, aBoosterWithoutPairTilesIsReadAsNone) {
    struct Case {
        const char* name;
        Boosters::BoosterName expected;
        // Tells the two ways to None apart. A level that asks for "None" gets it silently, while
        // "Fox", "Hammer" and "Joker" are replaced and must leave a line in the log.
        bool warned;
    };
    for (const Case c : {Case{"Horizontal", Boosters::BoosterName::Horizontal, false}, Case{"Time", Boosters::BoosterName::Time, false},
                         Case{"Fox", Boosters::BoosterName::None, true}, Case{"Hammer", Boosters::BoosterName::None, true},
                         Case{"Joker", Boosters::BoosterName::None, true}, Case{"None", Boosters::BoosterName::None, false}}) {
        // A new capture for every case, made before the level is loaded, so that it sees the
        // loader's message and none from the case before.
        Testing::CapturedLog log;
        const Level level("Test", 3, WithRows("\"s s\"", std::string("\"totalMovesCount\": 10, \"boosterName\": \"") + c.name + "\""));
        EXPECT_EQ(level.boosterName, c.expected) << c.name;
        EXPECT_EQ(log.Contains(std::string("The booster ") + c.name + " has no booster tiles - the level plays without a booster"), c.warned)
            << c.name;
    }
}

// Level 5 of the fixtures has overlapping tiles. Loaded through the catalogue, the error must give
// the path of the file rather than the "level text of" form used for texts.
TEST(LevelLoaderTest, brokenFileFromTheCatalogueNamesTheFile) {
    Testing::UseFixtureLevels();
    try {
        Level level("Test", 5);
        FAIL();
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.file(), "Config/Levels/Test/broken-overlap.json");
        EXPECT_NE(e.problem().find("already has a tile"), std::string::npos);
    }
}

TEST(LevelLoaderTest, levelMissingFromTheCatalogueOrItsFileIsAnError) {
    // The catalogue lists a single level whose file is not among the resources. This separates two
    // errors: number 2 is past the end of the list, so the catalogue itself is named, while number
    // 1 is listed and the error names the file that cannot be found.
    Testing::UseResources({{"Config/Levels.json", R"({"levels": [{"path": "Test/gone.json", "hard": false, "mode": "Moves"}]})"}});
    try {
        Level level("Test", 2);
        FAIL();
    } catch (const LevelFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Config/Levels.json: no level Test/2 in the catalogue");
    }
    try {
        Level level("Test", 1);
        FAIL();
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.file(), "Config/Levels/Test/gone.json");
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
