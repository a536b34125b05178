#pragma once
// Why a video ad is shown. The first three are rewarded videos; LevelStart is the interstitial.
#include <array>
#include <string_view>

#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Shared::Model::VideoAds {

enum class VideoAdsShowReason { WheelOfFortune, GetEnergy, GetPowerUp, LevelStart };

}  // namespace Tavorin::Tessaro::Shared::Model::VideoAds

namespace Tavorin::Tessaro::Shared::Model {

template <>
struct EnumNames<VideoAds::VideoAdsShowReason> {
    static constexpr std::array<std::string_view, 4> names = {"WheelOfFortune", "GetEnergy", "GetPowerUp", "LevelStart"};
};

}  // namespace Tavorin::Tessaro::Shared::Model
