#pragma once
// The interstitial rule: every level played adds penalty points (1 for a win, 2 for a loss or
// give-up), and a level start shows an interstitial once the points reach the trigger. The
// trigger is higher during the first ten active days after interstitials first appeared for a
// long-standing player; the no-ads purchase switches interstitials off for good.
#include <string_view>

#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model::VideoAds {

class VideoAdsTracker final : public ModelBase {
public:
    static constexpr int SHOW_INTERSTITIAL_TRIGGER = 4;
    static constexpr std::string_view INTERSTITIAL_PENEALTY_PREF = "interstitialPenalty";

    static VideoAdsTracker& instance() { return RecordInstance<VideoAdsTracker>::Get(); }

    int interstitialPenalty() const { return interstitialPenalty_; }
    void IncreaseInterstitialPenalty(int amount);
    void ResetInterstitialPenalty();
    // The trigger the penalty must reach today.
    int interstitialTrigger() const;
    // Throws "count != 1" when the catalogue has no single no-ads item (it refuses such a
    // catalogue at load).
    bool showInterstitial() const;

    void Save() override;
    void Load() override;

private:
    friend class RecordInstance<VideoAdsTracker>;
    VideoAdsTracker() : ModelBase(std::nullopt) {}

    int interstitialPenalty_ = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model::VideoAds
