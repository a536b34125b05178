// The main scene controller in the whole game: what start-up does with a slow store, an old
// app or an odd minimum version; every wait behind the cover ending when a scene, the events
// or an ad never answer; the routines queued for the map entry; and the level start's rules.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/BuyEnergyPopup/BuyEnergyPopupView.h"
#include "Main/View/Common/GiveUpInfoView.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/LostPopup/LostPopupView.h"
#include "Main/View/OutOfMovesPopup/OutOfMovesPopupView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Main/View/UpdateRequiredPopup/UpdateRequiredPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/LocalRemoteSettings.h"
#include "Shared/Model/RemoteSettingsService.h"
#include "Shared/Model/Store/IPurchaseFramework.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/Model/VideoAds/IVideoAdsProvider.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"
#include "Shared/Model/VideoAds/VideoAdsTracker.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::MainView;
using Testing::GameFlowHarness;

// A purchase framework whose initialisation never answers.
class SilentPurchaseFramework final : public Shared::Model::Store::IPurchaseFramework {
public:
    std::string Name() const override { return "SilentPurchaseFramework"; }
    // Drops the listener without calling it, so neither success nor failure is reported and the
    // start-up can go on only by its own time limit.
    void Initialize(Shared::Model::Store::IStoreListener&, const Shared::Model::Store::ConfigurationBuilder&) override {}
};

std::shared_ptr<Shared::Model::Store::IPurchaseFramework> InstallSilentStore() {
    return Shared::Model::Store::IapStore::SetPurchaseFramework(std::make_shared<SilentPurchaseFramework>());
}

// The popup manager does not exist in the first frames of the start-up; until it does, the start
// popup counts as closed and the caller's wait goes on.
bool StartPopupOpen(const GameFlowHarness& game) {
    return game.popups() && game.popups()->IsPopupOpen<Main::View::StartPopup::StartPopupView>();
}

// Start popup, Play, and the map taking taps.
void EnterMap(GameFlowHarness& game) {
    // ASSERT_ returns from this helper only. The failure is recorded, but the calling test
    // continues with its next line.
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
}

TEST(MainViewFlowTest, aStoreThatNeverAnswersHoldsTheStartPopupBackForTenSecondsOfGameTime) {
    GameFlowHarness game;
    // Installed after the harness is built and before the test runs a frame, so that the start-up
    // meets this store.
    InstallSilentStore();
    ASSERT_TRUE(game.app.RunUntil([&] { return StartPopupOpen(game); }, 1200));
    // Game time is read as an absolute value, so the limit covers the whole start-up. The popup
    // must come no earlier than the wait allows and less than one second after it.
    EXPECT_GE(Engine::Time::GameTime(), MainView::STORE_WAIT_SECONDS);
    EXPECT_LT(Engine::Time::GameTime(), MainView::STORE_WAIT_SECONDS + 1);
    EnterMap(game);
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// One minimum version from the remote settings, the popup it should lead to, and a piece of text
// that must appear in exactly one log line.
struct VersionStartCase {
    std::string minimumVersion;
    bool updateRequired;
    std::string logLine;
};

class MainViewVersionTest : public ::testing::TestWithParam<VersionStartCase> {};

TEST_P(MainViewVersionTest, anOlderAppGetsOnlyTheUpdatePopupAndAnOddMinimumStartsTheGame) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    // The settings are in place before the harness is built, so the start-up already finds the
    // minimum version in them.
    Shared::Model::RemoteSettingsService::Set(
        std::make_shared<Shared::Model::LocalRemoteSettings>(nlohmann::json{{"MinimumVersion", c.minimumVersion}}));
    GameFlowHarness game;
    // Waits for whichever popup comes first rather than for the expected one, so a wrong popup
    // reaches the checks below instead of running into the frame limit.
    ASSERT_TRUE(game.app.RunUntil([&] { return game.mainView() && game.popups() && game.popups()->hasOpenPopups(); }, 600));
    // Gives a second popup time to appear, because the checks are about exactly one of the two
    // being open.
    game.app.RunFrames(60);
    auto* popups = game.popups();
    EXPECT_EQ(popups->IsPopupOpen<Main::View::UpdateRequiredPopup::UpdateRequiredPopupView>(), c.updateRequired);
    EXPECT_EQ(StartPopupOpen(game), !c.updateRequired);
    EXPECT_FALSE(Loader::View::LoaderView::instance()->visible());
    EXPECT_EQ(game.log.CountContaining(c.logLine), 1) << c.logLine;
    if (c.updateRequired) {
        popups->GetPopupView<Main::View::UpdateRequiredPopup::UpdateRequiredPopupView>().OkButtonPressed();
        // The cast is unchecked and relies on the app service being an Engine::AppInfo, the type
        // that records opened addresses instead of leaving the game.
        const auto& opened = static_cast<const Engine::AppInfo&>(Engine::Services::App()).openedUrls;
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], "market://details?id=com.tavorin.tessaro");
        // The button leads to the store but does not close the popup, so an outdated app cannot be
        // played on.
        EXPECT_TRUE(popups->IsPopupOpen<Main::View::UpdateRequiredPopup::UpdateRequiredPopupView>());
    }
}

// The app's version is 1.0.0. A higher minimum asks for the update and an equal one does not; the
// short "1.0" and the suffixed "1.0.0-beta" cover the odd forms, which must let the game start.
INSTANTIATE_TEST_SUITE_P(Versions, MainViewVersionTest,
                         ::testing::Values(VersionStartCase{"2.0.0", true, "Update Required! 1.0.0 < 2.0.0"},
                                           VersionStartCase{"1.0.0", false, "RemoteSettingsModel.minimumVersion: 1.0.0"},
                                           VersionStartCase{"1.0", false, "RemoteSettingsModel.minimumVersion: 1.0"},
                                           VersionStartCase{"1.0.0-beta", false, "starting anyway"}));

TEST(MainViewFlowTest, silentServerEventsDelayTheMapEntryByTenSecondsWithAWarningOnly) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // A server that keeps every call open for longer than the test runs.
    using Shared::Model::Database::ServerFunctions;
    // The call timeout is shared by the whole process, so the old value is kept to be put back.
    const auto timeout = ServerFunctions::callTimeout();
    // With an hour per call, no server call can time out during the test, and only the map entry's
    // own limit can end the wait.
    ServerFunctions::SetCallTimeout(std::chrono::hours(1));
    // Puts the timeout back in its destructor, so this also happens when a failed ASSERT_ leaves
    // the test early.
    struct RestoreTimeout {
        std::chrono::milliseconds timeout;
        ~RestoreTimeout() { ServerFunctions::SetCallTimeout(timeout); }
    } restore{timeout};
    Shared::Model::Events::FakeEventServer::InstallForDesktop("silent");
    // Server events are asked for from this level on.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(Shared::Model::Events::EventBase::MIN_LEVEL_NUMBER);
    GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    // Measured from the tap, since the time spent in the start-up before it is no part of the wait
    // for the events.
    const double tapped = Engine::Time::RealTime();
    ASSERT_TRUE(game.RunUntilMapTakesTaps(1500));
    EXPECT_GE(Engine::Time::RealTime() - tapped, MainView::EVENTS_WAIT_SECONDS);
    EXPECT_EQ(game.log.CountContaining("Events not initialized within 10 s - entering the map without them"), 1);
    // Going on without the events may be logged as a warning, but not as an error.
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

TEST(MainViewFlowTest, aMapThatNeverStartsFadesTheCoverOutAndReopensTheStartPopup) {
    TestSupport::ExpectedErrorLog expectedErrors;
    GameFlowHarness game;
    // A map scene without its map screen, as a broken map leaves it.
    Engine::SceneManager::RegisterScene(MainView::MAP_SCENE, [](Engine::Scene& scene) { Engine::GameObject::Create("Empty", scene); });
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    // The popup still takes taps just after Play. Without first waiting for it to close, the next
    // wait could be met by the old popup and prove nothing.
    ASSERT_TRUE(game.app.RunUntil([&] { return !StartPopupOpen(game); }, 120));
    ASSERT_TRUE(game.app.RunUntil(Testing::StartPopupTakesTaps, 1200));
    EXPECT_FALSE(Loader::View::LoaderView::instance()->visible());
    // The whole list is compared, so exactly this one error is allowed.
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{"MainView: The map did not start within 10 s"});
    // The failed entry is over as far as the controller is concerned, so Play on the reopened
    // popup does not meet an entry still running.
    EXPECT_FALSE(game.mainView()->enteringMap());
}

TEST(MainViewFlowTest, aLevelScreenThatNeverComesUpReturnsToTheMap) {
    TestSupport::ExpectedErrorLog expectedErrors;
    GameFlowHarness game;
    // About the game's flow, not its tutorials: they are switched off.
    GameFlowHarness::SwitchTutorialsOff();
    EnterMap(game);
    // Replaced only after the map has been entered, so the way there is the normal one and just
    // the level screen is missing.
    Engine::SceneManager::RegisterScene(MainView::GAME_SHARED_SCENE, [](Engine::Scene& scene) { Engine::GameObject::Create("Empty", scene); });
    game.app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
    // The old map has to be gone first; otherwise the wait for a map that takes taps could be met
    // by the one being left.
    ASSERT_TRUE(game.app.RunUntil([&] { return game.map() == nullptr; }, 120));
    ASSERT_TRUE(game.RunUntilMapTakesTaps(1500));
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{"MainView: The level screen did not come up within 10 s - back to the map"});
    // The state must follow the scene back. Left on the level, it would disagree with the map that
    // is on the screen.
    EXPECT_EQ(game.mainView()->state, MainView::State::Map);
    EXPECT_FALSE(Loader::View::LoaderView::instance()->visible());
}

// --- the routines queued for the map entry -------------------------------------------------

Engine::Routine RecordCo(std::string* trace, std::string mark) {
    *trace += mark;
    // The mark is already written by now, so the trace shows the order in which routines start. It
    // is passed by value and lives in the coroutine's own frame, as a reference to the caller's
    // temporary would dangle by the time the routine runs.
    co_await Engine::NextFrame{};
}

// Files another routine while the queue is being worked off, with a priority between its own 5 and
// the 10 still waiting.
Engine::Routine QueueAnotherCo(std::string* trace) {
    *trace += "5";
    MainView::instance()->QueueCoroutineOnEnterMap(7, RecordCo(trace, "7"));
    // This is the only coroutine keyword in the body; without it the function would be an ordinary
    // one that returns no routine.
    co_return;
}

Engine::Routine ThrowCo(std::string* trace) {
    *trace += "3";
    // Waits a frame first, so the exception leaves a routine that has been resumed and not one
    // that is just starting.
    co_await Engine::NextFrame{};
    throw std::runtime_error("the booster's clone is missing");
}

Engine::Routine NeverEndCo(std::string* trace) {
    *trace += "4";
    // The condition is constantly false, so this routine ends only when something stops it from
    // outside.
    co_await Engine::WaitUntil{[] { return false; }};
}

TEST(MainViewFlowTest, queuedRoutinesRunLowestPriorityFirstASecondOfOnePriorityReplacesTheFirstAndOneThatThrowsOrNeverEndsDoesNotHoldTheMap) {
    TestSupport::ExpectedErrorLog expectedErrors;
    GameFlowHarness game;
    // The controller exists by the time the start popup takes taps, and Play has not been tapped
    // yet, so everything below is filed before the map entry begins.
    ASSERT_TRUE(game.app.RunUntil(Testing::StartPopupTakesTaps, 900));
    std::string trace;
    auto* mainView = game.mainView();
    // Filed first but with the highest number, so running in filing order would put its mark at
    // the front of the trace.
    mainView->QueueCoroutineOnEnterMap(10, RecordCo(&trace, "10"));
    mainView->QueueCoroutineOnEnterMap(2, RecordCo(&trace, "2"));
    mainView->QueueCoroutineOnEnterMap(3, ThrowCo(&trace));
    mainView->QueueCoroutineOnEnterMap(4, NeverEndCo(&trace));
    mainView->QueueCoroutineOnEnterMap(5, QueueAnotherCo(&trace));
    // A second routine of a filed priority takes its place: queueing never throws at a caller.
    EXPECT_NO_THROW(mainView->QueueCoroutineOnEnterMap(2, RecordCo(&trace, "second2")));
    int actionsRun = 0;
    // Actions are kept apart from the routines; the counter shows that this one runs once for the
    // entry, however many routines run.
    mainView->AddActionPreEnterMap([&] { ++actionsRun; });

    game.app.TapObject(Testing::START_PLAY_PATH);
    // The frame limit has to cover the 20 s that the routine of priority 4 is given before it is
    // stopped.
    ASSERT_TRUE(game.RunUntilMapTakesTaps(2400));
    // The trace is made up of second2, 3, 4, 5, 7 and 10. The replaced routine of priority 2
    // leaves no mark of its own, which also shows that a routine does not start when it is queued.
    EXPECT_EQ(trace, "second2345710") << "routines in priority order; 7 was queued by 5 while the loop ran";
    EXPECT_EQ(game.log.CountContaining("coroutineOnShowMap 2 queued twice - the later one runs"), 1);
    EXPECT_EQ(actionsRun, 1);
    EXPECT_EQ(game.log.CountContaining("coroutineOnShowMap 4 did not end within 20 s - stopped"), 1);
    // The exception ends only its own routine: its text is logged once, and the marks 4, 5, 7 and
    // 10 still follow in the trace.
    EXPECT_EQ(game.log.CountContaining("the booster's clone is missing"), 1);
}

// A routine that opens a popup and waits until the player has closed it, as the unlock of a
// box on the map does.
Engine::Routine OpenShopAndWaitCo(std::string* trace) {
    *trace += "popup";
    auto& shop = Main::View::PopupManager::instance()->OpenPopup<Main::View::ShopPopup::ShopPopupView>();
    // The loop tests this handle before it uses the popup, so the wait also ends when the handle
    // no longer refers to a view.
    Engine::Ref<Main::View::ShopPopup::ShopPopupView> open(&shop);
    while (open && Main::View::PopupManager::instance()->IsPopupOpen(*open)) co_await Engine::NextFrame{};
    *trace += "closed";
}

TEST(MainViewFlowTest, aQueuedRoutineWaitingOnItsPopupIsNotStoppedWhileThePlayerReadsItAndTheNextWaitsBehindIt) {
    GameFlowHarness::SwitchTutorialsOff();
    GameFlowHarness game;
    ASSERT_TRUE(game.app.RunUntil(Testing::StartPopupTakesTaps, 900));
    std::string trace;
    // The waiting routine gets the lower number, so the one of priority 10 can show whether the
    // queue is held back behind it.
    game.mainView()->QueueCoroutineOnEnterMap(2, OpenShopAndWaitCo(&trace));
    game.mainView()->QueueCoroutineOnEnterMap(10, RecordCo(&trace, "10"));
    game.app.TapObject(Testing::START_PLAY_PATH);
    ASSERT_TRUE(game.app.RunUntil([&] { return trace == "popup"; }, 1200));
    // Half a minute with the popup open, beyond the limit of a routine left running.
    const double openedAt = Engine::Time::RealTime();
    // The limit for a routine is 20 s, so this holds the popup open for more than 30 s, well past
    // the point where a routine without a popup is stopped.
    ASSERT_TRUE(game.app.RunUntil([&] { return Engine::Time::RealTime() - openedAt > MainView::ENTER_MAP_ROUTINE_SECONDS + 10; }, 3000));
    EXPECT_EQ(trace, "popup") << "the next routine waits until the popup is closed";
    // Waiting on an open popup must not be reported as a routine that overran its time.
    EXPECT_EQ(game.log.CountContaining("did not end within"), 0);
    game.popups()->CloseAllPopups();
    ASSERT_TRUE(game.RunUntilMapTakesTaps(600));
    // The first routine was resumed and wrote its second mark, and only then did the next one
    // start.
    EXPECT_EQ(trace, "popupclosed10");
}

// --- the level start ---------------------------------------------------------------------------

struct PlayLevelCase {
    // The two flags at the end say what the tap on the map's Play leads to. With both false, the
    // level is held back and the popup for buying energy is expected instead.
    int levelNumber;
    bool enoughEnergy;
    bool startsAtOnce;
    bool opensPlayPopup;
};

class MainViewPlayLevelTest : public ::testing::TestWithParam<PlayLevelCase> {};

TEST_P(MainViewPlayLevelTest, levelsBelowSixStartAtOnceLaterOnesThroughTheirPopupAndTooLittleEnergyShowsAHint) {
    const auto& c = GetParam();
    // A player who has seen the level unlocked: no unlock sequence (nor a box's popup) runs.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(c.levelNumber);
    // Equal to the current number, so the map sees no level that has just been unlocked.
    Map::Model::MapModel::instance().SetPreviousLevelNumberUncapped(c.levelNumber);
    GameFlowHarness game;
    // About the game's flow, not its tutorials: they are switched off.
    GameFlowHarness::SwitchTutorialsOff();
    EnterMap(game);
    // The balance is emptied only after the map has been entered, so the map entry itself runs the
    // same way in each case.
    if (!c.enoughEnergy) {
        auto& energy = Shared::Model::Currencies::Currency::energy();
        ASSERT_TRUE(energy.Pay(energy.value(), Shared::Model::Currencies::Currency::PayReason::EnergyOnFirstMove));
    }
    game.app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
    game.app.RunFrames(3);
    EXPECT_EQ(game.mainView()->levelStarting(), c.startsAtOnce);
    // The view can be fetched whether or not the popup is open, so isOpen is what tells the cases
    // apart.
    auto& playPopup = game.popups()->GetPopupView<Main::View::PlayPopup::PlayPopupView>();
    EXPECT_EQ(playPopup.isOpen(), c.opensPlayPopup);
    if (c.opensPlayPopup) {
        ASSERT_NE(playPopup.level(), nullptr);
        // Has to be read before the button is tapped, because the popup gives its level away with
        // the tap.
        EXPECT_EQ(playPopup.level()->number, c.levelNumber);
        // A popup that is still opening does not act on its button yet, so the tap waits for the
        // end of the opening.
        ASSERT_TRUE(game.app.RunUntil([&] { return !playPopup.opening() && playPopup.canAct(); }, 300));
        game.app.TapWorld(playPopup.playButton()->GetGameObject().GetTransform().Position());
        EXPECT_EQ(playPopup.level(), nullptr) << "handed to the level start";
    }
    // Both ways of starting must end in the same place, a playable level with the number that was
    // asked for.
    if (c.startsAtOnce || c.opensPlayPopup) {
        ASSERT_TRUE(game.RunUntilPlayable());
        EXPECT_EQ(game.level()->number, c.levelNumber);
    } else {
        auto& buyEnergy = game.popups()->GetPopupView<Main::View::BuyEnergyPopup::BuyEnergyPopupView>();
        EXPECT_TRUE(buyEnergy.isOpen());
        EXPECT_EQ(buyEnergy.levelNumber, c.levelNumber) << "the level waits for the energy";
        // The player stays on the map while the offer is open; no level scene has replaced it.
        EXPECT_NE(game.map(), nullptr);
    }
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// Levels 5 and 6 stand on the two sides of the rule that decides between a direct start and the
// popup. Level 1 without energy shows that the energy is checked even where a level would start at
// once.
INSTANTIATE_TEST_SUITE_P(Levels, MainViewPlayLevelTest,
                         ::testing::Values(PlayLevelCase{5, true, true, false}, PlayLevelCase{6, true, false, true},
                                           PlayLevelCase{1, false, false, false}));

TEST(MainViewFlowTest, aSecondLevelStartWhileOneRunsIsRefused) {
    GameFlowHarness game;
    // About the game's flow, not its tutorials: they are switched off.
    GameFlowHarness::SwitchTutorialsOff();
    EnterMap(game);
    auto& map = *game.map();
    // The three starts follow each other with no frame between them, so the second and third meet
    // a start that has only just been accepted.
    map.Play(1);
    map.Play(2);
    // Goes past the map straight to the controller, so the refusal has to hold there too. The
    // level is handed over by unique_ptr and is not seen again by the test.
    game.mainView()->StartLevel(std::make_unique<Game::Model::Levels::Level>("Map", 3));
    ASSERT_TRUE(game.RunUntilPlayable());
    EXPECT_EQ(game.level()->number, 1);
    // One refusal for level 2 and one for level 3.
    EXPECT_EQ(game.log.CountContaining("refused for level"), 2);
    // A refused start must not have begun loading the level scene either, so there is one load for
    // three requests.
    EXPECT_EQ(game.log.CountContaining("Start async load of " + std::string(MainView::GAME_SHARED_SCENE)), 1);
}

// An ad provider that always has an ad and either never reports its end or reports a failure.
class TestAdsProvider final : public Shared::Model::VideoAds::IVideoAdsProvider {
public:
    // Static, because the provider is created by the registered factory and the test has no
    // instance on which to set it.
    static inline bool answers = false;
    void Initialize() override {}
    bool IsVideoAdAvailable(Shared::Model::VideoAds::VideoAdsShowReason) override { return true; }
    void ShowVideoAd(Shared::Model::VideoAds::VideoAdsShowReason) override {
        // The answer is given from inside the call that shows the ad, so whoever started it is
        // told of the end before that call has returned.
        if (answers) Shared::Model::VideoAds::VideoAdsManager::instance().TriggerVideoAdFinished(*this, false);
    }
};

// The parameter says whether the provider answers: true reports a failed ad, false leaves the wait
// to its time limit.
class MainViewInterstitialTest : public ::testing::TestWithParam<bool> {};

TEST_P(MainViewInterstitialTest, aLevelStartsAfterAFailedInterstitialAndAfterOneThatNeverAnswers) {
    using Shared::Model::VideoAds::VideoAdsManager;
    // Set in each run, because the static member keeps the value of the case before.
    TestAdsProvider::answers = GetParam();
    // Lives in the test's scope and is declared before the game, so the type stays registered
    // until the game has been destroyed.
    Shared::Model::ScopedTypeRegistration<Shared::Model::VideoAds::IVideoAdsProvider> registration(
        "TestAdsProvider", [] { return std::make_unique<TestAdsProvider>(); });
    // Replaces the whole list, so the test provider is the only one named.
    VideoAdsManager::providerTypeNames() = {"TestAdsProvider"};
    // Raises the penalty by the full trigger amount, so an interstitial is already due at the
    // first level start.
    Shared::Model::VideoAds::VideoAdsTracker::instance().IncreaseInterstitialPenalty(
        Shared::Model::VideoAds::VideoAdsTracker::SHOW_INTERSTITIAL_TRIGGER);
    GameFlowHarness game;
    // About the game's flow, not its tutorials: they are switched off.
    GameFlowHarness::SwitchTutorialsOff();
    EnterMap(game);
    game.app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
    const double tapped = Engine::Time::RealTime();
    // The frame limit is this large because the silent case spends the full ad wait before the
    // level starts.
    ASSERT_TRUE(game.RunUntilPlayable(5000));
    if (GetParam()) {
        // Far below the ad wait, so the level started because of the reported failure and not
        // because the time ran out.
        EXPECT_LT(Engine::Time::RealTime() - tapped, 5);
        EXPECT_EQ(game.log.CountContaining("Video ad finished"), 1);
    } else {
        EXPECT_GE(Engine::Time::RealTime() - tapped, MainView::VIDEO_AD_WAIT_SECONDS);
        EXPECT_EQ(game.log.CountContaining("did not answer within 60 s"), 1);
    }
    // The penalty is used up in both cases. Were it kept after a failed or silent ad, the next
    // level start would be held up by another one.
    EXPECT_EQ(Shared::Model::VideoAds::VideoAdsTracker::instance().interstitialPenalty(), 0);
}

// Bool gives the two values false and true, so both the silent and the failing provider are run.
INSTANTIATE_TEST_SUITE_P(Answers, MainViewInterstitialTest, ::testing::Bool());

// --- back key on the end of a level ----------------------------------------------------------

TEST(MainViewFlowTest, theBackKeyOnAContinueOfferWarnsThenGivesUpIntoTheLostPopupWhoseBackKeyEntersTheMap) {
    GameFlowHarness game;
    // About the game's flow, not its tutorials: they are switched off.
    GameFlowHarness::SwitchTutorialsOff();
    EnterMap(game);
    game.app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto* popups = game.popups();
    using Main::View::OutOfMovesPopup::OutOfMovesPopupView;
    // Opened through the controller while the level still has its moves; the test is about the
    // back key and needs no played-out level.
    auto& offer = *game.mainView()->OpenPopup<OutOfMovesPopupView>();
    // An open popup may still be on its way in, and the back key is pressed only once it takes
    // input.
    ASSERT_TRUE(game.app.RunUntil(Testing::PopupTakesTaps<OutOfMovesPopupView>, 120));
    // The first start of a level: the first press warns about the golden pin, as the close button does.
    game.app.PressBack();
    game.app.RunFrames(2);
    ASSERT_NE(offer.giveUpInfoView(), nullptr);
    EXPECT_TRUE(offer.giveUpInfoView()->visible());
    // The first press only shows the warning; the offer stays open, and the player can still
    // continue.
    EXPECT_TRUE(offer.isOpen());
    game.app.PressBack();
    // With the warning visible, the second press gives up, and the wait lasts until the lost popup
    // takes input itself.
    ASSERT_TRUE(game.app.RunUntil(Testing::PopupTakesTaps<Main::View::LostPopup::LostPopupView>, 300));
    EXPECT_FALSE(popups->IsPopupOpen<OutOfMovesPopupView>());
    // The controller has left the level, but the map is entered only with the next press of the
    // back key.
    EXPECT_EQ(game.mainView()->state, MainView::State::End);
    game.app.PressBack();
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
