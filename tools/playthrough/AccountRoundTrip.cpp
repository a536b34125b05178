/*
 * Walks a fixed list of taps with a cursor. Next hands out the current step without moving on, so
 * the same step comes back until the caller reports the tap with Taken.
 */
#include "AccountRoundTrip.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

const std::vector<TourStep>& AccountRoundTrip::Steps() {
    static const std::vector<TourStep> steps = {
        {"ConnectPopup", TourStep::ON_MAP, "FacebookConnectButton/Holder"},
        {"ConnectionSuccessPopup", "ConnectPopup", "FacebookConnect"},
        {"SettingsPopup", TourStep::ON_MAP, "SettingsButton"},
        {"DisconnectPopup", "SettingsPopup", "FacebookConnectedContainer/Disconnect"},
        {"", "DisconnectPopup", "DisconnectButton"},
        {"ConnectPopup", TourStep::ON_MAP, "FacebookAskFriendsCoinsButton"},
        {"ReconnectionSuccessPopup", "ConnectPopup", "FacebookConnect"},
    };
    return steps;
}

const TourStep* AccountRoundTrip::Next(std::string_view where) const {
    // Keeps the index below in range: once next_ has reached the end there is no step to read.
    if (done()) return nullptr;
    const TourStep& step = Steps()[next_];
    return step.where == where ? &step : nullptr;
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
