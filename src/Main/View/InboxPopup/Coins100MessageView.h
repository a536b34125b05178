/*
 * An inbox row with a fixed amount of coins and a fixed subject.
 */
#pragma once
// A friend's gift of 100 coins.
#include "Main/View/InboxPopup/MessageView.h"

namespace Tavorin::Tessaro::Main::View::InboxPopup {

class Coins100MessageView final : public MessageView {
public:
    // The amount is also spelled out in SUBJECT, so the two have to change together.
    static constexpr int COINS = 100;
    static constexpr const char* SUBJECT = "{0} just gave you 100 coins";

    void InitializeFromRequest(const SocialNetworkRequest& request) override;
    void Give() override;
};

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
