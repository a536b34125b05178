/*
 * Draws the tutorial's dim overlay with a rounded hole round its targets and a pulsing light ring
 * at the hole's edge. UpdateHole turns the target names into world corners and those into a padded
 * rectangle in the view's own space. PopulateMesh looks nothing up: it takes the stored rectangle
 * and fills the space between hole and overlay edge with quads along rays from the hole's centre.
 * UpdateHole therefore has to run again before a moved or renamed target shows in the mesh.
 */
#include "Tutorials/View/TutorialHoleView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"
#include "Game/View/LevelView.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {

using Engine::RectF;
using Engine::Vector2;
using Engine::Vector3;

// Grows `bounds` (min x, min y, max x, max y) by a world point.
void Grow(std::array<float, 4>& bounds, Vector3 p) {
    bounds[0] = std::min(bounds[0], p.x);
    bounds[1] = std::min(bounds[1], p.y);
    bounds[2] = std::max(bounds[2], p.x);
    bounds[3] = std::max(bounds[3], p.y);
}

// The world corners of what the object shows: its UI rectangles and its sprites, children
// included, active ones only.
std::vector<Vector3> ShownCorners(const Engine::GameObject& object) {
    std::vector<Vector3> corners;
    for (const auto* rect : object.GetComponentsInChildren<Engine::RectTransform>()) {
        Vector3 four[4];
        rect->GetWorldCorners(four);
        corners.insert(corners.end(), four, four + 4);
    }
    for (const auto* renderer : object.GetComponentsInChildren<Engine::SpriteRenderer>()) {
        // A renderer that is off or has no sprite adds no corners, so it cannot stretch the hole.
        if (!renderer->Enabled() || renderer->sprite.empty()) continue;
        const Engine::Sprite* sprite = Engine::SpriteLibrary::Shared().Find(renderer->sprite);
        if (!sprite) continue;
        const Vector2 size = sprite->WorldSize();
        // The pivot is a fraction of the size: a 2 by 2 sprite with its pivot at 0.5, 0.5 runs
        // from -1 to 1 on both axes.
        const float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
        const auto& transform = renderer->GetTransform();
        for (const Vector2 c : {Vector2{left, bottom}, Vector2{left + size.x, bottom}, Vector2{left, bottom + size.y},
                                Vector2{left + size.x, bottom + size.y}})
            corners.push_back(transform.TransformPoint({c.x, c.y, 0}));
    }
    return corners;
}

// A level tile of that name wins over any other scene object, and an object found by the scene
// search counts only while active.
Engine::GameObject* FindTarget(const std::string& target) {
    if (target.empty()) return nullptr;
    if (auto* levelView = Game::View::LevelView::instance())
        if (auto* tile = levelView->FindTileGameObject(target)) return tile;
    auto* object = Engine::SceneManager::FindObject(target);
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

// How far from the centre, along `direction`, the rounded rectangle of half size `half` and
// corner radius `radius` ends.
float RoundedRectReach(Vector2 half, float radius, Vector2 direction) {
    // The radius is held to the smaller half size, so the corner arcs cannot overlap: half sizes
    // 30 and 20 with radius 50 use 20.
    const float r = std::min({radius, half.x, half.y});
    // Measures how far the point lies beyond the inner box that the corner arcs are centred on.
    // For half sizes 40 and 30, radius 10 and direction (1, 0), dx is t - 30 and dy is 0, so
    // points stay inside up to t = 40.
    const auto inside = [&](float t) {
        const float dx = std::max(0.0f, std::abs(direction.x * t) - (half.x - r));
        const float dy = std::max(0.0f, std::abs(direction.y * t) - (half.y - r));
        return dx * dx + dy * dy <= r * r;
    };
    // For a unit direction the sum of the half sizes is never short of the edge, so the edge lies
    // between lo and hi from the start. Each of the 24 halvings keeps it there.
    float lo = 0, hi = half.x + half.y;
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        (inside(mid) ? lo : hi) = mid;
    }
    return lo;
}

// How far from `centre`, along `direction`, the rectangle `rect` ends.
float RectReach(const RectF& rect, Vector2 centre, Vector2 direction) {
    // Takes the nearest of the sides the ray heads for; an axis with almost no movement is
    // skipped, which avoids dividing by nearly zero. In a rectangle from (0, 0) to (100, 60),
    // centre (30, 20) and direction (0.6, 0.8) give 70 / 0.6 = 116.7 and 40 / 0.8 = 50, so the
    // reach is 50.
    float reach = 1e9f;
    if (direction.x > 1e-6f) reach = std::min(reach, (rect.xMax() - centre.x) / direction.x);
    if (direction.x < -1e-6f) reach = std::min(reach, (rect.x - centre.x) / direction.x);
    if (direction.y > 1e-6f) reach = std::min(reach, (rect.yMax() - centre.y) / direction.y);
    if (direction.y < -1e-6f) reach = std::min(reach, (rect.y - centre.y) / direction.y);
    // A centre outside the rectangle can give a negative distance, which becomes 0.
    return std::max(0.0f, reach);
}

}  // namespace

TutorialHoleView::TutorialHoleView() {
    color = {0, 0, 0, DIM_ALPHA};
    raycastTarget = false;
}

void TutorialHoleView::UpdateHole() {
    // Cleared first, so when no target is found any more the old hole does not linger and the
    // overlay is drawn whole.
    hole_.reset();
    targetHoles_.clear();
    const auto& own = GetTransform();
    // The bounds start inside out, so the first corner sets all four. Padding goes on both sides:
    // corners from x = 10 to 50 with padding 5 give a rectangle at x = 5 with width 50.
    const auto padded = [&](const std::vector<Vector3>& corners) {
        std::array<float, 4> bounds{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& corner : corners) Grow(bounds, own.InverseTransformPoint(corner));
        return RectF{bounds[0] - padding, bounds[1] - padding, bounds[2] - bounds[0] + 2 * padding,
                     bounds[3] - bounds[1] + 2 * padding};
    };
    std::vector<Vector3> corners;
    // Several targets ("Tile_L1_Y0_X0;Tile_L1_Y0_X6"): one hole round all of them, so a pair
    // of tiles shows whole. Those not found are left out.
    for (std::size_t from = 0; from <= target.size();) {
        // For "A;B" the pieces start at 0 and 2, and the next start, 4, lies past the length of 3
        // and ends the loop. An empty piece finds no target and adds nothing.
        std::size_t to = target.find(TARGET_SEPARATOR, from);
        if (to == std::string::npos) to = target.size();
        if (const Engine::GameObject* object = FindTarget(target.substr(from, to - from))) {
            const auto shown = ShownCorners(*object);
            if (!shown.empty()) targetHoles_.push_back(padded(shown));
            corners.insert(corners.end(), shown.begin(), shown.end());
        }
        from = to + 1;
    }
    if (corners.empty()) return;
    hole_ = padded(corners);
}

void TutorialHoleView::PopulateMesh(Engine::Mesh& mesh, const RectF& rect) const {
    if (!hole_) {
        mesh.AddRect({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, {0, 1}, {1, 0}, color);
        return;
    }
    const RectF& hole = *hole_;
    const Vector2 centre{hole.x + hole.width / 2, hole.y + hole.height / 2};
    const Vector2 half{hole.width / 2, hole.height / 2};
    // Rays from the hole's centre: evenly round it, and through the overlay's four corners, so
    // the band between the hole and the edge is whole.
    std::vector<float> angles;
    constexpr int RAYS = 96;
    for (int i = 0; i < RAYS; ++i) angles.push_back(2 * std::numbers::pi_v<float> * static_cast<float>(i) / RAYS);
    for (const Vector2 corner : {Vector2{rect.x, rect.y}, Vector2{rect.xMax(), rect.y}, Vector2{rect.x, rect.yMax()},
                                 Vector2{rect.xMax(), rect.yMax()}}) {
        float angle = std::atan2(corner.y - centre.y, corner.x - centre.x);
        // atan2 gives angles from -pi to pi; shifting the negative ones puts the corner rays into
        // the same 0 to 2 pi range as the even rays, so the sort places them correctly among
        // those.
        if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
        angles.push_back(angle);
    }
    std::sort(angles.begin(), angles.end());

    // Swings between 0 and 1 once per pulsePeriod; the floor of 0.1 keeps a zero period from
    // dividing by zero.
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(Engine::Time::GameTime()) * 2 *
                                               std::numbers::pi_v<float> / std::max(0.1f, pulsePeriod));
    // The constructor's alpha gives 1 here; at half that alpha the ring's inner colour fades to
    // half as well.
    const float fade = color.a / DIM_ALPHA;
    const Engine::Color ringInner{1.0f, 0.93f, 0.7f, (0.35f + 0.4f * pulse) * fade};
    const Engine::Color ringOuter{color.r, color.g, color.b, color.a};
    const float ring = ringWidth * (0.75f + 0.25f * pulse);

    const auto at = [&](float angle, float reach) {
        return Vector2{centre.x + std::cos(angle) * reach, centre.y + std::sin(angle) * reach};
    };
    for (std::size_t i = 0; i < angles.size(); ++i) {
        // The modulo joins the last ray to the first, which closes the band round the hole.
        const float a0 = angles[i], a1 = angles[(i + 1) % angles.size()];
        const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        const float inner0 = RoundedRectReach(half, cornerRadius, d0), inner1 = RoundedRectReach(half, cornerRadius, d1);
        // Where the hole reaches past the overlay's edge, the outer reach is raised to the inner
        // one, so the dim quad shrinks to nothing instead of folding over.
        const float outer0 = std::max(inner0, RectReach(rect, centre, d0)),
                    outer1 = std::max(inner1, RectReach(rect, centre, d1));
        // The ring stops at the overlay's edge when there is less room than its width.
        const float ring0 = std::min(outer0, inner0 + ring), ring1 = std::min(outer1, inner1 + ring);
        // The light ring fades from the hole's edge into the dim, and the dim fills the rest.
        mesh.AddQuad({at(a0, inner0), {}, ringInner}, {at(a0, ring0), {}, ringOuter}, {at(a1, ring1), {}, ringOuter},
                     {at(a1, inner1), {}, ringInner});
        mesh.AddQuad({at(a0, ring0), {}, color}, {at(a0, outer0), {}, color}, {at(a1, outer1), {}, color},
                     {at(a1, ring1), {}, color});
    }
}

}  // namespace Tavorin::Tessaro::Tutorials::View
