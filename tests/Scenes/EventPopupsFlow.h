#pragma once
// The game driven by touches over the in-process fake event server, for the events' popups:
// the popups by class, waits until one takes taps or has closed, taps on buttons and whether a
// map feature button shows.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Map/View/MapFeatureButtonView.h"
#include "Scenes/EventIntrosSeen.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Events/EventBase.h"

namespace Tavorin::Tessaro::Scenes::Testing {

class EventPopupsFlow {
public:
    // `introsSeen` as for InstalledFakeEventServer; `beforeStart` sets up the stored models
    // before the game starts.
    explicit EventPopupsFlow(std::initializer_list<const char*> introsSeen,
                             const std::function<void()>& beforeStart = {})
        : server(introsSeen) {
        if (beforeStart) beforeStart();
        game = std::make_unique<GameFlowHarness>();
    }

    template <typename T>
    T& Popup() const {
        return game->popups()->GetPopupView<T>();
    }
    bool IsOpen(const Main::View::PopupView& popup) const { return game->popups()->IsPopupOpen(popup); }
    // Open, its opening done and its touches on (a popup opened again still stands active from
    // its last opening until its opening starts).
    bool RunUntilTakesTaps(const Main::View::PopupView& popup, int frames = 600) {
        return game->app.RunUntil(
            [&] {
                const auto* raycaster = popup.graphicRaycaster();
                return PopupTakesTaps(&popup) && raycaster && raycaster->Enabled();
            },
            frames);
    }
    // Until neither current-event query waits for its answer, so none is left open at the end.
    bool RunUntilEventsAnswered(int frames = 300) {
        using Shared::Model::Events::EventBase;
        return game->app.RunUntil(
            [] { return !EventBase::currentLevelEventReceiving() && !EventBase::currentOrbEventReceiving(); }, frames);
    }
    bool RunUntilClosed(const Main::View::PopupView& popup, int frames = 300) {
        return game->app.RunUntil(
            [&] { return !game->popups()->IsPopupOpen(popup) && !game->popups()->IsPopupClosing(popup); }, frames);
    }
    void Tap(const Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        game->app.TapWorld(button->GetGameObject().GetTransform().Position());
    }
    // The map's feature button at `path` (below the map scene) shows its holder.
    static bool FeatureButtonShown(const char* path) {
        const auto* object = Engine::SceneManager::FindObject(path, true);
        const auto* view = object ? object->GetComponent<Map::View::MapFeatureButtonView>() : nullptr;
        return view && view->holderShown();
    }

    InstalledFakeEventServer server;
    std::unique_ptr<GameFlowHarness> game;
};

}  // namespace Tavorin::Tessaro::Scenes::Testing
