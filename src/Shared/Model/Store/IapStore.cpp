/*
 * Runs purchases between the shop and the platform framework. Initialize registers the catalogue
 * and hands the framework a StoreListener, whose callbacks become work for the main thread.
 * Purchase opens a numbered entry with a time-out, which the framework's answer or the time-out
 * closes. A completed purchase goes through the OnPurchase handlers, then tracking, then
 * confirmation, in that order. Posted work reaches the store through a weak pointer, so it does
 * nothing once the store is gone.
 */
#include "Shared/Model/Store/IapStore.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Store/StoreShopItem.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model::Store {
namespace {

// Kept apart from the store instance, so the framework and the time-out can be set before a store
// exists.
struct FrameworkSlot {
    std::shared_ptr<IPurchaseFramework> framework = std::make_shared<UnavailablePurchaseFramework>();
    std::chrono::milliseconds purchaseTimeout = IapStore::DEFAULT_PURCHASE_TIMEOUT;
};

FrameworkSlot& frameworkSlot() {
    static FrameworkSlot instance;
    return instance;
}

// A receipt's fault without its text: the reader names the place only, our own messages the
// member; anything else gives its kind alone.
std::string DescribeReceiptFault(const std::exception& e) {
    if (dynamic_cast<const Engine::JsonError*>(&e) || dynamic_cast<const std::runtime_error*>(&e)) return e.what();
    // The JSON library's own message can quote the content it failed on, so only the error's
    // number is passed on.
    if (const auto* jsonError = dynamic_cast<const nlohmann::json::exception*>(&e)) {
        return "receipt has an unexpected form (JSON error " + std::to_string(jsonError->id) + ")";
    }
    return "unexpected error";
}

// The member of a receipt object; our own message names the member, never the content.
const nlohmann::json& RequireMember(const nlohmann::json& object, const char* key, const char* where) {
    if (!object.is_object() || !object.contains(key)) {
        throw std::runtime_error(std::string(where) + " has no \"" + key + "\" member");
    }
    return object[key];
}

std::string RequireTextMember(const nlohmann::json& object, const char* key, const char* where) {
    const auto& value = RequireMember(object, key, where);
    if (!value.is_string()) throw std::runtime_error(std::string("\"") + key + "\" of " + where + " is not a text");
    return value.get<std::string>();
}

}  // namespace

// Null puts the unavailable framework back. A store that has already started holds its own shared
// pointer, so a swap here does not reach it.
std::shared_ptr<IPurchaseFramework> IapStore::SetPurchaseFramework(std::shared_ptr<IPurchaseFramework> framework) {
    auto previous = std::move(frameworkSlot().framework);
    frameworkSlot().framework = framework ? std::move(framework) : std::make_shared<UnavailablePurchaseFramework>();
    return previous;
}

std::shared_ptr<IPurchaseFramework> IapStore::purchaseFramework() { return frameworkSlot().framework; }

void IapStore::SetPurchaseTimeout(std::chrono::milliseconds timeout) { frameworkSlot().purchaseTimeout = timeout; }

// The shared cell holds the store's address, and posted work keeps only weak pointers to that
// cell.
IapStore::IapStore() : self_(std::make_shared<IapStore*>(this)) {}

// Emptying the cell makes work that is already queued find no store; cancelling then drops the
// time-outs still waiting.
IapStore::~IapStore() {
    *self_ = nullptr;
    timeouts_.CancelAll();
}

// The store is looked up when the work runs, not when it is posted, since it may be destroyed in
// between.
void IapStore::PostToMainThread(std::function<void(IapStore&)> work) {
    Engine::Services::Dispatcher().Post([self = std::weak_ptr<IapStore*>(self_), work = std::move(work)] {
        const auto alive = self.lock();
        if (alive && *alive) work(**alive);
    });
}

void IapStore::RunOnMainThread(std::function<void(IapStore&)> work) {
    if (std::this_thread::get_id() == mainThread_) {
        work(*this);
    } else {
        PostToMainThread(std::move(work));
    }
}

void IapStore::Initialize() {
    // Checked before anything changes, so a second call cannot undo a finished start.
    if (initializeStep_ != InitializeStep::None) throw std::logic_error("Already initializing");
    initializeStep_ = InitializeStep::InitializeStart;
    // RunOnMainThread compares against this thread, so it is recorded before the framework can
    // answer.
    mainThread_ = std::this_thread::get_id();
    ConfigurationBuilder builder;
    // Collected locally and moved into the member after the loop, so an invalid product type
    // leaves no half-filled map behind.
    std::map<std::string, std::string> namesByProductId;
    try {
        for (const StoreShopItem* item : StoreShopItem::FindAll()) {
            ProductType type;
            if (item->productType() == "consumable") {
                type = ProductType::Consumable;
            } else if (item->productType() == "nonConsumable") {
                type = ProductType::NonConsumable;
            } else {
                throw std::invalid_argument("Invalid productType: " + item->productType());
            }
            builder.AddProduct(item->productId(), type,
                               {{GOOGLE_PLAY, item->productId()}, {MAC_APP_STORE, item->productId()}});
            namesByProductId[item->productId()] = item->shopItemName();
        }
    } catch (...) {
        initializeStep_ = InitializeStep::Error;
        throw;
    }
    shopItemNamesByProductId_ = std::move(namesByProductId);
    storeListener_ = std::make_unique<StoreListener>(*this);
    framework_ = purchaseFramework();
    log_.Debug("IapStore: Initializing");
    log_.Debug("Purchase framework: " + framework_->Name());
    // Set before the call below because the framework may answer inside it.
    // UnavailablePurchaseFramework, for one, fails at once and sets Error, which a later
    // assignment would overwrite.
    initializeStep_ = InitializeStep::InitializeEnd;
    framework_->Initialize(*storeListener_, builder);
}

const IapProduct* IapStore::GetProductWithId(const std::string& id) const {
    const auto it = iapProductsById_.find(id);
    return it == iapProductsById_.end() ? nullptr : &it->second;
}

void IapStore::Purchase(const std::string& id, const std::string& reason) {
    // No entry is opened on this path, so there is no time-out to cancel; the failure is posted so
    // that it comes after Purchase has returned.
    if (!storeController_) {
        log_.Warning("IapStore storeController is null when purchasing " + id + " - triggering failure");
        PostToMainThread([id](IapStore& store) { store.RaisePurchaseFailed(id, PurchaseFailureReason::PurchasingUnavailable); });
        return;
    }
    // Held here because the framework's answers bring the product but not the reason.
    reason_ = reason;
    // Keyed by number rather than product id, so a late time-out hits only its own purchase. If
    // purchase 1 of a product is answered and purchase 2 of it is open, a time-out already queued
    // for 1 finds nothing and leaves 2 alone.
    const auto number = nextPurchaseNumber_++;
    OpenPurchase& open = openPurchases_[number];
    open.productId = id;
    // The job only posts to the dispatcher; the entry is looked up and closed on the main thread.
    open.timeoutJob = timeouts_.Schedule(frameworkSlot().purchaseTimeout, [self = std::weak_ptr<IapStore*>(self_), number] {
        Engine::Services::Dispatcher().Post([self, number] {
            const auto alive = self.lock();
            if (alive && *alive) (*alive)->HandlePurchaseTimeout(number);
        });
    });
    storeController_->InitiatePurchase(id);
}

void IapStore::RestoreAppleTransactions(std::function<void(bool)> resultCallback) {
    auto answered = std::make_shared<bool>(false);
    // Copies of this callable share one flag through the shared pointer, so a second answer from
    // the framework is ignored.
    auto answerOnce = [answered, callback = std::move(resultCallback)](bool result) {
        if (*answered) return;
        *answered = true;
        if (callback) callback(result);
    };
    if (!appleExtensions_) {
        log_.Warning("IapStore: no Apple-store extension to restore transactions with");
        Engine::Services::Dispatcher().Post([answerOnce] { answerOnce(false); });
        return;
    }
    appleExtensions_->RestoreTransactions(
        [answerOnce](bool result) { Engine::Services::Dispatcher().Post([answerOnce, result] { answerOnce(result); }); });
}

// Closes one entry at most, the oldest, as the map is ordered by number. With purchases 4 and 7
// open for the same product, the first answer closes 4 and 7 keeps its time-out.
bool IapStore::CloseOpenPurchase(const std::string& productId) {
    for (auto it = openPurchases_.begin(); it != openPurchases_.end(); ++it) {
        if (it->second.productId != productId) continue;
        timeouts_.Cancel(it->second.timeoutJob);
        openPurchases_.erase(it);
        return true;
    }
    return false;
}

void IapStore::RaisePurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    onPurchaseFailed_.Invoke(GetProductWithId(productId), reason);
}

void IapStore::HandlePurchaseTimeout(unsigned long long purchaseNumber) {
    const auto it = openPurchases_.find(purchaseNumber);
    // Already answered: closing the entry cancels the job, but its post may have been queued by
    // then.
    if (it == openPurchases_.end()) return;
    // Copied because erasing the entry destroys the original, and the log and the event still need
    // it.
    const std::string productId = it->second.productId;
    openPurchases_.erase(it);
    reason_.clear();
    log_.Error("IapStore: no answer to the purchase of " + productId + " - triggering failure");
    RaisePurchaseFailed(productId, PurchaseFailureReason::Unknown);
}

void IapStore::HandleInitialized(IStoreController& controller, IExtensionProvider& extensions) {
    log_.Debug("IapStore: Initialize ok");
    storeController_ = &controller;
    initializeStep_ = InitializeStep::HandleInitializeStart;
    appleExtensions_ = &extensions.GetAppleExtensions();
    // Captures nothing of the store, so it stays callable after the store is gone. A deferred
    // purchase is only logged; its entry stays open until an answer or the time-out.
    appleExtensions_->RegisterPurchaseDeferredListener([](const StoreProduct& product) {
        Log("IapStore").Debug("Purchase deferred: " + product.definitionId);
    });
    for (const StoreProduct& product : controller.products()) {
        IapProduct iapProduct;
        iapProduct.id = product.definitionId;
        const auto name = shopItemNamesByProductId_.find(product.definitionId);
        // A product outside the catalogue is still listed, with an empty shopItemName.
        if (name != shopItemNamesByProductId_.end()) iapProduct.shopItemName = name->second;
        iapProduct.formattedPrice = product.metadata.localizedPriceString;
        iapProduct.price = product.metadata.localizedPrice;
        iapProduct.currencyCode = product.metadata.isoCurrencyCode;
        iapProduct.title = product.metadata.localizedTitle;
        iapProductsById_[iapProduct.id] = iapProduct;
        log_.Debug("IapStore found product " + iapProduct.id + " for " + iapProduct.formattedPrice);
    }
    // Set last, so initialized() turns true only when the products are in place.
    initializeStep_ = InitializeStep::Finished;
}

void IapStore::HandleInitializeFailed(InitializationFailureReason error) {
    log_.Error("IapStore: Initialize failed: " + EnumUtil::Name(error));
    initializeStep_ = InitializeStep::Error;
}

void IapStore::HandlePurchase(const StoreProduct& purchasedProduct) {
    const std::string& id = purchasedProduct.definitionId;
    // The result is ignored on purpose: a purchase that timed out earlier, or one offered again at
    // start, has no open entry and is delivered all the same.
    CloseOpenPurchase(id);
    const IapProduct* iapProduct = GetProductWithId(id);
    // A copy, so the handlers and the tracking get the same text even if reason_ changes
    // meanwhile.
    const std::string reason = reason_;
    try {
        onPurchase_.Invoke(iapProduct, reason);
    } catch (const std::exception& e) {
        // Not finished: the framework keeps the transaction and offers it again at the next start.
        log_.Error("IapStore: delivering " + id + " failed, the purchase stays pending: " + e.what());
        reason_.clear();
        RaisePurchaseFailed(id, PurchaseFailureReason::Unknown);
        return;
    }
    // Comes after delivery, so a failed delivery is not tracked. Standard exceptions are caught
    // inside, so an unreadable receipt does not hold up the confirmation below.
    TrackPurchase(iapProduct, reason, purchasedProduct);
    reason_.clear();
    if (storeController_) storeController_->ConfirmPendingPurchase(purchasedProduct);
}

void IapStore::HandlePurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    CloseOpenPurchase(productId);
    const std::string message =
        "IapStore: OnPurchaseFailed: reason=" + EnumUtil::Name(reason) + "  id=" + productId;
    // Cancelling is the player's own choice, so it is not logged as an error.
    if (reason == PurchaseFailureReason::UserCancelled) {
        log_.Debug(message);
    } else {
        log_.Error(message);
    }
    reason_.clear();
    RaisePurchaseFailed(productId, reason);
}

void IapStore::TrackPurchase(const IapProduct* iapProduct, const std::string& reason, const StoreProduct& product) {
    try {
        const auto receipt = Engine::ParseJson(product.receipt, "receipt");
        // The receipt is nested: "Payload" is a text that holds JSON itself, and the "json" and
        // "signature" members inside it are texts again. Those two are passed on unparsed.
        const auto payload = Engine::ParseJson(RequireTextMember(receipt, "Payload", "receipt"), "receipt payload");
        const std::string purchaseData = RequireTextMember(payload, "json", "payload");
        const std::string signature = RequireTextMember(payload, "signature", "payload");
        // Whatever text reaches a log or the network from here on shows neither.
        Engine::Services::Secrets().Register(purchaseData);
        Engine::Services::Secrets().Register(signature);
        // A product the platform never listed is tracked by its id alone, with price 0 and empty
        // texts.
        IapProduct tracked = iapProduct ? *iapProduct : IapProduct{product.definitionId, "", "", "", 0.0, ""};
        Trackings::Tracking::instance().TrackPurchase(tracked, reason, purchaseData, signature);
    } catch (const std::exception& e) {
        log_.Error("IapStore error while tracking purchase: " + DescribeReceiptFault(e));
    }
}

void IapStore::StoreListener::OnInitializeFailed(InitializationFailureReason error) {
    iapStore.RunOnMainThread([error](IapStore& store) { store.HandleInitializeFailed(error); });
}

PurchaseProcessingResult IapStore::StoreListener::ProcessPurchase(const StoreProduct& purchasedProduct) {
    Log("IapStore").Debug("IapStore: ProcessPurchase: " + purchasedProduct.definitionId);
    // The product is captured by value, because the work runs after this call has returned.
    iapStore.PostToMainThread([purchasedProduct](IapStore& store) { store.HandlePurchase(purchasedProduct); });
    // Finished by ConfirmPendingPurchase once the delivery has gone through.
    return PurchaseProcessingResult::Pending;
}

// Posted even when already on the main thread, so a framework that fails inside InitiatePurchase
// does not raise the event within Purchase.
void IapStore::StoreListener::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    iapStore.PostToMainThread(
        [id = product.definitionId, reason](IapStore& store) { store.HandlePurchaseFailed(id, reason); });
}

// Captured by reference although the work may run later; this relies on IStoreListener's rule that
// both stay valid for the framework's lifetime.
void IapStore::StoreListener::OnInitialized(IStoreController& controller, IExtensionProvider& extensions) {
    iapStore.RunOnMainThread(
        [&controller, &extensions](IapStore& store) { store.HandleInitialized(controller, extensions); });
}

}  // namespace Tavorin::Tessaro::Shared::Model::Store
