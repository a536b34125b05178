/*
 * Counts launch days by comparing the calendar date of this launch with that of the stored one.
 * Load must have filled the fields before TrackLaunch runs, since it builds on the old values,
 * overwrites the launch time and then saves all four.
 */
#include "Shared/Model/Retention.h"

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model {

void Retention::Load() {
    lastLaunchedAt_ = GetPrefDateTime(LAST_LAUNCHED_AT_PREF, Engine::DateTimeMin());
    activeDaysInARow_ = GetPrefInt(ACTIVE_DAYS_IN_A_ROW_PREF, 0);
    totalDaysActive_ = GetPrefInt(TOTAL_DAYS_ACTIVE_PREF, 0);
    firstDayWithInterstitials_ = GetPrefInt(FIRST_DAY_WITH_INTERSTITIALS_PREF, 0);
}

void Retention::Save() {
    SetPrefDateTime(LAST_LAUNCHED_AT_PREF, lastLaunchedAt_);
    SetPrefInt(ACTIVE_DAYS_IN_A_ROW_PREF, activeDaysInARow_);
    SetPrefInt(TOTAL_DAYS_ACTIVE_PREF, totalDaysActive_);
    SetPrefInt(FIRST_DAY_WITH_INTERSTITIALS_PREF, firstDayWithInterstitials_);
    ModelBase::Save();
}

void Retention::TrackLaunch() {
    using std::chrono::days;
    const auto now = Engine::Services::Clock().LocalNow();
    // Both times are cut to midnight before subtracting, so a launch at 23:50 and the next at
    // 00:10 are 1 day apart, not 0.
    const auto d = (std::chrono::floor<days>(now) - std::chrono::floor<days>(lastLaunchedAt_)).count();
    daysSinceLastLaunch_ = static_cast<int>(d);

    if (d > 0) ++totalDaysActive_;
    // Zero means not set yet. This follows the increment above, so a first launch stores 1, and a
    // player whose total just went from 7 to 8 stores 8.
    if (firstDayWithInterstitials_ == 0) firstDayWithInterstitials_ = totalDaysActive_;
    if (d == 1)
        ++activeDaysInARow_;
    else if (d > 1)
        activeDaysInARow_ = 1;
    // d <= 0: a second launch on the same day, or a clock set back: the counters stay.

    lastLaunchedAt_ = now;
    Save();
}

}  // namespace Tavorin::Tessaro::Shared::Model
