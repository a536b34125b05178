#pragma once
// A main view for tests of popups and buttons that need one to be there, without the counters
// panel the main scene draws over them: its panel part is an empty panel, which draws nothing.
#include "Engine/Scene/GameObject.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/MainView.h"

namespace TestSupport {

inline Tavorin::Tessaro::Main::View::MainView& AddMainViewStandIn() {
    using Tavorin::Tessaro::Main::View::MainView;
    Engine::GameObject& object = Engine::GameObject::Create("MainView");
    Engine::GameObject::Create(MainView::Parts::CURRENCIES_PANEL, &object)
        .AddComponent<Tavorin::Tessaro::Main::View::CurrenciesPanel::CurrenciesPanelView>();
    return object.AddComponent<MainView>();
}

}  // namespace TestSupport
