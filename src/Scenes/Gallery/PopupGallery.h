#pragma once
// A developer view of the popups: a moving board stands behind, and the game's registered
// popups open over the frozen backdrop, each filled with stand-in inputs where it needs them.
// Given a popup's class name, the gallery keeps that one popup on screen (reopening it after
// the player closes it); without one it opens every popup in turn, each for a moment. The
// event popups show events of the gallery's own (GalleryEvents).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Main/View/PopupView.h"
#include "Scenes/Gallery/GalleryEvents.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Scenes {

class PopupGallery final : public Shared::View::BaseView {
public:
    struct Settings {
        // The short class name of the one popup to show ("ShopPopupView"); empty: every popup in turn.
        std::string popupName = {};
        // Told the error when no popup has that name (the game then has nothing to show).
        std::function<void(const std::string&)> onUnknownPopup = {};
        // In turn, how long each popup stays open and how long the backdrop stays empty after it.
        float openSeconds = 2.5f;
        float closedSeconds = 1.5f;
    };

    // Adds the gallery's sample popups under the popup manager and its driver and backdrop
    // picture to the scene.
    static void Build(Engine::Scene& scene, Engine::GameObject& popupManager, Settings settings);

    // How many popups the gallery has opened, and the class names in the order it opened them.
    int openings() const { return static_cast<int>(openedNames_.size()); }
    const std::vector<std::string>& openedNames() const { return openedNames_; }
    // The popups it could not show over stand-ins, each once (see GalleryPopupFakes::WhyNotShown).
    const std::vector<std::string>& skippedNames() const { return skippedNames_; }

    // The sample popups of the shared layouts, also used by the screen pictures.
    static void BuildSamples(Engine::GameObject& popupManager);

    // The error for a name no registered popup has, listing those that are.
    static std::string UnknownPopupMessage(const std::string& name, const std::vector<std::string>& registeredNames);

protected:
    void Start() override;
    void Update() override;

private:
    static void BuildBoard(Engine::GameObject& board);
    Engine::Routine RunCo();
    Engine::Routine ShowOneCo(Main::View::PopupView& popup);
    Engine::Routine CycleCo(std::vector<std::string> names);
    void Open(Main::View::PopupView& popup);

    Settings settings_;
    std::vector<std::string> openedNames_;
    std::vector<std::string> skippedNames_;
    Engine::Ref<Engine::GameObject> background_;
    // The events the event popups show, from when the main scene has started.
    std::unique_ptr<GalleryEvents> events_;
};

}  // namespace Tavorin::Tessaro::Scenes
