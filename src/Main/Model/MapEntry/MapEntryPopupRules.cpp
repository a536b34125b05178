/*
 * Turns a snapshot of facts into an ordered list of popup names. Each rule appends to the end of
 * the list, so the order of the blocks is the order in which the popups queue. No state is kept
 * between calls, so equal facts give an equal list.
 */
#include "Main/Model/MapEntry/MapEntryPopupRules.h"

#include "Shared/Model/PiggyBank.h"

namespace Tavorin::Tessaro::Main::Model::MapEntry {

bool MapEntryPopupRules::PiggyBankOpens(const MapEntryFacts& facts) {
    using Shared::Model::PiggyBank;
    if (!facts.piggyBankItemAvailable || facts.tutorialActive) return false;
    const int amount = facts.piggyBankDiamondsAmount;
    // The amounts are matched exactly, so any value between the steps opens nothing. The full bank
    // also needs a collected count of 0.
    return amount == PiggyBank::INCREASE_DIAMONDS_AMOUNT || amount == PiggyBank::MIN_DIAMONDS_AMOUNT ||
           (amount == PiggyBank::MAX_DIAMONDS_AMOUNT && facts.piggyBankCollectedFullCount == 0);
}

std::vector<std::string> MapEntryPopupRules::PopupsToQueue(const MapEntryFacts& facts) {
    std::vector<std::string> popups;
    // The comparison is strict: with CONSENT_LEVEL at 2, level 3 is the first that can ask.
    if (facts.currentLevelNumberUncapped > CONSENT_LEVEL && !facts.privacyPolicyAccepted)
        popups.emplace_back("ConsentPopupView");
    if (facts.firstMapLoad) {
        if (facts.lastNewsIdShown < facts.newsId && facts.currentLevelNumberUncapped > NEWS_LEVEL)
            popups.emplace_back("NewsPopupView");
        if (facts.freeWheelAvailable) popups.emplace_back("WheelOfFortunePopupView");
        if (facts.weeklyEnergyOfferAutoOpens) popups.emplace_back("WeeklyEnergyOfferPopupView");
    }
    if (facts.special3OfferAutoOpens) popups.emplace_back("Special3OfferPopupView");
    if (PiggyBankOpens(facts)) popups.emplace_back("PiggyBankPopupView");
    // Server events only while online.
    if (facts.levelEvent.exists && facts.levelEvent.running && facts.online && facts.levelEvent.showIntro)
        popups.emplace_back("LevelEventIntroPopupView");
    const auto& orb = facts.orbEvent;
    if (orb.exists && facts.online) {
        if (orb.running && orb.showIntro) popups.emplace_back("OrbEventIntroPopupView");
        const bool resubmits = orb.canSubmit && orb.unsubmittedScore > 0;
        // A score still to be submitted holds the results back: with canSubmit set and 40 points
        // unsubmitted, neither popup below is queued.
        if (!resubmits && orb.member && orb.ended && !orb.claimed && orb.hasGroup && facts.firstMapLoad) {
            if (orb.resultsAvailable)
                popups.emplace_back("HighscorePopupView");
            else if (orb.waitingForResults)
                popups.emplace_back("OrbEventCalculatingPopupView");
        }
    }
    return popups;
}

}  // namespace Tavorin::Tessaro::Main::Model::MapEntry
