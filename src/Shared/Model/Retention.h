#pragma once
// Counters of the days with a launch, kept on the local clock so that a day is the player's
// calendar day.
#include "Engine/Core/DateTime.h"
#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model {

class Retention final : public ModelBase {
public:
    static constexpr const char* LAST_LAUNCHED_AT_PREF = "LastLaunchedAt";
    static constexpr const char* ACTIVE_DAYS_IN_A_ROW_PREF = "ActiveDaysInARow";
    static constexpr const char* TOTAL_DAYS_ACTIVE_PREF = "TotalDaysActive";
    static constexpr const char* FIRST_DAY_WITH_INTERSTITIALS_PREF = "FirstDayWithInterstitials";

    static Retention& instance() { return RecordInstance<Retention>::Get(); }

    // The local clock reading of the last launch.
    Engine::DateTime lastLaunchedAt() const { return lastLaunchedAt_; }
    int activeDaysInARow() const { return activeDaysInARow_; }
    int totalDaysActive() const { return totalDaysActive_; }
    int firstDayWithInterstitials() const { return firstDayWithInterstitials_; }
    // Calendar days between the previous launch and the last TrackLaunch (not stored).
    int daysSinceLastLaunch() const { return daysSinceLastLaunch_; }

    // Counts this launch (once per start of the game) and saves.
    void TrackLaunch();

    void Load() override;
    void Save() override;

private:
    friend class RecordInstance<Retention>;
    Retention() : ModelBase(std::nullopt) {}

    Engine::DateTime lastLaunchedAt_ = Engine::DateTimeMin();
    int activeDaysInARow_ = 0;
    int totalDaysActive_ = 0;
    int firstDayWithInterstitials_ = 0;
    int daysSinceLastLaunch_ = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model
