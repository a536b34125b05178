// The shop popup: the payer's and the non-payer's starter bundle, the two packs of each kind it
// shows around the largest purchase, More sliding the rest in, and what a bundle and a diamond
// row show.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/TextLabel.h"
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"
#include "Main/View/ShopPopup/ShopPopupFixture.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {
namespace {

using Model::Shop::Testing::NoAds;
using Model::Shop::Testing::StoreItem;
using Testing::Bundle;
using Testing::Energy3h;
using Testing::ShopPopupFixture;

// Bundles and diamond packs of 100, 250, 600 and 1500 diamonds; each starter bundle is the
// 100 one. "Bought" sells nothing in the shop: buying it sets the largest purchase.
std::vector<std::string> FourOfEachKind(int boughtAmount) {
    // Pack0 and Pack0b carry the same 100 diamonds, so a case's expected set tells only by name
    // which starter the player got. A bought amount of 0 still puts "Bought" in the catalogue,
    // with 1 diamond, but no purchase of it is recorded then.
    return {Bundle("Pack0", 100),
            Bundle("Pack0b", 100),
            Bundle("Pack1", 250),
            Bundle("Pack2", 600),
            Bundle("Pack3", 1500),
            StoreItem("iapCurrency", "Diamonds1", 100),
            StoreItem("iapCurrency", "Diamonds2", 250),
            StoreItem("iapCurrency", "Diamonds3", 600),
            StoreItem("iapCurrency", "Diamonds4", 1500),
            StoreItem("iapCurrency", "Bought", boughtAmount > 0 ? boughtAmount : 1),
            Energy3h(),
            NoAds()};
}

// The first list holds the bundles and the second the diamond packs. "Bought" is in neither, so it
// has no item view and cannot turn up in Shown().
const Scenes::ShopPopupBuilder::Items FOUR_OF_EACH_KIND{
    {{"Pack0", 1}, {"Pack0b", 1}, {"Pack1", 2}, {"Pack2", 3}, {"Pack3", 4}},
    {{"Diamonds1", 1}, {"Diamonds2", 2}, {"Diamonds3", 3}, {"Diamonds4", 4}},
};
// The starters are left out because which of the two may show depends on the player; the test adds
// the right one to a copy of this set.
const std::set<std::string> EVERY_PACK_BUT_THE_STARTERS{"Pack1",     "Pack2",     "Pack3",    "Diamonds1",
                                                         "Diamonds2", "Diamonds3", "Diamonds4"};

// One player, given by the largest purchase, and the item views expected on opening the shop.
struct ChoiceCase {
    const char* name;
    int boughtAmount;  // 0: never bought, a non-payer
    // Checked twice: at the first opening, and again after More, a close and a second opening.
    std::set<std::string> shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

// Builds the shop once per case. GoogleTest sets the parameter before it constructs the fixture,
// so GetParam() can already be used in the base initializer.
class ShopPackChoiceTest : public ::testing::TestWithParam<ChoiceCase>, public ShopPopupFixture {
protected:
    ShopPackChoiceTest() : ShopPopupFixture(FourOfEachKind(GetParam().boughtAmount), FOUR_OF_EACH_KIND) {
        // The popup exists by now but has not been opened. The packs are chosen on opening, so a
        // purchase recorded here still counts. With an amount of 0 nothing is recorded and the
        // player stays a non-payer.
        if (GetParam().boughtAmount > 0) RecordPurchase("Bought");
    }
};

TEST_P(ShopPackChoiceTest, showsTwoOfEachKindAroundTheLargestPurchaseAndMoreRevealsTheRest) {
    const auto& c = GetParam();
    // Has to be alive before the popup opens, since the line with the largest purchase is written
    // during opening.
    Shared::Model::CapturedLog log;
    ASSERT_TRUE(OpenAndSettle());
    EXPECT_EQ(shop->isPayer(), c.boughtAmount > 0);
    EXPECT_EQ(Shown(), c.shown);
    // Exactly one line after one opening: the choice is made once. The check stands before the
    // reopening further down, which chooses again.
    EXPECT_EQ(log.CountContaining("maxPurchaseIapAmount = " + std::to_string(c.boughtAmount)), 1);
    EXPECT_TRUE(Part("PackagesContainer/Content/MoreButton")->ActiveSelf());

    shop->MorePressed();
    app.RunFrames(2);
    // Every pack of both kinds, and only the starter bundle of this kind of player.
    std::set<std::string> all = EVERY_PACK_BUT_THE_STARTERS;
    // The other starter has to stay hidden even after More, so eight of the nine views show: the
    // seven common packs and one starter.
    all.insert(c.boughtAmount > 0 ? "Pack0b" : "Pack0");
    EXPECT_EQ(Shown(), all);
    EXPECT_FALSE(Part("PackagesContainer/Content/MoreButton")->ActiveSelf());

    // The next opening chooses again.
    ASSERT_TRUE(CloseAndSettle());
    // OpenAndSettle waits for the count of finished openings to rise above its value at the call,
    // so the first opening cannot satisfy this second wait.
    ASSERT_TRUE(OpenAndSettle());
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(Part("PackagesContainer/Content/MoreButton")->ActiveSelf());
}

// The expected sets fit one rule: take the pack nearest to the largest purchase, the smaller one
// on a tie, and show it with the next larger pack, or with the one before it if it is the largest.
// For 175, both 100 and 250 are 75 away, so 100 wins and 250 joins it. For 400, 250 is 150 away
// and 600 is 200 away, giving 250 and 600. For 1500 nothing larger exists, so 600 joins it.
INSTANTIATE_TEST_SUITE_P(
    LargestPurchases, ShopPackChoiceTest,
    ::testing::Values(
        ChoiceCase{"never bought", 0, {"Pack0", "Pack1", "Diamonds1", "Diamonds2"}},
        ChoiceCase{"bought 100", 100, {"Pack0b", "Pack1", "Diamonds1", "Diamonds2"}},
        ChoiceCase{"bought 175 halfway between 100 and 250", 175, {"Pack0b", "Pack1", "Diamonds1", "Diamonds2"}},
        ChoiceCase{"bought 400", 400, {"Pack1", "Pack2", "Diamonds2", "Diamonds3"}},
        ChoiceCase{"bought 425 halfway between 250 and 600", 425, {"Pack1", "Pack2", "Diamonds2", "Diamonds3"}},
        ChoiceCase{"bought 600", 600, {"Pack2", "Pack3", "Diamonds3", "Diamonds4"}},
        ChoiceCase{"bought 1500", 1500, {"Pack2", "Pack3", "Diamonds3", "Diamonds4"}}),
    TestSupport::NameFrom<&ChoiceCase::name>{});

// One bundle and one diamond pack in the scene: for a non-payer each shows alone; a payer has no
// valid bundle at all and sees none of that kind, without a fault.
const Scenes::ShopPopupBuilder::Items ONE_OF_EACH_KIND{{{"Pack0", 1}}, {{"Diamonds1", 1}}};

// The parameter is true for a payer and false for a non-payer.
class ShopSinglePackTest : public ::testing::TestWithParam<bool>, public ShopPopupFixture {
protected:
    // The catalogue knows all the packs, but the scene has views for Pack0 and Diamonds1 only. The
    // 600 matters just for the payer, who buys "Bought"; the non-payer leaves it unsold.
    ShopSinglePackTest() : ShopPopupFixture(FourOfEachKind(600), ONE_OF_EACH_KIND) {
        if (payer()) RecordPurchase("Bought");
    }
    static bool payer() { return GetParam(); }
};

// Covers the edges of the choice: a kind with one candidate has no neighbour to show beside it,
// and a kind with none has no best pack either.
TEST_P(ShopSinglePackTest, aSinglePackOfAKindShowsAloneAndAKindWithNoValidPackShowsNone) {
    Shared::Model::CapturedLog log;
    ASSERT_TRUE(OpenAndSettle());
    // Pack0 is the non-payer's starter, and the payer's Pack0b has no view in this scene, which
    // leaves the payer without a bundle.
    EXPECT_EQ(Shown(), (payer() ? std::set<std::string>{"Diamonds1"} : std::set<std::string>{"Pack0", "Diamonds1"}));
    EXPECT_EQ(log.CountContaining("bestPackShopItemViewIndex = -1"), 2);
    EXPECT_EQ(log.CountContaining("bestDiamondsShopItemViewIndex = -1"), 1);
    shop->MorePressed();
    app.RunFrames(2);
    EXPECT_EQ(Shown().count("Pack0"), payer() ? 0u : 1u) << "More reveals no invalid starter";
    // An empty kind and a missing neighbour are ordinary situations, so nothing logged from the
    // opening through More may reach the error level.
    for (const auto& line : log.lines) EXPECT_LT(line.level, Engine::LogLevel::Error) << line.message;
}

// Bool() runs the test for false and true; the lambda turns each value into a readable suffix of
// the test name.
INSTANTIATE_TEST_SUITE_P(Players, ShopSinglePackTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "payer" : "nonPayer"); });

// Uses the fixture's defaults: the shipped catalogue and items, a started store and no recorded
// purchase, hence a non-payer.
class ShopPopupViewTest : public ::testing::Test, public ShopPopupFixture {};

TEST_F(ShopPopupViewTest, moreSlidesTheHiddenItemsInFromTheRightAndLeavesTheShownOnesInPlace) {
    ASSERT_TRUE(OpenAndSettle());
    // Item() also finds views that are hidden and throws on an unknown name, so a misspelt name
    // ends the test instead of reading a null view.
    auto x = [&](const char* name) { return Item(name).GetGameObject().GetComponent<Engine::RectTransform>()->anchoredPosition.x; };
    // Makes sure the test has one item of each sort: Pack3, which More must slide in, and Pack1,
    // which must not move.
    ASSERT_EQ(Shown().count("Pack3"), 0u);
    ASSERT_EQ(Shown().count("Pack1"), 1u);
    shop->MorePressed();
    // Read before any frame has run: MorePressed itself has to put the new item at its starting
    // offset, or it would flash at its final place first.
    EXPECT_FLOAT_EQ(x("Pack3"), ShopItemView::FADE_IN_OFFSET);
    EXPECT_FLOAT_EQ(x("Pack1"), 0);
    app.AdvanceGameSeconds(ShopItemView::FADE_IN_DURATION / 2);
    const float halfway = x("Pack3");
    // Ease-out: past the middle of the way at half the time.
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, ShopItemView::FADE_IN_OFFSET / 2);
    // Adds a whole duration to the half already passed, so time runs past the end and the item has
    // to rest at exactly 0 without overshooting.
    app.AdvanceGameSeconds(ShopItemView::FADE_IN_DURATION);
    EXPECT_FLOAT_EQ(x("Pack3"), 0);
    EXPECT_FLOAT_EQ(x("Pack1"), 0);
}

TEST_F(ShopPopupViewTest, theShownItemsStackFromTheTopWithoutGapsAndTheListGrowsAfterMore) {
    ASSERT_TRUE(OpenAndSettle());
    auto* content = Part("PackagesContainer/Content");
    auto rectOf = [](Engine::GameObject& object) { return object.GetComponent<Engine::RectTransform>(); };
    // Walks the active children in order and returns the height they need. Positions are centres
    // and y grows upwards, so a child 200 high at y -110 has its top at 110 - 100 = 10 and its
    // bottom at 210; the next top must then lie one ITEM_SPACING below 210. Hidden children are
    // skipped and must leave no gap.
    const auto stackedHeight = [&] {
        float bottom = 0;
        float previousBottom = 0;
        for (Engine::GameObject* child : content->Children()) {
            if (!child->ActiveSelf()) continue;
            const auto* rect = rectOf(*child);
            const float top = -rect->anchoredPosition.y - rect->sizeDelta.y / 2;
            // The first child is measured from 0, so the same spacing is also required above the
            // list.
            EXPECT_FLOAT_EQ(top - previousBottom, ShopPopupView::ITEM_SPACING) << child->Name();
            previousBottom = top + rect->sizeDelta.y;
            bottom = previousBottom;
        }
        // One more spacing closes the list below its last child.
        return bottom + ShopPopupView::ITEM_SPACING;
    };
    const float before = stackedHeight();
    EXPECT_FLOAT_EQ(rectOf(*content)->sizeDelta.y, before);
    shop->MorePressed();
    // No frame runs between More and this measurement, so the new layout and the content height
    // must be in place when MorePressed returns.
    const float after = stackedHeight();
    EXPECT_FLOAT_EQ(rectOf(*content)->sizeDelta.y, after);
    // The list must grow although the More button, itself a child of the content, drops out of the
    // stack.
    EXPECT_GT(after, before);
}

TEST_F(ShopPopupViewTest, aBundleShowsItsTitleDiamondsAndExtrasAndADiamondRowItsFreePartApart) {
    ASSERT_TRUE(OpenAndSettle());
    // Pack4 is not part of a non-payer's first choice, so More brings it in before its parts are
    // read.
    shop->MorePressed();
    app.RunFrames(2);
    auto text = [&](const std::string& path) { return Part("PackagesContainer/Content/" + path)->GetComponent<Engine::TextLabel>()->text; };
    auto shows = [&](const std::string& path) { return Part("PackagesContainer/Content/" + path)->ActiveSelf(); };
    // Shipped Pack0: 300 diamonds, one hammer and one joker, an hour of energy.
    EXPECT_EQ(text("Pack0/PackValueContent/Diamonds/Value"), "300");
    EXPECT_EQ(text("Pack0/Title"), "Starter Pack");
    EXPECT_EQ(text("Pack0/PackValueContent/ExtrasContent/Hammer/Count/Text"), "x1");
    EXPECT_EQ(text("Pack0/PackValueContent/ExtrasContent/Energy/Count/Text"), "1h");
    for (const char* hidden : {"Highlight", "MagicOrbs", "Moves", "Time"})
        EXPECT_FALSE(shows(std::string("Pack0/PackValueContent/ExtrasContent/") + hidden)) << hidden;
    // Shipped Pack4 gives two three-hour items: the badge counts both.
    EXPECT_EQ(text("Pack4/PackValueContent/ExtrasContent/Energy/Count/Text"), "6h");
    EXPECT_EQ(text("Pack4/PackValueContent/ExtrasContent/Time/Count/Text"), "x10");
    // Shipped Diamonds2: 550 of which 50 free.
    EXPECT_EQ(text("Diamonds2/ValueProduct"), "500");
    EXPECT_EQ(text("Diamonds2/ValueDiscount"), "+50 FREE");
    EXPECT_EQ(text("Diamonds1/ValueProduct"), "100");
    // Without free diamonds the label stays empty rather than reading "+0 FREE".
    EXPECT_EQ(text("Diamonds1/ValueDiscount"), "");
    // The shown extras sit side by side from the left edge of their row, closer together in a
    // bundle that holds more than the row has room for, never past its ends.
    const auto extraRect = [&](const std::string& pack, const char* extra) {
        return Part("PackagesContainer/Content/" + pack + "/PackValueContent/ExtrasContent/" + extra)
            ->GetComponent<Engine::RectTransform>();
    };
    // With room to spare, neighbouring extras stand exactly one width apart, so they touch without
    // a gap.
    EXPECT_FLOAT_EQ(extraRect("Pack0", "Joker")->anchoredPosition.x - extraRect("Pack0", "Hammer")->anchoredPosition.x,
                    extraRect("Pack0", "Hammer")->sizeDelta.x);
    const float rowWidth = Part("PackagesContainer/Content/Pack4/PackValueContent/ExtrasContent")
                               ->GetComponent<Engine::RectTransform>()->sizeDelta.x;
    // Half the row width is the distance from the middle of the row to its right end.
    EXPECT_LE(extraRect("Pack4", "Energy")->anchoredPosition.x, rowWidth / 2) << "the last of seven stays inside";
    EXPECT_GT(extraRect("Pack4", "Energy")->anchoredPosition.x, extraRect("Pack4", "Time")->anchoredPosition.x);
}

TEST_F(ShopPopupViewTest, theShopShowsTheDiamondsCounterOnlyAndNoAddButton) {
    // Neither set needs the popup to be opened first. The currency view is identified by its C++
    // type, so a different view class would not match.
    EXPECT_EQ(shop->visibleCurrencyViewTypes(), (std::set<std::type_index>{typeid(CurrenciesPanel::DiamondsCurrencyView)}));
    EXPECT_TRUE(shop->currencyViewTypesWithAddButton().empty());
}

// The pictures of the shipped shop: a non-payer's and a payer's first look, and after More.
class ShopPicturesTest : public ::testing::Test, public ShopPopupFixture {
protected:
    // Lets a second of game time pass so that the slide-in is over before a picture is compared.
    void Settle() { app.AdvanceGameSeconds(1); app.RunFrames(2); }
};

TEST_F(ShopPicturesTest, aNonPayerSeesTheStarterBundleAndTheTwoSmallestDiamondPacks) {
    ASSERT_TRUE(OpenAndSettle());
    Settle();
    EXPECT_EQ(Shown(), (std::set<std::string>{"Pack0", "Pack1", "Diamonds1", "Diamonds2"}));
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "shop/non-payer", {.channel = 4, .pixels = 200}));
}

TEST_F(ShopPicturesTest, aPayerSeesThePayersStarterBundleAndPacksAroundTheLargestPurchase) {
    // Must come before the opening, which makes the choice. Pack0b itself matches 600 diamonds and
    // shows with Pack1; among the diamond packs Diamonds2, with 550, is the nearest and shows with
    // Diamonds3.
    RecordPurchase("Pack0b");  // 600 diamonds
    ASSERT_TRUE(OpenAndSettle());
    Settle();
    EXPECT_EQ(Shown(), (std::set<std::string>{"Pack0b", "Pack1", "Diamonds2", "Diamonds3"}));
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "shop/payer", {.channel = 4, .pixels = 200}));
}

TEST_F(ShopPicturesTest, afterMoreEveryValidItemHasSlidInAndTheListScrolls) {
    ASSERT_TRUE(OpenAndSettle());
    shop->MorePressed();
    Settle();
    // The ten include the non-payer's starter Pack0 but not Pack0b, which is for payers.
    EXPECT_EQ(Shown().size(), 10u);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "shop/after-more", {.channel = 4, .pixels = 200}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
