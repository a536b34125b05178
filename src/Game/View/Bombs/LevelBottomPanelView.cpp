/*
 * Runs the bottom panel's bomb mode: it shows the tray, borrows the booster's character, points at
 * a target and takes the activate or cancel press. PlayBombModeStartAnimationClip opens the mode,
 * AddBombTileView puts the bomb in the tray and PointToCo draws the pointer. Activate and cancel
 * both go on to PlayBombModeEndAnimationClip, which blocks input until the clip reports its end or
 * a time-out stands in for it. The character loan and the input block both end in ReleaseEndClip,
 * so closing the mode has to pass through it.
 */
#include "Game/View/Bombs/LevelBottomPanelView.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/UI/Button.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/View/Bombs/LevelBoosterContainerView.h"
#include "Game/View/Bombs/LevelBoosterView.h"
#include "Game/View/Bombs/LevelPowerUpButtonView.h"
#include "Game/View/Hud/CharacterView.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/BombTileView.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/UI/SkewedImage.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Bombs {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<LevelBottomPanelView>();
    return instance;
}

Controller::BombController* bombs() { return Controller::ControllerSingletons::TryInstance<Controller::BombController>(); }

Engine::RectTransform* RectOf(Engine::GameObject* object) { return object ? object->GetComponent<Engine::RectTransform>() : nullptr; }

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (auto* target = object.Get()) target->SetActive(active);
}

// A canvas lays its UI out every frame from the anchored positions, so a UI object is moved
// through its anchored position: set through its transform alone, the next layout would put
// it back. The transform follows at once, for what is worked out from it in this frame.
void MoveUiToLocal(Engine::GameObject& object, Engine::Vector3 local) {
    Engine::Transform& transform = object.GetTransform();
    // The anchored position is shifted by the same distance as the local one, so the anchors need
    // not be known: moving from local x 100 to 130 turns an anchored x of 10 into 40.
    const Engine::Vector3 now = transform.LocalPosition();
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) {
        rect->anchoredPosition.x += local.x - now.x;
        rect->anchoredPosition.y += local.y - now.y;
    }
    // The z of the request is dropped; the object keeps its own depth.
    transform.SetLocalPosition({local.x, local.y, now.z});
}

void MoveUiTo(Engine::GameObject& object, Engine::Vector3 world) {
    Engine::GameObject* parent = object.Parent();
    MoveUiToLocal(object, parent ? parent->GetTransform().InverseTransformPoint(world) : world);
}
}  // namespace

Engine::GameObject* LevelBottomPanelView::Find(const std::string& path) const { return GetGameObject().Find(path); }

void LevelBottomPanelView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    using ::Tavorin::Tessaro::Shared::View::PartPath;
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    auto keep = [this](Engine::Ref<Engine::GameObject>& field, const PartPath& path) {
        if (auto* found = RequirePart(*this, path)) field = *found;
    };
    keep(bombModeChild_, {Parts::CONTENT, Parts::BOMB_MODE});
    keep(bombModeAnimatedBoosterHolderChild_, {Parts::CONTENT, Parts::BOMB_MODE, Parts::ANIMATED_BOOSTER_HOLDER});
    keep(bombModeBombHolderChild_, {Parts::CONTENT, Parts::BOMB_MODE, Parts::BOMB_HOLDER});
    keep(bombModeNormalContentCancelButtonChild_,
         {Parts::CONTENT, Parts::BOMB_MODE, Parts::NORMAL_CONTENT, Parts::CANCEL_BUTTON});
    keep(bombModeActiveBackgroundChild_, {Parts::CONTENT, Parts::BOMB_MODE, Parts::PANEL, Parts::ACTIVE_BACKGROUND});
    keep(bombModePointerChild_, {Parts::CONTENT, Parts::BOMB_MODE, Parts::PANEL, Parts::BOMB_POINTER});
    keep(bombModeTargetChild_, {Parts::CONTENT, Parts::BOMB_MODE, Parts::PANEL, Parts::TARGET});
    keep(levelCoverChild_, {Parts::CONTENT, Parts::LEVEL_COVER});
    keep(jokerPowerUpButtonChild_, {Parts::CONTENT, std::string("Joker") + LevelPowerUpButtonView::NAME_SUFFIX});
    keep(hammerPowerUpButtonChild_, {Parts::CONTENT, std::string("Hammer") + LevelPowerUpButtonView::NAME_SUFFIX});
    if (auto* label =
            RequirePart<Engine::TextLabel>(*this, {Parts::CONTENT, Parts::BOMB_MODE, Parts::TEXT_MODULE, Parts::TEXT}))
        bombModeTextModuleTextText_ = *label;
    if (auto* pointer = bombModePointerChild_.Get())
        if (auto* image = pointer->GetComponent<Shared::View::UI::SkewedImage>()) bombModePointerSkewedImage_ = *image;
    for (auto* button : GetGameObject().GetComponentsInChildren<Engine::Button>(true)) buttons_.emplace_back(*button);
    SetActive(jokerPowerUpButtonChild_, false);
    SetActive(hammerPowerUpButtonChild_, false);
    // Release builds keep these parts hidden, though Start binds the two buttons in either build.
    const bool debug = Engine::Services::App().IsDebugBuild();
    for (const char* name : {Parts::FAKE_SOLVE_BUTTON, Parts::CUSTOM_DEBUG_BUTTON, Parts::FPS_TEXT})
        if (auto* child = RequirePart(*this, {Parts::CONTENT, name})) child->SetActive(debug);
    // Callers use these strings, not the C++ names, so a string has to stay as it is when a method
    // is renamed.
    RegisterMethod("PlaceBoosterToFrontLayer", [this] { PlaceBoosterToFrontLayer(); });
    RegisterMethod("BombModeEndAnimationClipFinished", [this] { BombModeEndAnimationClipFinished(); });
}

void LevelBottomPanelView::Start() {
    // The member pointer selects the handler, and clicks_ holds the subscriptions until OnDestroy.
    // A button that is not found is passed over.
    auto bind = [this](const ::Tavorin::Tessaro::Shared::View::PartPath& path, void (LevelBottomPanelView::*press)()) {
        if (auto* button = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, path))
            clicks_.push_back(button->OnClick().Subscribe([this, press] { (this->*press)(); }));
    };
    bind({Parts::CONTENT, Parts::BOMB_MODE, Parts::NORMAL_CONTENT, Parts::ACTIVATE_BUTTON},
         &LevelBottomPanelView::ActivateButtonPressed);
    bind({Parts::CONTENT, Parts::BOMB_MODE, Parts::NORMAL_CONTENT, Parts::CANCEL_BUTTON},
         &LevelBottomPanelView::CancelButtonPressed);
    bind({Parts::CONTENT, Parts::FAKE_SOLVE_BUTTON}, &LevelBottomPanelView::FakeSolvePressed);
    bind({Parts::CONTENT, Parts::CUSTOM_DEBUG_BUTTON}, &LevelBottomPanelView::CustomDebugPressed);
    Hide();
}

void LevelBottomPanelView::OnDestroy() {
    clicks_.clear();
    // Gives input back at once if the panel goes during its end clip.
    endBlock_.Release();
    SingletonBaseView::OnDestroy();
}

// Ends bomb mode without a clip: the parts are switched off, then a lent character and the input
// block are given back.
void LevelBottomPanelView::Hide() {
    log().Debug("disable bomb mode");
    SetActive(bombModeChild_, false);
    SetActive(bombModeTargetChild_, false);
    SetActive(levelCoverChild_, false);
    // A clip cut short never reports its end.
    ReleaseEndClip();
}

bool LevelBottomPanelView::bombModeVisible() const { return bombModeChild_ && bombModeChild_->ActiveSelf(); }

// Reads the button's own switch, so it can be true while the whole tray is hidden; the target's
// test below takes its parents into account too.
bool LevelBottomPanelView::cancelButtonVisible() const {
    return bombModeNormalContentCancelButtonChild_ && bombModeNormalContentCancelButtonChild_->ActiveSelf();
}

bool LevelBottomPanelView::bombModeTargetVisible() const { return bombModeTargetChild_ && bombModeTargetChild_->ActiveInHierarchy(); }

Engine::Vector3 LevelBottomPanelView::bombModeTargetPosition() const {
    return bombModeTargetChild_ ? bombModeTargetChild_->GetTransform().LocalPosition() : Engine::Vector3{};
}

float LevelBottomPanelView::pointerSkew() const { return bombModePointerSkewedImage_ ? bombModePointerSkewedImage_->skew() : 0; }

float LevelBottomPanelView::pointerHeight() const {
    auto* rect = RectOf(bombModePointerChild_.Get());
    return rect ? rect->sizeDelta.y : 0;
}

void LevelBottomPanelView::ShowPowerUpButtons(const Model::Levels::Level& level) {
    // A map level is judged by its own number, other groups by the map's current level number. The
    // limits are inclusive: a number equal to HAMMER_FROM_LEVEL already shows the hammer.
    const int n = level.levelGroupType() == Model::Levels::LevelGroupType::Map ? level.number
                                                                                : Map::Model::MapModel::instance().currentLevelNumberCapped();
    SetActive(hammerPowerUpButtonChild_, n >= HAMMER_FROM_LEVEL);
    SetActive(jokerPowerUpButtonChild_, n >= JOKER_FROM_LEVEL);
}

// --- entering bomb mode --------------------------------------------------------------------------

void LevelBottomPanelView::PlayBombModeStartAnimationClip(Model::Boosters::Booster& booster, Shared::Model::PowerUps::PowerUp* powerUp) {
    // Order matters from here to the new loan: the old character must go back through
    // ReleaseEndClip while levelBoosterView_ still names its slot, since ReturnCharacter throws
    // for another slot's character.
    HidePointer();
    // A bomb mode still ending (its clip cut) gives its block back before the next begins.
    ReleaseEndClip();
    if (auto* label = bombModeTextModuleTextText_.Get()) label->text = booster.localizedFriendlyBombName();
    SetActive(bombModeChild_, true);
    if (auto* holder = bombModeAnimatedBoosterHolderChild_.Get())
        if (auto* group = holder->GetComponent<Engine::SortingGroup>()) group->sortingLayerName = Shared::View::SortingLayers::GAME_PANEL;
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator->Play(START_STATE);
    // Turns off activate and cancel as well, and this method leaves them off; EnableButtons(true)
    // has to follow before they can be pressed.
    EnableButtons(false);

    auto* container = LevelBoosterContainerView::instance();
    LevelBoosterView* slot = container ? container->GetBoosterView(booster.name()) : nullptr;
    levelBoosterView_ = slot ? Engine::Ref<LevelBoosterView>(*slot) : Engine::Ref<LevelBoosterView>();
    // A character lent before is back in its slot by now, so clearing the holder does not delete
    // it.
    if (auto* holder = bombModeAnimatedBoosterHolderChild_.Get()) DeleteAllChildren(holder);
    characterView_ = {};
    // Cancel is offered only when a power-up was passed in.
    SetActive(bombModeNormalContentCancelButtonChild_, powerUp != nullptr);
    Engine::GameObject* background = bombModeActiveBackgroundChild_.Get();
    Engine::GameObject* bombHolder = bombModeBombHolderChild_.Get();
    // With no slot to line up with, the background and the bomb holder go to local x 0 and no
    // character is borrowed.
    if (!slot) {
        if (background) {
            auto at = background->GetTransform().LocalPosition();
            MoveUiToLocal(*background, {0, at.y, at.z});
        }
        if (bombHolder) {
            auto at = bombHolder->GetTransform().LocalPosition();
            MoveUiToLocal(*bombHolder, {0, at.y, at.z});
        }
        return;
    }
    if (auto* holder = bombModeAnimatedBoosterHolderChild_.Get())
        if (auto* character = slot->LendCharacter(*holder)) characterView_ = *character;
    if (background) {
        // World coordinates, because the slot and the background have different parents.
        auto at = background->GetTransform().Position();
        MoveUiTo(*background, {slot->GetTransform().Position().x, at.y, at.z});
    }
    if (bombHolder) {
        // This one works with local values: a slot at local x 200 puts the holder at 130. The
        // holder's y and z stay as they were.
        auto at = bombHolder->GetTransform().LocalPosition();
        MoveUiToLocal(*bombHolder, {slot->GetTransform().LocalPosition().x - 70, at.y, at.z});
    }
}

void LevelBottomPanelView::PlaceBoosterToFrontLayer() {
    // Hides the other slots' boosters and leaves the active slot, whose character is on loan.
    // PlayBombModeEndAnimationClip shows them again by the same test, so levelBoosterView_ must
    // not change in between.
    if (auto* container = LevelBoosterContainerView::instance())
        for (auto* slot : container->boosterViews())
            if (slot != levelBoosterView_.Get()) slot->HideAnimatedBooster();
    log().Debug("PlaceBoosterToFrontLayer");
    if (auto* holder = bombModeAnimatedBoosterHolderChild_.Get())
        if (auto* group = holder->GetComponent<Engine::SortingGroup>())
            group->sortingLayerName = Shared::View::SortingLayers::ACTIVATED_GAME_PANEL;
}

void LevelBottomPanelView::EnableButtons(bool interactable) {
    for (auto& button : buttons_)
        if (auto* target = button.Get()) target->SetInteractable(interactable);
}

void LevelBottomPanelView::TintPointer(Engine::Color pointerTintColor) {
    if (auto* image = bombModePointerSkewedImage_.Get()) image->color = pointerTintColor;
}

// Has the level view make the tile's view first, then moves that view into the tray's holder. Null
// comes back when there is no level view or when the view made is not a BombTileView.
Tiles::BombTileView* LevelBottomPanelView::AddBombTileView(Model::Tiles::BombTile& bombTile) {
    log().Debug("Adding tile view for " + bombTile.ToString());
    LevelView* levelView = LevelView::instance();
    if (!levelView) return nullptr;
    auto* view = dynamic_cast<Tiles::BombTileView*>(&levelView->AddTileView(bombTile));
    if (!view) return nullptr;
    bombTileView_ = *view;
    if (auto* holder = bombModeBombHolderChild_.Get()) {
        // Deletes a bomb view still in the holder; one already moved by
        // PutBombTileViewIntoLevelView is no longer a child and stays.
        DeleteAllChildren(holder);
        view->GetGameObject().SetParent(holder, false);
    }
    view->GetTransform().SetLocalPosition({0, 0, 0});
    // The tile's own sorting group decides where it draws: on the board's layer the bomb
    // would lie under the tray, and later under the panel while it is aimed.
    view->SetSortingLayerName(Shared::View::SortingLayers::LEVEL_EFFECTS);
    if (auto* group = view->GetGameObject().GetComponent<Engine::SortingGroup>())
        group->sortingLayerName = Shared::View::SortingLayers::LEVEL_EFFECTS;
    return view;
}

// Takes the bomb out of the tray, so that it is neither hidden with the bomb mode nor deleted with
// the holder's children. The particles are started even when there is no level view to move it to.
void LevelBottomPanelView::PutBombTileViewIntoLevelView(Tiles::BombTileView& bombTileView) {
    if (LevelView* levelView = LevelView::instance()) bombTileView.GetGameObject().SetParent(&levelView->GetGameObject(), true);
    bombTileView.PlayParticleSystem();
}

// --- pointing ------------------------------------------------------------------------------------

Engine::Routine LevelBottomPanelView::PointToCo(Engine::Vector3 position, float animationDuration, float startAnimationAt) {
    // The position is local to the level view; the pointer stretches and leans until it reaches
    // that place. A missing part or level view ends the routine before anything is shown.
    Engine::GameObject* pointer = bombModePointerChild_.Get();
    Engine::GameObject* target = bombModeTargetChild_.Get();
    LevelView* levelView = LevelView::instance();
    if (!pointer || !target || !levelView) co_return;
    pointer->SetActive(true);
    target->SetActive(false);
    MoveUiTo(*target, levelView->GetTransform().TransformPoint(position));
    if (auto* background = bombModeActiveBackgroundChild_.Get()) {
        // The pointer takes the x of the background, which the start of bomb mode lined up with
        // the slot. This has to come before the skew is measured.
        auto at = pointer->GetTransform().Position();
        MoveUiTo(*pointer, {background->GetTransform().Position().x, at.y, at.z});
    }
    // Pointer and target have the same parent, so their local positions can be subtracted. From
    // (0, -300) to (120, 200) the skew is 120 and the height 500.
    const float targetSkew = target->GetTransform().LocalPosition().x - pointer->GetTransform().LocalPosition().x;
    const float targetHeight = target->GetTransform().LocalPosition().y - pointer->GetTransform().LocalPosition().y;
    // The tweens and the code after the wait go through refs, not raw pointers, since the objects
    // may be destroyed in the meantime.
    Engine::Ref<Engine::GameObject> pointerRef(*pointer);
    Engine::Ref<Shared::View::UI::SkewedImage> image = bombModePointerSkewedImage_;
    auto setHeight = [pointerRef](float height) {
        if (auto* rect = RectOf(pointerRef.Get())) rect->sizeDelta.y = height;
    };
    // With startAnimationAt 0.5 and a target skew of 120 and height of 500, the skew runs from 60
    // to 120 and the height from 250 to 500. A duration of 0 skips this and goes straight to the
    // end values.
    if (animationDuration > 0) {
        if (auto* skewed = image.Get()) skewed->SetSkew(targetSkew * startAnimationAt);
        setHeight(targetHeight * startAnimationAt);
        const float fromSkew = targetSkew * startAnimationAt;
        // A start at 0 gives height 1 here, so the tween does not begin from a height of nothing.
        const float fromHeight = std::max(1.0f, targetHeight * startAnimationAt);
        Engine::Tween::Value(*pointer, fromSkew, targetSkew, animationDuration, [image](float skew) {
            if (auto* skewed = image.Get()) skewed->SetSkew(skew);
        }).SetEase(Engine::Ease::OutCubic);
        Engine::Tween::Value(*pointer, fromHeight, targetHeight, animationDuration, setHeight).SetEase(Engine::Ease::OutCubic);
        co_await Engine::WaitForSeconds{animationDuration};
    }
    if (!pointerRef) co_return;
    if (auto* marker = bombModeTargetChild_.Get()) marker->SetActive(true);
    if (auto* skewed = image.Get()) skewed->SetSkew(targetSkew);
    setHeight(targetHeight);
}

void LevelBottomPanelView::HidePointer() {
    SetActive(bombModePointerChild_, false);
    SetActive(bombModeTargetChild_, false);
}

void LevelBottomPanelView::PlayCharacterThrowAnimation() {
    if (auto* character = characterView_.Get()) character->PlayThrowAnimationClip();
}

// --- the buttons ---------------------------------------------------------------------------------

void LevelBottomPanelView::ActivateButtonPressed() {
    auto* controller = bombs();
    if (!controller || !controller->aiming()) return;
    // The power-up is used up once the explosion is queued (BombController::ExplodeBombCo),
    // so a throw that cannot land keeps it.
    if (!controller->Activate()) return;
    PlayBombModeEndAnimationClip();
    bombTileView_ = {};
    OnActivateButtonPressed.Invoke();
}

void LevelBottomPanelView::CancelButtonPressed() {
    auto* controller = bombs();
    // A refused cancel leaves the pointer and the tray as they are.
    if (!controller || !controller->Cancel()) return;
    HidePointer();
    PlayBombModeEndAnimationClip();
}

// --- leaving bomb mode ---------------------------------------------------------------------------

void LevelBottomPanelView::PlayBombModeEndAnimationClip() {
    // Undoes PlaceBoosterToFrontLayer. The active slot is skipped because its frame and count come
    // back with ReturnCharacter.
    if (auto* container = LevelBoosterContainerView::instance())
        for (auto* slot : container->boosterViews())
            if (slot != levelBoosterView_.Get()) slot->ShowAnimatedBooster();
    LevelView* levelView = LevelView::instance();
    // The held test keeps the one block when the clip is started again before it has ended.
    if (levelView && !endBlock_.held()) endBlock_ = InputBlock(*levelView);
    // The number ties the wait to its clip: if a second clip starts, endSerial_ goes from 1 to 2
    // and the wait begun with 1 no longer matches.
    StartRoutine(EndClipTimeOutCo(++endSerial_));
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator->Play(END_STATE);
}

Engine::Routine LevelBottomPanelView::EndClipTimeOutCo(int endSerial) {
    co_await Engine::WaitForSeconds{END_CLIP_TIME_OUT};
    // A block already given back means the clip has reported or the mode was closed, so an old
    // wait does not shut a bomb mode opened since.
    if (endSerial != endSerial_ || !endBlock_.held()) co_return;
    log().Warning("The bomb mode's end clip never reported its end - input given back");
    BombModeEndAnimationClipFinished();
}

void LevelBottomPanelView::BombModeEndAnimationClipFinished() {
    // The character goes back before the tray is switched off, because it stands inside the tray.
    // characterView_ is then empty, so ReleaseEndClip does not return it a second time.
    if (auto* character = characterView_.Get()) {
        if (auto* slot = levelBoosterView_.Get()) slot->ReturnCharacter(*character);
        characterView_ = {};
    }
    ReleaseEndClip();
    SetActive(bombModeChild_, false);
}

void LevelBottomPanelView::ReleaseEndClip() {
    if (auto* character = characterView_.Get()) {
        if (auto* slot = levelBoosterView_.Get()) slot->ReturnCharacter(*character);
        characterView_ = {};
    }
    endBlock_.Release();
}

void LevelBottomPanelView::FakeSolvePressed() {
    if (LevelView* levelView = LevelView::instance()) levelView->FakeSolve();
}

void LevelBottomPanelView::CustomDebugPressed() {
    auto* controller = bombs();
    // The debug bomb is refused while another bomb is in process or when the level view has no
    // level.
    if (!controller || controller->bombInProcess() || !LevelView::instance() || !LevelView::instance()->level()) return;
    controller->SpawnBombDedicated(Model::Boosters::BoosterName::Joker, nullptr);
}

}  // namespace Tavorin::Tessaro::Game::View::Bombs
