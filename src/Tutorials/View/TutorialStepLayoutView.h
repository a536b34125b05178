#pragma once
// Keeps a step's pointing hand and its bubble's tail on the hole: the hand stands just below
// the hole's first target (above it when the hole is low on the screen) and bobs towards it;
// the tail leaves the bubble's edge at the point nearest the hole and turns to it. Nothing of
// this takes a tap.
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialHoleView;

class TutorialStepLayoutView final : public Shared::View::BaseView {
public:
    // One bob towards the hole and back, in game seconds, and how far it goes.
    static constexpr float BOB_PERIOD = 0.9f;
    static constexpr float BOB_DISTANCE = 26;
    // How far the tail's base keeps from the bubble's sides, clear of its rounded corners.
    static constexpr float TAIL_CORNER_CLEARANCE = 70;

    // Places the hand and the tail now (also done every frame).
    void Place();

protected:
    void Awake() override;
    void LateUpdate() override { Place(); }

private:
    Engine::Ref<TutorialHoleView> hole_;
    Engine::Ref<Engine::GameObject> pointer_;
    Engine::Ref<Engine::GameObject> bubble_;
    Engine::Ref<Engine::GameObject> tail_;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
