#pragma once
// A map level entered on a fresh store with tutorials on, as a new player enters it, with what
// the tutorial scenarios ask of it: the running tutorial, taps on the cover and on tiles by
// name, a free plain tile, the hint's tiles.
#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/View/LevelView.h"
#include "Scenes/LevelScreenHarness.h"
#include "Tutorials/View/TutorialHoleView.h"
#include "Tutorials/View/TutorialStepView.h"
#include "Tutorials/View/TutorialView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Scenes::Testing {

using Game::Model::Levels::Level;
using Game::Model::Tiles::Tile;
using Tutorials::View::TutorialsView;
using Tutorials::View::TutorialView;
using Engine::Vector2;

constexpr Engine::ScreenInfo kPhone{540, 960, 220};
// A tall phone with a notch and a gesture bar.
constexpr Engine::ScreenInfo kTallPhone{540, 1170, 220, 0, 0, 48, 28};
// A 9:20 phone with the same notch and gesture bar.
constexpr Engine::ScreenInfo kTallPhone9x20{540, 1200, 220, 0, 0, 48, 28};

// A map level entered with tutorials on, as a new player enters it.
class TutorialLevel {
public:
    explicit TutorialLevel(int number, Engine::ScreenInfo screen = kPhone, const std::string& language = "English")
        : screen_(screen), harness("Map", number, screen, language, true) {}
    TutorialLevel(const TutorialLevel&) = delete;
    TutorialLevel& operator=(const TutorialLevel&) = delete;

    TutorialsView* overlay() const { return TutorialsView::instance(); }
    TutorialView* running() const { return overlay() ? overlay()->currentTutorialView() : nullptr; }
    Game::View::LevelView& levelView() const { return *harness.levelView(); }
    Level& level() const { return *harness.level(); }
    bool RunUntilStarted() {
        return harness.app.RunUntil([this] { return running() != nullptr; }, 600);
    }
    void Wait(float seconds) { harness.app.AdvanceGameSeconds(seconds); }
    // A tap on the cover, near the bottom edge, clear of every bubble and button.
    void TapCover() {
        harness.app.TapScreen({static_cast<float>(screen_.width) / 2, static_cast<float>(screen_.safeBottom) + 30});
    }
    Tile* TileNamed(const std::string& name) const {
        for (auto* tile : level().remainingTiles())
            if (tile->name == name) return tile;
        return nullptr;
    }
    bool TapTileNamed(const std::string& name) {
        const Tile* tile = TileNamed(name);
        return tile && harness.TapTile(*tile);
    }
    // A free plain tile of the board (no special kind, no add-on) other than those named.
    Tile* OtherFreeIconTile(const std::vector<std::string>& except) const {
        for (auto* tile : level().solvableTiles()) {
            if (typeid(*tile) != typeid(Game::Model::Tiles::StandardTile) || tile->addOn()) continue;
            if (std::find(except.begin(), except.end(), tile->name) == except.end()) return tile;
        }
        return nullptr;
    }
    // The same among every free tile, whether or not its partner is free too.
    Tile* OtherAccessibleIconTile(const std::vector<std::string>& except) const {
        for (auto* tile : level().accessibleTiles()) {
            if (typeid(*tile) != typeid(Game::Model::Tiles::StandardTile) || tile->addOn()) continue;
            if (std::find(except.begin(), except.end(), tile->name) == except.end()) return tile;
        }
        return nullptr;
    }
    std::vector<std::string> HintNames() const {
        std::vector<std::string> names;
        if (levelView().manualHintTiles)
            for (const auto* tile : *levelView().manualHintTiles) names.push_back(tile->name);
        return names;
    }

    Engine::ScreenInfo screen_;
    Testing::LevelScreenHarness harness;
};

struct ScreenRect {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    void Grow(Vector2 p) {
        left = std::min(left, p.x);
        bottom = std::min(bottom, p.y);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
    }
    bool Overlaps(const ScreenRect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

inline ScreenRect OnScreen(const Engine::Transform& transform, const std::array<Vector2, 4>& localCorners) {
    ScreenRect rect;
    for (const Vector2 c : localCorners)
        rect.Grow(Engine::Camera::Main()->WorldToScreen(transform.TransformPoint({c.x, c.y, 0})));
    return rect;
}

inline ScreenRect OnScreen(const Engine::Transform& transform, const Engine::RectF& r) {
    return OnScreen(transform, {{{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}}});
}

inline bool InsideSafeArea(const ScreenRect& r, const Engine::ScreenInfo& screen) {
    constexpr float slack = 0.5f;  // a rounding pixel
    return r.left >= screen.safeLeft - slack && r.right <= screen.width - screen.safeRight + slack &&
           r.bottom >= screen.safeBottom - slack && r.top <= screen.height - screen.safeTop + slack;
}

inline bool Contains(const ScreenRect& r, Vector2 p) { return p.x > r.left && p.x < r.right && p.y > r.bottom && p.y < r.top; }

inline std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << "x " << r.left << ".." << r.right << ", y " << r.bottom << ".." << r.top;
}

// Where a step's parts lie on the screen: its bubble, and the hole and the hand when the step
// has them (a hole whose target is not found counts as none).
struct StepOnScreen {
    std::string target;
    ScreenRect bubble;
    std::optional<ScreenRect> hole;
    // Each target the hole frames, alone.
    std::vector<ScreenRect> targets;
    std::optional<ScreenRect> hand;
};

inline StepOnScreen StepPartsOnScreen(const TutorialView& view, int step) {
    using Parts = Tutorials::View::TutorialStepView::Parts;
    auto& stepObject = view.stepView(step)->GetGameObject();
    StepOnScreen parts;
    const auto* bubble = stepObject.Find(Parts::SPEECH_BUBBLE)->GetComponent<Engine::RectTransform>();
    parts.bubble = OnScreen(bubble->GetTransform(), bubble->Rect());
    const auto* hole = stepObject.Find(Parts::HOLE_HOLDER)->GetComponent<Tutorials::View::TutorialHoleView>();
    parts.target = hole->target;
    if (hole->hole()) parts.hole = OnScreen(hole->GetTransform(), *hole->hole());
    for (const Engine::RectF& one : hole->targetHoles()) parts.targets.push_back(OnScreen(hole->GetTransform(), one));
    if (const auto* hand = stepObject.Find(Parts::POINTER); hand && hand->ActiveInHierarchy())
        parts.hand = OnScreen(hand->GetTransform(), hand->GetComponent<Engine::Graphic>()->DrawingRect());
    return parts;
}

// The bubble's tail, when the step has one, points at the hole: the line it points along
// crosses the hole, and when the hole's centre lies within the bubble's width the tail hangs
// right over the hole rather than from the bubble's middle. Its tip ends by the hole, outside
// it: a short tail far from what it explains reads as pointing at whatever lies next to it.
inline void ExpectTailPointsAtHole(const Engine::GameObject& stepObject, const ScreenRect& bubble, const ScreenRect& hole,
                                   const std::string& target) {
    using Parts = Tutorials::View::TutorialStepView::Parts;
    const Engine::GameObject* tail = stepObject.Find(std::string(Parts::SPEECH_BUBBLE) + "/" + Parts::TAIL);
    if (!tail) return;
    ASSERT_TRUE(tail->ActiveInHierarchy()) << target << ": the tail is hidden though the hole is found";
    const Engine::Camera& camera = *Engine::Camera::Main();
    const Vector2 base = camera.WorldToScreen(tail->GetTransform().TransformPoint({0, 0, 0}));
    const Vector2 ahead = camera.WorldToScreen(tail->GetTransform().TransformPoint({0, 1, 0}));
    const Vector2 along{ahead.x - base.x, ahead.y - base.y};
    const float holeX = (hole.left + hole.right) / 2, holeY = (hole.bottom + hole.top) / 2;
    ASSERT_GT(along.y * (holeY - base.y), 0) << target << ": the tail points away from the hole";
    // Where the tail's line reaches the hole's middle height.
    const float crossingX = base.x + along.x * (holeY - base.y) / along.y;
    EXPECT_GE(crossingX, hole.left) << target << ": the tail points left of the hole";
    EXPECT_LE(crossingX, hole.right) << target << ": the tail points right of the hole";
    if (holeX > bubble.left && holeX < bubble.right) {
        EXPECT_GE(base.x, hole.left) << target << ": the tail leaves the bubble away from the hole";
        EXPECT_LE(base.x, hole.right) << target << ": the tail leaves the bubble away from the hole";
    }
    const Engine::RectF drawn = tail->GetComponent<Engine::Graphic>()->DrawingRect();
    const Vector2 tip = camera.WorldToScreen(tail->GetTransform().TransformPoint({drawn.Center().x, drawn.yMax(), 0}));
    const float outX = std::max({hole.left - tip.x, 0.0f, tip.x - hole.right});
    const float outY = std::max({hole.bottom - tip.y, 0.0f, tip.y - hole.top});
    EXPECT_LE(std::sqrt(outX * outX + outY * outY), 60) << target << ": the tail ends far from the hole, at " << tip.x
                                                        << ", " << tip.y;
    const bool inside = tip.x > hole.left + 4 && tip.x < hole.right - 4 && tip.y > hole.bottom + 4 && tip.y < hole.top - 4;
    EXPECT_FALSE(inside) << target << ": the tail's tip covers what the hole frames";
}

// The drawn parts of the level's HUD (counters, goals, buttons) the hand lies over, other than
// what the hole frames: a hand on the moves counter must leave the goals below it in sight.
// Parts as large as half the screen are backdrops, not something the player reads.
inline std::vector<std::string> HudPartsUnderHand(const ScreenRect& hand, const std::string& target,
                                                  const Engine::ScreenInfo& screen) {
    std::vector<std::string> covered;
    const Engine::GameObject* hud = Engine::SceneManager::FindObject("CanvasGameAndUi/Hud");
    if (!hud) return covered;
    std::vector<const Engine::GameObject*> framed;
    for (std::size_t from = 0; from <= target.size();) {
        std::size_t to = target.find(';', from);
        if (to == std::string::npos) to = target.size();
        if (const auto* object = Engine::SceneManager::FindObject(target.substr(from, to - from))) framed.push_back(object);
        from = to + 1;
    }
    for (const Engine::Graphic* graphic : hud->GetComponentsInChildren<Engine::Graphic>()) {
        const Engine::GameObject& object = graphic->GetGameObject();
        if (!graphic->IsActiveAndEnabled() || graphic->color.a <= 0) continue;
        if (std::any_of(framed.begin(), framed.end(),
                        [&](const Engine::GameObject* one) { return &object == one || object.IsChildOf(*one); }))
            continue;
        const ScreenRect drawn = OnScreen(object.GetTransform(), graphic->DrawingRect());
        if (drawn.right - drawn.left > screen.width / 2.0f || drawn.top - drawn.bottom > screen.height / 2.0f) continue;
        if (drawn.Overlaps(hand)) covered.push_back(object.Path());
    }
    return covered;
}

// The step's bubble lies inside the screen's safe area and off the hole of what it frames
// (which must be found), with its tail pointing at that hole and its hand at one of the
// framed targets, hiding no other part of the level's HUD.
inline void ExpectStepLaidOut(const TutorialView& view, int step, const Engine::ScreenInfo& screen) {
    const StepOnScreen parts = StepPartsOnScreen(view, step);
    EXPECT_TRUE(InsideSafeArea(parts.bubble, screen)) << "the bubble spans " << parts.bubble;
    if (parts.target.empty()) return;
    ASSERT_TRUE(parts.hole.has_value()) << parts.target << " is not found";
    EXPECT_FALSE(parts.bubble.Overlaps(*parts.hole)) << parts.target;
    if (parts.hand) {
        // The hand stands in line with one of the framed targets, not with the gap between two:
        // below or above it, or level with it beside it.
        const float handX = (parts.hand->left + parts.hand->right) / 2;
        const float handY = (parts.hand->bottom + parts.hand->top) / 2;
        EXPECT_TRUE(std::any_of(parts.targets.begin(), parts.targets.end(), [&](const ScreenRect& one) {
            return (handX >= one.left && handX <= one.right) || (handY >= one.bottom && handY <= one.top);
        })) << "the hand at " << handX << ", " << handY << " points at none of " << parts.target;
        const std::vector<std::string> covered = HudPartsUnderHand(*parts.hand, parts.target, screen);
        std::string hidden;
        for (const std::string& path : covered) hidden += (hidden.empty() ? "" : ", ") + path;
        EXPECT_TRUE(covered.empty()) << "the hand on " << parts.target << " hides " << hidden;
    }
    ExpectTailPointsAtHole(view.stepView(step)->GetGameObject(), parts.bubble, *parts.hole, parts.target);
}

// The same, and besides the bubble the framed target and the hand lie whole inside the safe
// area, none of the three covering another (the hand's fingertip may reach into the hole's
// ring, as it points into it).
inline void ExpectStepWhollyInsideAndApart(const TutorialView& view, int step, const Engine::ScreenInfo& screen) {
    ExpectStepLaidOut(view, step, screen);
    const StepOnScreen parts = StepPartsOnScreen(view, step);
    if (parts.hole) {
        EXPECT_TRUE(InsideSafeArea(*parts.hole, screen)) << parts.target << " spans " << *parts.hole;
    }
    if (!parts.hand) return;
    EXPECT_TRUE(InsideSafeArea(*parts.hand, screen)) << "the hand spans " << *parts.hand;
    EXPECT_FALSE(parts.hand->Overlaps(parts.bubble)) << "the hand " << *parts.hand << " covers the bubble " << parts.bubble;
    if (parts.hole) {
        // The fingertip may touch the hole's ring; the hand stays off the framed control's middle.
        const Vector2 handMiddle{(parts.hand->left + parts.hand->right) / 2, (parts.hand->bottom + parts.hand->top) / 2};
        const Vector2 holeMiddle{(parts.hole->left + parts.hole->right) / 2, (parts.hole->bottom + parts.hole->top) / 2};
        EXPECT_FALSE(Contains(*parts.hole, handMiddle)) << "the hand " << *parts.hand << " lies on " << parts.target;
        EXPECT_FALSE(Contains(*parts.hand, holeMiddle)) << "the hand " << *parts.hand << " covers " << parts.target;
    }
}

}  // namespace Tavorin::Tessaro::Scenes::Testing
