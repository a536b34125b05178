#pragma once
// The main scene controller: it owns what the main scene shows (the map, a level or the end of
// a level) and, at start-up, waits for the scene loader and then reveals the game.
#include <array>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Main::View {

class MainView final : public Shared::View::SingletonBaseView<MainView> {
public:
    enum class State { Map = 0, Level = 1, End = 2 };

    State state = State::Map;

    // True once start-up has revealed the game (the loading cover is faded out).
    bool started() const { return started_; }

protected:
    void Start() override;

private:
    Engine::Routine StartCo();

    bool started_ = false;
    Engine::Subscription eventsOnConnectionChanged_;
};

}  // namespace Tavorin::Tessaro::Main::View

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Main::View::MainView::State> {
    static constexpr std::array<std::string_view, 3> names = {"Map", "Level", "End"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
