#include "Shared/Model/Chests/SaveBatch.h"

#include <map>
#include <string>
#include <variant>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

// Reads see the batch's own writes first, then the store beneath.
class SaveBatch::Layer final : public Engine::ISettingsStore {
public:
    explicit Layer(Engine::ISettingsStore& below) : below_(below) {}

    bool HasKey(const std::string& key) const override { return writes_.contains(key) || below_.HasKey(key); }
    int GetInt(const std::string& key, int defaultValue) const override {
        const auto it = writes_.find(key);
        if (it == writes_.end()) return below_.GetInt(key, defaultValue);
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
    underlying_ = Engine::Services::SetSettings(layer_);
}

SaveBatch::~SaveBatch() {
    if (!done_) Engine::Services::SetSettings(underlying_);
}

bool SaveBatch::Commit() {
    if (done_) return true;
    done_ = true;
    Engine::Services::SetSettings(underlying_);
    layer_->WriteThrough();
    return underlying_->Flush();
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
