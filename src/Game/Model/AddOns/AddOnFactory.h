#pragma once
// Creates add-ons by class name or by their letter in level files.
#include <map>
#include <memory>
#include <string>

#include "Game/Model/AddOns/AddOn.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

class AddOnFactory {
public:
    // Throws "Unknown add-on class: <name>", or the add-on's "not compatible" error.
    // The add-on is not attached; the caller attaches it with Tile.AddAddOn.
    static std::unique_ptr<AddOn> NewInstance(const std::string& name, Tiles::Tile& tile);
    // Throws "Unknown addOn shortType: <code>" for a letter of no add-on.
    static std::unique_ptr<AddOn> NewInstanceByShortType(const std::string& shortType, Tiles::Tile& tile);
    // Throws "Unknown short type: <class>".
    static std::string GetShortType(const AddOn& addOn);

    static const std::map<std::string, std::string>& shortTypesByType();
    static const std::map<std::string, std::string>& typesByShortType();
};

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
