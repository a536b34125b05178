// The gift popup below a popup manager, over a small catalogue: what the box shows, when the
// gift is delivered and when a tap closes it, and gifts that break the rules, which are logged
// and still delivered and closable.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/Common/AnimationWaits.h"
#include "Main/View/OpenGiftPopup/OpenGiftPopupView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/Popups/LevelEndPopups.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/OverlayResources.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Main::View::OpenGiftPopup {
namespace {

using PowerUp = ::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp;
using ::Tavorin::Tessaro::Shared::Model::Currencies::Currency;

// An item names its extras in additionalItems, and those are items of this same list: Gift1 brings
// Energy120 along. Coins3 and Gift4 are there to break the popup's rules, one by its currency and
// the other by an extra that is not energy.
constexpr const char* CATALOGUE = R"({"items": [
  {"type": "noAds", "name": "NoAds", "diamondsPrice": 0, "currency": "diamonds", "amount": 0, "productId": "noads",
   "friendlyName": "No Ads", "description": "d", "androidNetEurPrice": 1, "productType": "nonConsumable"},
  {"type": "infiniteEnergy", "name": "Energy120", "diamondsPrice": 0, "minutes": 120},
  {"type": "infiniteEnergy", "name": "Energy90", "diamondsPrice": 0, "minutes": 90},
  {"type": "currency", "name": "Gift1", "diamondsPrice": 0, "currency": "diamonds", "amount": 50,
   "powerUps": [{"type": "Time", "amount": 2}], "additionalItems": ["Energy120"]},
  {"type": "currency", "name": "Gift2", "diamondsPrice": 0, "currency": "diamonds", "amount": 10, "additionalItems": ["Energy90"]},
  {"type": "currency", "name": "Coins3", "diamondsPrice": 0, "currency": "coins", "amount": 25},
  {"type": "currency", "name": "Gift4", "diamondsPrice": 0, "currency": "diamonds", "amount": 5, "additionalItems": ["Coins3"]}
]})";

class OpenGiftPopupViewTest : public ::testing::Test {
protected:
    OpenGiftPopupViewTest() : app(Engine::ScreenInfo{540, 960, 220}) {
        // The catalogue replaces the shop's configuration before any item is looked up, so that
        // FindByName in the tests meets these items and their fixed amounts.
        TestSupport::OverlayResources::Install()->Set("Config/Shop", CATALOGUE);
        auto appInfo = std::make_shared<Engine::AppInfo>();
        appInfo->systemLanguage = "English";
        Engine::Services::SetApp(appInfo);
        app.Backend().SetDrawnCaptures(true);
        Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
        // The taps in these tests travel the real way through the event system and its input
        // module, which is how a cover that is not interactable can be seen to ignore them.
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        Engine::GameObject& managerObject = Engine::GameObject::Create("PopupManager");
        Scenes::SceneBuilding::AddCanvas(managerObject, ::Tavorin::Tessaro::Shared::View::SortingLayers::POPUPS, 0);
        managerObject.AddComponent<::Tavorin::Tessaro::Shared::View::CoroutineQueueComponent>();
        Scenes::LevelEndPopups::Build(managerObject);
        manager = &managerObject.AddComponent<PopupManager>();
        app.RunFrames(1);
    }

    OpenGiftPopupView& Open(const std::string& itemName, int giftIndex) {
        // The pointer cast gives null for an unknown name as well as for an item of another type.
        // ASSERT_NE cannot stand here, since it returns without a value and this function returns
        // a reference.
        auto* item = dynamic_cast<Model::Shop::CurrencyShopItem*>(Model::Shop::ShopItem::FindByName(itemName));
        EXPECT_NE(item, nullptr) << itemName;
        return manager->OpenPopup<OpenGiftPopupView>([&](OpenGiftPopupView& popup) {
            popup.currencyShopItem = item;
            popup.giftIndex = giftIndex;
        });
    }

    // The value a present shows, or none when it is hidden.
    static std::optional<std::string> Shown(const Engine::GameObject* present) {
        // A present that does not exist and one that is switched off both read as "not shown", so
        // a test states what the player sees without caring which of the two it is.
        if (!present || !present->ActiveSelf()) return std::nullopt;
        return present->Find("Value/Value")->GetComponent<Engine::TextLabel>()->text;
    }

    // Waits for both the delivery and the end of the opening, because the cover takes taps only
    // after them. The limit is 300 frames, five seconds, and has to stay above the longest wait in
    // the stalled opening's test.
    bool RunUntilDelivered(OpenGiftPopupView& popup) {
        return app.RunUntil([&] { return popup.delivered() && !popup.opening(); }, 60 * 5);
    }

    // The lines logged at `level` or above.
    std::vector<std::string> Lines(Engine::LogLevel level) const {
        // The level is a lower bound, so asking for warnings returns errors too. A single line at
        // Warning therefore also rules out any error beside it.
        std::vector<std::string> lines;
        for (const auto& line : log.lines)
            if (line.level >= level) lines.push_back(line.message);
        return lines;
    }
    std::vector<std::string> Errors() const { return Lines(Engine::LogLevel::Error); }

    void TapCover() { app.TapObject("PopupManager/OpenGiftPopup/OpenGiftPopupContent/ClickCover"); }
    bool RunUntilClosed(OpenGiftPopupView& popup) {
        return app.RunUntil([&] { return !popup.isOpen() && !manager->hasClosingPopups(); }, 60);
    }

    ::Tavorin::Tessaro::Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app;
    PopupManager* manager = nullptr;
};

TEST_F(OpenGiftPopupViewTest, fiftyDiamondsWithTwoHoursOfEnergyAndTwoTimePowerUpsShowInTheThirdBoxAndAreDeliveredOnce) {
    // The amounts are read before the popup opens and later compared as differences, so the test
    // does not depend on what a new player starts with.
    const int diamondsBefore = Currency::diamonds().value();
    const int timeBefore = PowerUp::FindByType(PowerUp::Type::Time).amount();
    auto& popup = Open("Gift1", 3);
    ASSERT_TRUE(app.RunUntil([&] { return popup.opening(); }, 60));
    EXPECT_EQ(Shown(popup.presentDiamondsChild()), "50");
    EXPECT_EQ(Shown(popup.presentEnergyChild()), "2h");
    EXPECT_EQ(Shown(popup.powerUpPresent(PowerUp::Type::Time)), "2");
    for (const auto type : {PowerUp::Type::Hammer, PowerUp::Type::Highlight, PowerUp::Type::Joker, PowerUp::Type::MagicOrbs,
                            PowerUp::Type::Moves})
        EXPECT_EQ(Shown(popup.powerUpPresent(type)), std::nullopt);
    // Walks over all boxes from 1 up to the maximum, so the check covers both sides: the chosen
    // box is on and each of the others is off.
    for (int box = 1; box <= OpenGiftPopupView::MAX_GIFT_INDEX; ++box) EXPECT_EQ(popup.giftBox(box)->ActiveSelf(), box == 3);
    EXPECT_FALSE(popup.continueTextChild()->ActiveSelf());
    EXPECT_FALSE(popup.clickCoverButton()->Interactable());
    // Nothing is given before the box has opened, and a tap meanwhile does nothing.
    EXPECT_EQ(Currency::diamonds().value(), diamondsBefore);
    TapCover();
    app.RunFrames(1);
    EXPECT_TRUE(popup.isOpen());

    ASSERT_TRUE(RunUntilDelivered(popup));
    EXPECT_EQ(Currency::diamonds().value(), diamondsBefore + 50);
    EXPECT_EQ(PowerUp::FindByType(PowerUp::Type::Time).amount(), timeBefore + 2);
    EXPECT_TRUE(popup.continueTextChild()->ActiveSelf());
    EXPECT_TRUE(popup.clickCoverButton()->Interactable());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "popups/open-gift"));
    TapCover();
    EXPECT_TRUE(RunUntilClosed(popup));
    // Read once more after the close, because a second delivery on the tap or during the fade
    // would only show up here.
    EXPECT_EQ(Currency::diamonds().value(), diamondsBefore + 50);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(OpenGiftPopupViewTest, ninetyMinutesOfEnergyShowAsOneHour) {
    auto& popup = Open("Gift2", 1);
    ASSERT_TRUE(app.RunUntil([&] { return popup.opening(); }, 60));
    // Only whole hours are shown: 90 minutes are one hour and a half, and the half is dropped,
    // while the 120 minutes of Gift1 give "2h".
    EXPECT_EQ(Shown(popup.presentEnergyChild()), "1h");
}

TEST_F(OpenGiftPopupViewTest, anOpeningThatStallsIsWaitedForAtMostItsLengthAndASecondThenTheGiftIsDelivered) {
    const int diamondsBefore = Currency::diamonds().value();
    auto& popup = Open("Gift2", 2);
    auto* animator = popup.GetGameObject().GetComponent<Engine::Animator>();
    // The box starts opening once the popup has faded in; here it sticks there.
    ASSERT_TRUE(app.RunUntil([&] { return popup.opening() && animator->Enabled(); }, 120));
    // With its animator off the state can no longer reach its end, so only the time limit can let
    // the popup go on.
    animator->SetEnabled(false);
    const double stalledAt = Engine::Time::GameTime();
    // The limit is worked out from the clip's real length and the shared grace period, so a longer
    // or shorter clip in the layout does not need a new number here.
    const float limit = Common::AnimationWaits::StateLength(animator, OpenGiftPopupView::OPEN_GIFT_STATE) +
                        Common::AnimationWaits::GRACE_SECONDS;
    ASSERT_GT(limit, 2.f) << "the layout's opening clip";
    ASSERT_TRUE(RunUntilDelivered(popup));
    EXPECT_NEAR(Engine::Time::GameTime() - stalledAt, limit, 0.1);
    EXPECT_EQ(Currency::diamonds().value(), diamondsBefore + 10);
    ASSERT_EQ(Lines(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(Lines(Engine::LogLevel::Warning)[0].find("OpenGift did not end within"), std::string::npos);
    EXPECT_TRUE(popup.clickCoverButton()->Interactable());
    TapCover();
    EXPECT_TRUE(RunUntilClosed(popup));
}

struct BrokenGiftCase {
    std::string name;
    std::string item;
    int giftIndex;
    // The box expected on screen, which differs from giftIndex when that is out of range: index 0
    // and index 5 both fall back to box 1.
    int shownBox;
    std::string error;
    // An empty optional means that the present must be hidden, not that its value goes unchecked.
    std::optional<std::string> diamondsShown;
    std::optional<std::string> energyShown;
};

void PrintTo(const BrokenGiftCase& c, std::ostream* out) { *out << c.name; }

class BrokenGiftTest : public OpenGiftPopupViewTest, public ::testing::WithParamInterface<BrokenGiftCase> {};

TEST_P(BrokenGiftTest, isLoggedShownAsFarAsPossibleDeliveredAndClosable) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    auto* item = Model::Shop::ShopItem::FindByName(c.item);
    // Asks the item itself for its currency, so the same check works for diamonds and for the
    // coins case. The reference cast throws if the item is not a currency item.
    auto& currency = dynamic_cast<Model::Shop::CurrencyShopItem&>(*item).currency();
    const int before = currency.value();
    auto& popup = Open(c.item, c.giftIndex);
    ASSERT_TRUE(RunUntilDelivered(popup));
    for (int box = 1; box <= OpenGiftPopupView::MAX_GIFT_INDEX; ++box) EXPECT_EQ(popup.giftBox(box)->ActiveSelf(), box == c.shownBox);
    EXPECT_EQ(Shown(popup.presentDiamondsChild()), c.diamondsShown);
    EXPECT_EQ(Shown(popup.presentEnergyChild()), c.energyShown);
    // The prizes differ from case to case, with 10, 25 and 5, so the test asks only that the
    // balance has grown.
    EXPECT_GT(currency.value(), before) << "the prize is given all the same";
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "OpenGiftPopupView: " + c.error);
    EXPECT_TRUE(popup.clickCoverButton()->Interactable());
    TapCover();
    EXPECT_TRUE(RunUntilClosed(popup));
}

// Indices 0 and 5 lie just outside the valid range of 1 to 4. Coins3 keeps its own box but shows
// neither present, while Gift4 still shows its 5 diamonds and leaves out only the extra it cannot
// display.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenGiftTest,
    ::testing::Values(BrokenGiftCase{"index0", "Gift2", 0, 1, "Invalid giftIndex: 0", "10", "1h"},
                      BrokenGiftCase{"index5", "Gift2", 5, 1, "Invalid giftIndex: 5", "10", "1h"},
                      BrokenGiftCase{"coins", "Coins3", 2, 2, "Only diamonds supported!", std::nullopt, std::nullopt},
                      BrokenGiftCase{"anExtraItemThatIsNoEnergy", "Gift4", 4, 4, "Unsupported additionalItem: Coins3", "5",
                                     std::nullopt}),
    TestSupport::NameFrom<&BrokenGiftCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::OpenGiftPopup
