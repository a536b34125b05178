#pragma once
// What a player who comes back with a social account does in that session (see LoopbackAccount):
// connects through the map's connect button (the cloud has no account for it yet: the success
// popup), disconnects in the settings, and connects again through the map's ask-friends button
// (the cloud finds the account: the reconnection popup). One step at a time and in order, each a
// tap on its button where it shows.
#include <cstddef>
#include <string_view>
#include <vector>

#include "PopupTour.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

class AccountRoundTrip {
public:
    // A step whose `meets` is empty closes its popup and opens nothing (the disconnect).
    static const std::vector<TourStep>& Steps();

    // The next step when it is taken where the player is (TourStep::ON_MAP or a popup's name);
    // null elsewhere and once all are taken.
    const TourStep* Next(std::string_view where) const;
    void Taken() { ++next_; }
    bool done() const { return next_ >= Steps().size(); }

private:
    std::size_t next_ = 0;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
