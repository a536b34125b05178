#include "Shared/Model/Currencies/CurrencyTracking.h"

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies::CurrencyTracking {
namespace {
// Until the tracking manager is in, a report is the log line it would write.
void Report(const char* call, int amount, const std::string& reason) {
    Engine::Services::Log().Info(std::string("Tracking ") + call + ": " + std::to_string(amount) + ", " + reason);
}
}  // namespace

void TrackPayWithCoins(int amount, Currency::PayReason payReason) {
    Report("TrackPayWithCoins", amount, EnumUtil::Name(payReason));
}
void TrackIncreaseCoins(int amount, Currency::IncreaseReason increaseReason) {
    Report("TrackIncreaseCoins", amount, EnumUtil::Name(increaseReason));
}
void TrackPayWithDiamonds(int amount, Currency::PayReason payReason) {
    Report("TrackPayWithDiamonds", amount, EnumUtil::Name(payReason));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies::CurrencyTracking
