#pragma once
// The level-start popup of a level of the level event's own map: the level as "n/8", a bar
// that grows with the event's progress from where it stood at the last opening, the three
// gifts on the way (waiting or claimed), and "Retry" on a level played again. Play of an event
// that has ended shows the event's end instead; closing goes back to the event's map.
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tweens/Tween.h"
#include "Main/View/PlayPopupBase/PlayPopupViewBase.h"

namespace Tavorin::Tessaro::Main::View::LevelEventPlayPopup {

class LevelEventPlayPopupView final : public PlayPopupBase::PlayPopupViewBase {
public:
    // In CONTENT_HOLDER/PROGRESS_BAR: MASK/BAR, and GIFT_PREFIX 1 to 3, each with AVAILABLE and
    // CLAIMED.
    struct Parts : PlayPopupViewBase::Parts {
        static constexpr const char* PROGRESS_BAR = "LevelEventProgressBar";
        static constexpr const char* MASK = "Mask";
        static constexpr const char* BAR = "Bar";
        static constexpr const char* GIFT_PREFIX = "Gift";
        static constexpr const char* AVAILABLE = "Available";
        static constexpr const char* CLAIMED = "Claimed";
    };
    static constexpr int GIFT_COUNT = 3;
    static constexpr float BAR_GROW_SECONDS = 1.0f;

    // Set by the opener: the level is played again.
    bool retry = false;
    // The bar's width at the last opening, -1 before the first; kept for the run.
    float previousBarWidth = -1;

    LevelEventPlayPopupView();

    // The bar's width for the event's current level: 100 at level 1 up to 1000 once all 8
    // are passed.
    static float GetBarWidth();
    // The same for a current level c (1 to 9; others are held to that range).
    static int BarWidthFor(int currentLevel);

    void Open() override;
    void OpenFinished() override;
    void PlayPressed() override;
    void ClosePressed() override;

    float barWidth() const;
    // The gift marker's child shown ("Available" or "Claimed"), or null.
    Engine::GameObject* shownGiftMarker(int index) const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetBarWidth(float width);

    Engine::Ref<Engine::GameObject> bar_;
    std::vector<Engine::Ref<Engine::GameObject>> gifts_;
    Engine::TweenHandle barTween_;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventPlayPopup
