/*
 * Checks which local notifications are scheduled when the game is paused and which are cancelled
 * when it resumes. A recording service takes the place of the platform's and keeps each call as a
 * line of text, so a test sets up the player's state, pauses the app or calls
 * ScheduleNotifications() itself, and compares the lines. The clock is fake and stands still,
 * which makes the delays at the end of the lines exact. Calls pile up in one shared list, so tests
 * clear it where earlier ones would get in the way.
 */
#include "Main/View/Notifications/NotificationsSchedulerView.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Main/Model/Notifications/LocalNotificationsManager.h"
#include "Main/Model/Notifications/RecordingNotifications.h"
#include "Main/View/MainSceneServices.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/ScriptedServerFunctions.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Settings.h"

namespace Tavorin::Tessaro::Main::View::Notifications {
namespace {

using Model::Notifications::LocalNotificationsManager;
using Model::Notifications::Testing::RecordingLocalNotificationsService;

// A player with a public name and a free wheel that comes back in an hour.
struct NamedPlayerServices final : MainSceneServices {
    std::string name;
    // True by default, which means there is no wait to remind of. A test that wants the wheel
    // reminder sets it to false; the others rely on its absence in their exact lists.
    bool freeWheel = true;
    bool anyWheel = true;
    bool FreeWheelAvailable() override { return freeWheel; }
    bool AnyWheelAvailable() override { return anyWheel; }
    // In seconds; this value comes back unchanged as the last number of the "Create 3" line.
    long long FreeWheelSecondsUntilNextSpin() override { return 3600; }
    std::string PublicProfileName() override { return name; }
};

// Installs the language, the clock, the recording service and the scene services before it creates
// the view, so the view meets them from its first frame on.
class NotificationsSchedulerViewTest : public ::testing::Test {
protected:
    NotificationsSchedulerViewTest() {
        auto english = std::make_shared<Engine::AppInfo>();
        english->systemLanguage = "English";
        Engine::Services::SetApp(english);
        Engine::Services::SetClock(clock);
        auto recording = std::make_unique<RecordingLocalNotificationsService>();
        // The plain pointer is taken before the move, since the manager owns the service
        // afterwards and the tests still need to read its calls.
        service = recording.get();
        LocalNotificationsManager::instance().SetLocalNotificationsService(std::move(recording));
        MainSceneServices::Install(services);
        view = &Engine::GameObject::Create("Notifications", app.TestScene()).AddComponent<NotificationsSchedulerView>();
        app.RunFrames(1);
        // Drops what the view's first frame recorded, so a test sees only the calls it causes.
        service->calls.clear();
    }
    // The services are installed globally; taking them out keeps this player from reaching the
    // next test.
    ~NotificationsSchedulerViewTest() override { MainSceneServices::Install(nullptr); }

    // Keeps the "Create" lines in the order they were made and drops the cancelling ones. rfind
    // with position 0 can match only at the start, so it is a prefix test.
    std::vector<std::string> Created() const {
        std::vector<std::string> created;
        for (const auto& call : service->calls)
            if (call.rfind("Create ", 0) == 0) created.push_back(call);
        return created;
    }
    void EmptyEnergy() {
        auto& energy = Shared::Model::Currencies::Currency::energy();
        // Pays whatever is there, so it ends at 0 without knowing the starting amount, and the
        // recharge starts at the clock's fixed moment.
        energy.Pay(energy.value(), Shared::Model::Currencies::Currency::PayReason::EnergyOnFirstMove);
    }

    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    std::shared_ptr<NamedPlayerServices> services = std::make_shared<NamedPlayerServices>();
    Engine::Headless::TestApp app;
    // Not owned: it points into the service held by LocalNotificationsManager.
    RecordingLocalNotificationsService* service = nullptr;
    NotificationsSchedulerView* view = nullptr;
};

TEST_F(NotificationsSchedulerViewTest, startAndResumeCancelEveryIdThenClearAndCancelAll) {
    app.App().SetPaused(true);
    // The pause may have scheduled something; clearing here leaves only the calls of the resume to
    // compare.
    service->calls.clear();
    app.App().SetPaused(false);
    // The whole list is compared, order included: each id the scheduler uses is cancelled singly,
    // then the two sweeping calls follow. A new kind of notification needs its id here too.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"Cancel 1", "Cancel 2", "Cancel 3", "Cancel 4", "Cancel 999",
                                                        "ClearAll", "CancelAll"}));
}

TEST_F(NotificationsSchedulerViewTest, emptyEnergyRemindsAfterTheFullRechargeAndTheWheelAfterItsWait) {
    EmptyEnergy();
    services->freeWheel = false;
    app.App().SetPaused(true);
    // A line reads id, title, a bar, body and the delay in seconds. The energy delay covers the
    // whole refill: 9000 seconds are five waits of 30 minutes, not just the wait for the next
    // unit.
    EXPECT_EQ(Created(), (std::vector<std::string>{
                             "Create 1 You now have full lives|Continue playing Orvandel! 9000",
                             "Create 3 You can spin the wheel again|Spin it now and win an amazing prize! 3600"}));
}

TEST_F(NotificationsSchedulerViewTest, aNameOnTheProfileAddressesThePlayerAndEnergyLeftGivesNoEnergyReminder) {
    services->name = "Mira";
    services->freeWheel = false;
    view->ScheduleNotifications();
    // With a name the title changes its wording and not only its prefix: "You can" becomes "Mira,
    // you can". The energy was not touched, so no line with id 1 may appear.
    EXPECT_EQ(Created(), (std::vector<std::string>{
                             "Create 3 Mira, you can spin the wheel again|Spin it now and win an amazing prize! 3600"}));
}

// A free chest on its timer is reminded of when it is ready, but not the very first one,
// whose opening the game walks the player through.
TEST_F(NotificationsSchedulerViewTest, aFreeChestOnItsTimerIsRemindedOfOnceItWasOpenedBefore) {
    // The unopened case has to come first, because the chest keeps its history from one pass to
    // the next.
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "opened before" : "never opened");
        auto& chest = Shared::Model::Chests::Chest::FindOrInitializeById<Shared::Model::Chests::FreeChest>(
            Shared::Model::Chests::FreeChest::IDS().front());
        chest.Activate();
        if (openedBefore) {
            // A chest can be opened only when ready, so its timer is skipped first.
            ASSERT_TRUE(chest.SkipTimer());
            chest.Open();  // opened, and armed again for the next
        }
        // Both passes reach the same state, on the timer and not ready, so the earlier opening is
        // the only thing that can explain a different result.
        ASSERT_EQ(chest.state(), Shared::Model::Chests::Chest::State::Activated);
        ASSERT_FALSE(chest.isReady());
        service->calls.clear();
        view->ScheduleNotifications();
        std::vector<std::string> chestReminders;
        for (const auto& call : Created())
            if (call.rfind("Create 2 ", 0) == 0) chestReminders.push_back(call);
        if (!openedBefore) {
            EXPECT_EQ(chestReminders, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(chestReminders.size(), 1u);
        // Start and end of the text are checked apart, which leaves the chest's name between "Your
        // " and " Chest" open. The delay is asked from the chest afterwards and still agrees,
        // since the clock has not moved.
        EXPECT_EQ(chestReminders[0].rfind("Create 2 Your ", 0), 0u) << chestReminders[0];
        EXPECT_NE(chestReminders[0].find(" Chest is ready|Open it now and see what's inside! " +
                                         std::to_string(chest.secondsUntilReady())),
                  std::string::npos)
            << chestReminders[0];
    }
}

// The level event's balloons are reminded of when all of them are back, while the event still
// runs then; a balloon left, or an event over before the refill, is no reason to call.
TEST_F(NotificationsSchedulerViewTest, spentBalloonsAreRemindedOfWhenTheyAreBackBeforeTheEventEnds) {
    struct Case {
        const char* name;
        int balloonsLeft;
        std::chrono::hours eventEndsIn;
        bool reminded;
    };
    // The refill falls between the two event lengths: an event of 8 hours outlasts it, one of 2
    // hours does not. Each of the last two cases changes a single condition of the first.
    const Case cases[] = {{"all spent, the event runs on past the refill", 0, std::chrono::hours(8), true},
                          {"one left", 1, std::chrono::hours(8), false},
                          {"the event ends before the refill", 0, std::chrono::hours(2), false}};
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed anew for each case, so calls holds only this case's requests.
        const auto functions = Shared::Model::Events::ScriptedServerFunctions::Install();
        Shared::Model::Events::EventBase::UpdateCurrentEvents(true);
        const std::int64_t now = Engine::ToUnixMilliseconds(clock->UtcNow());
        const std::int64_t ends = now + std::chrono::duration_cast<std::chrono::milliseconds>(c.eventEndsIn).count();
        for (auto& call : functions->calls) {
            if (call.method != "getCurrentEvent" || call.parameters.at("eventType") != "Level") {
                // The other requests are answered with null, so that none stays open and the level
                // event is the only one running.
                call.answer.Respond(nullptr);
                continue;
            }
            // The start lies an hour (3,600,000 ms) back, so the event is already running; for the
            // 2-hour case it ends at now + 7,200,000.
            call.answer.Respond(nlohmann::json{{"type", "Level"}, {"id", "spring"}, {"active", true},
                                               {"startsAt", now - 3600000}, {"endsAt", ends}, {"joinEndsAt", ends},
                                               {"resultsAt", ends + 600000}, {"blocksUntil", ends},
                                               {"maxGroupSize", 10}, {"levelEventType", "Spring"}, {"giftType", "Spring"}});
        }
        Engine::Services::Dispatcher().RunPending();
        ASSERT_NE(Shared::Model::Events::EventBase::currentLevelEvent(), nullptr);
        auto& balloons = Shared::Model::Currencies::Currency::levelEventEnergy();
        // Refilling before setting the value starts every case from full balloons; otherwise the
        // second would begin with the 0 left by the first.
        balloons.Refill();
        balloons.SetValue(c.balloonsLeft);
        service->calls.clear();
        view->ScheduleNotifications();
        std::vector<std::string> balloonReminders;
        for (const auto& call : Created())
            if (call.rfind("Create 4 ", 0) == 0) balloonReminders.push_back(call);
        if (!c.reminded) {
            EXPECT_EQ(balloonReminders, std::vector<std::string>{});
            continue;
        }
        // The delay is a single recharge interval although no balloon is left, because they all
        // come back together, unlike energy, which returns unit by unit.
        EXPECT_EQ(balloonReminders,
                  (std::vector<std::string>{"Create 4 You now have all balloons|Continue playing the Fox Adventure of Orvandel! " +
                                            std::to_string(balloons.rechargeInterval())}));
    }
}

// The setting stops the scheduling only. Resuming still cancels, so reminders made before the
// switch was turned off do not linger.
TEST_F(NotificationsSchedulerViewTest, switchedOffNothingIsScheduledButAResumeStillCancels) {
    Shared::Model::Settings::instance().notificationsEnabled = false;
    EmptyEnergy();
    app.App().SetPaused(true);
    EXPECT_EQ(Created(), std::vector<std::string>{});
    app.App().SetPaused(false);
    EXPECT_EQ(service->calls.back(), "CancelAll");
}

TEST_F(NotificationsSchedulerViewTest, aDebugBuildAddsTheTestNotification) {
    auto debug = std::make_shared<Engine::AppInfo>();
    debug->debugBuild = true;
    Engine::Services::SetApp(debug);
    view->ScheduleNotifications();
    // The energy is untouched and the wheel is free, so the test notification stands alone, due
    // after 60 seconds.
    EXPECT_EQ(Created(),
              (std::vector<std::string>{"Create 999 Dev Mode test notification title|Dev Mode test notification body 60"}));
}

TEST_F(NotificationsSchedulerViewTest, germanTextsComeFromTheTranslations) {
    auto german = std::make_shared<Engine::AppInfo>();
    german->systemLanguage = "German";
    // The language changes after the view was created, so this also holds the view to looking its
    // texts up when it schedules.
    Engine::Services::SetApp(german);
    EmptyEnergy();
    services->name = "Mira";
    view->ScheduleNotifications();
    EXPECT_EQ(Created(), (std::vector<std::string>{"Create 1 Mira, du hast wieder alle Leben|Spiel weiter in Orvandel! 9000"}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::Notifications
