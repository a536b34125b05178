/*
 * Fills a booster slot for a level and controls which of its parts show while its bomb or
 * character is in use elsewhere. Awake finds the parts, then Initialize loads picture, character
 * and count from the level. Bomb visibility follows from two stored values, the count and the
 * highlight, while frame and counter are switched together by SetFrameShown. LendCharacter and
 * ReturnCharacter are a pair sharing one saved position, so a loan has to end before the next
 * begins.
 */
#include "Game/View/Bombs/LevelBoosterView.h"

#include <stdexcept>

#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/CharacterView.h"
#include "Game/View/LevelView.h"
#include "Main/View/MainAssetsManager.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Bombs {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<LevelBoosterView>();
    return instance;
}
}  // namespace

void LevelBoosterView::Awake() {
    using ::Tavorin::Tessaro::Shared::View::RequireChildComponent;
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    if (auto* holder = RequirePart(*this, ANIMATED_BOOSTER_HOLDER)) animatedBoosterHolderChild_ = *holder;
    if (auto* beams = RequirePart(*this, BEAM_HOLDER)) {
        boosterBeamTilesHolderChild_ = *beams;
        // The beam in this holder is a template; CloneBoosterBeam copies the first child and
        // switches the copy on.
        beams->SetActive(false);
    }
    if (auto* bomb = RequirePart(*this, BOMB)) {
        bombChild_ = *bomb;
        if (auto* image = RequirePart<Engine::Image>(*this, *bomb, {})) bombImage_ = *image;
    }
    if (auto* frame = RequirePart(*this, FRAME)) frameChild_ = *frame;
    if (auto* counter = RequirePart(*this, COUNTER)) {
        counterChild_ = *counter;
        if (auto* label = RequireChildComponent<Engine::TextLabel>(*this, *counter)) counterText_ = *label;
    }
}

void LevelBoosterView::Initialize(Model::Levels::Level& level) {
    booster_ = level.booster();
    // Without a booster the slot keeps its old name, picture and count.
    if (!booster_) return;
    const std::string name = Shared::Model::EnumUtil::Name(booster_->name());
    GetGameObject().SetName(name + "Booster");
    // A booster name with no entry leaves the image's present sprite in place.
    if (auto* image = bombImage_.Get())
        if (const auto it = bombSprites.find(name); it != bombSprites.end()) image->sprite = it->second;
    if (auto* holder = animatedBoosterHolderChild_.Get()) {
        // Clears the character of an earlier Initialize, so that two do not stand in the holder.
        DeleteAllChildren(holder);
        // On a map level a Hammer booster asks for the character named Hammer; in other groups the
        // name is Fox whatever the booster.
        const std::string character = level.levelGroupType() == Model::Levels::LevelGroupType::Map ? name : NON_MAP_CHARACTER;
        if (auto* assets = Main::View::MainAssetsManager::instance()) {
            if (auto* view = assets->InstantiateCharacter(character, holder)) characterView_ = *view;
        }
        if (!characterView_) log().Warning("No character " + character + " for the booster slot");
    }
    SetRemainingCounter(level.userBoosterLevel());
    log().Debug("booster level on initialize: " + std::to_string(level.userBoosterLevel()) + " for booster " + name);
}

void LevelBoosterView::SetRemainingCounter(int remainingCounter) {
    remainingCounter_ = remainingCounter;
    if (auto* label = counterText_.Get()) label->text = std::to_string(remainingCounter);
    UpdateBombVisibility();
}

void LevelBoosterView::UpdateBombVisibility() {
    // Both must hold: count 2 without highlight shows the bomb, while count 2 with highlight, or
    // count 0, hides it.
    if (auto* bomb = bombChild_.Get()) bomb->SetActive(!highlighted_ && remainingCounter_ > 0);
}

Hud::CharacterView* LevelBoosterView::LendCharacter(Engine::GameObject& parent) {
    Hud::CharacterView* character = characterView_.Get();
    if (!character) return nullptr;
    // Saved for ReturnCharacter. A second loan without a return would save the zero position set
    // below and lose the real one.
    originalCharacterViewLocalPosition_ = character->GetTransform().LocalPosition();
    character->GetGameObject().SetParent(&parent, true);
    character->GetTransform().SetLocalPosition({0, 0, 0});
    SetFrameShown(false);
    return character;
}

void LevelBoosterView::ReturnCharacter(Hud::CharacterView& characterView) {
    // Compares addresses, so a character from another slot is refused, and a slot without a
    // character refuses whatever it is given.
    if (&characterView != characterView_.Get()) throw std::logic_error("Cannot return different character!");
    if (auto* holder = animatedBoosterHolderChild_.Get()) characterView.GetGameObject().SetParent(holder, true);
    characterView.GetTransform().SetLocalPosition(originalCharacterViewLocalPosition_);
    SetFrameShown(true);
}

void LevelBoosterView::SetFrameShown(bool shown) {
    for (auto* child : {frameChild_.Get(), counterChild_.Get()})
        if (child) child->SetActive(shown);
}

// Leaves remainingCounter_ and highlighted_ alone, so ShowAnimatedBooster can work out the bomb's
// visibility afresh instead of simply turning it on.
void LevelBoosterView::HideAnimatedBooster() {
    if (auto* character = characterView_.Get()) character->GetGameObject().SetActive(false);
    if (auto* bomb = bombChild_.Get()) bomb->SetActive(false);
    SetFrameShown(false);
}

void LevelBoosterView::ShowAnimatedBooster() {
    if (auto* character = characterView_.Get()) character->GetGameObject().SetActive(true);
    UpdateBombVisibility();
    SetFrameShown(true);
}

void LevelBoosterView::SetHighlight(bool highlight) {
    // Has to be stored before UpdateBombVisibility reads it at the end.
    highlighted_ = highlight;
    if (auto* holder = animatedBoosterHolderChild_.Get())
        if (auto* group = holder->GetComponent<Engine::SortingGroup>())
            group->sortingLayerName = highlight ? Shared::View::SortingLayers::ACTIVATED_GAME_PANEL : Shared::View::SortingLayers::GAME_PANEL;
    UpdateBombVisibility();
}

Engine::GameObject* LevelBoosterView::CloneBoosterBeam() {
    Engine::GameObject* holder = boosterBeamTilesHolderChild_.Get();
    LevelView* levelView = LevelView::instance();
    if (!holder || !levelView) return nullptr;
    const auto children = holder->Children();
    if (children.empty()) return nullptr;
    const Engine::GameObject& original = *children.front();
    Engine::GameObject& beam = Engine::Instantiate(original, &levelView->GetGameObject(), true);
    // The slot sits on the HUD's canvas, whose scale differs from the board's: keep the size
    // the beam shows at in the slot.
    const Engine::Vector3 shown = original.GetTransform().LossyScale();
    const Engine::Vector3 board = levelView->GetTransform().LossyScale();
    // Shown scale is the parent's scale times the local one, hence the division: 0.5 in the slot
    // over a board scale of 2 gives a local 0.25, which shows as 0.5 again. A zero on any board
    // axis skips this, and the copy keeps the scale it came with.
    if (board.x != 0 && board.y != 0 && board.z != 0)
        beam.GetTransform().SetLocalScale({shown.x / board.x, shown.y / board.y, shown.z / board.z});
    beam.SetActive(true);
    return &beam;
}

}  // namespace Tavorin::Tessaro::Game::View::Bombs
