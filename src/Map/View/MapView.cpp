/*
 * Runs the map screen: it scrolls the content, places the player's and friends' pictures on the
 * level buttons, and starts levels. Awake collects the buttons, the bottom panel and the
 * background sections. Start then checks the buttons, subscribes, measures the scroll limits and
 * moves to the opening position, in that order, because positions are clamped to the limits. Model
 * and social network events lead to UpdateState and UpdateFriends, which push the new state into
 * the buttons. For a level change, AnimateOnEnterMap stages the old and new buttons and queues the
 * coroutine that plays the unlock and releases them.
 */
#include "Map/View/MapView.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Map/Model/MapModel.h"
#include "Map/View/BoxView.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapBottomPanelView.h"
#include "Map/View/MapShardView.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/SocialNetworks/SocialNetworkFriend.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/UIDisabler.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

namespace {
using Model::MapModel;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::SocialNetworks::SocialNetworkFriend;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Shared::Model::Tutorials::TutorialTrigger;

const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<MapView>();
    return instance;
}

// Drops the trailing zeros of the six decimals std::to_string writes: 12.500000 becomes 12.5, and
// 300.000000 becomes 300. The zeros of 300 itself survive because the search from the end stops at
// the point.
std::string FloatText(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

void MapView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    Engine::GameObject& self = GetGameObject();
    // Buttons switched off in the scene are not part of the map; the scene itself may not
    // count as active yet while it wakes.
    for (auto* button : self.GetComponentsInChildren<LevelButtonView>(true))
        if (button->GetGameObject().ActiveSelf()) levelButtonViews_.emplace_back(button);
    canvasUI_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::CANVAS_UI);
    if (auto* ui = canvasUI_.Get()) mapBottomPanelView_ = ui->GetComponentInChildren<MapBottomPanelView>(true);
    mapContainerChild_ =
        ::Tavorin::Tessaro::Shared::View::RequirePart(*this, {Parts::CANVAS_MAP, Parts::MAP_CONTAINER});
    if (auto* container = mapContainerChild_.Get()) {
        mapContainerScrollRect_ = container->GetComponent<Engine::ScrollRect>();
        mapContainerContentChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *container, Parts::CONTENT);
    }
    if (auto* content = mapContainerContentChild_.Get())
        for (auto* shard : content->GetComponentsInChildren<MapShardView>(true)) mapShardViews_.emplace_back(shard);
}

void MapView::Start() {
    // Comes first because it throws on a wrongly numbered scene, before anything is subscribed,
    // and because later level lookups need the sorted list.
    CheckLevelButtons();
    auto& socialNetwork = SocialNetwork::instance();
    subscriptions_.push_back(socialNetwork.OnConnectionChanged().Subscribe([this](bool connected) { OnFacebookConnectionChanged(connected); }));
    // One friend's move can change the picture on both the old and the new level, so all pictures
    // are worked out again.
    subscriptions_.push_back(SocialNetworkFriend::OnMapLevelChanged().Subscribe([this](SocialNetworkFriend&) { UpdateFriends(); }));
    subscriptions_.push_back(MapModel::instance().OnCurrentLevelNumberChanged().Subscribe([this] { OnMapCurrentLevelNumberChanged(); }));
    if (auto* ui = canvasUI_.Get())
        if (auto* settings =
                ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, *ui, Parts::SETTINGS_BUTTON))
            subscriptions_.push_back(settings->OnClick().Subscribe([this] { OpenSettingsPopup(); }));
    // started_ is still false, so this call measures the limits without restoring a position;
    // GotoEntryPosition sets one below.
    ReadScrollLimits();
    started_ = true;
    // The sections look at what is near the view in their first update, right after this: the
    // map opens where the entry shows it, so only the pictures there load, and none of those at
    // the top where the content rests while the scene is built.
    GotoEntryPosition();
}

void MapView::OnDestroy() {
    // The handlers capture this, so they are dropped before the base teardown.
    subscriptions_.clear();
    SingletonBaseView::OnDestroy();
}

void MapView::CheckLevelButtons() {
    log().Debug("Check LevelButtons");
    // GetLevelButtonViewForLevel takes level - 1 as the index, which is right only if the list is
    // sorted and runs from 1 without gaps or duplicates. The loop below enforces that: for 1, 2, 2
    // the third button is expected to be 3, and the check throws.
    std::stable_sort(levelButtonViews_.begin(), levelButtonViews_.end(),
                     [](const auto& a, const auto& b) { return a->levelNumber < b->levelNumber; });
    for (std::size_t i = 0; i < levelButtonViews_.size(); ++i) {
        const LevelButtonView& button = *levelButtonViews_[i];
        const int expected = static_cast<int>(i) + 1;
        if (button.levelNumber != expected)
            throw std::runtime_error("Wrong index of level button " + button.GetGameObject().Name() + ". Is " +
                                     std::to_string(button.levelNumber) + " but should be " + std::to_string(expected));
    }
    // The loop accepts any unbroken run from 1, so levels missing at the end show only in the
    // count.
    if (levelButtonViews_.size() != static_cast<std::size_t>(MapModel::MAX_LEVEL_NUMBER))
        throw std::runtime_error("Invalid MapModel.MAX_LEVEL_NUMBER: " + std::to_string(MapModel::MAX_LEVEL_NUMBER) + " != " +
                                 std::to_string(levelButtonViews_.size()));
    log().Debug("LevelButtons ok");
}

void MapView::ReadScrollLimits() {
    auto* scroll = mapContainerScrollRect_.Get();
    if (!scroll) return;
    // The limits come from the laid-out rectangles, which may not have been laid out yet.
    if (auto* canvas = GetGameObject().GetComponentInChildren<Engine::Canvas>(true)) canvas->LayOut();
    // Saved because the measuring below moves the content to both ends.
    const float position = contentY();
    // The limits are found by scrolling to each end and reading where the content lands; 0 is the
    // bottom of the map and 1 the top.
    scroll->SetVerticalNormalizedPosition(0);
    bottomScrollY_ = contentY();
    scroll->SetVerticalNormalizedPosition(1);
    topScrollY_ = contentY();
    // Update compares the current height with this one to see when the limits are out of date.
    limitsViewportHeight_ = height();
    log().Debug("Scroll limits: bottom=" + FloatText(bottomScrollY_) + "  top=" + FloatText(topScrollY_));
    // Read again after a resize: the content stays where it was, within the new limits.
    if (started_) SetContentY(std::clamp(position, std::min(topScrollY_, bottomScrollY_), std::max(topScrollY_, bottomScrollY_)));
}

void MapView::Update() {
    // A resized window or a turned tablet changes the visible height, and with it the limits.
    if (started_ && height() != limitsViewportHeight_) ReadScrollLimits();
}

MapBottomPanelView* MapView::mapBottomPanelView() const { return mapBottomPanelView_.Get(); }

// Tests only the map object's own flag, the one SetVisible switches.
bool MapView::isVisible() const { return GetGameObject().ActiveSelf(); }

bool MapView::playButtonVisisble() const {
    const auto* panel = mapBottomPanelView_.Get();
    return panel && panel->playButtonVisisble();
}

Engine::Button* MapView::playButton() const {
    const auto* panel = mapBottomPanelView_.Get();
    auto* play = panel ? panel->playButtonChild() : nullptr;
    return play ? play->GetComponent<Engine::Button>() : nullptr;
}

// The height of the window onto the map, not of the content; 0 when the container or its rectangle
// is missing.
float MapView::height() const {
    const auto* container = mapContainerChild_.Get();
    const auto* rect = container ? container->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->Rect().height : 0;
}

float MapView::contentHeight() const {
    const auto* content = mapContainerContentChild_.Get();
    const auto* rect = content ? content->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->Rect().height : 0;
}

float MapView::contentY() const {
    const auto* content = mapContainerContentChild_.Get();
    const auto* rect = content ? content->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition.y : 0;
}

void MapView::SetContentY(float y) {
    auto* content = mapContainerContentChild_.Get();
    auto* rect = content ? content->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return;
    // Movement still left in the scroll view would carry the content away from the position set
    // next. That position is not clamped here, so callers have to pass one within the limits.
    if (auto* scroll = mapContainerScrollRect_.Get()) scroll->StopMovement();
    rect->anchoredPosition = {0, y};
}

LevelButtonView* MapView::GetLevelButtonViewForLevel(int level) const {
    // 0 or a number past the last button gives null, which callers take as a level without a
    // button.
    if (level < 1 || level > static_cast<int>(levelButtonViews_.size())) return nullptr;
    return levelButtonViews_[static_cast<std::size_t>(level - 1)].Get();
}

float MapView::GetScrollPositionForLevel(int levelNumber) const {
    const LevelButtonView* button = GetLevelButtonViewForLevel(levelNumber);
    // Without a button the current position is returned, so a caller that scrolls to the result
    // stays where it is.
    if (!button) return contentY();
    // The buttons hang from the content's top edge: a button `y` below it is in the middle of
    // a view `height` tall when the content has moved up by -y - height / 2.
    const float y = button->GetTransform().LocalPosition().y;
    // A button at -2000 in a view 1000 tall gives 2000 - 500 = 1500. One at -300 gives -200, which
    // a top limit of 0 turns into 0, so the map never scrolls past its edge. The limits are put in
    // order first because std::clamp needs the lower bound before the upper.
    return std::clamp(-y - height() / 2, std::min(topScrollY_, bottomScrollY_), std::max(topScrollY_, bottomScrollY_));
}

void MapView::GotoCurrentLevel() {
    const auto& map = MapModel::instance();
    const int current = map.currentLevelNumberCapped();
    const int last = map.lastPlayedLevelNumber();
    // The last played level wins if there is one and it is not beyond the current level: with
    // current 10, a last of 7 shows 7, while 0 or 12 shows 10.
    const int target = last > 0 && last <= current ? last : current;
    SetContentY(GetScrollPositionForLevel(target));
}

void MapView::GotoEntryPosition() {
    // The intro starts a frame or two after the entry fires its trigger: the map waits there
    // already, or the sections at level 1 would load and be let go of again at once.
    const auto* mainView = Main::View::MainView::instance();
    const auto* tutorial = mainView && mainView->firstMapLoad()
                               ? Tutorial::WhichTriggers(TutorialTrigger::FirstMapLoad, nullptr)
                               : nullptr;
    if (tutorial && tutorial->name() == TutorialName::ShowMap)
        SetContentY(GetScrollPositionForLevel(INTRO_FROM_LEVEL));
    else
        GotoCurrentLevel();
}

void MapView::UpdateState() {
    for (auto& button : levelButtonViews_)
        if (button) button->UpdateButtonStates();
    UpdateFriends();
    if (auto* panel = mapBottomPanelView_.Get()) panel->UpdateCurrentLevel();
}

void MapView::OnMapCurrentLevelNumberChanged() {
    // A hidden map skips the refresh, and SetVisible does not make up for it; showing the map
    // again calls for UpdateState.
    if (!isVisible()) return;
    log().Debug("Updating map on model change");
    UpdateState();
}

void MapView::SetVisible(bool visible) {
    log().Debug(std::string("MapView.SetVisible ") + (visible ? "True" : "False"));
    GetGameObject().SetActive(visible);
    if (auto* ui = canvasUI_.Get()) ui->SetActive(visible);
}

void MapView::ShowPlayButton(bool show) {
    if (auto* panel = mapBottomPanelView_.Get()) panel->ShowPlayButton(show);
}

void MapView::Play() { Play(MapModel::instance().currentLevelNumberCapped()); }

void MapView::Play(int levelNumber) {
    auto* mainView = Main::View::MainView::instance();
    if (!mainView) return;
    std::unique_ptr<Game::Model::Levels::Level> level;
    // Building the level can throw. The error is logged and the map stays open, so the exception
    // does not escape into the button's click handler.
    try {
        level = std::make_unique<Game::Model::Levels::Level>(Main::View::MainView::MAP_GROUP, levelNumber);
    } catch (const std::exception& e) {
        log().Error("Cannot read level " + std::to_string(levelNumber) + ": " + e.what());
        return;
    }
    // Ownership of the level passes to the main view.
    mainView->PlayMapLevel(std::move(level));
}

void MapView::OpenSettingsPopup() {
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenSettingsPopup();
}

void MapView::OnFacebookConnectionChanged(bool connected) {
    log().Debug("MapView.OnFacebookConnectionChanged start");
    // Losing the connection needs its own path: UpdateFriends returns at once when not connected
    // and would leave the old pictures standing.
    if (connected) UpdateFriends();
    else RemoveAllFriends();
    log().Debug("MapView.OnFacebookConnectionChanged finished");
}

void MapView::RemoveAllFriends() {
    for (auto& button : levelButtonViews_)
        if (button) button->ShowFriendUid(std::nullopt);
}

void MapView::UpdateFriends() {
    auto& socialNetwork = SocialNetwork::instance();
    if (!socialNetwork.connected()) return;
    const int level = MapModel::instance().currentLevelNumberCapped();
    const std::optional<std::string> userId = socialNetwork.userId();
    // The player's picture goes on the capped current level. Without a user id the button gets an
    // empty value, the same one that removes a picture elsewhere.
    if (auto* own = GetLevelButtonViewForLevel(level)) {
        log().Debug("update user " + userId.value_or("") + " pic for level " + std::to_string(level));
        own->ShowFriendUid(userId);
    }
    const auto& friends = socialNetwork.friends();
    log().Debug("allFriends: " + std::to_string(friends.size()));
    // The groups in the order in which their level first occurs, each with its first friend.
    std::vector<std::pair<int, const SocialNetworkFriend*>> groups;
    // Friends on levels 5, 9 and 5 give two groups, 5 with the first friend and 9 with the second;
    // the third is not shown. The groups hold pointers into the friends container, so they must
    // not be kept beyond this call.
    for (const auto& [id, friendOnMap] : friends) {
        const int friendLevel = friendOnMap.mapLevel();
        if (std::none_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first == friendLevel; }))
            groups.emplace_back(friendLevel, &friendOnMap);
    }
    // Starts with the player's own level, so the last loop does not remove the picture set above.
    std::set<int> levelsWithPicture{level};
    for (const auto& [groupLevel, first] : groups) {
        log().Debug("friend level group " + std::to_string(groupLevel));
        // The player's own picture wins on the player's level.
        if (groupLevel == level) continue;
        levelsWithPicture.insert(groupLevel);
        if (auto* button = GetLevelButtonViewForLevel(groupLevel)) {
            log().Debug("update friend " + first->id() + " pic for level " + std::to_string(groupLevel));
            button->ShowFriendUid(first->id());
        }
    }
    // Clears every other button, so when a friend moves from level 5 to 6 no picture stays behind
    // on 5.
    for (auto& button : levelButtonViews_)
        if (button && !levelsWithPicture.contains(button->levelNumber)) button->ShowFriendUid(std::nullopt);
}

void MapView::ShowIntro() {
    // The same start as in GotoEntryPosition, so on a first entry the map does not jump when the
    // intro begins.
    const float from = GetScrollPositionForLevel(INTRO_FROM_LEVEL);
    SetContentY(from);
    Engine::Ref<MapView> self(this);
    // The callback runs over many frames and holds a Ref, because the map may be gone before the
    // tween ends.
    Engine::Tween::Value(GetGameObject(), from, GetScrollPositionForLevel(1), INTRO_SECONDS, [self](float value) {
        if (auto* map = self.Get()) map->SetContentY(value);
    }).SetEase(Engine::Ease::InOutCubic);
}

Engine::Routine MapView::WaitForMapShardViewsLoadedCo() {
    // One limit for all of them: the entry waits behind the cover with the UI disabled.
    const double deadline = Engine::Time::RealTime() + MapShardView::LOAD_WAIT_SECONDS;
    // Copied because the routine is suspended between sections, and the member list must not
    // change under the loop.
    const auto shards = mapShardViews_;
    // The sections are awaited one after another, but against the same deadline: if the first
    // takes 1.5 of the 2 seconds, the others share the remaining 0.5.
    for (const auto& shard : shards)
        if (auto* view = shard.Get()) co_await view->WaitLoadedCo(deadline);
}

void MapView::AnimateOnEnterMap(int previousLevelNumberUncapped, int currentLevelNumberUncapped) {
    if (previousLevelNumberUncapped == currentLevelNumberUncapped) return;
    // Held as Refs because the queued routine runs later, when a button may be gone; a level
    // without a button gives an empty one.
    Engine::Ref<LevelButtonView> previous(GetLevelButtonViewForLevel(previousLevelNumberUncapped));
    Engine::Ref<LevelButtonView> current(GetLevelButtonViewForLevel(currentLevelNumberUncapped));
    if (auto* button = previous.Get()) {
        // The flag is meant to hold the staged look, here without the first-go mark, until
        // AnimateLevelUnlockedCo clears it and updates the button from its real state.
        button->disableUpdateButtonStates = true;
        button->solvedOnFirstGo = false;
        button->ApplyButtonStates();
    }
    if (auto* button = current.Get()) {
        // Shown locked until it is unlocked on screen.
        button->isLockedLevel = true;
        button->disableUpdateButtonStates = true;
        button->ApplyButtonStates();
    }
    if (auto* mainView = Main::View::MainView::instance())
        mainView->QueueCoroutineOnEnterMap(UNLOCK_PRIORITY, AnimateLevelUnlockedCo(previous, current));
}

// The Refs are taken by value because the routine outlives its caller. A button or box can
// disappear during any co_await, so each is fetched again afterwards instead of using the old
// pointer.
Engine::Routine MapView::AnimateLevelUnlockedCo(Engine::Ref<LevelButtonView> previousLevelButtonView,
                                                Engine::Ref<LevelButtonView> currentLevelButtonView) {
    log().Debug("AnimateLevelUnlockedCo currentLevelButtonView: " +
                (currentLevelButtonView ? currentLevelButtonView->ToString() : std::string()));
    // Queued and closing popups count as well, so the gap between two popups is not taken for the
    // end of them.
    const auto popupsBusy = [] {
        const auto* popups = Main::View::PopupManager::instance();
        return popups && (popups->hasOpenPopups() || popups->hasQueuedPopups() || popups->hasClosingPopups());
    };
    while (popupsBusy()) co_await Engine::NextFrame{};
    // The UI is disabled only after the wait above, because the player has to be able to close the
    // popups that are open.
    Shared::View::UIDisabler uiDisabler;
    uiDisabler.DisableUI();

    if (auto* previous = previousLevelButtonView.Get()) {
        const auto& progress = Game::Model::Levels::LevelProgress::FindOrInitializeByLevelNumber(previous->levelNumber);
        // The first-go animation plays only if the stored progress says so, not for every finished
        // level.
        if (progress.solvedOnFirstGo) co_await previous->PlaySolvedOnFirstGoCo(uiDisabler);
        if (auto* button = previousLevelButtonView.Get()) {
            // Done with or without the animation, since AnimateOnEnterMap staged the button in
            // both cases.
            button->disableUpdateButtonStates = false;
            button->UpdateButtonStates();
        }
    }
    auto* current = currentLevelButtonView.Get();
    // The new number may have no button, as after the last level; there is nothing to unlock then,
    // and the UI is given back.
    if (!current) {
        uiDisabler.ReenabledUI();
        co_return;
    }
    co_await current->PlayUnlockAnimationCo();
    current = currentLevelButtonView.Get();
    if (!current) co_return;
    // The flag is cleared before the update, so that the button can leave its staged locked look
    // and take its real state.
    current->disableUpdateButtonStates = false;
    current->UpdateButtonStates();
    // The state update enabled the button's click again.
    uiDisabler.DisableUI();

    // Only some levels have a box; for the others the routine goes straight to giving the UI back.
    if (BoxView* box = current->boxView.Get()) {
        Engine::Ref<BoxView> boxRef(box);
        // Shown locked first, so that the unlock animation starts from a closed box.
        box->ShowLockedState(true);
        co_await box->PlayUnlockAnimationCo();
        bool popupOpened = false;
        if (auto* opened = boxRef.Get()) {
            // A popup that throws counts as not opened: the wait below is skipped, the box still
            // shows open, and the UI is enabled at the end.
            try {
                popupOpened = opened->OpenPopup();
            } catch (const std::exception& e) {
                log().Error("The unlock popup of " + opened->GetGameObject().Name() + " failed: " + e.what());
            }
            if (!popupOpened)
                log().Warning("No unlock popup for " + opened->GetGameObject().Name() + " - showing it open");
        }
        // The popup gives the gift as it opens; the box shows open once the player has seen it.
        while (popupOpened && popupsBusy()) co_await Engine::NextFrame{};
        // Its level is unlocked: whatever the popup did, the box is open now.
        if (auto* opened = boxRef.Get()) opened->ShowLockedState(false);
    }
    uiDisabler.ReenabledUI();
}

}  // namespace Tavorin::Tessaro::Map::View
