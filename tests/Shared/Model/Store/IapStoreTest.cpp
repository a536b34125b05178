/*
 * Runs the in-app purchase store against a scripted purchase framework, from registering products
 * to delivering, tracking and confirming a purchase. The fixture sets up a shop catalogue and
 * subscribes Answers to the store's two events; a test then starts the store, scripts an outcome,
 * calls Purchase and pumps frames until the answer arrives. Answers come on a later frame, not
 * inside Purchase. The framework outlives a restart of the models, which lets tests check that an
 * unfinished purchase returns and a finished one does not.
 */
#include "Shared/Model/Store/IapStore.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Main/Model/Shop/ShopItem.h"
#include "Main/Model/Shop/ShopTestWorld.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/ModelRegistry.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::Store {
namespace {
using Currencies::Currency;
using Engine::LogLevel;
using Main::Model::Shop::ShopItem;
using Main::Model::Shop::Testing::NoAds;
using Main::Model::Shop::Testing::ShopTestWorld;
using Main::Model::Shop::Testing::StoreItem;
using Outcome = ScriptedPurchaseFramework::Outcome;

// The order matters: the products are registered in it, and a test below expects the
// non-consumable one at index 2.
const std::vector<std::string> ITEMS = {StoreItem("iapCurrency", "Diamonds1", 100),
                                        StoreItem("iapCurrency", "Diamonds2", 550), NoAds()};

// What the store announced, in order.
struct Answers {
    std::vector<std::string> purchases;  // "<shop item>|<reason>"
    std::vector<std::string> failures;   // "<product id or null>|<reason name>"
    Engine::Subscription onPurchase;
    Engine::Subscription onFailed;
    // The main view's handler: count, then deliver the item the product names.
    bool deliver = true;
    // Makes the purchase handler fail after it has noted the purchase, so an attempted delivery
    // still shows in the list.
    bool throwOnPurchase = false;

    // The handlers capture this object's address, so it must stay where it is while subscribed.
    // The product may be null and is then noted as "null".
    void Attach() {
        onPurchase = IapStore::instance().OnPurchase().Subscribe([this](const IapProduct* product, const std::string& reason) {
            purchases.push_back((product ? product->shopItemName : "null") + "|" + reason);
            if (throwOnPurchase) throw std::runtime_error("delivery broke");
            if (deliver && product) {
                auto* item = ShopItem::FindByName(product->shopItemName);
                item->PurchaseFinished();
                item->Deliver();
            }
        });
        onFailed = IapStore::instance().OnPurchaseFailed().Subscribe([this](const IapProduct* product, PurchaseFailureReason reason) {
            failures.push_back((product ? product->id : "null") + "|" + EnumUtil::Name(reason));
        });
    }
    // Counts purchases and failures together, for tests that ask whether anything was announced
    // yet.
    int answers() const { return static_cast<int>(purchases.size() + failures.size()); }
};

class IapStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalogue must be in place before Attach, which creates the store through its first
        // call of instance().
        world.UseCatalogue(ITEMS);
        answers.Attach();
    }
    void TearDown() override {
        // Receipts and signatures never reach a log line.
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.message.find("token-"), std::string::npos) << line.message;
            EXPECT_EQ(line.message.find("sig-"), std::string::npos) << line.message;
        }
    }
    // A restart: every model goes, the platform's store stays.
    void Restart() {
        // The models go first; clearing the answers then drops the old subscriptions and puts the
        // flags back to their defaults, and Attach subscribes to the new store.
        ModelRegistry::ResetAllForTests();
        answers = {};
        answers.Attach();
    }

    // Members are destroyed in reverse order, so the subscriptions in the answers go before the
    // log and the world.
    ShopTestWorld world;
    CapturedLog log;
    Answers answers;
};

TEST_F(IapStoreTest, initializationRegistersEveryStoreItemAndKeepsTheReportedProducts) {
    auto& store = IapStore::instance();
    store.Initialize();
    ASSERT_TRUE(store.initialized()) << "an answer on the starting thread is taken at once";
    const auto& registered = world.framework->registeredProducts();
    ASSERT_EQ(registered.size(), 3u);
    EXPECT_EQ(registered[2].type, ProductType::NonConsumable);
    // The same id is registered under both platform stores.
    EXPECT_EQ(registered[0].storeIds, (std::map<std::string, std::string>{{"GooglePlay", "id.Diamonds1"},
                                                                           {"MacAppStore", "id.Diamonds1"}}));
    const IapProduct* product = store.GetProductWithId("id.Diamonds2");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->shopItemName, "Diamonds2");
    EXPECT_EQ(product->formattedPrice, "0,99 €");
    EXPECT_EQ(product->currencyCode, "EUR");
    EXPECT_TRUE(log.Has(LogLevel::Info, "IapStore: IapStore: Initialize ok"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "IapStore: IapStore found product id.Diamonds2 for 0,99 €"));
    EXPECT_EQ(world.framework->deferredListenersRegistered(), 1);
    // A second start changes nothing.
    EXPECT_THROW(store.Initialize(), std::logic_error);
    EXPECT_TRUE(store.initialized());
    // The refused second start did not reach the framework, and the store stays usable.
    EXPECT_EQ(world.framework->initializeCount(), 1);
}

// A store that failed to start must still answer a purchase, or the view that asked would wait for
// ever. The product is null because no product was reported.
TEST_F(IapStoreTest, aFailedInitializationEndsInErrorAndPurchasesFailOnTheNextFrame) {
    TestSupport::ExpectedErrorLog expectedErrors;
    world.framework->SetInitializeFailure(InitializationFailureReason::NoProductsAvailable);
    ShopTestWorld::StartStore();
    EXPECT_EQ(IapStore::instance().initializeStep(), IapStore::InitializeStep::Error);
    EXPECT_TRUE(log.Has(LogLevel::Error, "IapStore: IapStore: Initialize failed: NoProductsAvailable"));
    IapStore::instance().Purchase("id.Diamonds1", "ShopPopupView");
    EXPECT_EQ(answers.answers(), 0) << "never inside Purchase";
    // Runs the queued work, which stands for the next frame.
    ShopTestWorld::Pump();
    EXPECT_EQ(answers.failures, std::vector<std::string>{"null|PurchasingUnavailable"});
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "IapStore: IapStore storeController is null when purchasing id.Diamonds1 - triggering failure"));
}

// The exception leaves Initialize, but the step is already Error by then and the framework has not
// been called, so no half-built product list is registered.
TEST_F(IapStoreTest, aBadProductTypeStopsTheStartBeforeTheFramework) {
    world.UseCatalogue({StoreItem("iapCurrency", "Diamonds1", 100, "subscription"), NoAds()});
    try {
        IapStore::instance().Initialize();
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid productType: subscription");
    }
    EXPECT_EQ(IapStore::instance().initializeStep(), IapStore::InitializeStep::Error);
    EXPECT_EQ(world.framework->initializeCount(), 0);
}

TEST_F(IapStoreTest, aCompletedPurchaseIsAnnouncedOnceTrackedAndFinished) {
    ShopTestWorld::StartStore();
    // Taken before the purchase, so the check below measures what was added and does not depend on
    // the starting balance.
    const int diamonds = Currency::diamonds().value();
    // Gives the purchase a level to record; the same 12 is expected in the settings afterwards.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(12);
    IapStore::instance().Purchase("id.Diamonds2", "ShopPopupView,LoadingPopupView");
    EXPECT_EQ(answers.answers(), 0) << "never inside Purchase";
    ShopTestWorld::Pump();
    EXPECT_EQ(answers.purchases, std::vector<std::string>{"Diamonds2|ShopPopupView,LoadingPopupView"});
    EXPECT_TRUE(answers.failures.empty());
    // The reason belongs to one purchase and is cleared with its answer, so that it cannot be
    // attached to the next one.
    EXPECT_EQ(IapStore::instance().reason(), "");
    EXPECT_EQ(Currency::diamonds().value(), diamonds + 550);
    EXPECT_EQ(Engine::Services::Settings().GetInt("Map.LevelNumberOfLastPurchase", 0), 12);
    // Confirmed once and no longer pending: the framework will not offer this transaction again.
    EXPECT_EQ(world.framework->confirmedTransactions().size(), 1u);
    EXPECT_EQ(world.framework->pendingCount(), 0u);
    EXPECT_EQ(log.CountContaining("Tracking TrackPurchase: IapProduct: id=id.Diamonds2"), 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "IapStore: IapStore: ProcessPurchase: id.Diamonds2"));
}

// A scripted outcome with the log level and the reason name it must lead to.
struct FailureCase {
    const char* name;
    Outcome outcome;
    LogLevel level;
    std::string expected;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// The base fixture is a plain test, so the parameter comes in through the interface class instead
// of TestWithParam.
class IapStoreFailureTest : public IapStoreTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(IapStoreFailureTest, isLoggedAnnouncedOnceAndNotTracked) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ShopTestWorld::StartStore();
    world.framework->Script(GetParam().outcome);
    IapStore::instance().Purchase("id.Diamonds1", "ShopPopupView");
    ShopTestWorld::Pump();
    EXPECT_EQ(answers.failures, std::vector<std::string>{"id.Diamonds1|" + GetParam().expected});
    EXPECT_TRUE(answers.purchases.empty());
    EXPECT_TRUE(log.Has(GetParam().level,
                        "IapStore: IapStore: OnPurchaseFailed: reason=" + GetParam().expected + "  id=id.Diamonds1"));
    EXPECT_EQ(log.CountContaining("Tracking TrackPurchase"), 0);
    EXPECT_EQ(IapStore::instance().reason(), "");
}

// A cancellation is the player's choice and is logged as information; a declined payment is logged
// as an error.
INSTANTIATE_TEST_SUITE_P(Outcomes, IapStoreFailureTest,
                         ::testing::Values(FailureCase{"cancelled", Outcome::Cancel, LogLevel::Info, "UserCancelled"},
                                           FailureCase{"declined", Outcome::Fail, LogLevel::Error, "PaymentDeclined"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IapStoreTest, aPurchasePendingFromAnEarlierRunIsDeliveredOnceAfterARestart) {
    // Placed in the framework before the store starts, as a purchase left over from an earlier
    // run.
    world.framework->AddPendingPurchase("id.Diamonds1", ScriptedPurchaseFramework::GoogleReceipt("id.Diamonds1", "token-a", "sig-a"));
    const int diamonds = Currency::diamonds().value();
    ShopTestWorld::StartStore();
    // Nobody called Purchase in this run, so the reason after the bar is empty.
    EXPECT_EQ(answers.purchases, std::vector<std::string>{"Diamonds1|"});
    EXPECT_EQ(Currency::diamonds().value(), diamonds + 100);
    // The second start must find nothing to deliver: the balance stays at 100 above the first
    // reading, although the framework is initialized again.
    Restart();
    ShopTestWorld::StartStore();
    EXPECT_TRUE(answers.purchases.empty()) << "the finished transaction is not offered again";
    EXPECT_EQ(Currency::diamonds().value(), diamonds + 100);
    EXPECT_EQ(world.framework->initializeCount(), 2);
}

TEST_F(IapStoreTest, aReceiptWithoutPayloadIsDeliveredAndOnlyItsTrackingFails) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ShopTestWorld::StartStore();
    // Tracking reads the receipt's payload, while delivery does not need it. The missing member
    // therefore costs the tracking and an error line, but the player still gets the item and the
    // transaction is confirmed.
    world.framework->Script(Outcome::Complete, ScriptedPurchaseFramework::ReceiptWithoutPayload("id.Diamonds1"));
    IapStore::instance().Purchase("id.Diamonds1", "");
    ShopTestWorld::Pump();
    EXPECT_EQ(answers.purchases.size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "IapStore: IapStore error while tracking purchase: receipt has no \"Payload\" member"));
    EXPECT_EQ(world.framework->confirmedTransactions().size(), 1u) << "the purchase stands";
}

TEST_F(IapStoreTest, aBrokenReceiptIsReportedByPositionWithoutItsText) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ShopTestWorld::StartStore();
    // The outer JSON is valid; the text inside Payload is not, because its value has no quotes and
    // its brace is not closed. The error gives a position only. Quoting the text would put
    // "token-" into the log and fail the check in TearDown.
    world.framework->Script(Outcome::Complete, "{\"Payload\": \"{\\\"json\\\": token-secret\"}");
    IapStore::instance().Purchase("id.Diamonds1", "");
    ShopTestWorld::Pump();
    EXPECT_EQ(answers.purchases.size(), 1u);
    EXPECT_EQ(log.CountContaining("IapStore error while tracking purchase: receipt payload: not valid JSON at line 1"), 1);
}

TEST_F(IapStoreTest, anUnansweredPurchaseFailsAfterTheTimeOutAndALateCompletionIsStillDeliveredOnce) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Shortens the wait to 30 milliseconds so the test does not have to sit through the normal
    // one.
    IapStore::SetPurchaseTimeout(std::chrono::milliseconds(30));
    ShopTestWorld::StartStore();
    const int diamonds = Currency::diamonds().value();
    world.framework->Script(Outcome::Late);
    IapStore::instance().Purchase("id.Diamonds1", "ShopPopupView");
    // The time-out runs on real time, so a single pump may come too early; this pumps until
    // something is announced.
    ASSERT_TRUE(ShopTestWorld::PumpUntil([&] { return answers.answers() > 0; }));
    EXPECT_EQ(answers.failures, std::vector<std::string>{"id.Diamonds1|Unknown"});
    EXPECT_EQ(world.framework->CompleteLatePurchases(), 1);
    ShopTestWorld::Pump();
    // The time-out has already answered the view and used up the reason, so the late completion
    // arrives with an empty one. It is still delivered, since the payment went through.
    EXPECT_EQ(answers.purchases, std::vector<std::string>{"Diamonds1|"});
    EXPECT_EQ(Currency::diamonds().value(), diamonds + 100);
    EXPECT_EQ(answers.failures.size(), 1u) << "the time-out does not answer again";
}

// Confirming before delivery would lose a paid item when delivery throws. The purchase is
// therefore reported as failed in this run but stays pending, neither confirmed nor tracked.
TEST_F(IapStoreTest, aDeliveryThatThrowsLeavesThePurchasePendingForTheNextStart) {
    TestSupport::ExpectedErrorLog expectedErrors;
    ShopTestWorld::StartStore();
    answers.throwOnPurchase = true;
    IapStore::instance().Purchase("id.Diamonds2", "ShopPopupView");
    ShopTestWorld::Pump();
    EXPECT_EQ(answers.failures, std::vector<std::string>{"id.Diamonds2|Unknown"}) << "the loading popup is closed";
    EXPECT_EQ(world.framework->pendingCount(), 1u);
    EXPECT_TRUE(world.framework->confirmedTransactions().empty());
    EXPECT_EQ(log.CountContaining("Tracking TrackPurchase"), 0);
    EXPECT_EQ(log.CountContaining("IapStore: delivering id.Diamonds2 failed, the purchase stays pending"), 1);
    // Read after the failed attempt, so the 550 added below come from the second start alone.
    const int diamonds = Currency::diamonds().value();
    // The restart also resets throwOnPurchase, so the delivery now succeeds.
    Restart();
    ShopTestWorld::StartStore();
    EXPECT_EQ(answers.purchases, std::vector<std::string>{"Diamonds2|"});
    EXPECT_EQ(Currency::diamonds().value(), diamonds + 550);
    EXPECT_EQ(world.framework->pendingCount(), 0u);
}

// Before the store runs, a restore answers false; afterwards the framework answers true. Both
// results come on a later frame, and each call adds exactly one entry to the list.
TEST_F(IapStoreTest, restoringAnswersOnceOnALaterFrame) {
    std::vector<bool> results;
    IapStore::instance().RestoreAppleTransactions([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());
    ShopTestWorld::Pump();
    EXPECT_EQ(results, std::vector<bool>{false}) << "no extension before the store runs";
    ShopTestWorld::StartStore();
    IapStore::instance().RestoreAppleTransactions([&](bool ok) { results.push_back(ok); });
    ShopTestWorld::Pump();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Store
