/*
 * Plays a platform store from memory: it answers initialization and purchases through the
 * listener, synchronously and as scripted. A purchase takes its step from the script in
 * InitiatePurchase, passes through Answer, and ends in Complete, Fail, silence or the late queue.
 * Complete and AddPendingPurchase both put transactions into the same pending map, which
 * Initialize offers again and ConfirmPendingPurchase empties. Initialize has to come first, since
 * it supplies the listener and the registered products that the other calls use.
 */
#include "Shared/Model/Store/ScriptedPurchaseFramework.h"

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Shared::Model::Store {

std::string ScriptedPurchaseFramework::GoogleReceipt(const std::string& productId, const std::string& purchaseToken,
                                                     const std::string& signature) {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object.
    // Each inner object is dumped to text before it is nested, so a reader has to parse three
    // times: the receipt, its "Payload", and the "json" inside that.
    const nlohmann::json purchaseData = {{"productId", productId}, {"purchaseToken", purchaseToken}};
    const nlohmann::json payload = {{"json", purchaseData.dump()}, {"signature", signature}};
    const nlohmann::json receipt = {{"Store", "GooglePlay"}, {"TransactionID", purchaseToken}, {"Payload", payload.dump()}};
    return receipt.dump();
}

std::string ScriptedPurchaseFramework::ReceiptWithoutPayload(const std::string& productId) {
    return nlohmann::json{{"Store", "fake"}, {"TransactionID", productId + "-1"}}.dump();
}

void ScriptedPurchaseFramework::AddPendingPurchase(const std::string& productId, std::string receipt) {
    StoreProduct product;
    product.definitionId = productId;
    product.receipt = std::move(receipt);
    product.transactionId = "T" + std::to_string(nextTransaction_++);
    // Only stored here, without metadata and without telling the listener; the next successful
    // Initialize offers it.
    pending_[product.transactionId] = product;
}

void ScriptedPurchaseFramework::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
    ++initializeCount_;
    // Kept as a plain pointer and set even when initialization fails, so the listener must outlive
    // its use here or be replaced by another Initialize.
    listener_ = &listener;
    // Taken over before OnInitialized, because the listener may ask for products() inside that
    // callback.
    registered_ = builder.products();
    if (initializeFailure_) {
        listener.OnInitializeFailed(*initializeFailure_);
        return;
    }
    listener.OnInitialized(*this, *this);
    // Like a platform store: what was bought and not finished comes again.
    const auto pending = pending_;
    // Walks a copy because ProcessPurchase may confirm or start purchases, which changes pending_
    // during the loop.
    for (const auto& [transaction, product] : pending) {
        StoreProduct offered = ProductFor(product.definitionId);
        offered.receipt = product.receipt;
        offered.transactionId = transaction;
        // Any other result leaves the transaction pending until ConfirmPendingPurchase. Finishing
        // it here does not add it to confirmed_.
        if (listener.ProcessPurchase(offered) == PurchaseProcessingResult::Complete) pending_.erase(transaction);
    }
}

ProductMetadata ScriptedPurchaseFramework::DefaultMetadata(const ProductDefinition&) const {
    return {"0,99 €", 0.99, "EUR", ""};
}

StoreProduct ScriptedPurchaseFramework::ProductFor(const std::string& productId) const {
    StoreProduct product;
    product.definitionId = productId;
    // Metadata that was set wins, even for an unregistered product. A product neither set nor
    // registered keeps default-constructed metadata and gets its id as title below.
    if (const auto it = metadata_.find(productId); it != metadata_.end()) {
        product.metadata = it->second;
    } else {
        for (const auto& definition : registered_)
            if (definition.id == productId) product.metadata = DefaultMetadata(definition);
    }
    if (product.metadata.localizedTitle.empty()) product.metadata.localizedTitle = productId;
    return product;
}

std::vector<StoreProduct> ScriptedPurchaseFramework::products() const {
    std::vector<StoreProduct> all;
    for (const auto& definition : registered_) all.push_back(ProductFor(definition.id));
    return all;
}

void ScriptedPurchaseFramework::InitiatePurchase(const std::string& productId) {
    initiated_.push_back(productId);
    Step step{Outcome::Complete, ""};
    if (!script_.empty()) {
        step = std::move(script_.front());
        // The step leaves the queue before the answer, so a purchase started from inside the
        // listener's callback takes the following step.
        script_.pop_front();
    }
    // The number is only read here; Complete advances it. With nextTransaction_ at 1, product
    // "gems" gets "token-1" and "sig-gems", and completing it at once gives transaction "T1".
    if (step.receipt.empty()) step.receipt = GoogleReceipt(productId, "token-" + std::to_string(nextTransaction_), "sig-" + productId);
    Answer(productId, step.outcome, step.receipt);
}

void ScriptedPurchaseFramework::Answer(const std::string& productId, Outcome outcome, const std::string& receipt) {
    switch (outcome) {
        case Outcome::Complete:
            Complete(productId, receipt);
            break;
        case Outcome::Cancel:
            Fail(productId, PurchaseFailureReason::UserCancelled);
            break;
        case Outcome::Fail:
            Fail(productId, failReason_);
            break;
        case Outcome::Silent:
            break;
        case Outcome::Late:
            late_.emplace_back(productId, receipt);
            break;
    }
}

int ScriptedPurchaseFramework::CompleteLatePurchases() {
    // Emptied before the callbacks run: a purchase that turns Late during them lands in late_ and
    // waits for the next call, and is not counted in this one.
    const auto late = std::move(late_);
    late_.clear();
    for (const auto& [productId, receipt] : late) Complete(productId, receipt);
    return static_cast<int>(late.size());
}

void ScriptedPurchaseFramework::Complete(const std::string& productId, const std::string& receipt) {
    StoreProduct product = ProductFor(productId);
    product.receipt = receipt;
    product.transactionId = "T" + std::to_string(nextTransaction_++);
    // Entered before the listener is called, so that a ConfirmPendingPurchase made inside
    // ProcessPurchase finds it. Without a listener it simply stays pending for the next
    // Initialize.
    pending_[product.transactionId] = product;
    if (listener_ && listener_->ProcessPurchase(product) == PurchaseProcessingResult::Complete) {
        pending_.erase(product.transactionId);
    }
}

void ScriptedPurchaseFramework::Fail(const std::string& productId, PurchaseFailureReason reason) {
    if (listener_) listener_->OnPurchaseFailed(ProductFor(productId), reason);
}

void ScriptedPurchaseFramework::ConfirmPendingPurchase(const StoreProduct& product) {
    // Matched by transaction id alone. An unknown or already finished id erases nothing and is
    // therefore not recorded as confirmed.
    if (pending_.erase(product.transactionId) > 0) confirmed_.push_back(product.transactionId);
}

void ScriptedPurchaseFramework::RegisterPurchaseDeferredListener(std::function<void(const StoreProduct&)>) {
    // The callback is counted and dropped, so it is never called.
    ++deferredListeners_;
}

void ScriptedPurchaseFramework::RestoreTransactions(std::function<void(bool)> resultCallback) {
    // With restoreResult_ at nullopt the callback gets no answer at all. Otherwise it runs before
    // this method returns, and no purchase is offered again.
    if (restoreResult_ && resultCallback) resultCallback(*restoreResult_);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Store
