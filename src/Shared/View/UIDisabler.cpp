#include "Shared/View/UIDisabler.h"

#include <cstdint>
#include <unordered_map>

#include "Engine/Scene/LiveInstances.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::View {

namespace {

// Blocks per control, by handle; a destroyed control's handle never comes back.
std::unordered_map<std::uint64_t, int>& Counts() {
    static std::unordered_map<std::uint64_t, int> counts;
    static const bool registered = [] {
        Model::ModelRegistry::RegisterReset([] { Counts().clear(); });
        return true;
    }();
    (void)registered;
    return counts;
}

std::uint64_t Key(const Engine::Component& control) {
    const auto handle = control.GetHandle();
    return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
}

// The controls of the loaded scenes on objects active in the hierarchy, taken from the live
// list of their class: a search through every object of every scene cost a frame its budget.
template <typename T>
std::vector<T*> ActiveControls() {
    std::vector<T*> out;
    for (T* control : Engine::LiveInstances<T>::All()) {
        const auto& object = control->GetGameObject();
        const auto* scene = object.GetScene();
        if (scene && scene->IsLoaded() && object.ActiveInHierarchy()) out.push_back(control);
    }
    return out;
}

// Blocks the control when it is enabled or already blocked by another disabler.
template <typename T>
void Block(T& control, std::vector<Engine::Ref<T>>& list) {
    auto& count = Counts()[Key(control)];
    if (count == 0 && !control.Enabled()) {
        Counts().erase(Key(control));
        return;
    }
    ++count;
    control.SetEnabled(false);
    list.emplace_back(&control);
}

// One block less; the last one to go brings the control back.
template <typename T>
void Restore(T& control, Engine::LogLevel alreadyEnabledLevel) {
    auto it = Counts().find(Key(control));
    const int left = it == Counts().end() ? 0 : --it->second;
    if (it != Counts().end() && left <= 0) Counts().erase(it);
    if (left > 0) return;
    if (control.Enabled()) {
        Engine::Services::Log().Write(alreadyEnabledLevel,
                                      "UIDisabler: " + control.GetGameObject().Name() + " already enabled!");
        if (alreadyEnabledLevel == Engine::LogLevel::Info) return;
    }
    control.SetEnabled(true);
}

}  // namespace

UIDisabler::~UIDisabler() {
    if (blocking_) ReenabledUI();
}

int UIDisabler::BlockCount(const Engine::Component& control) {
    auto it = Counts().find(Key(control));
    return it == Counts().end() ? 0 : it->second;
}

void UIDisabler::DisableUI() { DisableUIExcept(std::vector<const Engine::GameObject*>{}); }

void UIDisabler::DisableUIExcept(const Engine::GameObject* gameObjectToKeepActive) {
    DisableUIExcept(std::vector<const Engine::GameObject*>{gameObjectToKeepActive});
}

void UIDisabler::DisableUIExcept(const Engine::Transform* transformToKeepActive) {
    DisableUIExcept(std::vector<const Engine::GameObject*>{
        transformToKeepActive ? &transformToKeepActive->GetGameObject() : nullptr});
}

void UIDisabler::DisableUIExcept(const std::vector<const Engine::GameObject*>& gameObjectsToKeepActive) {
    if (blocking_) ReenabledUI();
    blocking_ = true;
    // Controls blocked by another disabler are disabled already, so they are looked for among
    // the inactive-or-disabled ones too and taken when their count says they are blocked.
    for (auto* button : ActiveControls<Engine::Button>()) {
        if (Contains(gameObjectsToKeepActive, button->GetGameObject())) continue;
        Block(*button, disabledButtons);
    }
    // Kept objects keep their buttons only: scroll views below them are blocked all the same.
    for (auto* scroll : ActiveControls<Engine::ScrollRect>()) Block(*scroll, disabledScrollRects);
}

void UIDisabler::ReenabledUI() {
    if (!blocking_) return;
    blocking_ = false;
    for (auto& ref : disabledButtons)
        if (auto* button = ref.Get()) Restore(*button, Engine::LogLevel::Info);
    disabledButtons.clear();
    for (auto& ref : disabledScrollRects)
        if (auto* scroll = ref.Get()) Restore(*scroll, Engine::LogLevel::Warning);
    disabledScrollRects.clear();
}

bool UIDisabler::Contains(const std::vector<const Engine::GameObject*>& parents, const Engine::GameObject& object) {
    for (const auto* parent : parents)
        if (parent && (parent == &object || object.IsChildOf(*parent))) return true;
    return false;
}

}  // namespace Tavorin::Tessaro::Shared::View
