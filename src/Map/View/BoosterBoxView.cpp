/*
 * Ties a cage on the map to one booster, shows that booster's unlock text while locked and puts
 * its character in the cage once open. The object's name selects the booster in Awake, and Start
 * checks it against the level button the base class has linked. ShowLockedState then builds the
 * character, while the base class decides when to idle and calls back for the clip. A scene with a
 * wrong name or level fails with an exception instead of showing the wrong booster.
 */
#include "Map/View/BoosterBoxView.h"

#include <regex>
#include <stdexcept>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/View/Hud/CharacterView.h"
#include "Main/View/MainAssetsManager.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupView.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapAnimationWaits.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;

void BoosterBoxView::Awake() {
    // The base class must run first: it finds the locked and open children that are searched
    // below.
    BoxView::Awake();
    const std::string& name = GetGameObject().Name();
    static const std::regex pattern("^(.*)Booster$");
    std::smatch match;
    BoosterName boosterName{};
    // Only the part before the suffix is parsed: FooBooster yields Foo, which must be a name the
    // enum knows. Case matters, and text after the suffix makes the match fail.
    if (!std::regex_match(name, match, pattern) || !Shared::Model::EnumUtil::TryParse(match[1].str(), boosterName))
        throw std::invalid_argument("Unsupported box name: " + name);
    booster_ = Booster::FindByName(boosterName);
    if (auto* locked = lockedChild()) {
        // One bubble or the other, by the side the box stands at.
        Engine::GameObject* bubble = ::Tavorin::Tessaro::Shared::View::OptionalPart(*locked, Parts::BUBBLE_RIGHT);
        // Only the right bubble is optional; once it is absent, the left one is required.
        if (!bubble) bubble = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *locked, Parts::BUBBLE_LEFT);
        if (bubble)
            bubbleText_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, *bubble, Parts::TEXT);
    }
    if (auto* open = openChild())
        openBoosterChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *open, Parts::BOOSTER);
}

void BoosterBoxView::Start() {
    BoxView::Start();
    // A missing booster reads as 0 here only to fill the message; the test below throws for it
    // anyway.
    const int unlockLevel = booster_ ? booster_->unlockLevel() : 0;
    const auto* button = levelButtonView();
    if (!booster_ || !button || unlockLevel != button->levelNumber)
        throw std::logic_error("Booster unlockLevel " + std::to_string(unlockLevel) + " doesn't match box: " + GetGameObject().Name());
    if (auto* text = bubbleText_.Get()) text->text = booster_->localizedUnlockText();
}

void BoosterBoxView::ShowLockedState(bool locked) {
    BoxView::ShowLockedState(locked);
    // Locking leaves an existing character in place, since the base class has already hidden the
    // open child around it.
    if (locked || !booster_) return;
    auto* stand = openBoosterChild_.Get();
    if (!stand) return;
    // Emptied first, so repeated calls with an unlocked box do not stack characters on the stand.
    DeleteAllChildren(stand);
    auto* assets = Main::View::MainAssetsManager::instance();
    auto* character = assets ? assets->InstantiateCharacter(Shared::Model::EnumUtil::Name(booster_->name()), stand) : nullptr;
    if (!character) return;
    // The characters are made for popups: on the map one stands in its cage, drawn with the
    // map (under the map's UI and every popup) and shrunk to the cage's stand.
    Engine::GameObject& body = character->GetGameObject();
    Shared::View::SortingLayers::Set(body, Shared::View::SortingLayers::LEVEL, Shared::View::SortingLayers::UNDEFINED_SORTING_ORDER);
    if (const auto* rect = stand->GetComponent<Engine::RectTransform>()) {
        // A stand 110 units high gives 110 / 220 = 0.5, so the character is drawn at half size;
        // width follows the same factor and keeps its proportions.
        const float scale = rect->Rect().height / CHARACTER_SIZE;
        body.GetTransform().SetLocalScale({scale, scale, 1});
    }
}

Engine::Routine BoosterBoxView::PlayIdleAnimationCo() {
    // Starts the clip and finishes without waiting for it, so a caller that awaits this goes on
    // while the cage is still moving.
    PlayAnimationClip(IDLE_CLIP);
    co_return;
}

// Unlike the idle, this is tied to the end state, so the unlock sequence can wait for the cage to
// open.
Engine::Routine BoosterBoxView::PlayUnlockAnimationCo() { return MapAnimationWaits::PlayClipToStateCo(*this, OPEN_CLIP, END_STATE); }

bool BoosterBoxView::OpenPopup() {
    auto* mainView = Main::View::MainView::instance();
    // A missing main view and a popup that was not created both come back as false.
    return mainView && mainView->popupOpeners().OpenUnlockBoosterBoxPopup(*this) != nullptr;
}

}  // namespace Tavorin::Tessaro::Map::View
