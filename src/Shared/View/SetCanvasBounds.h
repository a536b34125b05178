#pragma once
// Keeps a UI panel inside the screen's safe area, checking every frame, so a rotation or a
// change of the insets is followed in the next frame. Has no namespace, as scenes name it so.
#include "Engine/Rendering/ImageGeometry.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

class SetCanvasBounds : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> panel;  // set in the scene

    const Engine::RectF& LastSafeArea() const { return lastSafeArea; }

protected:
    void Start() override { ApplyWhenChanged(); }
    void Update() override { ApplyWhenChanged(); }

private:
    void ApplyWhenChanged();
    void ApplySafeArea(const Engine::RectF& area);
    Engine::RectF GetSafeArea() const;

    Engine::RectF lastSafeArea{};  // all zero at first, so the first frame always applies
};
