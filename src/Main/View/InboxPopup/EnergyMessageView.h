#pragma once
// A friend's gift of a life: the energy one play of the current map level costs, counted as if
// no infinite energy ran, so the gift is one life also then.
#include "Main/View/InboxPopup/MessageView.h"

namespace Tavorin::Tessaro::Main::View::InboxPopup {

class EnergyMessageView final : public MessageView {
public:
    static constexpr const char* SUBJECT = "{0} just gave you a life";

    void InitializeFromRequest(const SocialNetworkRequest& request) override;
    void Give() override;
};

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
