/*
 * Chooses which slots of the strip are shown for a level and centres them. Awake sorts the child
 * views into named power-up buttons and locked placeholders, and the other methods work from those
 * lists, so it has to run first. UpdatePowerUps lets each button decide on its own visibility,
 * tops up with placeholders and then lays out what is showing. Lookups by type go through the
 * type's enum name, which has to equal the slot object's name.
 */
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"

#include <stdexcept>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/PlayPopupBase/PlayLockedPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

void PlayPowerUpsView::Awake() {
    contentActive_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::CONTENT_ACTIVE);
    contentLocked_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::CONTENT_LOCKED);
    for (auto* view : GetGameObject().GetComponentsInChildren<PlayPowerUpView>(true)) {
        // Active first, so that every button wakes and finds its power-up.
        view->GetGameObject().SetActive(true);
        slots_.emplace_back(view);
        if (auto* locked = dynamic_cast<PlayLockedPowerUpView*>(view))
            lockedPowerUpViews_.emplace_back(locked);
        else
            powerUpViewsByName_[view->GetGameObject().Name()] = view;
    }
}

void PlayPowerUpsView::UpdatePowerUps(const Game::Model::Levels::Level& level) {
    const int reached = Map::Model::MapModel::instance().currentLevelNumberUncapped();
    // Level 23 is still locked, 24 is the first that is not.
    const bool locked = reached < UNLOCK_MAP_LEVEL;
    if (auto* active = contentActive_.Get()) active->SetActive(!locked);
    if (auto* lockedContent = contentLocked_.Get()) lockedContent->SetActive(locked);
    int free = SLOTS_COUNT;
    for (auto& [name, view] : powerUpViewsByName_) {
        if (!view) continue;
        view->SetActiveForLevel(level, locked);
        if (view->GetGameObject().ActiveSelf()) --free;
    }
    // With two buttons shown one place is free: the first placeholder takes it and the second
    // stays hidden. The count may drop below zero, which still means no room.
    for (const auto& placeholder : lockedPowerUpViews_) {
        if (!placeholder) continue;
        placeholder->GetGameObject().SetActive(free > 0);
        --free;
    }
    LayOutShownSlots();
}

void PlayPowerUpsView::LayOutShownSlots() {
    std::vector<Engine::RectTransform*> shown;
    for (const auto& slot : slots_)
        if (slot && slot->GetGameObject().ActiveSelf())
            if (auto* rect = slot->GetGameObject().GetComponent<Engine::RectTransform>()) shown.push_back(rect);
    // Centres the row on zero: three slots at a spacing of 190 stand at -190, 0 and 190, two at
    // -95 and 95. Each slot keeps its own y.
    const float first = -slotSpacing * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->anchoredPosition = {first + slotSpacing * static_cast<float>(i), shown[i]->anchoredPosition.y};
}

PlayPowerUpView& PlayPowerUpsView::GetPowerUpView(Shared::Model::PowerUps::PowerUp::Type type) const {
    // at() throws std::out_of_range for an unknown name; a button destroyed since throws the same
    // type, so callers have one case to handle.
    auto* view = powerUpViewsByName_.at(Shared::Model::EnumUtil::Name(type)).Get();
    if (!view) throw std::out_of_range("The button of " + Shared::Model::EnumUtil::Name(type) + " is gone");
    return *view;
}

std::optional<Engine::Routine> PlayPowerUpsView::GetCoroutineOnLevelStart() const {
    const auto* selected = Shared::Model::PowerUps::PowerUpSelector::instance().currentPowerUp();
    if (!selected) return std::nullopt;
    auto it = powerUpViewsByName_.find(Shared::Model::EnumUtil::Name(selected->type()));
    // A missing or destroyed button counts as no start here, while GetPowerUpView throws.
    if (it == powerUpViewsByName_.end() || !it->second) return std::nullopt;
    return it->second->AnimateOnLevelStartCo();
}

std::vector<PlayPowerUpView*> PlayPowerUpsView::powerUpViews() const {
    std::vector<PlayPowerUpView*> views;
    for (const auto& [name, view] : powerUpViewsByName_)
        if (view) views.push_back(view.Get());
    return views;
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
