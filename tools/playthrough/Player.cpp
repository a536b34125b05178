#include "Player.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/SqliteSettingsStore.h"
#include "Engine/Scene/LiveInstances.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/GameLevelScreenServices.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Game/View/VideoAds/DesktopAdvertisingService.h"
#include "LoopbackAccount.h"
#include "Main/View/UpdateRequiredPopup/UpdateRequiredPopupView.h"
#include "Main/View/GameMainSceneServices.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/PopupView.h"
#include "Main/View/Shared/EndRewardsView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapView.h"
#include "CarelessMoves.h"
#include "CuriousLoss.h"
#include "PaidContinues.h"
#include "PopupChoice.h"
#include "PurchaseSheet.h"
#include "Scenes/GameScenes.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/UIDisabler.h"
#include "Tutorials/View/TutorialView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

using Game::View::LevelView;
using Main::View::MainView;
using Main::View::PopupManager;
using Main::View::PopupView;
using Shared::Model::Currencies::Currency;

namespace {

constexpr int SCREEN_WIDTH = 540;
constexpr int SCREEN_HEIGHT = 960;
// Frames a popup gets to answer a tap before the player taps it again.
constexpr int POPUP_TAP_WAIT_FRAMES = 30;
// Where the player taps a tutorial's full-screen cover: near the bottom edge (screen y grows
// upwards), below every bubble and button.
constexpr float COVER_TAP_HEIGHT = 30;
// A wait for energy never moves the clock on further than this in one step.
constexpr int LONGEST_ENERGY_WAIT_SECONDS = 24 * 3600;
// How long the player looks on the map for the round trip's next button before giving it up:
// simulated seconds, and as much real time besides, since the button waits on the loopback
// fakes' answers, which come in real time (a loaded machine runs many frames before them).
constexpr int ROUND_TRIP_LOOK_SECONDS = 5;
constexpr std::chrono::seconds ROUND_TRIP_LOOK_REAL_TIME{20};

std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaro-playthrough-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder under " + pattern);
    return pattern;
}

// The number drawn in a reward text ("+25", "25"); none when it shows no number.
std::optional<int> NumberIn(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    return std::stoi(digits);
}

bool TakesTaps(const PopupView& popup, const PopupManager& popups) {
    return popup.isOpen() && popup.popupObject().ActiveInHierarchy() && !popup.opening() && !popups.hasClosingPopups();
}

int StoredCoins() {
    auto& coins = Currency::coins();
    return Engine::Services::Settings().GetInt(coins.GetPrefKey(Currency::VALUE_PREF), coins.value());
}

}  // namespace

// Why the run stops: thrown from a check and caught by Run, which takes the picture.
class Player::Stop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Player::Attempt {
    int level = 0;
    // The level event's group ("LevelEvent_Spring") for one of its levels; empty on the map.
    std::string eventGroup;
    // Its line goes to the report (levels before the range are played to reach it).
    bool reported = true;
    int number = 1;
    const void* levelObject = nullptr;
    int levelGeneration = 0;
    long long startFrame = 0;
    int taps = 0;
    bool finished = false;
    bool won = false;
    std::string why = "unfinished";
    std::string left = "-";
    bool hookRan = false;
    int tiles = 0;
    std::vector<float> frameMilliseconds;
    bool pictureTaken = false;
    // The coins the store held when the level finished, and the most an end popup showed.
    int storedCoinsAtFinish = 0;
    int shownCoins = 0;
};

Player::Player(PlaythroughOptions options, std::ostream* lines, Hooks hooks)
    : options_(std::move(options)),
      lines_(lines),
      hooks_(std::move(hooks)),
      policy_(PairPolicy::Make(options_.policy, options_.seed)),
      warmUpPolicy_(PairPolicy::Make(PairPolicyKind::Careful, options_.seed)) {
    report_.firstLevel = options_.firstLevel;
    report_.lastLevel = options_.lastLevel;
}

Player::~Player() = default;

void Player::InstallGame() {
    // A game started again (ComeBack) reads the store the first one wrote.
    if (dataFolder_.empty()) dataFolder_ = MakeDataFolder();
    auto app = std::make_shared<Engine::AppInfo>();
    app->version = "1.0.0";
    app->platform = "Headless";
    app->systemLanguage = "English";
    app->debugBuild = false;
    app->persistentDataPath = dataFolder_;
    Engine::Services::SetApp(app);
    Engine::Services::SetSettings(std::make_shared<Engine::SqliteSettingsStore>(dataFolder_ / "settings.sqlite"));
    // The wall clock goes on across a restart.
    if (!clock_) clock_ = std::make_shared<Engine::FakeClock>();
    Engine::Services::SetClock(clock_);
    Engine::Services::SharedRandom().Seed(options_.seed);
    logSubscription_ = Engine::Services::Log().OnLine().Subscribe([this](const Engine::LogLine& line) { OnLogLine(line); });

    // What the game's own start installs, with the online services left off (no settings file).
    Shared::View::SortingLayers::InstallOrder();
    previousTutorialsEnabled_ = Shared::Model::Tutorials::Tutorial::tutorialsEnabled();
    previousServerFunctions_ = Shared::Model::Database::ServerFunctions::installed();
    // The desktop's fake event server on the data folder, whose first claim is lost on its way
    // as over a dropped connection: the player meets the notice of a failed claim and claims again.
    using Shared::Model::Events::FakeEventServer;
    FakeEventServer::Options events;
    events.delay = FakeEventServer::DESKTOP_DELAY;
    events.stateFile = dataFolder_ / FakeEventServer::STATE_FILE_NAME;
    events.droppedClaims = 1;
    eventServer_ = std::make_shared<FakeEventServer>(std::move(events));
    Shared::Model::Database::ServerFunctions::Install(eventServer_);
    Game::View::LevelScreenServices::Install(std::make_shared<Game::View::GameLevelScreenServices>());
    Main::View::MainSceneServices::Install(std::make_shared<Main::View::GameMainSceneServices>());

    app_ = std::make_unique<Engine::Headless::TestApp>(Engine::ScreenInfo{SCREEN_WIDTH, SCREEN_HEIGHT, 220});
    // The popups' backdrop shows the frame behind them, as on the device.
    app_->Backend().SetDrawnCaptures(true);
    Scenes::GameScenes::Register();
    // After the game's registration, which switches the tutorials on as the game ships.
    Shared::Model::Tutorials::Tutorial::SetTutorialsEnabled(options_.tutorials);
    Engine::SceneManager::LoadScene(Scenes::GameScenes::BOOT_SCENE);
}

void Player::UninstallGame() {
    popupSubscription_ = Engine::Subscription{};
    Engine::SceneManager::UnregisterAllScenes();
    app_.reset();
    logSubscription_ = Engine::Subscription{};
    Game::View::LevelScreenServices::Install(nullptr);
    Main::View::MainSceneServices::Install(nullptr);
    // What the game's start installed for the process goes back as it was.
    Shared::Model::Database::ServerFunctions::Install(previousServerFunctions_);
    eventServer_.reset();
    Shared::Model::Tutorials::Tutorial::SetTutorialsEnabled(previousTutorialsEnabled_);
}

PlayReport Player::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    try {
        InstallGame();
        PlayUntilDone();
    } catch (const Stop& stop) {
        report_.failure = Failure{stop.what(), currentMapLevel(), {}};
    } catch (const std::exception& error) {
        report_.failure = Failure{std::string("the frame loop threw: ") + error.what(), currentMapLevel(), {}};
    }
    if (report_.failure) {
        if (app_) report_.failure->picture = TakePicture("failure-level-" + std::to_string(report_.failure->level));
        if (attempt_) CloseAttempt();
    }
    if (const auto* popups = PopupManager::instance())
        for (const PopupView* popup : popups->registeredPopupViews()) report_.popupsRegistered.insert(popup->popupName());
    if (options_.tour)
        for (const TourStep* step : tour_.NeverTaken(report_.popupsMet)) report_.buttonNeverShown.insert(std::string(step->meets));
    report_.frames = frames_;
    report_.simulatedSeconds = static_cast<double>(frames_) / FRAMES_PER_SECOND;
    report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    UninstallGame();
    account_.reset();
    std::error_code ignored;
    // A failure keeps the folder: its store is the state that failed.
    if (report_.passed() && options_.shotsFolder.empty()) std::filesystem::remove_all(dataFolder_, ignored);
    return report_;
}

void Player::PlayUntilDone() {
    while (!done_) Step();
}

void Player::Step() {
    if (HandleAdCard() || HandlePurchaseSheet() || HandleTutorial() || HandlePopup() || HandleLevel() ||
        HandleFramedButton() || HandleMap())
        return;
    Frames(1);
}

bool Player::HandlePopup() {
    auto* popups = PopupManager::instance();
    if (!popups || frames_ < nextPopupTapFrame_) return false;
    PopupView* top = popups->topmostPopupView();
    if (!top || !TakesTaps(*top, *popups)) return false;
    if (attempt_ && attempt_->finished && !attempt_->pictureTaken) {
        attempt_->pictureTaken = true;
        if (!options_.shotsFolder.empty() && attempt_->reported) {
            std::ostringstream name;
            name << "level-" << std::setw(3) << std::setfill('0') << attempt_->level << "-try-" << attempt_->number;
            TakePicture(name.str());
        }
    }
    CheckShownReward();
    const auto* tutorials = Tutorials::View::TutorialsView::instance();
    const bool tutorialStepShown = tutorials && tutorials->tutorialActive();
    if (WaitingForConnect(*popups)) return false;
    if (updateDay_.started() && top->popupName() == UpdateDay::POPUP) return TakeUpdate(*top);
    if (cameBack_ && TakeRoundTripStep(top->popupName(), top)) return true;
    if (!tutorialStepShown && TakeTourStep(top->popupName(), top)) return true;
    if (!tutorialStepShown && TakeEventMove(EventScene::ReadPopup(*top))) return true;
    // A popup drawn over another without a background of its own (the chest opening over the
    // level's end) leaves the buttons of the one below in sight: the player presses those.
    std::optional<ShownButton> choice;
    const auto open = popups->openPopupNames();
    for (auto name = open.rbegin(); name != open.rend() && !choice; ++name)
        for (PopupView* popup : popups->registeredPopupViews())
            if (popup->TypeName() == *name && popup->isOpen())
                choice = PopupChoice::Choose(*popup, options_.acceptContinueOffers || PaysToContinue(*popup), tutorialStepShown,
                                             tour_.OpenedByTour(popup->popupName()));
    // A popup may show its way on only after its animations (a chest that fills first).
    if (!choice && (top != waitingPopup_ || frames_ - waitingSinceFrame_ < NO_WAY_ON_SECONDS * FRAMES_PER_SECOND)) {
        if (top != waitingPopup_) {
            waitingPopup_ = top;
            waitingSinceFrame_ = frames_;
        }
        return false;
    }
    waitingPopup_ = nullptr;
    if (!choice) {
        std::string shown;
        for (const auto& button : PopupChoice::ButtonsShown(*top)) shown += (shown.empty() ? "" : ", ") + button.Describe();
        throw Stop(top->popupName() + " offers no way on (buttons shown: " + (shown.empty() ? "none" : shown) + ")");
    }
    const auto position = OnScreen(choice->button->GetGameObject().GetTransform().Position());
    if (!position) throw Stop(top->popupName() + ": its button " + choice->Describe() + " lies off the screen");
    TapScreen(*position);
    nextPopupTapFrame_ = frames_ + POPUP_TAP_WAIT_FRAMES;
    return true;
}

bool Player::PaysToContinue(const PopupView& popup) const {
    const auto* view = LevelView::instance();
    const auto* level = view ? view->level() : nullptr;
    if (!attempt_ || !level || level != attempt_->levelObject) return false;
    return popup.popupName() == CuriousLoss::TIME_OVER_POPUP &&
           PaidContinues::PaysForTime(*level, attempt_->number, report_.popupsMet);
}

bool Player::HandleTutorial() {
    auto* tutorials = Tutorials::View::TutorialsView::instance();
    if (!tutorials || !tutorials->tutorialActive() || frames_ < nextPopupTapFrame_) return false;
    // A step that shows a button of its own ("Continue") is read and left through it.
    const auto* running = tutorials->currentTutorialView();
    for (auto* button : running->GetGameObject().GetComponentsInChildren<Engine::Button>()) {
        if (!button->Interactable() || !button->IsActiveAndEnabled()) continue;
        if (const auto position = OnScreen(button->GetGameObject().GetTransform().Position())) {
            TapScreen(*position);
            nextPopupTapFrame_ = frames_ + POPUP_TAP_WAIT_FRAMES;
            return true;
        }
    }
    // A step that waits for a tap anywhere: the cover near the bottom edge, clear of the
    // bubbles. A tap inside the step's debounce does nothing, so the player taps again later.
    if (tutorials->clickCoverActive()) {
        TapScreen({SCREEN_WIDTH / 2.0f, COVER_TAP_HEIGHT});
        nextPopupTapFrame_ = frames_ + POPUP_TAP_WAIT_FRAMES;
        return true;
    }
    // Otherwise the step waits for what it frames: the board's allowed tiles, a popup's
    // unblocked button, or a control on the screen (HandleFramedButton).
    return false;
}

bool Player::HandleFramedButton() {
    auto* tutorials = Tutorials::View::TutorialsView::instance();
    if (!tutorials || !tutorials->tutorialActive() || frames_ < nextPopupTapFrame_) return false;
    if (auto* popups = PopupManager::instance(); popups && popups->hasOpenPopups()) return false;
    Engine::Button* framed = FramedButton();
    if (!framed) return false;
    const auto position = OnScreen(framed->GetGameObject().GetTransform().Position());
    if (!position) return false;
    TapScreen(*position);
    if (attempt_) ++attempt_->taps;
    nextPopupTapFrame_ = frames_ + POPUP_TAP_WAIT_FRAMES;
    return true;
}

Engine::Button* Player::FramedButton() const {
    const auto* tutorials = Tutorials::View::TutorialsView::instance();
    bool anyBlocked = false;
    Engine::Button* framed = nullptr;
    for (Engine::Button* button : Engine::LiveInstances<Engine::Button>::All()) {
        const auto& object = button->GetGameObject();
        const auto* scene = object.GetScene();
        if (!scene || !scene->IsLoaded() || !object.ActiveInHierarchy()) continue;
        if (Shared::View::UIDisabler::BlockCount(*button) > 0) {
            anyBlocked = true;
            continue;
        }
        if (tutorials && object.IsChildOf(tutorials->GetGameObject())) continue;
        if (!framed && button->Enabled() && button->Interactable()) framed = button;
    }
    return anyBlocked ? framed : nullptr;
}

bool Player::HandleAdCard() {
    // The card is a root object of its own, so a look among the roots finds it: a search of
    // every object would cost more than the rest of a step.
    using Game::View::VideoAds::DesktopAdvertisingService;
    Engine::GameObject* cardObject = Engine::SceneManager::FindObject(DesktopAdvertisingService::CARD_NAME);
    auto* card = cardObject ? cardObject->GetComponent<Game::View::VideoAds::TestVideoCardView>() : nullptr;
    if (!card) return false;
    // The player watches the ad to its end: Close shows once its countdown has run out.
    Engine::GameObject* close = card->GetGameObject().Find("Close");
    if (!close || !close->ActiveInHierarchy() || frames_ < nextPopupTapFrame_) {
        Frames(1);
        return true;
    }
    const auto position = OnScreen(close->GetTransform().Position());
    if (!position) throw Stop("the ad's Close lies off the screen");
    TapScreen(*position);
    ++adsWatched_;
    nextPopupTapFrame_ = frames_ + POPUP_TAP_WAIT_FRAMES;
    return true;
}

bool Player::HandlePurchaseSheet() {
    Engine::Button* cancel = PurchaseSheet::CancelShown();
    if (!cancel) return false;
    if (frames_ < nextPopupTapFrame_) {
        Frames(1);
        return true;
    }
    const auto position = OnScreen(cancel->GetGameObject().GetTransform().Position());
    if (!position) throw Stop("the store's sheet shows its Cancel off the screen");
    TapScreen(*position);
    nextPopupTapFrame_ = frames_ + POPUP_TAP_WAIT_FRAMES;
    return true;
}

bool Player::HandleMap() {
    auto* main = MainView::instance();
    auto* map = Map::View::MapView::instance();
    auto* popups = PopupManager::instance();
    if (!main || !map || !popups || main->enteringMap() || !map->playButtonVisisble() || popups->hasOpenPopups() ||
        popups->hasClosingPopups() || popups->hasQueuedPopups())
        return false;
    if (attempt_) CloseAttempt();
    if (!mapHookRan_) {
        mapHookRan_ = true;
        if (hooks_.onMapTakesTaps) {
            hooks_.onMapTakesTaps();
            return true;
        }
    }
    const int level = currentMapLevel();
    // The next day's session plays no level: its disconnect starts the device anew at level 1
    // until the reconnect brings the account's progress back.
    if (cameBack_ || level > options_.lastLevel) return HandleAfterLastLevel();
    if (attemptsByLevel_[level] >= options_.maxAttemptsPerLevel)
        throw Stop("level " + std::to_string(level) + " not cleared in " + std::to_string(options_.maxAttemptsPerLevel) +
                   " attempts");
    tour_.EndVisit();
    if (const auto* tutorials = Tutorials::View::TutorialsView::instance();
        !(tutorials && tutorials->tutorialActive()) &&
        (TakeTourStep(TourStep::ON_MAP, nullptr) || TakeEventMove(EventScene::ReadMap(false))))
        return true;
    if (Currency::energy().value() <= 0) {
        WaitForEnergy();
        return true;
    }
    // The current level's button where the map shows it, else the play button below the map.
    std::optional<Engine::Vector2> position;
    if (auto* button = map->GetLevelButtonViewForLevel(level); button && button->button() &&
                                                                button->GetGameObject().ActiveInHierarchy())
        position = OnScreen(button->GetGameObject().GetTransform().Position());
    if (!position && map->playButton()) position = OnScreen(map->playButton()->GetGameObject().GetTransform().Position());
    if (!position) throw Stop("the map shows neither level " + std::to_string(level) + "'s button nor its play button");
    TapScreen(*position);
    Frames(POPUP_TAP_WAIT_FRAMES / 2);
    return true;
}

bool Player::HandleLevel() {
    auto* view = LevelView::instance();
    auto* main = MainView::instance();
    if (!view || !main || main->levelStarting()) return false;
    auto* level = view->level();
    if (!level || !view->levelViewInitialized() || !view->levelRunning() || level->finished) return false;
    if (auto* popups = PopupManager::instance(); popups && (popups->hasOpenPopups() || popups->hasClosingPopups())) return false;
    TrackAttempt();
    if (!attempt_->hookRan) {
        attempt_->hookRan = true;
        if (hooks_.onLevelPlayable) hooks_.onLevelPlayable();
    }
    // A bomb that is aimed is thrown with the tray's activate button.
    if (auto* bombs = Game::Controller::ControllerSingletons::TryInstance<Game::Controller::BombController>(); bombs && bombs->aiming()) {
        if (auto* panel = Game::View::Bombs::LevelBottomPanelView::instance())
            for (auto* button : panel->GetGameObject().GetComponentsInChildren<Engine::Button>())
                if (button->GetGameObject().Name() == "ActivateButton" && button->GetGameObject().ActiveInHierarchy() &&
                    button->Interactable())
                    if (auto position = OnScreen(button->GetGameObject().GetTransform().Position())) {
                        TapScreen(*position);
                        ++attempt_->taps;
                        Frames(2);
                        return true;
                    }
        return false;
    }
    if (view->inputBlocked()) return false;
    tour_.EndVisit();
    // The player looks at the level a moment before reaching for its buttons: a button shown
    // this frame draws its state from the next one.
    if (const auto* tutorials = Tutorials::View::TutorialsView::instance();
        frames_ - attempt_->startFrame >= FRAMES_PER_SECOND && !view->activeTileNames() &&
        !(tutorials && tutorials->tutorialActive()) &&
        (TakeTourStep(TourStep::ON_LEVEL, nullptr) || TakeEventMove(EventScene::ReadLevel())))
        return true;
    if (CuriousLoss::PutsThePhoneDown(*level, attempt_->number, report_.popupsMet) ||
        PaidContinues::PutsThePhoneDown(*level, attempt_->number, report_.popupsMet)) {
        Frames(1);
        return true;
    }
    auto& policy = attempt_->reported ? *policy_ : *warmUpPolicy_;
    const auto& allowed = view->activeTileNames();
    const auto taps = allowed ? TapsAmong(*level, *allowed)
                      : CarelessMoves::PlaysCarelessly(*level, attempt_->number, report_.popupsMet)
                          ? CarelessMoves::NextTaps(*level)
                          : policy.NextTaps(*level);
    if (taps.empty()) return false;
    for (const auto* tile : taps) {
        const auto* tileView = Game::View::Tiles::TileView::FindByTile(*tile);
        if (!tileView) throw Stop("tile " + tile->name + " is free but has no view to tap");
        const auto position = OnScreen(tileView->GetTransform().Position());
        if (!position) throw Stop("tile " + tile->name + " is free but drawn off the screen");
        TapScreen(*position);
        ++attempt_->taps;
    }
    Frames(2);
    return true;
}

bool Player::TakeTourStep(std::string_view where, const PopupView* within) {
    if (!options_.tour) return false;
    for (const TourStep* step : tour_.Due(where, report_.popupsMet)) {
        if (step->button == TourStep::BACK_KEY) {
            tour_.Taken(*step);
            app_->Backend().PressBack();
            Frames(POPUP_TAP_WAIT_FRAMES);
            return true;
        }
        Engine::Button* button = TourButton(*step, within);
        if (!button || !PopupTour::Holds(step->when, *button, Currency::coins().value(), Currency::diamonds().value()))
            continue;
        const auto position = OnScreen(button->GetGameObject().GetTransform().Position());
        if (!position) continue;
        tour_.Taken(*step);
        TapScreen(*position);
        // The popup opens over the next frames; what opens meanwhile is the tour's.
        Frames(POPUP_TAP_WAIT_FRAMES);
        nextPopupTapFrame_ = frames_;
        return true;
    }
    return false;
}

bool Player::WaitingForConnect(const PopupManager& popups) const {
    for (const PopupView* popup : popups.registeredPopupViews()) {
        if (!popup->isOpen() || popup->popupName() != "ConnectPopup") continue;
        for (const Engine::Button* button : popup->popupObject().GetComponentsInChildren<Engine::Button>())
            if (button->GetGameObject().Name() == "FacebookConnect" && button->GetGameObject().ActiveInHierarchy())
                return !button->Interactable();
    }
    return false;
}

bool Player::HandleAfterLastLevel() {
    // The map takes taps with no popup open: what opens next is not a visit's.
    tour_.EndVisit();
    // What the events still hold comes after the map's last level, before the next day.
    if (!cameBack_ && TakeEventMove(EventScene::ReadMap(true))) return true;
    if (options_.comeBack && !cameBack_) {
        ComeBack();
        return true;
    }
    if (cameBack_ && TakeRoundTripStep(TourStep::ON_MAP, nullptr)) {
        roundTripLookSinceFrame_ = -1;
        return true;
    }
    // A button may show a moment after the map does (the connect button once the network is up).
    if (cameBack_ && roundTrip_.Next(TourStep::ON_MAP)) {
        if (roundTripLookSinceFrame_ < 0) {
            roundTripLookSinceFrame_ = frames_;
            roundTripLookSince_ = std::chrono::steady_clock::now();
        }
        if (frames_ - roundTripLookSinceFrame_ < ROUND_TRIP_LOOK_SECONDS * FRAMES_PER_SECOND ||
            std::chrono::steady_clock::now() - roundTripLookSince_ < ROUND_TRIP_LOOK_REAL_TIME)
            return false;
    }
    // The round trip's last answers leave syncs under way (the boosters', the profile's): the
    // player puts the phone away once they are answered, as an end that cancels them logs each
    // as failed. Only the cloud's listening streams stay open.
    if (cameBack_ && account_ && Engine::Services::Http().OpenRequests() > account_->OpenStreams()) {
        if (!syncsWaitedSince_) syncsWaitedSince_ = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - *syncsWaitedSince_ < ROUND_TRIP_LOOK_REAL_TIME) return false;
    }
    if (cameBack_ && account_ && updateDay_.StartsAgain()) {
        StartForUpdate();
        return true;
    }
    // All done, or a step that never showed: the popups it was to meet are listed as never met.
    done_ = true;
    return true;
}

void Player::StartForUpdate() {
    if (!updateDay_.started()) account_->RaiseMinimumVersion(UpdateDay::NEWER_VERSION);
    updateDay_.Started();
    UninstallGame();
    // The game's requests end with its process; the fakes stay up.
    Engine::Services::ResetOnlineToDefaults();
    Shared::Model::ModelRegistry::ResetAllForTests();
    subscribedPopupManager_ = nullptr;
    waitingPopup_ = nullptr;
    syncsWaitedSince_.reset();
    clock_->Advance(std::chrono::hours(24));
    account_->StartGameOnline();
    InstallGame();
}

bool Player::TakeUpdate(const PopupView& popup) {
    Engine::Button* ok = nullptr;
    for (Engine::Button* button : popup.popupObject().GetComponentsInChildren<Engine::Button>())
        if (PopupTour::PathEndsWith(button->GetGameObject(), Main::View::UpdateRequiredPopup::UpdateRequiredPopupView::Parts::OK_BUTTON) &&
            button->GetGameObject().ActiveInHierarchy() && button->Interactable())
            ok = button;
    if (!ok) return false;
    const auto position = OnScreen(ok->GetGameObject().GetTransform().Position());
    if (!position) throw Stop(popup.popupName() + ": its OK lies off the screen");
    TapScreen(*position);
    Frames(POPUP_TAP_WAIT_FRAMES);
    updateDay_.StoreOpened();
    // The popup stays up and offers no way into the game: the player is done.
    done_ = true;
    return true;
}

void Player::ComeBack() {
    cameBack_ = true;
    UninstallGame();
    // Nothing the game held in memory outlives its process; the store on disk does.
    Shared::Model::ModelRegistry::ResetAllForTests();
    subscribedPopupManager_ = nullptr;
    waitingPopup_ = nullptr;
    clock_->Advance(std::chrono::hours(24));
    account_ = std::make_unique<LoopbackAccount>(dataFolder_ / "loopback");
    account_->StartGameOnline();
    InstallGame();
}

bool Player::TakeRoundTripStep(std::string_view where, const PopupView* within) {
    const TourStep* step = roundTrip_.Next(where);
    if (!step) return false;
    Engine::Button* button = TourButton(*step, within);
    if (!button) return false;
    const auto position = OnScreen(button->GetGameObject().GetTransform().Position());
    if (!position) return false;
    roundTrip_.Taken();
    // What the step opens the player closes again, as on the tour.
    tour_.BeginVisit();
    TapScreen(*position);
    Frames(POPUP_TAP_WAIT_FRAMES);
    nextPopupTapFrame_ = frames_;
    return true;
}

Engine::Button* Player::TourButton(const TourStep& step, const PopupView* within) const {
    const auto shown = [](const Engine::Button& button) {
        const auto& object = button.GetGameObject();
        const auto* scene = object.GetScene();
        return scene && scene->IsLoaded() && object.ActiveInHierarchy() && button.Enabled() && button.Interactable() &&
               Shared::View::UIDisabler::BlockCount(button) == 0;
    };
    const auto buttons = within ? within->popupObject().GetComponentsInChildren<Engine::Button>()
                                : Engine::LiveInstances<Engine::Button>::All();
    for (Engine::Button* button : buttons)
        if (PopupTour::PathEndsWith(button->GetGameObject(), step.button) && shown(*button)) return button;
    return nullptr;
}

bool Player::TakeEventMove(const EventScene& scene) {
    if (!options_.tour) return false;
    const EventMove move = events_.Next(scene, report_.popupsMet);
    switch (move.kind) {
        case EventMove::Kind::None:
            return false;
        case EventMove::Kind::Tap: {
            const auto position = OnScreen(move.button->GetGameObject().GetTransform().Position());
            if (!position) return false;
            TapScreen(*position);
            Frames(POPUP_TAP_WAIT_FRAMES);
            nextPopupTapFrame_ = frames_;
            return true;
        }
        case EventMove::Kind::Look:
            Frames(POPUP_TAP_WAIT_FRAMES);
            return true;
        case EventMove::Kind::AwaitServer:
            // Its answers come after a delay of real time, which the frames here can outrun.
            if (eventServer_) eventServer_->WaitUntilIdle();
            Frames(POPUP_TAP_WAIT_FRAMES);
            return true;
        case EventMove::Kind::Wait:
            clock_->Advance(move.wait);
            report_.eventWaitSeconds += static_cast<double>(move.wait.count());
            Frames(FRAMES_PER_SECOND);
            return true;
    }
    return false;
}

void Player::WaitForEnergy() {
    auto& energy = Currency::energy();
    const int seconds = energy.secondsUntilNextEnergy();
    if (seconds < 0) throw Stop("no energy left and none on its way");
    const int wait = std::min(seconds + 1, LONGEST_ENERGY_WAIT_SECONDS);
    clock_->Advance(std::chrono::seconds(wait));
    report_.energyWaitSeconds += wait;
    // The counter takes the unit on its next update.
    for (int frame = 0; frame < FRAMES_PER_SECOND && energy.value() <= 0; ++frame) Frames(1);
    if (energy.value() <= 0) throw Stop("the clock moved on " + std::to_string(wait) + " s and no energy came back");
}

void Player::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The next day's loopback answers come in real time, as a phone's network's do: the
        // game's own seconds (a connect popup's time-out) must not run out before them.
        const bool awaitingAnswers = account_ && Engine::Services::Http().OpenRequests() > account_->OpenStreams();
        if (const auto hold = pace_.HoldBeforeFrame(awaitingAnswers, std::chrono::steady_clock::now()); hold.count() > 0)
            std::this_thread::sleep_for(hold);
        const auto start = std::chrono::steady_clock::now();
        app_->App().RunFrame(Engine::Headless::HeadlessBackend::FrameSeconds);
        const float milliseconds = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
        report_.frameMilliseconds.push_back(milliseconds);
        if (attempt_) attempt_->frameMilliseconds.push_back(milliseconds);
        // The wall clock keeps pace with the frames to the millisecond.
        const long long before = frames_ * 1000 / FRAMES_PER_SECOND;
        ++frames_;
        clock_->Advance(std::chrono::milliseconds(frames_ * 1000 / FRAMES_PER_SECOND - before));
        CheckAfterFrame();
    }
}

void Player::TapScreen(Engine::Vector2 position) {
    app_->Backend().TouchDown(position, 0);
    Frames(1);
    app_->Backend().TouchUp(position, 0);
    Frames(1);
}

std::optional<Engine::Vector2> Player::OnScreen(const Engine::Vector3& world) const {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    const Engine::Vector2 screen = camera->WorldToScreen(world);
    if (screen.x < 0 || screen.y < 0 || screen.x >= SCREEN_WIDTH || screen.y >= SCREEN_HEIGHT) return std::nullopt;
    return screen;
}

void Player::CheckAfterFrame() {
    SubscribePopups();
    if (!pendingStops_.empty()) throw Stop(pendingStops_.front());
    CheckCounters();
    if (attempt_) {
        auto* view = LevelView::instance();
        auto* level = view ? view->level() : nullptr;
        if (level && level == attempt_->levelObject && level->finished && !attempt_->finished) {
            attempt_->finished = true;
            attempt_->won = level->finishReason == Game::Model::Levels::FinishReason::Success;
            attempt_->why = Shared::Model::EnumUtil::Name(level->finishReason);
            if (level->totalSeconds > 0)
                attempt_->left = std::to_string(level->remainingSeconds()) + " s";
            else if (level->totalMovesCount > 0)
                attempt_->left = std::to_string(level->remainingMovesCount()) + " moves";
            attempt_->storedCoinsAtFinish = StoredCoins();
        }
    }
    const std::string fingerprint = Fingerprint();
    if (fingerprint != lastFingerprint_) {
        lastFingerprint_ = fingerprint;
        lastChangeFrame_ = frames_;
    } else if (frames_ - lastChangeFrame_ > static_cast<long long>(STUCK_SECONDS * FRAMES_PER_SECOND)) {
        throw Stop("stuck: nothing changed for " + std::to_string(static_cast<int>(STUCK_SECONDS)) + " simulated s (" +
                   fingerprint + ")");
    }
}

void Player::CheckCounters() {
    const auto below = [](const std::string& what, int value) {
        if (value < 0) throw Stop(what + " is " + std::to_string(value));
    };
    below("coins", Currency::coins().value());
    below("diamonds", Currency::diamonds().value());
    below("energy", Currency::energy().value());
    below("stored coins", StoredCoins());
    if (auto* view = LevelView::instance()) {
        below("the level's input-block counter", view->inputBlockedCounter());
        below("the level's running tasks", view->runningCoroutinesCount());
        if (auto* level = view->level()) {
            below("the level clock's pause count", level->pausedCounter);
            if (level->totalMovesCount > 0) below("the moves left", level->remainingMovesCount());
            if (level->totalSeconds > 0) below("the seconds left", level->remainingSeconds());
        }
    }
}

void Player::TrackAttempt() {
    auto* view = LevelView::instance();
    auto* level = view->level();
    if (attempt_ && attempt_->levelObject == level && attempt_->levelGeneration == view->levelGeneration()) return;
    if (attempt_) CloseAttempt();
    attempt_ = std::make_unique<Attempt>();
    attempt_->level = level->number;
    if (level->levelGroupType() == Game::Model::Levels::LevelGroupType::LevelEvent) {
        attempt_->eventGroup = level->levelGroup;
        attempt_->number = ++eventAttemptsByLevel_[{level->levelGroup, level->number}];
        attempt_->reported = Reports(currentMapLevel());
    } else {
        // A level played again once the map is won past it (the events' course does, for the
        // next event) is no attempt at clearing it.
        const bool replay = level->number < currentMapLevel();
        attempt_->number = replay ? attemptsByLevel_[level->number] : ++attemptsByLevel_[level->number];
        attempt_->reported = Reports(level->number) && !replay;
    }
    attempt_->levelObject = level;
    attempt_->levelGeneration = view->levelGeneration();
    attempt_->startFrame = frames_;
    attempt_->tiles = level->initialRemainingTilesCount;
}

void Player::CheckShownReward() {
    if (!attempt_ || !attempt_->finished) return;
    auto* popups = PopupManager::instance();
    for (auto* popup : popups->registeredPopupViews()) {
        if (!popup->isOpen()) continue;
        auto* rewards = popup->GetGameObject().GetComponentInChildren<Main::View::Shared::EndRewardsView>();
        if (!rewards || !rewards->freeCoinsRewardText() || !rewards->freeCoinsRewardText()->GetGameObject().ActiveInHierarchy())
            continue;
        if (const auto shown = NumberIn(rewards->freeCoinsRewardText()->text))
            attempt_->shownCoins = std::max(attempt_->shownCoins, *shown);
    }
}

void Player::CloseAttempt() {
    auto attempt = std::move(attempt_);
    const int stored = StoredCoins();
    if (attempt->shownCoins > 0 && stored < attempt->storedCoinsAtFinish + attempt->shownCoins && !report_.failure)
        pendingStops_.push_back("level " + std::to_string(attempt->level) + " showed a reward of " +
                                std::to_string(attempt->shownCoins) + " coins but the store went from " +
                                std::to_string(attempt->storedCoinsAtFinish) + " to " + std::to_string(stored));
    if (!attempt->reported) {
        popupsSinceLastLine_.clear();
        return;
    }
    LevelAttempt line;
    line.level = attempt->level;
    line.eventGroup = attempt->eventGroup;
    line.attempt = attempt->number;
    line.won = attempt->won;
    line.why = attempt->why;
    line.taps = attempt->taps;
    line.left = attempt->left;
    line.popups = std::move(popupsSinceLastLine_);
    popupsSinceLastLine_.clear();
    line.coins = Currency::coins().value();
    line.diamonds = Currency::diamonds().value();
    line.energy = Currency::energy().value();
    line.seconds = static_cast<double>(frames_ - attempt->startFrame) / FRAMES_PER_SECOND;
    line.tiles = attempt->tiles;
    line.frameP50Ms = Percentile(attempt->frameMilliseconds, 0.5);
    line.frameP99Ms = Percentile(attempt->frameMilliseconds, 0.99);
    if (lines_) *lines_ << line.Line() << std::endl;
    (line.eventGroup.empty() ? report_.attempts : report_.eventAttempts).push_back(std::move(line));
}

std::string Player::Fingerprint() const {
    std::ostringstream out;
    auto* main = MainView::instance();
    out << "state " << (main ? static_cast<int>(main->state) : -1);
    if (auto* popups = PopupManager::instance()) {
        out << " popups";
        for (const auto& name : popups->openPopupNames()) out << ' ' << name;
    }
    if (auto* view = LevelView::instance(); view && view->level()) {
        const auto* level = view->level();
        out << " level " << level->number << " tiles " << level->remainingTiles().size() << " selected "
            << (level->selectedTile() ? level->selectedTile()->name : "-") << " finished " << level->finished << " bomb "
            << view->bombModeActive();
        // A timed level's clock counts down on the screen while the player waits.
        if (level->totalSeconds > 0) out << " seconds " << level->remainingSeconds();
    }
    out << " map " << currentMapLevel() << " coins " << Currency::coins().value() << " energy " << Currency::energy().value();
    return out.str();
}

void Player::OnLogLine(const Engine::LogLine& line) {
    report_.lastLogLines.push_back(line.message);
    if (report_.lastLogLines.size() > PlayReport::LOG_LINES_KEPT) report_.lastLogLines.pop_front();
    if (line.level >= Engine::LogLevel::Error && !updateDay_.ExpectsError(line.message)) {
        pendingStops_.push_back("error logged: " + line.message);
        return;
    }
    // A popup the game leaves out as not built yet: the player misses nothing it holds.
    if (line.message.find(" is not built yet") != std::string::npos) {
        AddFinding(line.message, "");
        return;
    }
    // A popup the game asked for but has not built.
    constexpr std::string_view notRegistered = " is not registered";
    const auto at = line.message.find(notRegistered);
    if (at == std::string::npos) return;
    const auto start = line.message.rfind(' ', at == 0 ? 0 : at - 1);
    const std::string popup = line.message.substr(start == std::string::npos ? 0 : start + 1, at - (start == std::string::npos ? 0 : start + 1));
    if (options_.allowedMissingPopups.contains(popup)) {
        AddFinding(line.message, " (allowed)");
        return;
    }
    pendingStops_.push_back("a popup the game opens is not built: " + line.message);
}

void Player::AddFinding(const std::string& message, const std::string& note) {
    // Once per message, at the level where it first showed.
    if (!findingMessages_.insert(message).second) return;
    report_.findings.push_back("level " + std::to_string(currentMapLevel()) + ": " + message + note);
}

void Player::OnPopupOpened(PopupView& popup) {
    popupsSinceLastLine_.push_back(popup.popupName());
    report_.popupsMet.insert(popup.popupName());
    tour_.NoteOpened(popup.popupName());
}

void Player::SubscribePopups() {
    auto* popups = PopupManager::instance();
    if (popups == subscribedPopupManager_) return;
    subscribedPopupManager_ = popups;
    popupSubscription_ = popups ? popups->OnOpenPopup().Subscribe([this](PopupView& popup) { OnPopupOpened(popup); })
                                : Engine::Subscription{};
}

std::filesystem::path Player::TakePicture(const std::string& name) {
    const std::filesystem::path folder = options_.shotsFolder.empty() ? dataFolder_ : options_.shotsFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto path = folder / (name + ".png");
    try {
        const Engine::ScreenInfo screen = app_->Backend().Screen();
        Engine::SavePng(Engine::RenderPicture(app_->LastFrame(), screen.width, screen.height), path.string());
    } catch (const std::exception&) {
        return {};
    }
    return path;
}

int Player::currentMapLevel() const { return Map::Model::MapModel::instance().currentLevelNumberUncapped(); }

bool Player::Reports(int level) const { return level >= options_.firstLevel; }

}  // namespace Tavorin::Tessaro::Tools::Playthrough
