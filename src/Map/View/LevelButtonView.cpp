/*
 * Keeps one level button in step with the player's progress. Awake takes the level number from the
 * object name and uses it to find the level's config and progress; Start then listens for saves of
 * that progress. UpdateButtonStates turns progress and the current level into flags, and
 * ApplyButtonStates turns the flags into visible parts. The split lets the first-go animation
 * change a flag and redraw without reading the progress again. The two coroutines can outlive the
 * button, so they check for it after waiting.
 */
#include "Map/View/LevelButtonView.h"

#include <regex>
#include <stdexcept>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/LevelConfig.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Main/View/MainView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/BoxView.h"
#include "Map/View/MapAnimationWaits.h"
#include "Map/View/MapView.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/UIDisabler.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<LevelButtonView>();
    return instance;
}

void SetActive(const Engine::Ref<Engine::GameObject>& child, bool active) {
    if (auto* object = child.Get()) object->SetActive(active);
}

// Used for the active and unlocked looks; a look that was not found is passed as null and skipped.
void SetLevelNumberText(const LevelButtonView& view, Engine::GameObject* look, int levelNumber) {
    if (!look) return;
    if (auto* label = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(
            view, *look, LevelButtonView::Parts::LEVEL_NUMBER))
        label->text = std::to_string(levelNumber);
}
}  // namespace

// The whole name has to match: "LevelButton0042" captures "0042", which std::stoi reads in base 10
// as 42, while "LevelButton42" throws. Four digits cannot overflow an int.
int LevelButtonView::ParseLevelNumber(const std::string& objectName) {
    static const std::regex pattern(NAME_PATTERN);
    std::smatch match;
    if (!std::regex_match(objectName, match, pattern)) throw std::invalid_argument("Invalid level button name: " + objectName);
    return std::stoi(match[1].str());
}

void LevelButtonView::Awake() {
    Engine::GameObject* self = &GetGameObject();
    // Comes before the lookups: if the name is invalid, the exception leaves levelProgress_ null,
    // which is what Start tests.
    levelNumber = ParseLevelNumber(self->Name());
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    activeChild_ = RequirePart(*this, Parts::ACTIVE);
    unlockedChild_ = RequirePart(*this, Parts::UNLOCKED);
    lockedChild_ = RequirePart(*this, Parts::LOCKED);
    hardBadgeChild_ = RequirePart(*this, Parts::HARD_BADGE);
    lockedCrownChild_ = RequirePart(*this, Parts::LOCKED_CROWN);
    friendOnMapChild_ = RequirePart(*this, Parts::FRIEND_ON_MAP);
    if (auto* unlocked = unlockedChild_.Get()) unlockedFirstGoChild_ = RequirePart(*this, *unlocked, Parts::FIRST_GO);
    if (auto* friendOnMap = friendOnMapChild_.Get())
        friendHolderChild_ = RequirePart(*this, *friendOnMap, Parts::FRIEND_HOLDER);
    SetLevelNumberText(*this, activeChild_.Get(), levelNumber);
    SetLevelNumberText(*this, unlockedChild_.Get(), levelNumber);
    button_ = self->GetComponent<Engine::Button>();
    if (auto* b = button_.Get()) click_ = b->OnClick().Subscribe([this] { OnClick(); });

    // The config may be null. The hard badge then stays off and InitMode falls back to the Solve
    // mode.
    levelConfig_ = Game::Model::Levels::LevelConfig::FindByLevelGroupAndLevelNumber(Main::View::MainView::MAP_GROUP, levelNumber);
    levelProgress_ = &Game::Model::Levels::LevelProgress::FindOrInitializeByLevelNumber(levelNumber);
    solvedOnFirstGo = levelProgress_->solvedOnFirstGo;

    SetActive(hardBadgeChild_, levelConfig_ && levelConfig_->hard);
    InitMode(lockedChild_.Get(), false);
    InitMode(unlockedChild_.Get(), solvedOnFirstGo);
    InitMode(activeChild_.Get(), solvedOnFirstGo);
}

void LevelButtonView::Start() {
    // A button whose name held no level number stopped when it woke: it has nothing to follow.
    if (!levelProgress_) return;
    // The callback holds a Ref instead of a bare this, so a save that arrives after the button is
    // gone does nothing.
    Engine::Ref<LevelButtonView> self(this);
    progressSaved_ = levelProgress_->OnSaved.Subscribe([self] {
        if (auto* button = self.Get()) button->UpdateButtonStates();
    });
    // PlaySolvedOnFirstGoCo waits for this flag before it touches the looks. It stays false when
    // there is no progress to follow.
    started_ = true;
}

void LevelButtonView::OnDestroy() {
    // Both subscriptions are given up before the base class tears down; the click callback
    // captures a bare this and must not outlast the button.
    progressSaved_ = {};
    click_ = {};
    BaseView::OnDestroy();
}

// Shows at most the one child named "Mode" plus the mode's name, such as "ModeSolve", and turns
// the other "Mode" children off. With hide set, all of them go off, which makes room for the
// first-go look. Children with other names are left alone.
void LevelButtonView::InitMode(Engine::GameObject* container, bool hide) const {
    if (!container) return;
    const std::string shown =
        "Mode" + Shared::Model::EnumUtil::Name(levelConfig_ ? levelConfig_->mode : Game::Model::Levels::Mode::Solve);
    for (auto* child : container->Children())
        if (child->Name().starts_with("Mode")) child->SetActive(!hide && child->Name() == shown);
}

void LevelButtonView::UpdateButtonStates() {
    // Returns before any flag is written, so a running animation keeps the flags it has set.
    if (disableUpdateButtonStates) {
        log().Debug("UpdateButtonStates disabled for level " + std::to_string(levelNumber));
        return;
    }
    solvedOnFirstGo = levelProgress_ && levelProgress_->solvedOnFirstGo;
    // With 42 as the current level, button 41 is unlocked, 42 is current and 43 is locked.
    const int current = Model::MapModel::instance().currentLevelNumberCapped();
    isCurrentLevel = levelNumber == current;
    isLockedLevel = levelNumber > current;
    ApplyButtonStates();
}

// Works from the flags and does not recompute them. Exactly one of the three looks ends up active;
// if both flags were set, locked would win over current.
void LevelButtonView::ApplyButtonStates() {
    const bool unlocked = !isLockedLevel && !isCurrentLevel;
    SetActive(lockedChild_, isLockedLevel);
    SetActive(unlockedChild_, unlocked);
    if (unlocked) InitMode(unlockedChild_.Get(), solvedOnFirstGo);
    SetActive(unlockedFirstGoChild_, unlocked && solvedOnFirstGo);
    SetActive(lockedCrownChild_, unlocked && levelProgress_ && levelProgress_->firstGoPossible());
    SetActive(activeChild_, !isLockedLevel && isCurrentLevel);
    if (isCurrentLevel && !isLockedLevel) InitMode(activeChild_.Get(), solvedOnFirstGo);
    // This makes every button that is not locked clickable again, even if the UI was disabled
    // before the call.
    if (auto* b = button_.Get()) b->SetInteractable(!isLockedLevel);
    if (auto* box = boxView.Get()) box->ShowLockedState(isLockedLevel);
}

// An empty id hides the friend part and is still handed to the image, so the previous friend's id
// does not stay set there.
void LevelButtonView::ShowFriendUid(std::optional<std::string> friendId) {
    friendUid_ = friendId;
    SetActive(friendOnMapChild_, friendId.has_value());
    if (auto* holder = friendHolderChild_.Get())
        if (auto* image = holder->GetComponent<Game::View::SocialNetworks::SocialNetworkUserImage>()) image->SetUid(friendId);
}

void LevelButtonView::OnClick() {
    auto* map = MapView::instance();
    if (!map || !map->playButtonVisisble()) {
        log().Debug("Play button not visisble - ignoring click");
        return;
    }
    // Locked buttons are already not interactable, but OnClick is public and can be called
    // directly, so the lock is checked here too.
    if (isLockedLevel) {
        log().Debug("Click on locked level button " + std::to_string(levelNumber));
        return;
    }
    log().Debug("Click level button " + std::to_string(levelNumber));
    map->Play(levelNumber);
}

Engine::Routine LevelButtonView::PlayUnlockAnimationCo() {
    co_await Engine::WaitForSeconds{UNLOCK_DELAY_SECONDS};
    // The button can be destroyed during the delay, so this check has to come before any member is
    // used.
    if (IsViewDestroyed()) co_return;
    PlayAnimation(UNLOCK_EFFECT, UNLOCK_EFFECT_SECONDS, Shared::View::SortingLayers::LEVEL_EFFECTS);
    // The uncapped number limits the sound to the button of the newest level when several buttons
    // play the effect. If that number lies beyond the last button, none of them plays it.
    if (levelNumber == Model::MapModel::instance().currentLevelNumberUncapped()) {
        log().Debug("Playing unlock sound for level " + std::to_string(levelNumber));
        auto* map = MapView::instance();
        auto* audio = Shared::View::AudioManager::instance();
        if (map && audio) audio->PlayEffectSound(map->unlockLevelSound, 1);
    }
}

// Draws the button without its star, plays the clip, then draws it with the star. The caller
// should have set disableUpdateButtonStates, since a progress save in between would otherwise
// restore solvedOnFirstGo too early. The uiDisabler is held by reference and must live until the
// coroutine ends.
Engine::Routine LevelButtonView::PlaySolvedOnFirstGoCo(Shared::View::UIDisabler& uiDisabler) {
    Engine::Ref<LevelButtonView> self(this);
    while (self && !self->started_) co_await Engine::NextFrame{};
    if (!self) co_return;
    solvedOnFirstGo = false;
    ApplyButtonStates();
    // This wait also returns after its time limit, so the star is applied even if the clip never
    // reaches its end state.
    co_await MapAnimationWaits::PlayClipToStateCo(*this, FIRST_GO_CLIP, FIRST_GO_END_STATE);
    if (!self) co_return;
    solvedOnFirstGo = true;
    ApplyButtonStates();
    // Applying the states enabled the button's click again.
    uiDisabler.DisableUI();
}

}  // namespace Tavorin::Tessaro::Map::View
