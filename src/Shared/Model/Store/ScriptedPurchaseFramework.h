#pragma once
// A purchase framework that plays a script, for tests, benchmarks and the desktop build: the
// initialization succeeds or fails, and each purchase completes, is cancelled, fails, never
// answers or answers when told. Like a platform store it keeps every completed transaction
// that the game did not confirm and offers it again after each initialization, so a purchase
// left pending survives a restart of the game's models. It answers inside the calls that
// cause the answers, the hardest case for its user.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Shared/Model/Store/IPurchaseFramework.h"

namespace Tavorin::Tessaro::Shared::Model::Store {

class ScriptedPurchaseFramework : public IPurchaseFramework,
                                  public IStoreController,
                                  public IExtensionProvider,
                                  public IAppleExtensions {
public:
    enum class Outcome { Complete, Cancel, Fail, Silent, Late };

    // A Google Play receipt of the framework's form: "Payload" holds the purchase data
    // ("json") and its signature, each a JSON text in a JSON text.
    static std::string GoogleReceipt(const std::string& productId, const std::string& purchaseToken,
                                     const std::string& signature);
    // A receipt of another store's form, without "Payload".
    static std::string ReceiptWithoutPayload(const std::string& productId);

    std::string Name() const override { return "ScriptedPurchaseFramework"; }

    // nullopt: initialization succeeds.
    void SetInitializeFailure(std::optional<InitializationFailureReason> failure) { initializeFailure_ = failure; }
    void SetMetadata(const std::string& productId, ProductMetadata metadata) { metadata_[productId] = std::move(metadata); }
    // Outcomes for the next purchases, in order; without a script a purchase completes.
    void Script(Outcome outcome, std::string receipt = "") { script_.push_back({outcome, std::move(receipt)}); }
    void SetFailReason(PurchaseFailureReason reason) { failReason_ = reason; }
    // A completed transaction from an earlier run, offered after the next initialization.
    void AddPendingPurchase(const std::string& productId, std::string receipt);
    // Answers the purchases scripted Late, as completions; returns how many.
    int CompleteLatePurchases();
    void SetRestoreResult(std::optional<bool> result) { restoreResult_ = result; }

    int initializeCount() const { return initializeCount_; }
    const std::vector<ProductDefinition>& registeredProducts() const { return registered_; }
    const std::vector<std::string>& initiatedPurchases() const { return initiated_; }
    const std::vector<std::string>& confirmedTransactions() const { return confirmed_; }
    std::size_t pendingCount() const { return pending_.size(); }
    int deferredListenersRegistered() const { return deferredListeners_; }

    void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) override;

    std::vector<StoreProduct> products() const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    IAppleExtensions& GetAppleExtensions() override { return *this; }
    void RegisterPurchaseDeferredListener(std::function<void(const StoreProduct&)> listener) override;
    void RestoreTransactions(std::function<void(bool)> resultCallback) override;

protected:
    // The metadata of a product nobody set: "0,99 €" unless a subclass prices it.
    virtual ProductMetadata DefaultMetadata(const ProductDefinition& definition) const;
    // Answers a purchase; the desktop build asks the player first.
    virtual void Answer(const std::string& productId, Outcome outcome, const std::string& receipt);
    void Complete(const std::string& productId, const std::string& receipt);
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    StoreProduct ProductFor(const std::string& productId) const;
    IStoreListener* listener() const { return listener_; }

private:
    struct Step {
        Outcome outcome;
        std::string receipt;
    };

    IStoreListener* listener_ = nullptr;
    std::optional<InitializationFailureReason> initializeFailure_;
    std::map<std::string, ProductMetadata> metadata_;
    std::vector<ProductDefinition> registered_;
    std::deque<Step> script_;
    PurchaseFailureReason failReason_ = PurchaseFailureReason::PaymentDeclined;
    std::vector<std::pair<std::string, std::string>> late_;
    // Completed transactions not yet confirmed, by transaction id.
    std::map<std::string, StoreProduct> pending_;
    std::vector<std::string> initiated_;
    std::vector<std::string> confirmed_;
    std::optional<bool> restoreResult_ = true;
    int initializeCount_ = 0;
    int deferredListeners_ = 0;
    int nextTransaction_ = 1;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Store
