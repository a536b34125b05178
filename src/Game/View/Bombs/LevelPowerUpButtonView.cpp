/*
 * Ties one power-up to its button: the object's name picks the power-up in Awake, Start subscribes
 * to its changes and to clicks, and OnDestroy drops both subscriptions. A press first has to pass
 * CanStartBomb; with stock in hand it goes straight to SpawnBomb, otherwise through the buy popup
 * and a coroutine that repeats the checks before spawning. Awake must run before Start, which uses
 * powerUp_ without a null check.
 */
#include "Game/View/Bombs/LevelPowerUpButtonView.h"

#include <regex>
#include <stdexcept>
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/View/LevelView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Bombs {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<LevelPowerUpButtonView>();
    return instance;
}
}  // namespace

void LevelPowerUpButtonView::Awake() {
    static const std::regex pattern("^(.*)PowerUpButton$");
    const std::string name = GetGameObject().Name();
    std::smatch match;
    // The whole name must match, and the text before the suffix is the type to look up:
    // "HammerPowerUpButton" gives "Hammer". A wrongly named object throws here, before powerUp_ is
    // set.
    if (!std::regex_match(name, match, pattern)) throw std::invalid_argument("Invalid name: " + name);
    powerUp_ = &Shared::Model::PowerUps::PowerUp::FindByType(match[1].str());
    if (auto* button = GetGameObject().GetComponent<Engine::Button>()) button_ = *button;
    if (auto* inner = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::BUTTON)) {
        if (auto* counter = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *inner, Parts::COUNTER_HOLDER)) {
            counterHolderChild_ = *counter;
            if (auto* label =
                    ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, *counter, Parts::COUNTER))
                counterHolderCounterText_ = *label;
        }
        if (auto* add = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *inner, Parts::ADD_HOLDER))
            addHolderChild_ = *add;
    }
    // Start runs a frame after the button is first shown: until then it would draw the "+" it
    // was built with over a count the player owns.
    UpdateValue();
}

void LevelPowerUpButtonView::Start() {
    changed_ = powerUp_->OnChanged().Subscribe([this](Shared::Model::PowerUps::PowerUp&) { UpdateValue(); });
    if (auto* button = button_.Get()) clicked_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
    // Catches a change of the amount made between Awake and the subscription above.
    UpdateValue();
}

void LevelPowerUpButtonView::OnDestroy() {
    changed_ = {};
    clicked_ = {};
    BaseView::OnDestroy();
}

void LevelPowerUpButtonView::UpdateValue() {
    // Counter and "+" exclude each other: an amount of 3 shows the counter with "3", while 0 or an
    // unset power-up shows the "+".
    const int amount = powerUp_ ? powerUp_->amount() : 0;
    if (auto* counter = counterHolderChild_.Get()) counter->SetActive(amount > 0);
    if (auto* label = counterHolderCounterText_.Get()) label->text = std::to_string(amount);
    if (auto* add = addHolderChild_.Get()) add->SetActive(amount <= 0);
}

// A missing level view, level or bomb controller counts as "no", so a press during set-up or
// teardown of the scene is dropped.
bool LevelPowerUpButtonView::CanStartBomb() {
    LevelView* levelView = LevelView::instance();
    if (!levelView || !levelView->level() || !levelView->levelRunning() || levelView->inputBlocked() || levelView->bombModeActive())
        return false;
    auto* bombs = Controller::ControllerSingletons::TryInstance<Controller::BombController>();
    return bombs && !bombs->bombInProcess();
}

void LevelPowerUpButtonView::ButtonPressed() {
    if (!powerUp_) return;  // never woken: its button was never shown
    if (!CanStartBomb()) {
        log().Debug(GetGameObject().Name() + " pressed while no bomb can start");
        return;
    }
    if (powerUp_->amount() != 0) {
        SpawnBomb();
        return;
    }
    auto* mainView = Main::View::MainView::instance();
    if (!mainView) {
        log().Warning("No main view to offer " + GetGameObject().Name() + " for sale");
        return;
    }
    if (!mainView->OpenBuyPowerUpPopup(powerUp_->type())) {
        log().Debug("No buy popup opened for " + GetGameObject().Name());
        return;
    }
    // The popup's outcome is not known here, so the coroutine is queued for when the popups have
    // closed and judges by the amount whether something was bought.
    if (auto* popups = Main::View::PopupManager::instance()) popups->QueueCoroutineAfterAllClosed(BuyPowerUpPopupClosedCo());
}

Engine::Routine LevelPowerUpButtonView::BuyPowerUpPopupClosedCo() {
    // The view can be destroyed while the coroutine is suspended; the reference is tested before
    // any member is read after the wait.
    const Engine::Ref<LevelPowerUpButtonView> self(this);
    co_await Engine::NextFrame{};
    // Bought: the bomb starts, unless the level moved on meanwhile.
    if (self && powerUp_->amount() > 0 && CanStartBomb()) SpawnBomb();
}

void LevelPowerUpButtonView::SpawnBomb() {
    if (!powerUp_) return;
    auto* bombs = Controller::ControllerSingletons::TryInstance<Controller::BombController>();
    // Checked again because SpawnBomb is public and can be reached without CanStartBomb.
    if (!bombs || bombs->bombInProcess()) return;
    bombs->SpawnBombDedicated(powerUp_->boosterName(), powerUp_);
}

}  // namespace Tavorin::Tessaro::Game::View::Bombs
