#pragma once
// The main scene's start-up, once the start-up scenes are in: the launch counted, the popup
// hooks and the store set up (a store that does not answer within its limit is not waited
// for), the remote minimum version checked (an older app gets only the update popup), the
// server events fetched, and the start popup opened as the loading cover fades out.
#include <optional>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"

namespace Tavorin::Tessaro::Main::View {

class MainView;

class MainStartUp {
public:
    explicit MainStartUp(MainView& owner) : owner_(owner) {}
    MainStartUp(const MainStartUp&) = delete;
    MainStartUp& operator=(const MainStartUp&) = delete;

    // True once the loading cover is faded out.
    bool started() const { return started_; }

    // -1, 0 or 1 as `version` is older than, equal to or newer than `minimumVersion`; none
    // when either is not a dotted version number.
    static std::optional<int> CompareVersions(const std::string& version, const std::string& minimumVersion);

    Engine::Routine StartCo();

private:
    Engine::Routine UpdateRequiredCo();
    // False when the app is older than the remote minimum version.
    bool CheckMinimumVersion() const;
    void SubscribePopupHooks();
    void InitializeStore();
    // Waits for the store's answer, at most the store's limit of game time.
    Engine::Routine WaitForStoreCo() const;
    Engine::Routine WaitForStartPopupCo() const;

    MainView& owner_;
    bool started_ = false;
    bool storeObtained_ = false;

    Engine::Subscription onConnectionChanged_;
    Engine::Subscription eventsOnConnectionChanged_;
    Engine::Subscription onOpenPopup_;
    Engine::Subscription onClosePopup_;
    Engine::Subscription onClosePopupFinished_;
    Engine::Subscription onPurchase_;
    Engine::Subscription onPurchaseFailed_;
};

}  // namespace Tavorin::Tessaro::Main::View
