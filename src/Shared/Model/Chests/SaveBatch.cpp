/*
 * Collects settings writes in a temporary store layer and notes which records saved, so that a
 * group of saves can be kept or dropped together. The constructor swaps the layer and a save
 * observer into the global services; Finish swaps both back, and Commit and Rollback each start
 * with it. Commit then copies the layer into the real store, while Rollback reloads the noted
 * records from it. Batches that overlap must end in reverse order, since each one puts back what
 * it found.
 */
#include "Shared/Model/Chests/SaveBatch.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <variant>

#include "Engine/Services/Services.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

// Reads see the batch's own writes first, then the store beneath.
class SaveBatch::Layer final : public Engine::ISettingsStore {
public:
    explicit Layer(Engine::ISettingsStore& below) : below_(below) {}

    bool HasKey(const std::string& key) const override { return writes_.contains(key) || below_.HasKey(key); }
    int GetInt(const std::string& key, int defaultValue) const override {
        const auto it = writes_.find(key);
        if (it == writes_.end()) return below_.GetInt(key, defaultValue);
        // A key the batch wrote as a string gives the default here, not the older value from the
        // store below.
        const int* value = std::get_if<int>(&it->second);
        return value != nullptr ? *value : defaultValue;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        const auto it = writes_.find(key);
        if (it == writes_.end()) return below_.GetString(key, defaultValue);
        const std::string* value = std::get_if<std::string>(&it->second);
        return value != nullptr ? *value : defaultValue;
    }
    void SetInt(const std::string& key, int value) override { writes_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { writes_[key] = value; }
    // The batch flushes once, when it commits.
    bool Flush() override { return true; }

    // Writes go down in key order, one per key, because a later write to a key replaced the
    // earlier one in the map.
    void WriteThrough() const {
        for (const auto& [key, value] : writes_) {
            if (const int* number = std::get_if<int>(&value)) {
                below_.SetInt(key, *number);
            } else {
                below_.SetString(key, std::get<std::string>(value));
            }
        }
    }

private:
    Engine::ISettingsStore& below_;
    std::map<std::string, std::variant<int, std::string>> writes_;
};

SaveBatch::SaveBatch() {
    // Install the layer first, then keep what it replaced, so the two always match.
    layer_ = std::make_shared<Layer>(Engine::Services::Settings());
    // The layer holds only a plain reference to the store, so this shared pointer also keeps that
    // store alive.
    underlying_ = Engine::Services::SetSettings(layer_);
    // The observer captures this, so the batch must stay at its address until Finish removes it. A
    // record that saves several times is noted once, and the earlier observer still hears of each
    // save.
    previousObserver_ = SetSaveObserver([this](ModelBase& record) {
        if (std::find(savedRecords_.begin(), savedRecords_.end(), &record) == savedRecords_.end())
            savedRecords_.push_back(&record);
        if (previousObserver_) previousObserver_(record);
    });
}

SaveBatch::~SaveBatch() {
    if (done_) return;
    try {
        Rollback();
    } catch (const std::exception& e) {
        // Reached while an exception unwinds: nothing may escape, the store is already back.
        Log("SaveBatch").Error(std::string("rolling back failed: ") + e.what());
    } catch (...) {
        Log("SaveBatch").Error("rolling back failed");
    }
}

// Setting done_ first makes a second call do nothing, so the destructor leaves a committed batch
// alone.
bool SaveBatch::Finish() {
    if (done_) return false;
    done_ = true;
    Engine::Services::SetSettings(underlying_);
    SetSaveObserver(std::move(previousObserver_));
    return true;
}

bool SaveBatch::Commit() {
    if (!Finish()) return true;
    layer_->WriteThrough();
    return underlying_->Flush();
}

void SaveBatch::Rollback() {
    // The real store must be back before the loads below; otherwise the records would read the
    // discarded writes from the layer.
    if (!Finish()) return;
    std::vector<Currencies::Currency*> changedCurrencies;
    for (ModelBase* record : savedRecords_) {
        auto* currency = dynamic_cast<Currencies::Currency*>(record);
        // Load changes a currency without telling its listeners, so the old value is kept for
        // comparison.
        const int before = currency ? currency->value() : 0;
        record->Load();
        if (currency && currency->value() != before) changedCurrencies.push_back(currency);
    }
    // Listeners run once every record is back, so none of them sees a half restored world.
    for (auto* currency : changedCurrencies) currency->OnChanged().Invoke(*currency);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
