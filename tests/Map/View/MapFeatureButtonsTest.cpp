// The map's free chest and its event, offer and piggy-bank buttons, over the map scene alone
// with a fixed clock, scripted server events and stored offers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Map/View/FreeChestsContainerView.h"
#include "Map/View/LevelEventButtonView.h"
#include "Map/View/LimitedOfferView.h"
#include "Map/View/LimitedOffersView.h"
#include "Map/View/MapSceneFixture.h"
#include "Map/View/OrbEventButtonView.h"
#include "Map/View/PiggyBankButtonView.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Events/ScriptedServerFunctions.h"
#include "Shared/Model/PiggyBank.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/Store/ScriptedPurchaseFramework.h"

namespace Tavorin::Tessaro::Map::View {
namespace {

using namespace Shared::Model::Events;
using Shared::Model::Chests::FreeChest;

// Checks when the map's feature buttons show, what they count down to and how they react to
// changes while the map is up. Tests set up server events, memberships, chests or the store, load
// the map, then move time and read the views. Two times matter: the shared fake clock decides what
// the countdowns read, while game time and frames let the views refresh, so a test often advances
// both. Event answers must be delivered before LoadMap for a button to wake with its event.
class MapFeatureButtonsTest : public Testing::MapSceneFixture {
protected:
    // The base fixture has built its app and the clock member is initialized by the time this body
    // runs, so the fake clock is in place before any test loads the map.
    MapFeatureButtonsTest() { Engine::Services::SetClock(clock); }

    // Takes a path below the UI canvas and dereferences both the object and its component, so the
    // map must be loaded and the path must exist.
    template <typename T>
    T& View(const std::string& path) const {
        return *Engine::SceneManager::FindObject("MapView/CanvasUI/" + path, true)->GetComponent<T>();
    }
    // Reads through the base view type, so one helper serves both the level event and the
    // competition button.
    std::string Counter(const std::string& path) const { return View<MapFeatureButtonView>(path).labelCounterText()->text; }
    void PassSeconds(int seconds) {
        clock->Advance(std::chrono::seconds(seconds));
        app.AdvanceGameSeconds(static_cast<float>(seconds));
    }

    // The server's answer for one event kind, `endsIn` from now (negative: ended).
    void AnswerEvents(const std::string& type, const std::string& id, std::chrono::seconds endsIn) {
        MapModel().SetCurrentLevelNumberUncapped(60);
        const auto functions = ScriptedServerFunctions::Install();
        // Sends the requests that the scripted functions record, so they must be installed before
        // this and the calls read after it.
        EventBase::UpdateCurrentEvents(true);
        const std::int64_t now = Engine::ToUnixMilliseconds(clock->UtcNow());
        // With -5 minutes the event ended 300000 ms ago, and the results time, 600000 ms after the
        // end, still lies 5 minutes ahead. The start is always one hour before now.
        const std::int64_t ends = now + std::chrono::duration_cast<std::chrono::milliseconds>(endsIn).count();
        for (auto& call : functions->calls) {
            // Only the request for the wanted kind gets an event. The others are answered with
            // null, so no second event appears and no request is left waiting.
            const bool asked = call.method == "getCurrentEvent" && call.parameters.at("eventType") == type;
            if (!asked) {
                call.answer.Respond(nullptr);
                continue;
            }
            nlohmann::json answer = {{"type", type},      {"id", id},           {"active", true},       {"startsAt", now - 3600000},
                                     {"endsAt", ends},    {"joinEndsAt", ends}, {"resultsAt", ends + 600000},
                                     {"blocksUntil", ends}, {"maxGroupSize", 10}};
            // Only level events carry these two extra fields.
            if (type == "Level") answer.update({{"levelEventType", "Spring"}, {"giftType", "Spring"}});
            call.answer.Respond(answer);
        }
        // Runs the queued work at once, because tests read the current event right after this
        // helper without running a frame.
        Engine::Services::Dispatcher().RunPending();
    }
    static Model::MapModel& MapModel() { return Model::MapModel::instance(); }
    // Pixels of the drawn frame in the yellow of the orb button's "+" count.
    // A player in a group of the competition `eventId`, its intro seen.
    EventMember& JoinCompetitionGroup(const std::string& eventId) {
        // The reference is to the stored membership itself, so a test can change it later, as one
        // does with the claimed flag, and the button sees it.
        auto& member = EventMember::FindOrInitialize<OrbEvent>();
        member.eventId = eventId;
        member.groupId = "g1";
        EventLocal::FindOrInitializeByEventId(eventId).introShown = true;
        return member;
    }
    // Runs one frame itself, so each call moves the animation on slightly before it counts.
    int CountAddCountPixels() {
        app.RunFrames(1);
        const Engine::ScreenInfo screen = app.Backend().Screen();
        const auto frame = Engine::RenderPicture(app.LastFrame(), screen.width, screen.height);
        int count = 0;
        // Steps through the picture three bytes per pixel. A pixel counts when red is 232 to 255,
        // green 203 to 249 and blue 51 to 129, which leaves room for blended edges of the digits.
        for (std::size_t i = 0; i + 2 < frame.rgb.size(); i += 3)
            count += std::abs(frame.rgb[i] - 0xFF) < 24 && std::abs(frame.rgb[i + 1] - 0xE2) < 24 && std::abs(frame.rgb[i + 2] - 0x5A) < 40;
        return count;
    }

    // Shared with the services, so advancing it here changes the time the game code reads.
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
};

// --- free chest -----------------------------------------------------------------------------------

TEST_F(MapFeatureButtonsTest, aNeverOpenedFreeChestThatIsNotReadyHidesTheContainer) {
    LoadMap();
    auto& container = View<FreeChestsContainerView>("FreeChests");
    EXPECT_FALSE(container.chestContainerChild()->ActiveSelf());
    // The first chest already exists and is counted, although its container stays hidden.
    EXPECT_EQ(FreeChest::maxIndex(), 1);
}

TEST_F(MapFeatureButtonsTest, aReadyFreeChestShowsTheReadyLookAndAfterOpeningCountsDownToTheNext) {
    LoadMap();
    auto& container = View<FreeChestsContainerView>("FreeChests");
    FreeChest& chest = *FreeChest::FindAll().front();
    // Exactly the ready time, so the boundary itself must count as ready.
    clock->SetUtc(chest.readyAt());
    // Setting the clock changes no view by itself; a second of game time lets the container
    // refresh.
    app.AdvanceGameSeconds(1.0f);
    ASSERT_TRUE(container.chestContainerChild()->ActiveSelf());
    EXPECT_TRUE(container.chestReadyChild()->ActiveSelf());
    EXPECT_FALSE(container.chestActivatedChild()->ActiveSelf());
    EXPECT_TRUE(Shown("MapView/CanvasUI/FreeChests/ChestContainer/FreeChest1/Ready"));

    // Opening it starts the next one; 90 s before it is ready the counter reads 1:30.
    chest.Delete();
    FreeChest& next = *FreeChest::FindAll().front();
    // A higher index than the first chest's shows that deleting it produced a successor, whose
    // countdown is read below.
    ASSERT_GT(FreeChest::maxIndex(), 1);
    clock->SetUtc(FreeChest::nextReadyAt() - std::chrono::seconds(90));
    app.AdvanceGameSeconds(1.0f);
    EXPECT_TRUE(container.chestContainerChild()->ActiveSelf()) << "shown after a chest was opened";
    EXPECT_TRUE(container.chestActivatedChild()->ActiveSelf());
    EXPECT_EQ(container.chestActivatedCounterText()->text, "1:30");
    EXPECT_TRUE(Shown("MapView/CanvasUI/FreeChests/ChestContainer/FreeChest1/Activated"));
    // One second off the 90 gives 89 s, shown as 1:29.
    clock->Advance(std::chrono::seconds(1));
    app.AdvanceGameSeconds(1.0f);
    EXPECT_EQ(container.chestActivatedCounterText()->text, "1:29");
    (void)next;

    // A tap while none is ready tells so.
    container.OpenPressed();
    // The popup's name must not turn up in the log, as 89 s are still left.
    EXPECT_EQ(log.CountContaining("OpenChestPopupView"), 0);
}

// --- offers and piggy bank ------------------------------------------------------------------------

TEST_F(MapFeatureButtonsTest, offerButtonsWithoutAWindowStayHiddenAndOneNamedAfterNoOfferTurnsItselfOff) {
    // The rename has to happen before the scene wakes, since the view looks up its offer by its
    // object's name.
    LoadMap([](Engine::Scene& scene) {
        Testing::Built(scene, "MapView/CanvasUI/LimitedOffers/Special3").SetName("Special9");
    });
    auto& offers = *Engine::SceneManager::FindObject("MapView/CanvasUI/LimitedOffers", true)->GetComponent<LimitedOffersView>();
    EXPECT_EQ(offers.limitedOfferViews().size(), 2u);
    // Two ways of being hidden: an offer without a window keeps its object active and hides only
    // the holder, while the one with an unknown name switches its whole object off.
    EXPECT_FALSE(View<LimitedOfferView>("LimitedOffers/WeeklyEnergy").holderShown()) << "no window is ever stored here";
    EXPECT_TRUE(Shown("MapView/CanvasUI/LimitedOffers/WeeklyEnergy"));
    EXPECT_FALSE(Shown("MapView/CanvasUI/LimitedOffers/Special9"));
    EXPECT_EQ(log.CountContaining("Disabling Special9 because limited offer was not found"), 1);
}

TEST_F(MapFeatureButtonsTest, thePiggyBankShowsItsDiamondsOrItsFullLookAndHidesWhenEmpty) {
    MapModel().SetCurrentLevelNumberUncapped(20);
    // The piggy bank is sold through the store, which must be up.
    Shared::Model::Store::IapStore::SetPurchaseFramework(std::make_shared<Shared::Model::Store::ScriptedPurchaseFramework>());
    // The framework has to be set before this call. Initialization finishes only over later
    // frames, hence the wait for initialized() further down.
    Shared::Model::Store::IapStore::instance().Initialize();
    LoadMap();
    ASSERT_TRUE(app.RunUntil([] { return Shared::Model::Store::IapStore::instance().initialized(); }, 300));
    auto& piggy = View<PiggyBankButtonView>("PiggyBankButton");
    auto& bank = Shared::Model::PiggyBank::instance();
    app.RunFrames(1);
    EXPECT_FALSE(piggy.holderShown()) << "no diamonds yet";
    bank.Collect();
    app.RunFrames(1);
    ASSERT_TRUE(piggy.holderShown());
    EXPECT_TRUE(Shown("MapView/CanvasUI/PiggyBankButton/Holder/Empty"));
    EXPECT_EQ(Engine::SceneManager::FindObject("MapView/CanvasUI/PiggyBankButton/Holder/Empty/Value", true)
                  ->GetComponent<Engine::TextLabel>()->text,
              std::to_string(bank.diamondsAmount()));
    // Collects until the bank reports full, at most 20 more times. The assertion after it catches
    // a bank that needs more, so the full look is never checked on a half-filled one.
    for (int win = 0; win < 20 && !bank.isFull(); ++win) bank.Collect();
    ASSERT_TRUE(bank.isFull());
    app.RunFrames(1);
    EXPECT_TRUE(Shown("MapView/CanvasUI/PiggyBankButton/Holder/Full"));
    EXPECT_FALSE(Shown("MapView/CanvasUI/PiggyBankButton/Holder/Empty"));
}

// --- events ---------------------------------------------------------------------------------------

TEST_F(MapFeatureButtonsTest, theLevelEventButtonShowsOnlyOnceItsIntroWasSeenAndCountsDown) {
    AnswerEvents("Level", "spring", std::chrono::hours(2));
    ASSERT_NE(EventBase::currentLevelEvent(), nullptr);
    // The button needs a membership that names the same event the server answered with. With that
    // in place, the intro flag is the only thing still holding the button back.
    auto& member = EventMember::FindOrInitialize<LevelEvent>();
    member.eventId = "spring";
    Game::Model::Levels::LevelEventMap::instance().ResetForEventId("spring");
    LoadMap();
    auto& button = View<LevelEventButtonView>("LevelEventButton");
    EXPECT_FALSE(button.holderShown()) << "the intro was never shown";

    // Set while the map is already up: the button must pick it up at its next refresh, without a
    // reload.
    EventLocal::FindOrInitializeByEventId("spring").introShown = true;
    app.AdvanceGameSeconds(1.0f);
    ASSERT_TRUE(button.holderShown());
    // Still the full two hours although a second of game time went by, because the countdown
    // follows the fake clock, which has not moved.
    EXPECT_EQ(Counter("LevelEventButton"), "2:00:00");
    // 7200 s less 61 s leaves 7139 s, which reads 1:58:59.
    clock->Advance(std::chrono::seconds(61));
    app.AdvanceGameSeconds(1.0f);
    EXPECT_EQ(Counter("LevelEventButton"), "1:58:59") << "counting down once per 0.99 s";
}

TEST_F(MapFeatureButtonsTest, anEndedCompetitionWithAnUnclaimedGroupShowsResults) {
    // Ended five minutes ago with the results time still ahead, so the button shows a word in
    // place of a countdown.
    AnswerEvents("Orb", "cup", -std::chrono::minutes(5));
    ASSERT_NE(EventBase::currentOrbEvent(), nullptr);
    auto& member = JoinCompetitionGroup("cup");
    LoadMap();
    auto& button = View<OrbEventButtonView>("OrbEventButton");
    ASSERT_TRUE(button.holderShown());
    EXPECT_EQ(Counter("OrbEventButton"), "Results");
    EXPECT_FALSE(button.addAnimationChild()->ActiveSelf());

    // Claimed on this visit: it stays, since it showed already.
    member.claimed = true;
    app.AdvanceGameSeconds(1.0f);
    EXPECT_TRUE(button.holderShown());
}

TEST_F(MapFeatureButtonsTest, theOrbsAddedOnAHiddenCompetitionButtonEndAfterTheClipAndASecond) {
    LoadMap();
    auto& button = View<OrbEventButtonView>("OrbEventButton");
    // No event was answered, so the button is hidden and its animation cannot play to its end.
    ASSERT_FALSE(button.holderShown());
    bool done = false;
    const double start = Engine::Time::GameTime();
    // The lambda takes its data as parameters because the closure is a temporary that is gone
    // after this statement, while the coroutine runs on; captures would dangle. The parameters are
    // references, so the button and the flag must outlive the routine.
    button.StartRoutine([](OrbEventButtonView& view, bool& finished) -> Engine::Routine {
        co_await view.PlayAddAnimationCo(7);
        finished = true;
    }(button, done));
    // No frame has run yet: starting the routine carries it up to its first wait, and the text is
    // set by then.
    EXPECT_EQ(button.addAnimationNumberValueText()->text, "+7");
    ASSERT_TRUE(app.RunUntil([&] { return done; }, 600));
    // 1.4 s for the clip, 1 s of extra waiting before it gives up and 0.1 s of slack, 2.5 s in
    // all.
    EXPECT_LE(Engine::Time::GameTime() - start, 1.4 + 1.0 + 0.1);
    EXPECT_FALSE(button.addAnimationChild()->ActiveSelf());
    // Giving up is logged exactly once, and the routine still completes, so a caller awaiting it
    // is not stuck.
    EXPECT_EQ(log.CountContaining("did not finish OrbEventMapButtonAddOrbs"), 1);
}

TEST_F(MapFeatureButtonsTest, theOrbsAddedOnAShownCompetitionButtonShowTheirCountAboveItForTheWholeClip) {
    AnswerEvents("Orb", "cup", std::chrono::hours(2));
    JoinCompetitionGroup("cup");
    LoadMap();
    auto& button = View<OrbEventButtonView>("OrbEventButton");
    ASSERT_TRUE(button.holderShown());
    // Other parts of the map may be drawn in a similar yellow, so the count is compared with this
    // one, taken before the animation starts.
    const int yellowBefore = CountAddCountPixels();
    bool done = false;
    button.StartRoutine([](OrbEventButtonView& view, bool& finished) -> Engine::Routine {
        co_await view.PlayAddAnimationCo(7);
        finished = true;
    }(button, done));
    const double start = Engine::Time::GameTime();
    // Stops about 0.6 s into the clip, while the count is in full view. The finished flag also
    // ends the wait, so a clip that breaks off early is caught by the next check.
    app.RunUntil([&] { return done || Engine::Time::GameTime() - start > 0.6; }, 600);
    EXPECT_FALSE(done) << "the clip lasts 1.4 s";
    // The margin of 40 pixels keeps small changes elsewhere in the picture from passing as the
    // count.
    EXPECT_GT(CountAddCountPixels(), yellowBefore + 40) << "\"+7\" is drawn on the screen";
    auto* add = button.addAnimationChild();
    EXPECT_TRUE(add->ActiveInHierarchy());
    auto* text = button.addAnimationNumberValueText();
    EXPECT_EQ(text->text, "+7");
    EXPECT_GT(text->Alpha(), 0.9f);
    EXPECT_GT(add->GetTransform().LocalPosition().y, 40.0f) << "rising above the button";
    ASSERT_TRUE(app.RunUntil([&] { return done; }, 600));
    // The clip's 1.4 s less 0.1 s of slack, as time is measured in whole frames and from just
    // after the start.
    EXPECT_GE(Engine::Time::GameTime() - start, 1.3);
    EXPECT_FALSE(add->ActiveSelf());
    EXPECT_EQ(log.CountContaining("did not finish"), 0);
}

// Both event buttons keep showing what the membership says while the cloud may delete it
// under them: once deleted they hide and a press opens nothing.
struct DeletedMembershipCase {
    const char* name;
    const char* eventType;
    const char* eventId;
    const char* buttonPath;
    // The member class as a value, so that one test body can find, create and delete either kind
    // of membership.
    std::type_index memberType;
};

class EventButtonMembershipDeletedTest : public MapFeatureButtonsTest,
                                         public ::testing::WithParamInterface<DeletedMembershipCase> {};

TEST_P(EventButtonMembershipDeletedTest, aMembershipDeletedWhileTheMapShowsHidesTheButton) {
    const auto& c = GetParam();
    AnswerEvents(c.eventType, c.eventId, std::chrono::hours(2));
    auto& member = EventMember::FindOrInitialize(c.memberType);
    member.eventId = c.eventId;
    member.groupId = "g1";
    EventLocal::FindOrInitializeByEventId(c.eventId).introShown = true;
    // Done for both cases so that the body stays the same, though only the level event's button
    // test above relies on it.
    Game::Model::Levels::LevelEventMap::instance().ResetForEventId(c.eventId);
    LoadMap();
    auto& button = View<MapFeatureButtonView>(c.buttonPath);
    ASSERT_TRUE(button.holderShown());

    // Ends the life of the membership that the earlier reference names, so the test looks it up
    // afresh from here on.
    EventMember::Delete(c.memberType);
    app.AdvanceGameSeconds(1.0f);
    EXPECT_FALSE(button.holderShown()) << "no membership, nothing to show";
    // Pressed although hidden, as a tap might arrive late. A handler that used FindOrInitialize
    // would leave a new membership behind and fail the last check.
    button.ButtonPressed();
    // Gives anything the press may have started time to act before the membership is looked up.
    app.AdvanceGameSeconds(0.5f);
    EXPECT_EQ(EventMember::Find(c.memberType), nullptr) << "a press creates no membership of its own";
}

// Names each run after its case, such as levelEvent, instead of an index. GoogleTest needs these
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    EventButtons, EventButtonMembershipDeletedTest,
    ::testing::Values(DeletedMembershipCase{"levelEvent", "Level", "spring", "LevelEventButton", typeid(LevelEvent)},
                      DeletedMembershipCase{"competition", "Orb", "cup", "OrbEventButton", typeid(OrbEvent)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Map::View
