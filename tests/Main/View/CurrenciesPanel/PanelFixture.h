#pragma once
// The currencies panel as the main scene builds it, below a main view, on a running headless
// app with a fixed clock. Tests drive it through the currencies and read what the counters show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/LogSink.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/MainView.h"
#include "Scenes/Main/CurrenciesPanelBuilder.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

// Every log line while it lives.
class LogLines {
public:
    LogLines()
        : subscription_(Engine::Services::Log().OnLine().Subscribe([this](const Engine::LogLine& line) { lines.push_back(line); })) {}
    bool Contains(Engine::LogLevel level, const std::string& part) const {
        for (const auto& line : lines)
            if (line.level == level && line.message.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(Engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines) n += line.level == level;
        return n;
    }
    std::vector<Engine::LogLine> lines;

private:
    Engine::Subscription subscription_;
};

class PanelFixture : public ::testing::Test {
protected:
    using Currency = Shared::Model::Currencies::Currency;

    explicit PanelFixture(Engine::ScreenInfo screen = Engine::ScreenInfo{}) : app(screen) {
        Engine::Services::SetClock(clock);
        mainViewObject = &Engine::GameObject::Create("MainView");
        Scenes::CurrenciesPanelBuilder::Build(*mainViewObject);
        mainView = &mainViewObject->AddComponent<MainView>();
        panel = CurrenciesPanelView::instance();
        app.RunFrames(1);  // the panel starts hidden
    }

    // Sets a currency as if it had always been so: no counter animates to it when next shown.
    void SetQuietly(Currency& currency, int value) {
        currency.SetValue(value);
        for (CurrencyView* view : panel->GetGameObject().GetComponentsInChildren<CurrencyView>(true)) view->Reset();
    }

    // Shows the panel as on the map with no popup, and lets the fade end.
    void ShowOnMap() {
        mainView->state = MainView::State::Map;
        panel->UpdateState();
        app.AdvanceGameSeconds(0.5f);
    }

    template <typename T>
    T& View() const {
        return panel->GetCurrencyView<T>();
    }
    template <typename T>
    std::string Shown() const {
        return View<T>().textCounterText()->text;
    }
    // What the counter shows after each frame, a new entry only when it changed, until `seconds` have passed.
    template <typename T>
    std::vector<std::string> ShownOver(float seconds) {
        std::vector<std::string> shown{Shown<T>()};
        const double end = Engine::Time::GameTime() + seconds;
        while (Engine::Time::GameTime() < end) {
            app.RunFrames(1);
            if (Shown<T>() != shown.back()) shown.push_back(Shown<T>());
        }
        return shown;
    }
    // The flying copies below a counter's spawn target.
    static std::size_t FlyingIcons(const CurrencyView& view) { return view.spawnTarget->ChildCount(); }

    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    Engine::Headless::TestApp app;
    Engine::GameObject* mainViewObject = nullptr;
    MainView* mainView = nullptr;
    CurrenciesPanelView* panel = nullptr;
};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
