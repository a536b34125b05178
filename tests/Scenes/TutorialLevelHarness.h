#pragma once
// A map level entered on a fresh store with tutorials on, as a new player enters it, with what
// the tutorial scenarios ask of it: the running tutorial, taps on the cover and on tiles by
// name, a free plain tile, the hint's tiles.
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include <array>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RectTransform.h"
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

// The step's bubble lies inside the screen's safe area and off the hole of what it frames
// (which must be found).
inline void ExpectStepLaidOut(const TutorialView& view, int step, const Engine::ScreenInfo& screen) {
    using Parts = Tutorials::View::TutorialStepView::Parts;
    auto& stepObject = view.stepView(step)->GetGameObject();
    const auto* bubble = stepObject.Find(Parts::SPEECH_BUBBLE)->GetComponent<Engine::RectTransform>();
    const Engine::RectF r = bubble->Rect();
    const ScreenRect bubbleRect =
        OnScreen(bubble->GetTransform(), {{{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}}});
    EXPECT_GE(bubbleRect.left, screen.safeLeft - 0.5f);
    EXPECT_LE(bubbleRect.right, screen.width - screen.safeRight + 0.5f);
    EXPECT_GE(bubbleRect.bottom, screen.safeBottom - 0.5f);
    EXPECT_LE(bubbleRect.top, screen.height - screen.safeTop + 0.5f);
    const auto* hole = stepObject.Find(Parts::HOLE_HOLDER)->GetComponent<Tutorials::View::TutorialHoleView>();
    if (hole->target.empty()) return;
    ASSERT_TRUE(hole->hole().has_value()) << hole->target << " is not found";
    const Engine::RectF h = *hole->hole();
    const ScreenRect holeRect =
        OnScreen(hole->GetTransform(), {{{h.x, h.y}, {h.xMax(), h.y}, {h.x, h.yMax()}, {h.xMax(), h.yMax()}}});
    EXPECT_FALSE(bubbleRect.Overlaps(holeRect)) << hole->target;
}

}  // namespace Tavorin::Tessaro::Scenes::Testing
