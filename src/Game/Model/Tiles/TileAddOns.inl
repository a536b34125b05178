#pragma once
// The add-on slot's typed helpers (they need the add-on's full class).
#include "Game/Model/AddOns/AddOn.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

template <typename T>
T& Tile::AddAddOn() {
    auto addOn = std::make_unique<T>(*this);
    T& added = *addOn;
    AddAddOn(std::move(addOn));
    return added;
}

template <typename T>
void Tile::RemoveAddOn() {
    if (!addOn_) throw std::logic_error("Cannot remove " + Engine::FullTypeName<T>() + " because addOn is null!");
    if (typeid(*addOn_) != typeid(T)) {
        throw std::logic_error("Cannot remove " + Engine::FullTypeName<T>() + " because addOn is " +
                               Engine::FullTypeName(typeid(*addOn_)) + "!");
    }
    DetachAddOn();
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
