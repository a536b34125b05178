/*
 * Shows the energy as three full-or-empty units and animates only the jump from none to all. With
 * no number text to read back, the class keeps its own start value for animations: OnEnable takes
 * it from the model and AnimateToChangedValue moves it on. A refill starts one routine per unit,
 * staggered in time, and each routine switches its own unit over when its flight ends.
 */
#include "Main/View/CurrenciesPanel/LevelEventEnergyCurrencyView.h"

#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Easing.h"
#include "Engine/Tweens/Tween.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

using Shared::Model::Currencies::Currency;

void LevelEventEnergyCurrencyView::Awake() {
    CurrencyView::Awake();
    for (int i = 0; i < UNITS; ++i) {
        Unit& unit = units_[i];
        using ::Tavorin::Tessaro::Shared::View::RequirePart;
        // Part names count from 1 and the array from 0, so index 0 is "Energy1" and index 2 is
        // "Energy3".
        unit.object = RequirePart(*this, Parts::UNIT + std::to_string(i + 1));
        if (!unit.object) continue;
        unit.full = RequirePart(*this, *unit.object, Parts::FULL);
        unit.empty = RequirePart(*this, *unit.object, Parts::EMPTY);
    }
}

void LevelEventEnergyCurrencyView::Start() {
    if (!button()) return;
    click_ = button()->OnClick().Subscribe(&LevelEventEnergyCurrencyView::OnButtonPressed);
}

void LevelEventEnergyCurrencyView::OnButtonPressed() {
    auto* manager = PopupManager::instance();
    if (!manager) return;
    const bool canPlay = Currency::levelEventEnergy().HasEnoughForPlayingLevel();
    manager->OpenRegisteredPopup(canPlay ? ENERGY_INFO_POPUP : BUY_ENERGY_POPUP);
}

void LevelEventEnergyCurrencyView::OnEnable() {
    CurrencyView::OnEnable();
    // Taken after the base's OnEnable, so any read of the start value inside that call still sees
    // the old one.
    animationStartValue_ = Currency::levelEventEnergy().value();
    InvokeRepeating(PERIODIC_UPDATE, [] { Currency::levelEventEnergy().PeriodicUpdate(); }, 0, UPDATE_INTERVAL);
}

void LevelEventEnergyCurrencyView::OnDisable() {
    CancelInvoke(PERIODIC_UPDATE);
    CurrencyView::OnDisable();
}

int LevelEventEnergyCurrencyView::GetAnimationStartValue() { return animationStartValue_; }

void LevelEventEnergyCurrencyView::AnimateToChangedValue(int startValue, int endValue) {
    // With values from 0 to 3, only a change from 0 to 3 has a difference of 3; going from 1 to 3
    // gives 2 and just redraws.
    if (endValue - startValue == UNITS && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(AnimateGiveSunsCo());
    } else {
        UpdateValue();
    }
    // Moved on while the flights may still be in the air, so the next change is measured from the
    // value already reached in the model.
    animationStartValue_ = endValue;
}

Engine::Routine LevelEventEnergyCurrencyView::AnimateGiveSunsCo() {
    // The flights start at about 0, 0.3 and 0.6 seconds and last one second each, so the last unit
    // fills after about 1.6 seconds.
    for (int i = 0; i < UNITS; ++i) {
        StartRoutine(AnimateGiveSunCo(i));
        co_await Engine::WaitForSeconds{GIVE_SUN_INTERVAL};
    }
}

Engine::Routine LevelEventEnergyCurrencyView::AnimateGiveSunCo(int unitIndex) {
    const Unit unit = units_[unitIndex];
    if (!unit.full || !unit.object) co_return;
    Engine::GameObject* parent = unit.object->Parent();
    // Without a parent or a spawn target no copy flies, but the unit still fills after the same
    // wait.
    if (parent && spawnTarget) {
        Engine::GameObject& sun = CloneIcon(*unit.full, *parent);
        // The copy's lifetime equals the length of its moves, so it goes away as the real full
        // unit is switched on.
        Engine::Destroy(&sun, GIVE_SUN_SECONDS);
        const Engine::Vector3 from = spawnTarget->GetTransform().Position();
        const Engine::Vector3 to = unit.full->GetTransform().Position();
        sun.GetTransform().SetPosition(from);
        Engine::Tween::Move(sun, Engine::Tween::Axis::X, to.x, GIVE_SUN_SECONDS);
        Engine::Tween::Move(sun, Engine::Tween::Axis::Y, to.y, GIVE_SUN_SECONDS).SetEase(Engine::Ease::InOutCubic);
    }
    co_await Engine::WaitForSeconds{GIVE_SUN_SECONDS};
    if (unit.full) unit.full->SetActive(true);
    if (unit.empty) unit.empty->SetActive(false);
}

void LevelEventEnergyCurrencyView::SetValue(int value) {
    if (value < 0 || value > UNITS) throw std::out_of_range("Invalid value: " + std::to_string(value));
    for (int i = 0; i < UNITS; ++i) {
        // Index i stands for the unit numbered i + 1: a value of 2 fills indexes 0 and 1 and
        // leaves index 2 empty.
        if (units_[i].full) units_[i].full->SetActive(value >= i + 1);
        if (units_[i].empty) units_[i].empty->SetActive(value < i + 1);
    }
}

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
