/*
 * Checks the single pick of a power-up. Select sets, replaces or clears it, and Check drops it
 * once the power-up is no longer owned or available. The selector hands back the same object it
 * was given, so the tests compare addresses.
 */
#include "Shared/Model/PowerUps/PowerUpSelector.h"

#include <gtest/gtest.h>

#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
namespace {

class PowerUpSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives two power-ups some stock, as one without stock cannot be picked.
        highlight.SetAmount(2);
        magicOrbs.SetAmount(1);
    }
    PowerUpSelector& selector = PowerUpSelector::instance();
    PowerUp& highlight = PowerUp::FindByType(PowerUp::Type::Highlight);
    PowerUp& magicOrbs = PowerUp::FindByType(PowerUp::Type::MagicOrbs);
    PowerUp& moves = PowerUp::FindByType(PowerUp::Type::Moves);  // none owned
};

TEST_F(PowerUpSelectorTest, selectIsAToggle) {
    EXPECT_EQ(selector.currentPowerUp(), nullptr);
    selector.Select(&highlight);
    EXPECT_EQ(selector.currentPowerUp(), &highlight);
    selector.Select(&magicOrbs);
    EXPECT_EQ(selector.currentPowerUp(), &magicOrbs);
    selector.Select(&magicOrbs);
    EXPECT_EQ(selector.currentPowerUp(), nullptr);
}

TEST_F(PowerUpSelectorTest, noneOrAnEmptyPowerUpClearsThePick) {
    selector.Select(&highlight);
    // Picking one without stock does not leave the earlier pick standing; it clears it.
    selector.Select(&moves);
    EXPECT_EQ(selector.currentPowerUp(), nullptr);
    selector.Select(&highlight);
    selector.Select(nullptr);
    EXPECT_EQ(selector.currentPowerUp(), nullptr);
}

TEST_F(PowerUpSelectorTest, checkKeepsOnlyAnOwnedAvailablePick) {
    selector.Select(&highlight);
    selector.Check();
    EXPECT_EQ(selector.currentPowerUp(), &highlight);

    // The stock is still 2, so availability alone decides here. The next block does the reverse
    // and takes the stock away.
    highlight.SetAvailable(false);
    selector.Check();
    EXPECT_EQ(selector.currentPowerUp(), nullptr);

    selector.Select(&magicOrbs);
    magicOrbs.SetAmount(0);
    selector.Check();
    EXPECT_EQ(selector.currentPowerUp(), nullptr);

    selector.Check();  // nothing picked: stays so
    EXPECT_EQ(selector.currentPowerUp(), nullptr);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps
