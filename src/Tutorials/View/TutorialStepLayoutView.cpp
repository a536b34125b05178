#include "Tutorials/View/TutorialStepLayoutView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "Engine/Rendering/Graphic.h"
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
    if (auto* tail = tail_.Get()) tailScale_ = tail->GetTransform().LocalScale();
}

namespace {
// How far from `from` along the unit vector `along` the ray enters `rect`; when it passes the
// rectangle by, the distance to the rectangle's nearest point.
float ReachTo(const Engine::Vector2 from, const Engine::Vector2 along, const Engine::RectF& rect) {
    float enter = 0, leave = std::numeric_limits<float>::max();
    bool hits = true;
    const float origin[2] = {from.x, from.y}, direction[2] = {along.x, along.y};
    const float low[2] = {rect.x, rect.y}, high[2] = {rect.xMax(), rect.yMax()};
    for (int axis = 0; axis < 2 && hits; ++axis) {
        if (std::fabs(direction[axis]) < 1e-6f) {
            hits = origin[axis] >= low[axis] && origin[axis] <= high[axis];
            continue;
        }
        float near = (low[axis] - origin[axis]) / direction[axis], far = (high[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        hits = enter <= leave;
    }
    if (hits) return enter;
    const float dx = std::max({rect.x - from.x, 0.0f, from.x - rect.xMax()});
    const float dy = std::max({rect.y - from.y, 0.0f, from.y - rect.yMax()});
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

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
        const float sideways = std::max(0.0f, bubbleHalfWidth - TAIL_CORNER_CLEARANCE);
        const bool up = centre.y > bubbleAt.y;
        const float baseX = std::clamp(centre.x - bubbleAt.x, -sideways, sideways);
        const Engine::Vector2 edge{bubbleAt.x + baseX, bubbleAt.y + (up ? bubbleHalf : -bubbleHalf)};
        const float dx = centre.x - edge.x, dy = centre.y - edge.y;
        // 0 degrees points the tail straight up; it leans at most 60 degrees off the vertical.
        float degrees = std::atan2(dy, dx) * 180 / std::numbers::pi_v<float> - 90;
        if (degrees < 0) degrees += 360;
        degrees = up ? std::clamp(degrees > 180 ? degrees - 360 : degrees, -60.0f, 60.0f) : std::clamp(degrees, 120.0f, 240.0f);
        const float radians = (degrees + 90) * std::numbers::pi_v<float> / 180;
        const Engine::Vector2 along{std::cos(radians), std::sin(radians)};
        // Out to just short of the hole's ring: the picture runs from inside the bubble's edge
        // to its tip, drawn at its built width and stretched to that length.
        const float out = std::max(TAIL_MIN_REACH, ReachTo(edge, along, target) - hole->ringWidth - TAIL_TIP_GAP);
        const float length = out + TAIL_INSET;
        const float middle = (out - TAIL_INSET) / 2;
        auto& transform = tail->GetTransform();
        transform.SetLocalPosition({edge.x - bubbleAt.x + along.x * middle, edge.y - bubbleAt.y + along.y * middle, 0});
        transform.SetLocalRotation(degrees);
        const auto* image = tail->GetComponent<Engine::Graphic>();
        const float drawnLength = image ? image->DrawingRect().height : 100;
        transform.SetLocalScale({tailScale_.x, drawnLength > 0 ? length / drawnLength : tailScale_.y, tailScale_.z});
    }
}

}  // namespace Tavorin::Tessaro::Tutorials::View
