#pragma once
// The dim of a tutorial step: black at about 60% over the whole overlay, with a rounded hole
// fitted to the target's rectangle (a tile by name, or any object by its path, or several of
// them together) and a slowly pulsing light ring round it. The target is looked up again each frame, so the hole follows
// a tile that moves or a popup that slides in; without a target the dim covers everything.
// It never takes a tap: taps go to the click cover or to the buttons a script keeps.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/ImageGeometry.h"

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialHoleView final : public Engine::Graphic {
public:
    static constexpr float DIM_ALPHA = 0.6f;

    TutorialHoleView();

    static constexpr char TARGET_SEPARATOR = ';';

    // A tile's object name ("Tile_L1_Y4_X2") or an object's path ("PopupManager/PlayPopup/..."),
    // or several of them separated by TARGET_SEPARATOR, which one hole frames together.
    std::string target;
    // Canvas units between the target's edge and the hole's, and the hole's corner radius.
    float padding = 14;
    float cornerRadius = 26;
    float ringWidth = 18;
    // One pulse of the ring, in game seconds.
    float pulsePeriod = 1.6f;

    // The hole in this object's units; nothing while the target is not found.
    const std::optional<Engine::RectF>& hole() const { return hole_; }
    // Each target found, framed alone in the same units, in the order named: the hand points
    // at the first of several rather than at the gap between them.
    const std::vector<Engine::RectF>& targetHoles() const { return targetHoles_; }
    // Finds the target now (the overlay also does it every frame).
    void UpdateHole();

protected:
    void LateUpdate() override { UpdateHole(); }
    void PopulateMesh(Engine::Mesh& mesh, const Engine::RectF& rect) const override;

private:
    std::optional<Engine::RectF> hole_;
    std::vector<Engine::RectF> targetHoles_;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
