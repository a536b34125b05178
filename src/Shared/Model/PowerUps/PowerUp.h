#pragma once
// A stock item that helps in a level: the units the player owns of one power-up type, what a
// pack costs and in which level modes it may be chosen. One record per type listed in
// "Config/PowerUps", created with the table on the first lookup and kept for the process.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Levels/LevelEnums.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {

class PowerUp final : public ModelBase {
public:
    enum class Type { Hammer, Highlight, Joker, MagicOrbs, Moves, Time };

    static constexpr std::string_view AMOUNT_PREF = "Amount";
    static constexpr std::string_view USED_COUNT_PREF = "UsedCount";

    // Throws std::invalid_argument("<Type> was not intialized!") for a type the table does not
    // list; a broken table throws its load error here.
    static PowerUp& FindByType(Type type);
    static PowerUp& FindByType(std::string_view typeString);
    // Every configured power-up, in table order.
    static std::vector<PowerUp*> FindAll();

    Type type() const { return type_; }
    int amount() const { return amount_; }
    // Raises OnChanged when the value differs; does not save.
    void SetAmount(int amount);
    int usedCount() const { return usedCount_; }

    int coinsPrice() const { return coinsPrice_; }
    int diamondsPrice() const { return diamondsPrice_; }
    int purchaseAmount() const { return purchaseAmount_; }
    int videoAmount() const { return videoAmount_; }
    const std::string& title() const { return title_; }
    const std::string& description() const { return description_; }
    const std::vector<Game::Model::Levels::Mode>& levelModes() const { return levelModes_; }
    bool AllowsMode(Game::Model::Levels::Mode mode) const;

    // Whether it may be chosen for the level on offer; the level-start popup decides.
    bool available() const { return available_; }
    void SetAvailable(bool available) { available_ = available; }

    std::string localizedTitle() const;
    std::string localizedDescription() const;
    // Hammer and Joker act like the booster bomb of that name; the others like none.
    Game::Model::Boosters::BoosterName boosterName() const;
    // "PowerUp" followed by the type's name.
    Currencies::Currency::PayReason payReason() const;

    // Buys one pack: diamonds when a diamonds price is set, else coins. False, with nothing
    // changed, when the player cannot pay. Throws std::logic_error("Unsupported price!")
    // when the pack has no price at all.
    bool Purchase();
    // Rewards and gifts; saves.
    void Increase(int amount);
    void VideoWatched();
    // One unit used at a level start. Throws std::logic_error("Not enough <Type>: <amount>").
    void Use();

    Engine::Event<PowerUp&>& OnChanged() { return onChanged_; }

    void Save() override;
    void Load() override;

protected:
    std::string GetStorageName() const override { return "PowerUp"; }

private:
    friend class PowerUpConfig;
    explicit PowerUp(Type type);

    Type type_;
    int amount_ = 0;
    int usedCount_ = 0;
    int coinsPrice_ = 0;
    int diamondsPrice_ = 0;
    int purchaseAmount_ = 0;
    int videoAmount_ = 0;
    std::string title_;
    std::string description_;
    std::vector<Game::Model::Levels::Mode> levelModes_;
    bool available_ = true;
    Engine::Event<PowerUp&> onChanged_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<PowerUps::PowerUp::Type> {
    static constexpr std::array<std::string_view, 6> names = {"Hammer", "Highlight", "Joker",
                                                              "MagicOrbs", "Moves", "Time"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
