#pragma once
// The shop popup below the popup manager: a tall parchment sheet titled "Shop" whose list holds
// a card per bundle, a row per diamond pack and the More button. The shop lays out the items it
// shows itself, so the list switches nothing on or off by sight.
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class ShopPopupBuilder {
public:
    // An item of the shop by its shop item's name, with the pile of gems (1 to 5) its picture shows.
    struct Item {
        std::string name;
        int pile = 1;
    };
    // The bundle cards first, then the diamond rows, in this order.
    struct Items {
        std::vector<Item> bundles;
        std::vector<Item> diamondPacks;
    };
    // The bundles and diamond packs the shipped catalogue sells in the shop.
    static const Items& ShippedItems();

    static void Build(Engine::GameObject& popupManager, const Items& items = ShippedItems());
};

}  // namespace Tavorin::Tessaro::Scenes
