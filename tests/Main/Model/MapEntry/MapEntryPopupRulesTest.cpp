/*
 * Checks which popups open by themselves when the player enters the map, and in what order. Each
 * case starts from the facts of a quiet entry, which queues nothing, and changes just the facts it
 * is about, so a popup in the result comes from that change. The rules take the facts as plain
 * data and return a list of popup names, which is compared whole, order included. Pairs of cases
 * on either side of a limit pin the levels, the piggy bank amounts and the first entry condition.
 */
#include "Main/Model/MapEntry/MapEntryPopupRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Main::Model::MapEntry {
namespace {

using Names = std::vector<std::string>;

// One entry to the map: arrange edits the quiet facts in place, and popups is the exact queue
// expected from the result.
struct RulesCase {
    std::string description;
    std::function<void(MapEntryFacts&)> arrange;
    Names popups;
};

// A player past the first levels who has accepted the policy, seen the news, and has nothing
// waiting: no popup opens by itself.
MapEntryFacts QuietEntry() {
    MapEntryFacts facts;
    // Above both level limits tested below: consent from level 3 and news from level 6.
    facts.currentLevelNumberUncapped = 12;
    facts.privacyPolicyAccepted = true;
    facts.firstMapLoad = true;
    // Equal ids mean the newest news has been shown; a case brings the news popup back by lowering
    // this one to 6.
    facts.lastNewsIdShown = 7;
    facts.newsId = 7;
    facts.piggyBankItemAvailable = true;
    // An amount that opens nothing. The cases below show the popup at 10, 40 and 100, and none at
    // 50.
    facts.piggyBankDiamondsAmount = 20;
    return facts;
}

class MapEntryPopupRulesTest : public ::testing::TestWithParam<RulesCase> {};

TEST_P(MapEntryPopupRulesTest, queuesThePopupsThatQualifyInTheirOrder) {
    // Built anew for each case, so no change carries over to the next.
    MapEntryFacts facts = QuietEntry();
    GetParam().arrange(facts);
    EXPECT_EQ(MapEntryPopupRules::PopupsToQueue(facts), GetParam().popups);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MapEntryPopupRulesTest,
    ::testing::Values(
        RulesCase{"quiet", [](MapEntryFacts&) {}, {}},
        RulesCase{"fresh install at level 1",
                  [](MapEntryFacts& f) {
                      // Throws away the quiet entry and starts from the struct's own defaults, as
                      // on an install with nothing stored.
                      f = MapEntryFacts{};
                      f.firstMapLoad = true;
                      f.lastNewsIdShown = 7;  // stored by the entry before the rules run
                      f.newsId = 7;
                  },
                  {}},
        RulesCase{"consent not accepted at level 2",
                  [](MapEntryFacts& f) {
                      // One level below the limit, so the missing consent is not asked for yet.
                      f.currentLevelNumberUncapped = 2;
                      f.privacyPolicyAccepted = false;
                  },
                  {}},
        RulesCase{"consent not accepted at level 3 comes first",
                  [](MapEntryFacts& f) {
                      f.currentLevelNumberUncapped = 3;
                      f.privacyPolicyAccepted = false;
                      // A second popup qualifies too, which shows that consent goes ahead of it.
                      f.freeWheelAvailable = true;
                  },
                  {"ConsentPopupView", "WheelOfFortunePopupView"}},
        RulesCase{"consent again on a later entry",
                  [](MapEntryFacts& f) {
                      f.privacyPolicyAccepted = false;
                      // Unlike news, wheel and weekly offer, consent is not tied to the first map
                      // load and returns until it is accepted.
                      f.firstMapLoad = false;
                  },
                  {"ConsentPopupView"}},
        RulesCase{"older news at level 6", [](MapEntryFacts& f) { f.lastNewsIdShown = 6; }, {"NewsPopupView"}},
        RulesCase{"older news at level 5",
                  [](MapEntryFacts& f) {
                      f.lastNewsIdShown = 6;
                      // The same old news as in the case before, one level lower: the level alone
                      // holds it back.
                      f.currentLevelNumberUncapped = 5;
                  },
                  {}},
        RulesCase{"first entry: news, wheel, weekly offer, then special offer",
                  [](MapEntryFacts& f) {
                      f.lastNewsIdShown = 6;
                      f.freeWheelAvailable = true;
                      f.weeklyEnergyOfferAutoOpens = true;
                      f.special3OfferAutoOpens = true;
                  },
                  {"NewsPopupView", "WheelOfFortunePopupView", "WeeklyEnergyOfferPopupView", "Special3OfferPopupView"}},
        RulesCase{"later entry: no news, wheel or weekly offer",
                  [](MapEntryFacts& f) {
                      // The remaining facts match the case before. Only the special offer is left,
                      // so the other three depend on the first map load.
                      f.firstMapLoad = false;
                      f.lastNewsIdShown = 6;
                      f.freeWheelAvailable = true;
                      f.weeklyEnergyOfferAutoOpens = true;
                      f.special3OfferAutoOpens = true;
                  },
                  {"Special3OfferPopupView"}},
        RulesCase{"piggy bank at 10", [](MapEntryFacts& f) { f.piggyBankDiamondsAmount = 10; }, {"PiggyBankPopupView"}},
        RulesCase{"piggy bank at 40 on a later entry",
                  [](MapEntryFacts& f) {
                      f.piggyBankDiamondsAmount = 40;
                      // The piggy bank popup is not limited to the first entry.
                      f.firstMapLoad = false;
                  },
                  {"PiggyBankPopupView"}},
        RulesCase{"piggy bank at 50", [](MapEntryFacts& f) { f.piggyBankDiamondsAmount = 50; }, {}},
        RulesCase{"piggy bank full never collected", [](MapEntryFacts& f) { f.piggyBankDiamondsAmount = 100; },
                  {"PiggyBankPopupView"}},
        RulesCase{"piggy bank full collected before",
                  [](MapEntryFacts& f) {
                      f.piggyBankDiamondsAmount = 100;
                      // At 100 the popup opens only while this count is zero; the same amount
                      // queued it in the case before.
                      f.piggyBankCollectedFullCount = 1;
                  },
                  {}},
        RulesCase{"piggy bank under a tutorial",
                  [](MapEntryFacts& f) {
                      f.piggyBankDiamondsAmount = 40;
                      // An amount of 40 would open the popup by itself, so the empty queue comes
                      // from the tutorial.
                      f.tutorialActive = true;
                  },
                  {}},
        RulesCase{"piggy bank item bought",
                  [](MapEntryFacts& f) {
                      f.piggyBankDiamondsAmount = 40;
                      // Again 40 would qualify, but without the item on offer there is nothing to
                      // open.
                      f.piggyBankItemAvailable = false;
                  },
                  {}},
        RulesCase{"running level event with its intro",
                  [](MapEntryFacts& f) { f.levelEvent = {.exists = true, .running = true, .showIntro = true}; },
                  {"LevelEventIntroPopupView"}},
        RulesCase{"running competition with its intro",
                  [](MapEntryFacts& f) { f.orbEvent = {.exists = true, .running = true, .showIntro = true}; },
                  {"OrbEventIntroPopupView"}},
        RulesCase{"ended competition with a group, results in",
                  [](MapEntryFacts& f) {
                      // Fields not named here keep their defaults, so claimed stays unset; that
                      // matters, because a claimed competition opens no popup.
                      f.orbEvent = {.exists = true, .ended = true, .member = true, .hasGroup = true, .resultsAvailable = true};
                  },
                  {"HighscorePopupView"}},
        RulesCase{"ended competition with a group, results pending",
                  [](MapEntryFacts& f) {
                      // Ended with a group like the case before, but still waiting: the
                      // calculating popup takes the place of the highscore.
                      f.orbEvent = {.exists = true, .ended = true, .member = true, .hasGroup = true, .waitingForResults = true};
                  },
                  {"OrbEventCalculatingPopupView"}},
        RulesCase{"ended competition with a group on a later entry",
                  [](MapEntryFacts& f) {
                      // The same competition that opens the highscore on a first entry opens
                      // nothing later.
                      f.firstMapLoad = false;
                      f.orbEvent = {.exists = true, .ended = true, .member = true, .hasGroup = true, .resultsAvailable = true};
                  },
                  {}},
        RulesCase{"ended competition without a group is claimed, no popup",
                  [](MapEntryFacts& f) {
                      // hasGroup is left out, and without it the available results bring no popup.
                      f.orbEvent = {.exists = true, .ended = true, .member = true, .resultsAvailable = true};
                  },
                  {}},
        RulesCase{"ended competition already claimed",
                  [](MapEntryFacts& f) {
                      // Everything the highscore popup needs is set; claimed alone keeps it away.
                      f.orbEvent = {.exists = true, .ended = true, .member = true, .claimed = true, .hasGroup = true,
                                    .resultsAvailable = true};
                  },
                  {}},
        RulesCase{"offline: no event popups, the rest still queue",
                  [](MapEntryFacts& f) {
                      // Both events would open their intros when online, as the cases above show.
                      // The wheel does not depend on the connection.
                      f.online = false;
                      f.freeWheelAvailable = true;
                      f.levelEvent = {.exists = true, .running = true, .showIntro = true};
                      f.orbEvent = {.exists = true, .running = true, .showIntro = true};
                  },
                  {"WheelOfFortunePopupView"}},
        RulesCase{"everything at once, in order",
                  [](MapEntryFacts& f) {
                      // Makes one popup of each automatic kind qualify together. Level event and
                      // competition show their intros, as a competition cannot be running and
                      // ended at once, so the highscore and calculating popups have no place in
                      // this list.
                      f.privacyPolicyAccepted = false;
                      f.lastNewsIdShown = 6;
                      f.freeWheelAvailable = true;
                      f.weeklyEnergyOfferAutoOpens = true;
                      f.special3OfferAutoOpens = true;
                      f.piggyBankDiamondsAmount = 40;
                      f.levelEvent = {.exists = true, .running = true, .showIntro = true};
                      f.orbEvent = {.exists = true, .running = true, .showIntro = true};
                  },
                  {"ConsentPopupView", "NewsPopupView", "WheelOfFortunePopupView", "WeeklyEnergyOfferPopupView",
                   "Special3OfferPopupView", "PiggyBankPopupView", "LevelEventIntroPopupView", "OrbEventIntroPopupView"}}),
    TestSupport::NameFrom<&RulesCase::description>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Main::Model::MapEntry
