#pragma once
// The scripted player: starts the real game on the headless backend over a fresh data folder
// and plays the map as a person does, by taps on what is drawn: the start popup's Play, every
// popup that opens (through its own buttons, see PopupChoice), the current level's button on
// the map, pairs of free tiles (see PairPolicy), the bomb's activate button, the end popups
// and back to the map, level after level. The wall clock is the engine's clock service, moved
// on with every frame; when energy runs out the player waits by moving it on until a unit is
// back. Every frame it checks what would strand or cheat a player; the first such thing stops
// the run with a picture (see README.md).
#include <filesystem>
#include <functional>
#include <map>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Vector.h"
#include "AccountRoundTrip.h"
#include "EventCourse.h"
#include "PairPolicy.h"
#include "PlayReport.h"
#include "PlaythroughOptions.h"
#include "PopupTour.h"
#include "RealTimePace.h"
#include "UpdateDay.h"

namespace Engine {
class Button;
class FakeClock;
struct LogLine;
namespace Headless {
class TestApp;
}
}  // namespace Engine
namespace Tavorin::Tessaro::Main::View {
class PopupManager;
class PopupView;
}
namespace Tavorin::Tessaro::Shared::Model::Database {
class ServerFunctions;
}
namespace Tavorin::Tessaro::Shared::Model::Events {
class FakeEventServer;
}

namespace Tavorin::Tessaro::Tools::Playthrough {

class LoopbackAccount;

class Player {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    // No tap changes anything for this long: the game is stuck.
    static constexpr double STUCK_SECONDS = 60;
    // Until the start popup takes taps: the cover, the store and the events each wait 10 s at most.
    // A popup that shows no button to press for this long offers no way on.
    static constexpr int NO_WAY_ON_SECONDS = 10;

    // Seams for the player's own tests: run on the frame the map first takes taps, and on
    // the first frame each level attempt takes taps.
    struct Hooks {
        std::function<void()> onMapTakesTaps;
        std::function<void()> onLevelPlayable;
    };

    // Attempt lines go to `lines` as they end (nothing when null).
    Player(PlaythroughOptions options, std::ostream* lines, Hooks hooks = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    PlayReport Run();

    // The data folder the game writes its store into (fresh for each run).
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    struct Attempt;
    class Stop;

    void InstallGame();
    void UninstallGame();
    // The game ends and starts again the next day over the same data folder, online with a
    // social account on loopback: the session of AccountRoundTrip.
    void ComeBack();
    bool TakeRoundTripStep(std::string_view where, const Main::View::PopupView* within);
    // The game ends and starts again a day later, when the publisher asks for a newer version.
    void StartForUpdate();
    // The update-required popup's OK: the store's page opens, and the run is over.
    bool TakeUpdate(const Main::View::PopupView& popup);
    // On the map after the last level: the next session, its next step, or the end of the run.
    bool HandleAfterLastLevel();
    void PlayUntilDone();
    // One decision: a tap when something takes one, else a frame of waiting.
    void Step();
    bool HandleAdCard();
    // The store's sheet of a purchase: the player pays no money and cancels it.
    bool HandlePurchaseSheet();
    // A running tutorial's own button, or its cover when the step waits for a tap anywhere.
    bool HandleTutorial();
    // A tutorial step that blocks the screen's controls but one (a power-up's button): that one.
    bool HandleFramedButton();
    Engine::Button* FramedButton() const;
    bool HandlePopup();
    // Whether the player buys the continue the offer `popup` sells (see PaidContinues).
    bool PaysToContinue(const Main::View::PopupView& popup) const;
    // A connect popup whose Connect is greyed out is logging in: the player leaves it open, with
    // the wait's popup over it, until it shows how it went.
    bool WaitingForConnect(const Main::View::PopupManager& popups) const;
    // The next step of the tour where the player is (the map, the level, the popup `within`
    // shows): its button tapped, or the back key pressed. False when none is due or shows.
    bool TakeTourStep(std::string_view where, const Main::View::PopupView* within);
    Engine::Button* TourButton(const TourStep& step, const Main::View::PopupView* within) const;
    // The events' next move where the player is (see EventCourse): a tap, a look or a wait.
    bool TakeEventMove(const EventScene& scene);
    bool HandleMap();
    bool HandleLevel();
    void WaitForEnergy();

    // Runs frames one at a time with the checks after each, moving the wall clock with them.
    void Frames(int count);
    void TapScreen(Engine::Vector2 position);
    // The screen position of an object as drawn; none when it lies off the screen.
    std::optional<Engine::Vector2> OnScreen(const Engine::Vector3& world) const;

    void CheckAfterFrame();
    void CheckCounters();
    void TrackAttempt();
    void CloseAttempt();
    void CheckShownReward();
    std::string Fingerprint() const;
    void OnLogLine(const Engine::LogLine& line);
    void AddFinding(const std::string& message, const std::string& note);
    void OnPopupOpened(Main::View::PopupView& popup);
    void SubscribePopups();

    std::filesystem::path TakePicture(const std::string& name);
    int currentMapLevel() const;
    // Levels before the first of the range are played to reach it, with the careful policy and
    // without their lines.
    bool Reports(int level) const;

    PlaythroughOptions options_;
    std::ostream* lines_;
    Hooks hooks_;
    std::unique_ptr<PairPolicy> policy_;
    std::unique_ptr<PairPolicy> warmUpPolicy_;
    std::filesystem::path dataFolder_;
    std::shared_ptr<Engine::FakeClock> clock_;
    std::unique_ptr<Engine::Headless::TestApp> app_;
    PlayReport report_;
    PopupTour tour_;
    std::unique_ptr<LoopbackAccount> account_;
    AccountRoundTrip roundTrip_;
    bool cameBack_ = false;
    // Since when the round trip's next button is looked for on the map.
    long long roundTripLookSinceFrame_ = -1;
    std::chrono::steady_clock::time_point roundTripLookSince_;
    std::optional<std::chrono::steady_clock::time_point> syncsWaitedSince_;
    // While the loopback fakes' answers are awaited, the frames keep real time.
    RealTimePace pace_{std::chrono::nanoseconds(1'000'000'000 / FRAMES_PER_SECOND)};
    UpdateDay updateDay_;
    EventCourse events_;

    Engine::Subscription logSubscription_;
    Engine::Subscription popupSubscription_;
    const void* subscribedPopupManager_ = nullptr;
    std::vector<std::string> popupsSinceLastLine_;
    std::vector<std::string> pendingStops_;

    std::unique_ptr<Attempt> attempt_;
    std::map<int, int> attemptsByLevel_;
    // The level event's levels, by group and number: apart from the map's.
    std::map<std::pair<std::string, int>, int> eventAttemptsByLevel_;
    long long frames_ = 0;
    std::string lastFingerprint_;
    long long lastChangeFrame_ = 0;
    long long nextPopupTapFrame_ = 0;
    const Main::View::PopupView* waitingPopup_ = nullptr;
    long long waitingSinceFrame_ = 0;
    bool mapHookRan_ = false;
    bool done_ = false;
    int adsWatched_ = 0;
    std::set<std::string> findingMessages_;
    std::shared_ptr<Shared::Model::Database::ServerFunctions> previousServerFunctions_;
    std::shared_ptr<Shared::Model::Events::FakeEventServer> eventServer_;
    bool previousTutorialsEnabled_ = false;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
