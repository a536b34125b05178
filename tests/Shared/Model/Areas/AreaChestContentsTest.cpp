// A chest must always hold coins or diamonds: a chest setting whose draws can both come out as
// nothing would make a treasure of 0 coins, whose collection fails. Such a table is rejected.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Shared/Model/Areas/AreaConfig.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Shared::Model::Areas {
namespace {

struct ContentsCase {
    const char* name;
    int minCoins;
    int maxCoins;
    int minDiamonds;
    int maxDiamonds;
    bool accepted;
};

void PrintTo(const ContentsCase& c, std::ostream* out) { *out << c.name; }

std::string Table(const ContentsCase& c) {
    return "[{\"number\": 1, \"coinsRewardForMove\": 5, \"hintInterval\": 10, \"chests\": [{\"material\": \"Gold\", "
           "\"minCoins\": " + std::to_string(c.minCoins) + ", \"maxCoins\": " + std::to_string(c.maxCoins) +
           ", \"cards\": 3, \"minDiamonds\": " + std::to_string(c.minDiamonds) + ", \"maxDiamonds\": " +
           std::to_string(c.maxDiamonds) + ", \"duration\": 60}]}]";
}

class AreaChestContentsTest : public ::testing::TestWithParam<ContentsCase> {};

TEST_P(AreaChestContentsTest, chestMustHoldCoinsOrDiamonds) {
    TestSupport::ExpectedErrorLog expectedErrors;
    TestSupport::OverlayResources::Install()->Set("Config/Areas", Table(GetParam()));
    if (GetParam().accepted) {
        EXPECT_NO_THROW(AreaConfig::LoadAll());
        return;
    }
    try {
        AreaConfig::LoadAll();
        FAIL() << "a chest that can hold nothing was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("area 1 chest Gold can hold neither coins nor diamonds"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(AreaConfig::Find(1), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AreaChestContentsTest,
    ::testing::Values(ContentsCase{"NeitherCoinsNorDiamonds", 0, 0, 0, 0, false},
                      // Diamonds may come out as 0, and then the coins may too.
                      ContentsCase{"BothMayBeZero", 0, 40, 0, 2, false},
                      ContentsCase{"CoinsAlways", 20, 40, 0, 0, true},
                      ContentsCase{"DiamondsAlways", 0, 0, 1, 3, true},
                      ContentsCase{"CoinsWhenNoDiamonds", 1, 40, 0, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Areas
