/*
 * Feeds the power-up table loader one broken table after another and then checks the shipped one.
 * Each broken table is made from a good entry with a single fault and laid over the real resource,
 * and a lookup through PowerUp sets off the loading. A fault must surface as an exception with a
 * telling message and leave nothing loaded.
 */
#include "Shared/Model/PowerUps/PowerUpConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Services/Services.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "TestSupport/BrokenJson.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
namespace {

// One good entry, as key and value texts, in table order.
const std::vector<std::pair<std::string, std::string>> GOOD_FIELDS = {
    {"type", "\"Hammer\""},     {"coinsPrice", "300"},     {"diamondsPrice", "0"},
    {"purchaseAmount", "3"},     {"videoAmount", "1"},      {"title", "\"Hammer\""},
    {"description", "\"D\""},    {"levelModes", "[\"Moves\"]"}};

// The good entry without one key, or with one value replaced.
std::string Entry(const std::string& leaveOut = "", const std::string& replaceKey = "", const std::string& value = "") {
    // The values are pasted in as raw JSON text, so a string value must bring its own quotes. With
    // type replaced by "\"Rocket\"" the entry starts {"type": "Rocket", "coinsPrice": 300 and the
    // other fields keep their good values.
    std::string entry;
    for (const auto& [key, text] : GOOD_FIELDS) {
        if (key == leaveOut) continue;
        // The first field written opens the brace and later ones add a comma. Testing for an empty
        // entry instead of the first key keeps this right when the first key is left out.
        entry += (entry.empty() ? "{" : ", ") + ("\"" + key + "\": ") + (key == replaceKey ? value : text);
    }
    return entry + "}";
}

std::string Table(const std::string& entries) { return "[" + entries + "]"; }

// The message part is searched for inside the exception text, so it needs to hold only what
// identifies the fault.
struct BrokenCase {
    const char* name;
    std::string table;
    const char* messagePart;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class PowerUpConfigBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(PowerUpConfigBrokenTest, isKeptOutWholeAndEveryLookupFails) {
    // Stands before the lookups, because the loader's error lines are expected in this test.
    TestSupport::ExpectedErrorLog expectedErrors;
    // The table must be in place before the first lookup, since that is what loads it.
    TestSupport::OverlayResources::Install()->Set("Config/PowerUps", GetParam().table);
    // The second attempt shows that the first left nothing behind: a half-filled table would let
    // the lookup find Hammer, as its entry may be read before the fault is met.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            PowerUp::FindByType(PowerUp::Type::Hammer);
            // FAIL records the failure and returns from the test. It throws nothing by default, so
            // the catch below does not take it.
            FAIL() << "the broken table was used";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(PowerUpConfig::configLoaded());
}

// Some rows rest on details of JSON. 18446744073709551615 is the largest unsigned 64-bit number
// and would turn into -1 if cast to a signed type. "[{" ends after two characters, so the error is
// at column 3. AMemberTwice smuggles a second title in through the replaced value. For [[[[1]]]]
// the message describes only the outermost array, which has one value.
INSTANTIATE_TEST_SUITE_P(
    Tables, PowerUpConfigBrokenTest,
    ::testing::Values(BrokenCase{"Duplicate", Table(Entry() + ", " + Entry()), "Hammer already exists!"},
                      BrokenCase{"MissingPrice", Table(Entry("coinsPrice")), "has no \"coinsPrice\""},
                      BrokenCase{"MissingModes", Table(Entry("levelModes")), "has no \"levelModes\""},
                      BrokenCase{"MissingTitle", Table(Entry("title")), "has no \"title\""},
                      BrokenCase{"UnknownType", Table(Entry("", "type", "\"Rocket\"")), "is not a known name: \"Rocket\""},
                      BrokenCase{"UnknownMode", Table(Entry("", "levelModes", "[\"Fast\"]")),
                                 "a level mode of Hammer is not a known name"},
                      BrokenCase{"NegativePrice", Table(Entry("", "coinsPrice", "-5")),
                                 "\"coinsPrice\" of Hammer must be a whole number from 0"},
                      BrokenCase{"PriceOf2To64Minus1", Table(Entry("", "coinsPrice", "18446744073709551615")),
                                 "\"coinsPrice\" of Hammer must be a whole number from 0: 18446744073709551615"},
                      BrokenCase{"TextAmount", Table(Entry("", "purchaseAmount", "\"3\"")), "\"purchaseAmount\" of Hammer"},
                      BrokenCase{"NotJson", "[{", "Config/PowerUps: not valid JSON at line 1, column 3"},
                      BrokenCase{"NestedAHundredThousandDeep", Table(Entry("", "title", TestSupport::DeeplyNested())),
                                 "Config/PowerUps: nested deeper than 32 levels"},
                      BrokenCase{"AMemberTwice", Table(Entry("", "title", "\"a\", \"title\": \"b\"")),
                                 "the member \"title\" appears twice"},
                      BrokenCase{"DeepValueOfAKnownKey", Table(Entry("", "coinsPrice", "[[[[1]]]]")),
                                 "\"coinsPrice\" of Hammer must be a whole number from 0: an array of 1 values"},
                      BrokenCase{"NotAnArray", "{}", "must be an array"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses no overlay, so this reads the table that the game ships.
TEST(PowerUpConfigTest, shippedTableLoadsStrictly) {
    ASSERT_NO_THROW(PowerUpConfig::LoadAll());
    const auto all = PowerUp::FindAll();
    // As duplicates are refused, equal counts mean that each type of the enum has its entry. A new
    // type therefore needs a row in the table as well.
    ASSERT_EQ(all.size(), EnumUtil::GetValues<PowerUp::Type>().size());
    for (const PowerUp::Type type : EnumUtil::GetValues<PowerUp::Type>()) {
        const auto& powerUp = PowerUp::FindByType(type);
        SCOPED_TRACE(EnumUtil::Name(type));
        // One price above zero is enough; a power-up with neither could not be bought.
        EXPECT_TRUE(powerUp.diamondsPrice() > 0 || powerUp.coinsPrice() > 0);
        EXPECT_GT(powerUp.purchaseAmount(), 0);
        EXPECT_GT(powerUp.videoAmount(), 0);
        EXPECT_FALSE(powerUp.levelModes().empty());
        EXPECT_FALSE(powerUp.title().empty());
        EXPECT_FALSE(powerUp.description().empty());
    }
    // The moves and time packs only help in levels of their own mode.
    EXPECT_EQ(PowerUp::FindByType(PowerUp::Type::Moves).levelModes(),
              std::vector<Game::Model::Levels::Mode>{Game::Model::Levels::Mode::Moves});
    EXPECT_EQ(PowerUp::FindByType(PowerUp::Type::Time).levelModes(),
              std::vector<Game::Model::Levels::Mode>{Game::Model::Levels::Mode::Time});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps
