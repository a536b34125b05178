#pragma once
// The level-start popup of a map level: the level's number on the ribbon, a darker background
// for hard levels, and the time left in the running competition while this is the player's
// current level. Closing it over a lost level (no map behind it) goes back to the map.
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/PlayPopupBase/PlayPopupViewBase.h"

namespace Tavorin::Tessaro::Main::View::PlayPopup {

class PlayPopupView final : public PlayPopupBase::PlayPopupViewBase {
public:
    // The competition's time, in RACE_INFO/MAGIC_ORB/TIMER/TEXT.
    struct Parts : PlayPopupViewBase::Parts {
        static constexpr const char* RACE_INFO = "RaceInfo";
        static constexpr const char* MAGIC_ORB = "MagicOrb";
        static constexpr const char* TIMER = "Timer";
    };
    static constexpr float PERIODIC_UPDATE_INTERVAL = 0.99f;

    void Open() override;
    void ClosePressed() override;
    void PeriodicUpdate();

    Engine::GameObject* raceInfo() const { return raceInfo_.Get(); }
    Engine::TextLabel* raceInfoTimerText() const { return raceInfoTimerText_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::GameObject> raceInfo_;
    Engine::Ref<Engine::TextLabel> raceInfoTimerText_;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopup
