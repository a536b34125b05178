#pragma once
// A clock on a tile: a blue-rimmed face with an alarm clock. Solving the tile sends the clock
// to the timer, worth four seconds, once.
#include <string>

#include "Engine/Scene/Ref.h"
#include "Game/View/AddOns/AddOnView.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

class TimeAddOnView final : public AddOnView {
public:
    TimeAddOnView() = default;
    TimeAddOnView(const TimeAddOnView& other) : AddOnView(other), blockedSprite(other.blockedSprite) {}
    TimeAddOnView& operator=(const TimeAddOnView&) = delete;

    std::string blockedSprite;

    void Attach() override;
    void Detach() override;
    bool PerformSolved(Model::Tiles::Tile* causer) override;
    // Starts the clock's flight once; later calls do nothing. False when it flew already.
    bool PayClock();
    bool paid() const { return paid_; }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> tileSetChild_;
    std::string tileSetSprite_;
    bool paid_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::AddOns
