#pragma once
// The map's free chest: a "ready" look with which the player opens a ready free chest, and an
// "activated" look counting down to the next one. Hidden until a free chest is ready or one
// has been opened before.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Map::View {

class FreeChestView;

class FreeChestsContainerView final : public Shared::View::BaseView {
public:
    // CHEST_CONTAINER holds the chest slots, CHEST_READY and CHEST_ACTIVATED with its COUNTER.
    struct Parts {
        static constexpr const char* CHEST_CONTAINER = "ChestContainer";
        static constexpr const char* CHEST_READY = "ChestReady";
        static constexpr const char* CHEST_ACTIVATED = "ChestActivated";
        static constexpr const char* COUNTER = "Counter";
    };
    static constexpr float UPDATE_INTERVAL = 0.99f;
    static constexpr const char* UPDATE_STATES = "UpdateFreeChestsStates";

    FreeChestsContainerView() = default;
    FreeChestsContainerView(const FreeChestsContainerView& other) : BaseView(other) {}

    Engine::GameObject* chestContainerChild() const { return chestContainerChild_.Get(); }
    Engine::GameObject* chestReadyChild() const { return chestReadyChild_.Get(); }
    Engine::GameObject* chestActivatedChild() const { return chestActivatedChild_.Get(); }
    Engine::TextLabel* chestActivatedCounterText() const { return chestActivatedCounterText_.Get(); }
    const std::vector<Engine::Ref<FreeChestView>>& freeChestViews() const { return freeChestViews_; }

    void OpenPressed();
    void UpdateFreeChestsStates();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::GameObject> chestContainerChild_;
    Engine::Ref<Engine::GameObject> chestReadyChild_;
    Engine::Ref<Engine::GameObject> chestActivatedChild_;
    Engine::Ref<Engine::TextLabel> chestActivatedCounterText_;
    std::vector<Engine::Ref<FreeChestView>> freeChestViews_;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Map::View
