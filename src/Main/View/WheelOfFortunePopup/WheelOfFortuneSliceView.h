#pragma once
// One slice of a wheel disc: the prize's picture among its "Gifts", the amount, the highlight
// shown while the slice is under the needle, and the sparks and sound of a win.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortuneItem.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {

class WheelOfFortuneSliceView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    using WheelOfFortuneItem = Model::WheelsOfFortune::WheelOfFortuneItem;

    // GIFTS holds one picture per kind of prize: ENERGY and one named after each currency.
    struct Parts {
        static constexpr const char* AMOUNT = "Amount";
        static constexpr const char* GIFTS = "Gifts";
        static constexpr const char* ENERGY = "Energy";
        static constexpr const char* ACTIVE_SLICE = "ActiveSlice";
        static constexpr const char* WIN_EXPLOSION = "WheelWinSliceExplosion";
    };

    // The win's sound, set by the scene.
    Engine::AudioClip finishedAudioClip;

    // Shows the prize: infinite energy as the energy picture and "<minutes> min", a currency as
    // its picture and amount. Throws "Invalid shopItem: <name>" for any other prize.
    void Initialize(const WheelOfFortuneItem& item);
    // The highlight under the needle.
    bool active() const;
    void SetActive(bool active);
    // The sparks and the sound of the slice the wheel stopped on.
    void PlayWin();

    const WheelOfFortuneItem& item() const { return item_; }
    Engine::TextLabel* amountText() const { return amountText_.Get(); }
    Engine::GameObject* giftsChild() const { return giftsChild_.Get(); }
    // The picture shown among the gifts, or null.
    Engine::GameObject* shownGift() const;
    int winsPlayed() const { return winsPlayed_; }

protected:
    void Awake() override;

private:
    WheelOfFortuneItem item_;
    Engine::Ref<Engine::TextLabel> amountText_;
    Engine::Ref<Engine::GameObject> giftsChild_;
    Engine::Ref<Engine::GameObject> activeSliceChild_;
    Engine::Ref<Engine::ParticleSystem> winExplosion_;
    int winsPlayed_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
