// Which tutorial a trigger starts, for the game state at that moment: the level tutorials by
// map level, the popup tutorials by popup and current level, the booster and map tutorials by
// their boosters, and the order deciding between rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/Tutorials/BombModeActivatedTutorialParameters.h"
#include "Shared/Model/Tutorials/EnterLevelTutorialParameters.h"
#include "Shared/Model/Tutorials/OpenPopupTutorialParameters.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "Tutorials/Model/TutorialClasses.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Shared::Model::Tutorials {
namespace {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Game::Model::Levels::Level;
using PowerUps::PowerUp;
using Tessaro::Tutorials::Model::RegisterTutorialClasses;

// Starts every test with the rules registered and switched on, and notes what was started.
class TutorialTriggerFixture {
public:
    // GoogleTest builds a new fixture object for each test, so a test that replaces a factory or
    // switches tutorials off does so after this setup.
    TutorialTriggerFixture() {
        RegisterTutorialClasses();
        Tutorial::SetTutorialsEnabled(true);
    }

    // The tutorial the trigger started, or nothing.
    std::optional<TutorialName> Fire(TutorialTrigger trigger, Tutorial::Parameters parameters) {
        std::optional<TutorialName> started;
        int raised = 0;
        // The handler refers to this call's local variables, so the subscription is declared after
        // them and is destroyed before they are.
        auto subscription = Tutorial::OnTriggered().Subscribe(
            [&](Tutorial& tutorial, TutorialTrigger firedTrigger, const Tutorial::Parameters& given) {
                ++raised;
                started = tutorial.name();
                EXPECT_EQ(firedTrigger, trigger);
                EXPECT_EQ(given, parameters);
            });
        Tutorial::Trigger(trigger, parameters);
        // None or one is allowed. A second start would overwrite the first name in the result, so
        // only the counter can reveal it.
        EXPECT_LE(raised, 1);
        return started;
    }

    std::shared_ptr<const TutorialParameters> EnterLevel(const std::string& group, int number) {
        // Each level gets the same small board, so group and number are the only things that vary
        // between calls.
        levels_.push_back(std::make_unique<Level>(group, number, Game::Model::Levels::Testing::LevelJson({{"F F"}, {"s s"}}),
                                                  std::make_shared<Game::Model::Levels::DetachedLevelContext>()));
        // The parameters are built from a reference to the level, which is why the fixture owns it
        // until the test ends.
        return std::make_shared<EnterLevelTutorialParameters>(*levels_.back());
    }

private:
    // Held by pointer so that a level keeps its address while the vector grows; the sweep over map
    // levels adds 364 of them to one fixture.
    std::vector<std::unique_ptr<Level>> levels_;
};

// The popup parameters carry just the popup's name, so a rule that depends on the level reads it
// from the map model. Set it before the trigger is fired.
void SetCurrentMapLevel(int number) { Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(number); }
std::shared_ptr<const TutorialParameters> PopupOpened(const std::string& name) {
    return std::make_shared<OpenPopupTutorialParameters>(name);
}

// The helper is a plain class and no GoogleTest fixture, so the parameterized fixtures below can
// inherit it next to TestWithParam.
class TutorialRulesTest : public ::testing::Test, public TutorialTriggerFixture {};

// Every map level from 1 to 180: the level tutorials of this table start on their own level
// and nowhere else; the four disabled ones never start. A level-event level of the same number
// starts nothing.
TEST_F(TutorialRulesTest, eachLevelTutorialStartsOnItsMapLevelOnly) {
    const std::vector<std::pair<int, TutorialName>> levelTutorials = {
        {1, TutorialName::Welcome},         {2, TutorialName::FreeTiles},
        {4, TutorialName::GoalMoves},       {6, TutorialName::MovesBomb},
        {12, TutorialName::HammerPowerUp},  {15, TutorialName::GoalTime},
        {21, TutorialName::LockTiles},      {38, TutorialName::RocketPowerUp},
        {41, TutorialName::IceTile},        {47, TutorialName::SingleTileSwitchBack},
        {61, TutorialName::ViralSpawnTile}, {81, TutorialName::FogTile},
        {101, TutorialName::EnclosedTiles}, {121, TutorialName::MovesChangerTile},
    };
    // Starts at -1 so that zero and a negative number are covered as levels that start nothing.
    for (int number = -1; number <= 180; ++number) {
        // Stays empty for a number without a row: level 3 expects nothing, level 4 expects
        // GoalMoves.
        std::optional<TutorialName> expected;
        for (const auto& [level, name] : levelTutorials)
            if (level == number) expected = name;
        EXPECT_EQ(Fire(TutorialTrigger::EnterLevel, EnterLevel("Map", number)), expected) << "map level " << number;
        // The same number under another group shows that the rules check the group too, not the
        // number alone.
        EXPECT_EQ(Fire(TutorialTrigger::EnterLevel, EnterLevel("LevelEvent_1", number)), std::nullopt)
            << "level-event level " << number;
    }
}

// One row of the rule table. The test runs arrange first, then builds the parameters, then fires
// the trigger and compares the started tutorial with the expected one; an empty expectation means
// that nothing may start.
struct RuleCase {
    // Also the source of the generated test's name, so it must differ from the other rows:
    // GoogleTest refuses duplicate names in a suite.
    std::string name;
    std::function<void()> arrange;
    TutorialTrigger trigger;
    // A function and not a ready value, because the rows are built while tests are registered,
    // before a fixture exists or arrange has run.
    std::function<Tutorial::Parameters()> parameters;
    std::optional<TutorialName> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class TutorialRuleTableTest : public ::testing::TestWithParam<RuleCase>, public TutorialTriggerFixture {};

TEST_P(TutorialRuleTableTest, theTriggerStartsTheAcceptingTutorialOrNone) {
    const auto& c = GetParam();
    c.arrange();
    EXPECT_EQ(Fire(c.trigger, c.parameters()), c.expected);
}

// Gives the player one piece first so that there is something to use.
void UsePowerUp(PowerUp::Type type) {
    auto& powerUp = PowerUp::FindByType(type);
    powerUp.SetAmount(1);
    powerUp.Use();
}

// Overwrites level and cards, the two values the booster rules in the table turn on. For the moves
// booster at level 1, six cards start the upgrade tutorial and five do not; at level 2 even
// eighteen start nothing. The name must belong to an existing booster, since the lookup result is
// dereferenced unchecked.
Booster& BoosterAt(BoosterName name, int levelNumber, int cards) {
    auto& booster = *Booster::FindByName(name);
    booster.SetLevelNumber(levelNumber);
    booster.SetCards(cards);
    return booster;
}

// Only the name and the flag are copied into the returned function; the booster is looked up and
// marked when the test runs, not when the table is built.
std::function<Tutorial::Parameters()> BombOf(BoosterName name, bool isNew) {
    return [=] {
        auto& booster = *Booster::FindByName(name);
        booster.SetIsNew(isNew);
        return std::make_shared<BombModeActivatedTutorialParameters>(booster);
    };
}

const auto nothing = [] {};
// Calling this changes nothing yet: atLevel(6) returns a function that sets level 6 once the test
// runs it as its arrange step.
const auto atLevel = [](int number) { return [number] { SetCurrentMapLevel(number); }; };
const auto playPopup = [] { return PopupOpened("PlayPopup"); };
const auto chestPopup = [] { return PopupOpened("OpenChestPopup"); };
// Parameters without content, for triggers that carry none. The last row passes them to a popup
// trigger at level 6, where the play popup would start FirstBomb, to show that a rule copes with
// their absence.
const auto none = [] { return Tutorial::Parameters{}; };

// Most starting rows have near misses that change one condition: the play popup starts FirstBomb
// at level 6, but not at level 7, and another popup at level 6 starts nothing. When a rule
// changes, adjust both its starting row and its near misses.
INSTANTIATE_TEST_SUITE_P(
    Rules, TutorialRuleTableTest,
    ::testing::Values(
        RuleCase{"play popup at level 6", atLevel(6), TutorialTrigger::OpenPopup, playPopup, TutorialName::FirstBomb},
        RuleCase{"play popup at level 24", atLevel(24), TutorialTrigger::OpenPopup, playPopup, TutorialName::PowerUps},
        RuleCase{"play popup at level 24 after magic orbs were used",
                 [] {
                     // Level 24 alone starts PowerUps, as the row before shows, so the missing
                     // start is due to the used power-up. The next row shows that using the other
                     // kind has the same effect.
                     SetCurrentMapLevel(24);
                     UsePowerUp(PowerUp::Type::MagicOrbs);
                 },
                 TutorialTrigger::OpenPopup, playPopup, std::nullopt},
        RuleCase{"play popup at level 24 after extra moves were used",
                 [] {
                     SetCurrentMapLevel(24);
                     UsePowerUp(PowerUp::Type::Moves);
                 },
                 TutorialTrigger::OpenPopup, playPopup, std::nullopt},
        RuleCase{"play popup at level 7", atLevel(7), TutorialTrigger::OpenPopup, playPopup, std::nullopt},
        RuleCase{"another popup at level 6", atLevel(6), TutorialTrigger::OpenPopup, chestPopup, std::nullopt},
        RuleCase{"chest popup at 11 with the horizontal booster at level 1",
                 [] {
                     // Zero cards are enough here: the chest rule looks at the booster's level,
                     // unlike the upgrade rule, which needs the cards too.
                     SetCurrentMapLevel(11);
                     BoosterAt(BoosterName::Horizontal, 1, 0);
                 },
                 TutorialTrigger::OpenPopup, chestPopup, TutorialName::FirstChest},
        RuleCase{"chest popup at 11 with the horizontal booster at level 2",
                 [] {
                     // Same map level and popup as the row before; the booster at level 2 is what
                     // keeps FirstChest from starting, and the six cards do not bring it back.
                     SetCurrentMapLevel(11);
                     BoosterAt(BoosterName::Horizontal, 2, 6);
                 },
                 TutorialTrigger::OpenPopup, chestPopup, std::nullopt},
        RuleCase{"chest popup at 12", atLevel(12), TutorialTrigger::OpenPopup, chestPopup, std::nullopt},
        RuleCase{"map entry with the moves booster upgradable at level 1", [] { BoosterAt(BoosterName::Moves, 1, 6); },
                 TutorialTrigger::EnterMap, none, TutorialName::BoosterUpgrade},
        RuleCase{"map entry with the moves booster at level 1 without enough cards",
                 [] { BoosterAt(BoosterName::Moves, 1, 5); }, TutorialTrigger::EnterMap, none, std::nullopt},
        RuleCase{"map entry with the moves booster upgradable at level 2", [] { BoosterAt(BoosterName::Moves, 2, 18); },
                 TutorialTrigger::EnterMap, none, std::nullopt},
        RuleCase{"map entry while the booster upgrade runs",
                 [] {
                     // These cards would start the upgrade on their own, so only the running
                     // tutorial can hold it back.
                     BoosterAt(BoosterName::Moves, 1, 6);
                     const Tutorial* running = &Tutorial::FindOrInitializeByName(TutorialName::BoosterUpgrade);
                     // The lookup is called after this arrange function has returned, so it copies
                     // the pointer; capturing the local variable by reference would leave it
                     // dangling.
                     Tutorial::SetRunningTutorialLookup([running] { return running; });
                 },
                 TutorialTrigger::EnterMap, none, std::nullopt},
        RuleCase{"map entry while another tutorial runs",
                 [] {
                     BoosterAt(BoosterName::Moves, 1, 6);
                     // Same booster state with a different running tutorial: the upgrade rule is
                     // held back by itself running, not by just any tutorial.
                     const Tutorial* running = &Tutorial::FindOrInitializeByName(TutorialName::Welcome);
                     Tutorial::SetRunningTutorialLookup([running] { return running; });
                 },
                 TutorialTrigger::EnterMap, none, TutorialName::BoosterUpgrade},
        RuleCase{"bomb of a new booster", nothing, TutorialTrigger::BombModeActivated, BombOf(BoosterName::Horizontal, true),
                 TutorialName::BoosterFirstTime},
        RuleCase{"bomb of a known booster", nothing, TutorialTrigger::BombModeActivated,
                 BombOf(BoosterName::Horizontal, false), std::nullopt},
        RuleCase{"bomb of the new moves booster", nothing, TutorialTrigger::BombModeActivated,
                 BombOf(BoosterName::Moves, true), std::nullopt},
        RuleCase{"first map load at level 1", atLevel(1), TutorialTrigger::FirstMapLoad, none, TutorialName::ShowMap},
        RuleCase{"first map load at level 2", atLevel(2), TutorialTrigger::FirstMapLoad, none, std::nullopt},
        RuleCase{"a popup closing", atLevel(6), TutorialTrigger::ClosePopup, none, std::nullopt},
        RuleCase{"a popup opening without its parameters", atLevel(6), TutorialTrigger::OpenPopup, none, std::nullopt}),
    TestSupport::NameFrom<&RuleCase::name>{});

TEST_F(TutorialRulesTest, theFirstAcceptingTutorialWinsAndTheLaterOnesAreNotCreated) {
    ASSERT_EQ(Fire(TutorialTrigger::EnterLevel, EnterLevel("Map", 4)), TutorialName::GoalMoves);
    // Tutorials are created only as they are asked, so the created ones show how far the search
    // went. The comparison includes order, so the registry has to list them in enum order.
    std::vector<TutorialName> created;
    for (const auto& [name, tutorial] : Tutorial::tutorialsById()) created.push_back(name);
    std::vector<TutorialName> upToGoalMoves;
    // Builds the expected start of the enum, with the winner included. Moving a value in the enum
    // changes which rules are asked first, and this list follows along.
    for (const auto name : EnumUtil::GetValues<TutorialName>()) {
        upToGoalMoves.push_back(name);
        if (name == TutorialName::GoalMoves) break;
    }
    EXPECT_EQ(created, upToGoalMoves);

}

TEST_F(TutorialRulesTest, aRuleEarlierInTheOrderWinsOverTheShippedOne) {
    // Registering again under the same class name replaces the factory that the fixture's
    // constructor installed.
    TypeFactory<Tutorial, TutorialName>::Register(Tutorial::ClassNameOf(TutorialName::Birds), [](TutorialName name) {
        struct Greedy final : Tutorial {
            // Adding the trigger is all this class does; it sets no further condition, so it
            // accepts any level entry.
            explicit Greedy(TutorialName n) : Tutorial(n) { AddTrigger(TutorialTrigger::EnterLevel); }
        };
        return std::make_unique<Greedy>(name);
    });
    // Map level 4 normally starts GoalMoves, so the result shows that order decides when two rules
    // accept.
    EXPECT_EQ(Fire(TutorialTrigger::EnterLevel, EnterLevel("Map", 4)), TutorialName::Birds);
    // Birds stands first in the order and accepts at once, so no other tutorial gets created.
    EXPECT_EQ(Tutorial::tutorialsById().size(), 1u);
}

TEST_F(TutorialRulesTest, switchedOffNothingIsAskedOrCreated) {
    Tutorial::SetTutorialsEnabled(false);
    // Map level 1 would start Welcome if tutorials were on.
    EXPECT_EQ(Fire(TutorialTrigger::EnterLevel, EnterLevel("Map", 1)), std::nullopt);
    EXPECT_TRUE(Tutorial::tutorialsById().empty());
}

// A table a rule reads that fails to load must not break the popup, map or level that fired
// the trigger: the rule is logged, counts as not accepting, and the later tutorials are asked.
struct BrokenTableCase {
    std::string name;
    // Resource path whose content the test replaces with text that cannot be parsed.
    std::string table;
    // Has to be a level at which the failing rule gets as far as reading its table. PowerUps, for
    // example, starts at level 24, so its row uses that number.
    int currentLevel;
    TutorialTrigger trigger;
    std::function<Tutorial::Parameters()> parameters;
    TutorialName failingRule;
};

void PrintTo(const BrokenTableCase& c, std::ostream* out) { *out << c.name; }

class TutorialBrokenTableTest : public ::testing::TestWithParam<BrokenTableCase>, public TutorialTriggerFixture {};

TEST_P(TutorialBrokenTableTest, theRuleIsLoggedAndTheLaterTutorialsAreStillAsked) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    // The broken text must be in place before the trigger fires, so that the rule meets it when it
    // reads the table.
    TestSupport::OverlayResources::Install()->Set(c.table, "{ broken");
    SetCurrentMapLevel(c.currentLevel);
    // The last tutorial of the order stands in for one that accepts every trigger.
    RegisterTutorialClasses();
    // Must follow RegisterTutorialClasses, because the later registration under a class name is
    // the one that counts.
    TypeFactory<Tutorial, TutorialName>::Register(Tutorial::ClassNameOf(TutorialName::Welcome), [](TutorialName name) {
        struct Catcher final : Tutorial {
            explicit Catcher(TutorialName n) : Tutorial(n) {
                for (const auto trigger : EnumUtil::GetValues<TutorialTrigger>()) AddTrigger(trigger);
            }
        };
        return std::make_unique<Catcher>(name);
    });
    CapturedLog log;
    // Reaching the last tutorial proves two things: the broken rule did not accept, and its
    // failure did not end the search.
    EXPECT_EQ(Fire(c.trigger, c.parameters()), TutorialName::Welcome);
    // Counted before the second Fire so that it covers a single trigger. For the first row the
    // text looked for is "PowerUps does not start on OpenPopup".
    EXPECT_EQ(log.CountContaining(EnumUtil::Name(c.failingRule) + " does not start on " + EnumUtil::Name(c.trigger)), 1);
    // Asked again, the rule fails again the same way and the game goes on.
    EXPECT_EQ(Fire(c.trigger, c.parameters()), TutorialName::Welcome);
}

// A rule that starts reading a table of its own belongs here, with a level and trigger that lead
// it to that read.
INSTANTIATE_TEST_SUITE_P(
    Tables, TutorialBrokenTableTest,
    ::testing::Values(BrokenTableCase{"power ups at the play popup", "Config/PowerUps", 24, TutorialTrigger::OpenPopup,
                                      playPopup, TutorialName::PowerUps},
                      BrokenTableCase{"boosters at the map entry", "Config/Boosters", 5, TutorialTrigger::EnterMap, none,
                                      TutorialName::BoosterUpgrade}),
    TestSupport::NameFrom<&BrokenTableCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
