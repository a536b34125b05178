#pragma once
// The share icon of the platform the game runs on: "ShareIconAndroid" on Android,
// "ShareIconiOS" everywhere else. What a press does is bound by the popup that holds it.
#include "Engine/Scene/Component.h"

namespace Tavorin::Tessaro::Shared::View::UI {

class ShareButton final : public Engine::Component {
public:
    // One icon per platform; the other hides.
    struct Parts {
        static constexpr const char* ANDROID_ICON = "ShareIconAndroid";
        static constexpr const char* IOS_ICON = "ShareIconiOS";
    };
    static constexpr const char* ANDROID_PLATFORM = "Android";

    void Start() override;
};

}  // namespace Tavorin::Tessaro::Shared::View::UI
