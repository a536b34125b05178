#pragma once
// The store's own sheet over the game while a purchase waits for the player's answer (on the
// desktop the purchase framework draws it: title, price, Buy, Cancel, Fail). The player pays no
// money: when the sheet shows, the answer is Cancel, as a player who only wanted to see the
// price gives it. The purchase then ends as cancelled, and the game shows what it shows then.
#include <string_view>

namespace Engine {
class Button;
}

namespace Tavorin::Tessaro::Tools::Playthrough {

class PurchaseSheet {
public:
    // The sheet's Cancel while the sheet shows and takes taps; none otherwise.
    static Engine::Button* CancelShown();
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
