/*
 * Checks how the wheel table becomes wheels and when it is refused. A test installs a
 * WheelTestWorld, may lay its own table text over the shipped one, and then looks a wheel up. That
 * lookup is what loads the table, so the text and the build flag must be set before it. The plain
 * tests read values off the loaded wheels, while the parameterized test takes one faulty table at
 * a time and expects the same error for both modes and no wheel kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortuneConfig.h"
#include "Main/Model/WheelsOfFortune/WheelTestWorld.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune {
namespace {
using Engine::LogLevel;
using Shared::Model::CapturedLog;
using Testing::Slices;
using Testing::Table;
using Testing::Wheel;
using Testing::WheelTestWorld;

TEST(WheelOfFortuneConfigTest, theShippedTableLoadsAndEveryPrizeIsShowableAndFree) {
    WheelTestWorld world;
    // The log has to be listening before the first lookup, because the two lines checked below are
    // written while the table loads.
    CapturedLog log;
    auto& free = WheelTestWorld::Free();
    auto& premium = WheelTestWorld::Premium();
    EXPECT_TRUE(log.Has(LogLevel::Info, "WheelOfFortuneConfig: Adding wheel Free"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "WheelOfFortuneConfig: Adding wheel Premium"));

    EXPECT_EQ(free.spinInterval(), 86400);
    EXPECT_EQ(free.diamondsPrice(), 0);
    EXPECT_GT(premium.diamondsPrice(), 0);
    for (const WheelOfFortune* wheel : {&free, &premium}) {
        SCOPED_TRACE(Shared::Model::EnumUtil::Name(wheel->mode()));
        // The popup's scene draws eight slices a wheel.
        ASSERT_EQ(wheel->items().size(), 8u);
        int largest = 0;
        // Starts at 1073741824 so that the first lighter slice replaces it, just as 0 gives way to
        // the first weight above it.
        int smallest = 1 << 30;
        for (std::size_t i = 0; i < wheel->items().size(); ++i) {
            const auto& item = wheel->items()[i];
            EXPECT_EQ(item.indexOnWheel, static_cast<int>(i));
            const Shop::ShopItem* prize = item.shopItem();
            // Ends the test on an unknown prize, since the price check below dereferences the
            // pointer.
            ASSERT_NE(prize, nullptr) << item.shopItemName;
            EXPECT_TRUE(dynamic_cast<const Shop::CurrencyShopItem*>(prize) ||
                        dynamic_cast<const Shop::InfiniteEnergyShopItem*>(prize))
                << item.shopItemName;
            EXPECT_EQ(prize->diamondsPrice(), 0) << item.shopItemName;
            largest = std::max(largest, item.weight);
            smallest = std::min(smallest, item.weight);
        }
        // The large prizes stay rare.
        EXPECT_EQ(wheel->items().back().weight, smallest);
        // With a smallest weight of 2, for example, some slice has to weigh 20 or more.
        EXPECT_GE(largest, 10 * smallest);
    }
}

// The table's 86400 seconds become 60, while 0 stays 0, so a wheel without a wait does not gain
// one.
TEST(WheelOfFortuneConfigTest, aDebugBuildSpinsEveryMinuteButKeepsAnIntervalOfZero) {
    WheelTestWorld world;
    // The services hold this same object, so the change reaches the loader as long as it comes
    // before the first lookup.
    world.app->debugBuild = true;
    world.UseTable(Table({Wheel("Free", 86400, 0, Testing::SomeSlices()), Wheel("Premium", 0, 25, Testing::SomeSlices())}));
    EXPECT_EQ(WheelTestWorld::Free().spinInterval(), 60);
    EXPECT_EQ(WheelTestWorld::Premium().spinInterval(), 0);
}

TEST(WheelOfFortuneConfigTest, aReleaseBuildKeepsTheTableInterval) {
    WheelTestWorld world;
    world.UseWheels();
    EXPECT_EQ(WheelTestWorld::Free().spinInterval(), 86400);
    EXPECT_EQ(WheelTestWorld::Premium().spinInterval(), 3600);
}

// One faulty table: name becomes the suffix of the test's name, and message is the error text that
// follows the resource path.
struct BrokenTable {
    std::string name;
    std::string text;
    std::string message;
};
// GoogleTest finds this function by its name and signature; without it a failing case would be
// printed as raw bytes.
void PrintTo(const BrokenTable& c, std::ostream* os) { *os << c.name; }

class WheelOfFortuneBrokenTableTest : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(WheelOfFortuneBrokenTableTest, isRefusedWholeWithAMessageNamingTheFault) {
    TestSupport::ExpectedErrorLog expectedErrors;
    WheelTestWorld world;
    world.UseTable(GetParam().text);
    // Both modes are tried even where one wheel alone is at fault, since a sound wheel must not
    // load beside a broken one.
    for (const auto mode : {WheelOfFortune::Mode::Free, WheelOfFortune::Mode::Premium}) {
        try {
            WheelOfFortune::FindByMode(mode);
            // Records a failure without throwing, so the other mode is still tried.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Config/WheelsOfFortune: " + GetParam().message);
        }
    }
    EXPECT_TRUE(WheelOfFortuneConfig::table().current().wheels.empty());
    EXPECT_FALSE(WheelOfFortune::anyAvailable());
    // A refused table stores no first look for any wheel.
    EXPECT_FALSE(Engine::Services::Settings().HasKey("WheelOfFortune.Free.NextSpinAt"));
}

// Sound parts to set beside a faulty one. They are initialized from top to bottom, so GOOD must
// stay above the two wheels built from it.
const Slices GOOD{{"WheelCoins25", 1}, {"WheelDiamonds5", 2}};
const std::string PREMIUM = Wheel("Premium", 0, 25, GOOD);
const std::string FREE = Wheel("Free", 86400, 0, GOOD);

// Messages count wheels and slices from 0, so "wheel 2" is the third. Some numbers sit right at a
// limit: 2147483647 + 1 is one more than a signed 32-bit sum holds, and 4294967296 would turn into
// 0 if cut to 32 bits. The weights 5 and -1 still add up to 4, so a check of the sum alone would
// miss the negative one. The noPrice table also lacks slices and a premium wheel, which fixes the
// order of the checks: the price is reported first.
INSTANTIATE_TEST_SUITE_P(
    Tables, WheelOfFortuneBrokenTableTest,
    ::testing::Values(
        BrokenTable{"weightsSumToZero", Table({Wheel("Free", 1, 0, {{"WheelCoins25", 0}, {"WheelCoins50", 0}}), PREMIUM}),
                    "the weights of wheel Free add up to 0"},
        BrokenTable{"negativeWeight", Table({Wheel("Free", 1, 0, {{"WheelCoins25", 5}, {"WheelCoins50", -1}}), PREMIUM}),
                    "\"weight\" of wheel Free slice 1 must not be negative"},
        BrokenTable{"weightsPast32Bits",
                    Table({FREE, Wheel("Premium", 0, 25, {{"WheelCoins25", 2147483647}, {"WheelCoins50", 1}})}),
                    "the weights of wheel Premium add up to more than 32 bits hold"},
        BrokenTable{"noSlices", Table({FREE, Wheel("Premium", 0, 25, {})}),
                    "wheel Premium needs at least one slice in \"items\""},
        BrokenTable{"unknownPrize", Table({Wheel("Free", 1, 0, {{"WheelCoins25", 1}, {"Jackpot", 1}}), PREMIUM}),
                    "wheel Free slice 1 names an unknown shop item: Jackpot"},
        BrokenTable{"unshowablePrize", Table({FREE, Wheel("Premium", 0, 25, {{"RefillEnergy", 1}})}),
                    "wheel Premium slice 0 names a shop item a slice cannot show: RefillEnergy"},
        BrokenTable{"storePackPrize", Table({Wheel("Free", 1, 0, {{"Diamonds1", 1}}), PREMIUM}),
                    "wheel Free slice 0 names a shop item a slice cannot show: Diamonds1"},
        BrokenTable{"duplicateMode", Table({FREE, PREMIUM, FREE}), "a second wheel Free"},
        BrokenTable{"missingMode", Table({FREE}), "no wheel Premium"},
        BrokenTable{"unknownMode", Table({FREE, PREMIUM, Wheel("Golden", 0, 0, GOOD)}),
                    "wheel 2 has an unknown mode: Golden"},
        BrokenTable{"textWeight", R"([{"mode": "Free", "spinInterval": 1, "diamondsPrice": 0, "items": [{"shopItem": "WheelCoins25", "weight": "1"}]}])",
                    "\"weight\" of wheel Free slice 0 must be a whole number"},
        BrokenTable{"negativeInterval", Table({Wheel("Free", -1, 0, GOOD), PREMIUM}),
                    "\"spinInterval\" of wheel Free must not be negative"},
        BrokenTable{"intervalPast32Bits", Table({Wheel("Free", 4294967296LL, 0, GOOD), PREMIUM}),
                    "\"spinInterval\" of wheel Free is out of range"},
        BrokenTable{"noPrice", R"([{"mode": "Free", "spinInterval": 1, "items": []}])", "wheel Free has no \"diamondsPrice\""},
        BrokenTable{"notAnArray", R"({"mode": "Free"})", "the wheel table must be an array of wheels"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune
