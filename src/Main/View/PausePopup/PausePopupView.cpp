/*
 * Pauses a level and lets the player go on or give up. The opener sets the level first, Open
 * writes its number and name into the labels, and Close lets the level go again. Giving up can
 * take two presses, with the warning's own visibility remembering whether the first has happened.
 */
#include "Main/View/PausePopup/PausePopupView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Main/View/Common/GiveUpInfoView.h"
#include "Main/View/Common/LevelGroupTypeCharacterView.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::PausePopup {

using ::Tavorin::Tessaro::Shared::View::RequireChildComponent;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

PausePopupView::PausePopupView() { SetVisibleCurrencyViewTypes(nullptr); }
// Copies only the base. The click subscriptions capture `this`, so the copy must get its own in
// Awake along with its own child references; its level comes from SetLevel.
PausePopupView::PausePopupView(const PausePopupView& other) : PopupView(other) {}

Common::GiveUpInfoView* PausePopupView::giveUpInfoView() const { return giveUpInfoView_.Get(); }
Common::LevelGroupTypeCharacterView* PausePopupView::characterView() const { return characterView_.Get(); }

void PausePopupView::Awake() {
    PopupView::Awake();
    Engine::GameObject& root = GetGameObject();
    titleText_ = RequirePart<Engine::TextLabel>(*this, Parts::TITLE);
    levelNameText_ = RequirePart<Engine::TextLabel>(*this, Parts::LEVEL_NAME);
    giveUpInfoView_ = RequireChildComponent<Common::GiveUpInfoView>(*this, root);
    characterView_ = RequireChildComponent<Common::LevelGroupTypeCharacterView>(*this, root);
    if (auto* button = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::CONTINUE}))
        continueClick_ = button->OnClick().Subscribe([this] { Continue(); });
    if (auto* button = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::GIVE_UP}))
        giveUpClick_ = button->OnClick().Subscribe([this] { GiveUp(); });
}

void PausePopupView::Open() {
    PopupView::Open();
    if (const Level* current = level_.Get()) {
        // The ribbon names the level as the level-end popups do, not a bare number.
        if (auto* label = titleText_.Get())
            label->text = Shared::Model::Localizations::L10n::GetString("Level {0}", current->number);
        if (auto* label = levelNameText_.Get()) label->text = current->friendlyName();
    }
    // Hidden again at each opening, because GiveUp takes a visible warning to mean that the player
    // has already been warned.
    if (auto* warning = giveUpInfoView_.Get()) warning->Show(false);
    if (auto* character = characterView_.Get()) character->Show(false);
}

void PausePopupView::Close() {
    PopupView::Close();
    // After this level() returns null, so code that still needs the level must read it before
    // calling Close.
    level_.Reset();
}

void PausePopupView::Continue() {
    if (ActOnce()) Close();
}

void PausePopupView::GiveUp() {
    // Only canAct is asked here; ActOnce waits until the press really leaves, so the press that
    // merely shows the warning does not use it up.
    if (!canAct()) return;
    // Read before Close resets level_. After Close the pointer is only compared with the level
    // view's level, not dereferenced.
    const Level* current = level_.Get();
    auto* warning = giveUpInfoView_.Get();
    // If leaving would cost energy, the first press shows the warning and returns; the second
    // finds it visible and leaves. With nothing to lose, or no warning view, the first press
    // leaves at once.
    if (current && warning && !warning->visible() &&
        (current->wouldLoseEnergy() || current->wouldLoseLevelEventEnergy() || current->wouldLoseOrbs())) {
        warning->Show(true);
        if (auto* character = characterView_.Get()) character->Show(true);
        return;
    }
    ActOnce();
    Close();
    // Only the level paused here is given up; one the level view has let go meanwhile is not.
    if (auto* levelView = Game::View::LevelView::instance(); levelView && current && levelView->level() == current) levelView->GiveUp();
}

}  // namespace Tavorin::Tessaro::Main::View::PausePopup
