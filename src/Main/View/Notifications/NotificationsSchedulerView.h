#pragma once
// Schedules the player's reminders when the game goes to the background (full energy, a free
// chest ready, the free wheel, the level event's balloons) and cancels them all when it starts
// or comes back, so at most one reminder per id is ever pending.
#include <cstdint>
#include <string>
#include <vector>

#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::Notifications {

class NotificationsSchedulerView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    enum class Ids : std::int32_t { FullEnergy = 1, ChestReady = 2, FreeWheelReady = 3, FullLevelEventEnergy = 4, Test = 999 };
    static const std::vector<Ids>& ALL_IDS();
    // The chest and level-event reminders need more than this wait.
    static constexpr int MIN_DELAY_SECONDS = 60;
    static constexpr int TEST_DELAY_SECONDS = 60;

    // One reminder as it is scheduled.
    struct Reminder {
        Ids id;
        std::string title;
        std::string text;
        std::int32_t delaySeconds;
    };
    // What a pause schedules now, from the models; none while notifications are switched off.
    static std::vector<Reminder> RemindersDue();

    void CancelNotifications();
    void ScheduleNotifications();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Tavorin::Tessaro::Main::View::Notifications
