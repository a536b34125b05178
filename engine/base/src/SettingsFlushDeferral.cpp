#include "Engine/Services/SettingsFlushDeferral.h"

#include "Engine/Services/Services.h"

namespace Engine {

// Passes every read and write on; holds flushes back until it is let go.
class SettingsFlushDeferral::Layer final : public ISettingsStore {
public:
    explicit Layer(std::shared_ptr<ISettingsStore> below) : below_(std::move(below)) {}

    bool HasKey(const std::string& key) const override { return below_->HasKey(key); }
    int GetInt(const std::string& key, int defaultValue) const override { return below_->GetInt(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return below_->GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { below_->SetInt(key, value); }
    void SetString(const std::string& key, const std::string& value) override { below_->SetString(key, value); }
    bool Flush() override {
        if (!holding_) return below_->Flush();
        ++putOff_;
        return true;
    }

    // A flush that fails stays owed, so the end tries it again.
    bool FlushPutOff() {
        if (putOff_ == 0) return true;
        if (!below_->Flush()) return false;
        putOff_ = 0;
        return true;
    }
    void LetGo() { holding_ = false; }
    int PutOff() const { return putOff_; }

private:
    std::shared_ptr<ISettingsStore> below_;
    bool holding_ = true;
    int putOff_ = 0;
};

SettingsFlushDeferral::SettingsFlushDeferral() {
    // The store beneath is taken out first and handed to the layer, so the two always match.
    underlying_ = Services::SetSettings(nullptr);
    layer_ = std::make_shared<Layer>(underlying_);
    Services::SetSettings(layer_);
}

SettingsFlushDeferral::~SettingsFlushDeferral() {
    if (!End()) Services::Log().Error("SettingsFlushDeferral: the writes of the start were not saved yet; the next save tries again");
}

bool SettingsFlushDeferral::End() {
    if (ended_) return true;
    ended_ = true;
    layer_->LetGo();
    if (&Services::Settings() == layer_.get()) Services::SetSettings(underlying_);
    return layer_->FlushPutOff();
}

bool SettingsFlushDeferral::FlushNow() { return layer_->FlushPutOff(); }

int SettingsFlushDeferral::PutOffFlushes() const { return layer_->PutOff(); }

}  // namespace Engine
