#pragma once
// Keeps a step's pointing hand and its bubble's tail on the hole: the hand stands just below
// the hole's first target (above it when the hole is low on the screen, or beside it on the
// side the step names) and bobs towards it;
// the tail leaves the bubble's edge at the point nearest the hole, turns to it and reaches out
// to just short of the hole's ring, so that it ends at what the step explains, not at whatever
// lies next to the bubble. Nothing of this takes a tap.
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"
#include "Tutorials/Model/TutorialStepsConfig.h"

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialHoleView;

class TutorialStepLayoutView final : public Shared::View::BaseView {
public:
    // One bob towards the hole and back, in game seconds, and how far it goes.
    static constexpr float BOB_PERIOD = 0.9f;
    static constexpr float BOB_DISTANCE = 26;
    // How far the tail's base keeps from the bubble's sides, clear of its rounded corners.
    static constexpr float TAIL_CORNER_CLEARANCE = 70;
    // How far the tail's picture reaches into the bubble, where it joins the bubble's edge,
    // and how far its tip stops short of the hole's ring.
    static constexpr float TAIL_INSET = 25;
    static constexpr float TAIL_TIP_GAP = 8;
    // The least the tail reaches out of the bubble, next to a hole close by.
    static constexpr float TAIL_MIN_REACH = 30;
    // How far a hand beside its target turns from pointing up: short of a quarter turn, so the
    // finger leans in a little from below and reads as pointing at the target's side (an exact
    // quarter turn also comes out mirrored in the software renderer's pictures).
    static constexpr float SIDE_TURN = 80;

    // Where the hand stands by the target; Auto is below it, or above it low on the screen.
    Model::TutorialPointerSide pointerSide = Model::TutorialPointerSide::Auto;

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
    // The tail's scale as built: its width, and the length its picture is drawn at per unit.
    Engine::Vector3 tailScale_ = Engine::Vector3::One();
};

}  // namespace Tavorin::Tessaro::Tutorials::View
