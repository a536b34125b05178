#pragma once
// Starts a store purchase the way every buy button does: the loading popup covers the screen
// first (it stays until the store's one answer closes it, which comes also after the store's
// time-out), and a press while it is up starts nothing, so one press buys once.
#include "Main/Model/Shop/ShopItem.h"

namespace Tavorin::Tessaro::Main::View {

class StorePurchase {
public:
    // False when nothing was started: a purchase is waiting for its answer, or the item
    // refused (not available); the loading popup is closed again then.
    static bool Start(Model::Shop::ShopItem& item);
    // Whether a store purchase waits for its answer behind the loading popup.
    static bool Waiting();
};

}  // namespace Tavorin::Tessaro::Main::View
