#include "Tutorials/View/TutorialStepLayoutView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Time/Time.h"
#include "Shared/View/ViewParts.h"
#include "Tutorials/View/TutorialHoleView.h"
#include "Tutorials/View/TutorialStepView.h"

namespace Tavorin::Tessaro::Tutorials::View {

void TutorialStepLayoutView::Awake() {
    using Parts = TutorialStepView::Parts;
    hole_ = Shared::View::RequirePart<TutorialHoleView>(*this, Parts::HOLE_HOLDER);
    bubble_ = Shared::View::RequirePart(*this, Parts::SPEECH_BUBBLE);
    // A step without a target has no hand, and its bubble no tail.
    pointer_ = Shared::View::OptionalPart(GetGameObject(), Parts::POINTER);
    tail_ = Shared::View::OptionalPart(GetGameObject(), {Parts::SPEECH_BUBBLE, Parts::TAIL});
}

void TutorialStepLayoutView::Place() {
    const auto* hole = hole_.Get();
    const bool found = hole && hole->hole();
    if (auto* pointer = pointer_.Get()) pointer->SetActive(found);
    if (auto* tail = tail_.Get()) tail->SetActive(found);
    if (!found) return;
    const Engine::RectF target = *hole->hole();
    const Engine::Vector2 centre = target.Center();
    const auto* ownRect = GetGameObject().GetComponent<Engine::RectTransform>();
    const float halfHeight = ownRect ? ownRect->Rect().height / 2 : 960;

    if (auto* pointer = pointer_.Get()) {
        // Below the hole pointing up; a hole in the lower third gets the hand above it, turned
        // down; a step that names a side gets it there, level with the target, pointing across.
        // A hole round several targets gets the hand on the first of them: its middle may be a
        // tile that is not one of them.
        using Model::TutorialPointerSide;
        const Engine::RectF pointed = hole->targetHoles().empty() ? target : hole->targetHoles().front();
        const bool above = centre.y < -halfHeight / 3;
        const float bob = BOB_DISTANCE * 0.5f *
                          (1 - std::cos(static_cast<float>(Engine::Time::GameTime()) * 2 * std::numbers::pi_v<float> / BOB_PERIOD));
        const float gap = 70 - bob;
        auto& transform = pointer->GetTransform();
        switch (pointerSide) {
            case TutorialPointerSide::Auto:
                transform.SetLocalPosition({pointed.Center().x, above ? pointed.yMax() + gap : pointed.y - gap, 0});
                transform.SetLocalRotation(above ? 180.0f : 0.0f);
                break;
            case TutorialPointerSide::Left:
                transform.SetLocalPosition({pointed.x - gap, pointed.Center().y, 0});
                transform.SetLocalRotation(360.0f - SIDE_TURN);
                break;
            case TutorialPointerSide::Right:
                transform.SetLocalPosition({pointed.xMax() + gap, pointed.Center().y, 0});
                transform.SetLocalRotation(SIDE_TURN);
                break;
        }
    }
    if (auto* tail = tail_.Get(); tail && bubble_) {
        // The tail hangs on the bubble's edge facing the hole, at the point of that edge nearest
        // the hole's centre (clear of the rounded corners), and points at the centre: a button
        // off to the side gets a tail right above it rather than one from the middle of the
        // bubble, which would point across the board.
        const Engine::Vector3 bubbleAt = bubble_->GetTransform().LocalPosition();
        const auto* bubbleRect = bubble_->GetComponent<Engine::RectTransform>();
        const float bubbleHalf = bubbleRect ? bubbleRect->Rect().height / 2 : 150;
        const float bubbleHalfWidth = bubbleRect ? bubbleRect->Rect().width / 2 : 450;
        const float reach = std::max(0.0f, bubbleHalfWidth - TAIL_CORNER_CLEARANCE);
        const bool up = centre.y > bubbleAt.y;
        const float baseX = std::clamp(centre.x - bubbleAt.x, -reach, reach);
        auto& transform = tail->GetTransform();
        transform.SetLocalPosition({baseX, up ? bubbleHalf + 20 : -bubbleHalf - 20, 0});
        const float dx = centre.x - (bubbleAt.x + baseX), dy = centre.y - (bubbleAt.y + (up ? bubbleHalf : -bubbleHalf));
        // 0 degrees points the tail straight up; it leans at most 60 degrees off the vertical.
        float degrees = std::atan2(dy, dx) * 180 / std::numbers::pi_v<float> - 90;
        if (degrees < 0) degrees += 360;
        degrees = up ? std::clamp(degrees > 180 ? degrees - 360 : degrees, -60.0f, 60.0f) : std::clamp(degrees, 120.0f, 240.0f);
        transform.SetLocalRotation(degrees);
    }
}

}  // namespace Tavorin::Tessaro::Tutorials::View
