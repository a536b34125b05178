/*
 * Turns the state of energy, chests, wheel and level event into local notifications when the app
 * is paused, and removes them on start and resume. RemindersDue builds the list from the models
 * and keeps no state of its own, so each pause computes the delays afresh. ScheduleNotifications
 * passes that list to the manager under the numeric ids that CancelNotifications uses to remove
 * them. The helpers return an empty optional when their reminder does not apply.
 */
#include "Main/View/Notifications/NotificationsSchedulerView.h"

#include <limits>
#include <optional>

#include "Engine/Core/DateTime.h"
#include "Engine/Services/Services.h"
#include "Main/Model/Notifications/LocalNotificationsManager.h"
#include "Main/View/MainSceneServices.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/Settings.h"

namespace Tavorin::Tessaro::Main::View::Notifications {

namespace {

using Model::Notifications::LocalNotificationsManager;
using Shared::Model::Localizations::L10n;

const Shared::Model::Log& log() {
    static const Shared::Model::Log instance("NotificationsSchedulerView");
    return instance;
}

std::int32_t ToDelay(long long seconds) {
    // Only the upper end is capped: 3,000,000,000 seconds becomes 2,147,483,647 instead of
    // wrapping in the narrower type.
    return static_cast<std::int32_t>(std::min<long long>(seconds, std::numeric_limits<std::int32_t>::max()));
}

// The title with the player's name where there is one.
std::string Title(const std::string& name, std::string_view withName, std::string_view withoutName) {
    return name.empty() ? L10n::GetString(withoutName) : L10n::GetString(withName, name);
}

// Finds the chest that will be ready first and builds its reminder. The wait and index tests below
// look at that one chest; a later chest is not tried in its place.
std::optional<NotificationsSchedulerView::Reminder> ChestReminder(const std::string& name) {
    using Shared::Model::Chests::Chest;
    const Chest* soonest = nullptr;
    for (const auto* chest : Shared::Model::Chests::FreeChest::FindAll()) {
        // Only chests that are activated and still counting down compete; null entries are passed
        // over.
        if (!chest || chest->state() != Chest::State::Activated || chest->isReady()) continue;
        // Ties keep the first in id order.
        if (!soonest || chest->readyAt() < soonest->readyAt()) soonest = chest;
    }
    if (!soonest) return std::nullopt;
    // The limit itself is too short: a wait of 60 seconds gives no reminder, 61 does.
    const int wait = soonest->secondsUntilReady();
    // A chest never opened before (index 1) has its own first-time flow.
    if (wait <= NotificationsSchedulerView::MIN_DELAY_SECONDS || soonest->index() <= 1) return std::nullopt;
    // The localization key is put together from the material's enum name, so renaming a material
    // also changes the key that is looked up.
    const std::string chestName =
        L10n::GetDynamicString(Shared::Model::EnumUtil::Name(soonest->material()) + " Chest");
    const std::string title = name.empty() ? L10n::GetString("Your {0} is ready", chestName)
                                           : L10n::GetString("{0}, your {1} is ready", name, chestName);
    return NotificationsSchedulerView::Reminder{NotificationsSchedulerView::Ids::ChestReady, title,
                                                L10n::GetString("Open it now and see what's inside!"), wait};
}

// Applies only when the level-event energy is down to zero and will be recharged before the event
// ends; a recharge at or after the end would call the player back to nothing.
std::optional<NotificationsSchedulerView::Reminder> LevelEventEnergyReminder(const std::string& name) {
    const auto levelEvent = Shared::Model::Events::EventBase::currentLevelEvent();
    const auto& energy = Shared::Model::Currencies::Currency::levelEventEnergy();
    if (!levelEvent || !levelEvent->running() || energy.value() != 0 || !(energy.rechargedAt() < levelEvent->endsAt))
        return std::nullopt;
    // Both times are cut to whole seconds before the subtraction. A recharge at 100,900 ms and a
    // clock at 30,100 ms give 100 - 30 = 70 seconds.
    const long long wait = Engine::ToUnixMilliseconds(energy.rechargedAt()) / 1000 -
                           Engine::ToUnixMilliseconds(Engine::Services::Clock().UtcNow()) / 1000;
    if (wait <= NotificationsSchedulerView::MIN_DELAY_SECONDS) return std::nullopt;
    return NotificationsSchedulerView::Reminder{
        NotificationsSchedulerView::Ids::FullLevelEventEnergy,
        Title(name, "{0}, you now have all balloons", "You now have all balloons"),
        L10n::GetString("Continue playing the Fox Adventure of Orvandel!"), ToDelay(wait)};
}

}  // namespace

// CancelNotifications walks this list, so an id added to the enum has to be added here as well to
// be cancelled by id. The vector is built once, on first use.
const std::vector<NotificationsSchedulerView::Ids>& NotificationsSchedulerView::ALL_IDS() {
    static const std::vector<Ids> ids = {Ids::FullEnergy, Ids::ChestReady, Ids::FreeWheelReady, Ids::FullLevelEventEnergy,
                                         Ids::Test};
    return ids;
}

// Reminders left from an earlier run are dropped as soon as the view starts.
void NotificationsSchedulerView::Start() { CancelNotifications(); }

void NotificationsSchedulerView::OnApplicationPause(bool paused) {
    if (paused)
        ScheduleNotifications();
    else
        CancelNotifications();
}

// Cancels each known id first, then makes the manager's two calls that take no id.
void NotificationsSchedulerView::CancelNotifications() {
    auto& manager = LocalNotificationsManager::instance();
    for (const Ids id : ALL_IDS()) manager.CancelNotification(static_cast<std::int32_t>(id));
    manager.ClearAllNotifications();
    manager.CancelAllNotifications();
}

// The order of the blocks is the order of scheduling. No block depends on another, so several
// reminders can come from one pause, but at most one per id.
std::vector<NotificationsSchedulerView::Reminder> NotificationsSchedulerView::RemindersDue() {
    std::vector<Reminder> reminders;
    const std::string name = MainSceneServices::Current().PublicProfileName();

    const auto& energy = Shared::Model::Currencies::Currency::energy();
    // The test is whether the energy covers the current level, not whether it is full. A player
    // who can still play gets no reminder, and the delay runs to full energy, not to the first
    // playable amount.
    if (!energy.HasEnoughForPlayingLevel(Map::Model::MapModel::instance().currentLevelNumberCapped()))
        reminders.push_back({Ids::FullEnergy, Title(name, "{0}, you now have full lives", "You now have full lives"),
                             L10n::GetString("Continue playing Orvandel!"), ToDelay(energy.secondsUntilFullEnergy())});
    if (auto chest = ChestReminder(name)) reminders.push_back(*chest);
    auto& services = MainSceneServices::Current();
    // Two conditions are needed: the free spin is used up for now, and some wheel is available at
    // all. Otherwise there is no next spin to announce.
    if (!services.FreeWheelAvailable() && services.AnyWheelAvailable())
        reminders.push_back({Ids::FreeWheelReady, Title(name, "{0}, you can spin the wheel again", "You can spin the wheel again"),
                             L10n::GetString("Spin it now and win an amazing prize!"),
                             ToDelay(services.FreeWheelSecondsUntilNextSpin())});
    if (auto balloons = LevelEventEnergyReminder(name)) reminders.push_back(*balloons);
    // Debug builds add a reminder with a fixed delay, whatever the state of the models.
    if (Engine::Services::App().IsDebugBuild())
        reminders.push_back({Ids::Test, "Dev Mode test notification title", "Dev Mode test notification body", TEST_DELAY_SECONDS});
    return reminders;
}

void NotificationsSchedulerView::ScheduleNotifications() {
    // The setting is read at each pause, before the models are asked, so switching it off takes
    // effect at the next pause.
    if (!Shared::Model::Settings::instance().notificationsEnabled) {
        log().Debug("Notifications disabled");
        return;
    }
    log().Debug("Scheduling notifications");
    auto& manager = LocalNotificationsManager::instance();
    for (const auto& reminder : RemindersDue())
        manager.CreateNotification(static_cast<std::int32_t>(reminder.id), reminder.title, reminder.text, reminder.delaySeconds);
}

}  // namespace Tavorin::Tessaro::Main::View::Notifications
