#pragma once
// The reward block of the level-end popups: pays the coins for a finished level (the moves left
// plus one coin per floor tile revealed) when it was the player's current map level, and
// shows the amount. While the popup is open the coins counter's rise flies from this block.
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::Shared {

class EndRewardsView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    struct Parts {
        static constexpr const char* TITLE = "Title";
        static constexpr const char* REWARD_HOLDER = "RewardHolder";
        // In REWARD_HOLDER, with the amount's label below it.
        static constexpr const char* FREE_COINS_REWARD = "FreeCoinsReward";
    };
    // Where the coins fly from; set in the layout.
    Engine::Ref<Engine::GameObject> coinsSpawnTarget;

    // Shows the view with its title and reward hidden.
    void Reset();
    // Pays `rewardForRemainingMoves` plus the level's revealed floor tiles as coins; nothing on a
    // level that was not the current map level or when the total is 0.
    void InitializeCoinsReward(int rewardForRemainingMoves);
    // Gives the coins counter its own spawn point back.
    void Close();

    // The coins paid by the last InitializeCoinsReward (0: none).
    int paidCoins() const { return paidCoins_; }
    Engine::GameObject* titleChild() const { return titleChild_.Get(); }
    Engine::GameObject* rewardHolderChild() const { return rewardHolderChild_.Get(); }
    Engine::GameObject* freeCoinsRewardChild() const { return freeCoinsRewardChild_.Get(); }
    Engine::TextLabel* freeCoinsRewardText() const { return freeCoinsRewardText_.Get(); }

protected:
    void Awake() override;

private:
    int paidCoins_ = 0;
    Engine::Ref<Engine::GameObject> titleChild_;
    Engine::Ref<Engine::GameObject> rewardHolderChild_;
    Engine::Ref<Engine::GameObject> freeCoinsRewardChild_;
    Engine::Ref<Engine::TextLabel> freeCoinsRewardText_;
};

}  // namespace Tavorin::Tessaro::Main::View::Shared
