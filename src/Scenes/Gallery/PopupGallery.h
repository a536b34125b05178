#pragma once
// A developer view of the popup framework and the shared popup layouts: a moving board stands
// behind, and one sample popup of each layout in turn opens over the frozen backdrop, stays a
// moment and closes.
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Scenes {

class PopupGallery final : public Shared::View::BaseView {
public:
    static constexpr float OPEN_SECONDS = 2.5f;
    static constexpr float CLOSED_SECONDS = 1.5f;
    static constexpr int SAMPLES = 4;

    // Adds the gallery's popup under the popup manager and its driver and backdrop picture to the scene.
    static void Build(Engine::Scene& scene, Engine::GameObject& popupManager);

    int openings() const { return openings_; }

    // The sample popups' contents, also used by the screen pictures.
    static void BuildSamples(Engine::GameObject& popupManager);

protected:
    void Start() override;
    void Update() override;

private:
    static void BuildBoard(Engine::GameObject& board);
    Engine::Routine CycleCo();
    int openings_ = 0;
    Engine::Ref<Engine::GameObject> background_;
};

}  // namespace Tavorin::Tessaro::Scenes
