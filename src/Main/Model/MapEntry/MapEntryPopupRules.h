#pragma once
// Which popups open by themselves when the player enters the map, in the order they queue.
// The rules read only the facts below, so they are decided (and tested) apart from the
// popups, many of which other parts of the game build; the caller skips the classes the popup
// manager does not have.
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Main::Model::MapEntry {

struct MapEntryFacts {
    // The player's newest map level, not capped.
    int currentLevelNumberUncapped = 1;
    bool privacyPolicyAccepted = false;
    bool firstMapLoad = false;
    // The map model's last news shown, after a fresh install has stored the current one.
    int lastNewsIdShown = 0;
    int newsId = 0;
    bool freeWheelAvailable = false;
    // ShouldAutoOpen of the two limited offers (asked only where a rule needs the answer).
    bool weeklyEnergyOfferAutoOpens = false;
    bool special3OfferAutoOpens = false;
    bool piggyBankItemAvailable = false;
    bool tutorialActive = false;
    int piggyBankDiamondsAmount = 0;
    int piggyBankCollectedFullCount = 0;
    bool online = true;

    struct LevelEventFacts {
        bool exists = false;
        bool running = false;
        bool showIntro = false;
    } levelEvent;

    struct OrbEventFacts {
        bool exists = false;
        bool running = false;
        bool ended = false;
        bool showIntro = false;
        bool canSubmit = false;
        int unsubmittedScore = 0;
        // The player's competition membership names this event.
        bool member = false;
        bool claimed = false;
        bool hasGroup = false;
        bool resultsAvailable = false;
        bool waitingForResults = false;
    } orbEvent;
};

class MapEntryPopupRules {
public:
    static constexpr int CONSENT_LEVEL = 2;
    static constexpr int NEWS_LEVEL = 5;

    // The short class names of the popups to queue, first to open first.
    static std::vector<std::string> PopupsToQueue(const MapEntryFacts& facts);
    // The piggy bank opens by itself at its first steps and, once, when full.
    static bool PiggyBankOpens(const MapEntryFacts& facts);
};

}  // namespace Tavorin::Tessaro::Main::Model::MapEntry
