/*
 * Declares the row entry that counts a currency amount up. The popup calls CollectTreasure to fill
 * it and OnPlacement once it has landed; the private fields carry the treasure and the tween
 * between those calls.
 */
#pragma once
// Coins or diamonds: the currency's name and icon, and the amount counting up from 0 in 2 s.
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/OpenChestPopup/CountUpHelper.h"
#include "Main/View/OpenChestPopup/TreasureView.h"
#include "Shared/Model/Chests/CurrencyTreasure.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

class CurrencyTreasureView final : public TreasureView {
public:
    static constexpr float COUNT_UP_SECONDS = 2;

    Engine::AudioClip countUpSound;

    void CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) override;
    void OnPlacement() override;

    Engine::TextLabel* textValue() const { return textValue_.Get(); }
    Engine::TextLabel* textTitle() const { return textTitle_.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::TextLabel> textTitle_;
    Engine::Ref<Engine::TextLabel> textValue_;
    std::shared_ptr<CountUpHelper> countUpHelper_;
    // Borrowed from the popup's treasure list, which has to outlive its use here; null until
    // CollectTreasure accepts a treasure.
    const ::Tavorin::Tessaro::Shared::Model::Chests::CurrencyTreasure* currencyTreasure_ = nullptr;
    // 0 means there is no tween for OnDisable to cancel.
    int countUpTweenId_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
