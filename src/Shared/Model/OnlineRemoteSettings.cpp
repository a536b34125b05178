/*
 * Serves settings out of one LocalRemoteSettings object that exists from construction on, so reads
 * work before and after the request ends. The constructor fills it and sends the request; Answered
 * checks the reply step by step, and only a JSON object gets as far as the store and then the
 * values. The destructor and the request's callback use alive_ to settle whether the object may
 * still be touched.
 */
#include "Shared/Model/OnlineRemoteSettings.h"

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model {

namespace {

const Log& log() { return Log::Of<OnlineRemoteSettings>(); }

// The answer a previous run stored, when it is still a JSON object.
std::unique_ptr<LocalRemoteSettings> StoredOrShipped() {
    auto& store = Engine::Services::Settings();
    if (store.HasKey(OnlineRemoteSettings::LAST_ANSWER_KEY)) {
        // Text that does not parse leads to the warning and the shipped values; text that parses
        // to something else, such as [1], leads there without one.
        try {
            auto stored = Engine::ParseJson(store.GetString(OnlineRemoteSettings::LAST_ANSWER_KEY, ""),
                                            OnlineRemoteSettings::LAST_ANSWER_KEY);
            if (stored.is_object()) return std::make_unique<LocalRemoteSettings>(std::move(stored));
        } catch (const Engine::JsonError& error) {
            log().Warning(std::string("the stored remote settings are broken (") + error.what() + "); using the shipped ones");
        }
    }
    return std::make_unique<LocalRemoteSettings>();
}

}  // namespace

OnlineRemoteSettings::OnlineRemoteSettings(std::string url) : values_(StoredOrShipped()) {
    Engine::HttpRequest request;
    request.url = std::move(url);
    request.Header("Accept", "application/json");
    // Set before Send, so that an answer delivered inside that call would not be marked as under
    // way again.
    asking_ = true;
    request_ = Engine::Services::Http().Send(std::move(request), [alive = std::weak_ptr<bool>(alive_), this](Engine::HttpResponse response) {
        // Tested before any member is touched, because this may point to a destroyed object by
        // now.
        if (alive.expired()) return;
        Answered(response);
    });
}

OnlineRemoteSettings::~OnlineRemoteSettings() {
    // Dropped before Cancel, so a callback run by Cancel would find it expired and return.
    alive_.reset();
    if (asking_) Engine::Services::Http().Cancel(request_);
}

std::string OnlineRemoteSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    return values_->GetString(key, defaultValue);
}

int OnlineRemoteSettings::GetInt(const std::string& key, int defaultValue) const { return values_->GetInt(key, defaultValue); }

void OnlineRemoteSettings::Answered(const Engine::HttpResponse& response) {
    asking_ = false;
    if (response.outcome == Engine::HttpOutcome::Cancelled) return;
    if (!response.IsSuccess()) {
        log().Warning("remote settings not fetched (" +
                      (response.outcome == Engine::HttpOutcome::Response ? "status " + std::to_string(response.status)
                                                                         : std::string(Engine::HttpOutcomeName(response.outcome))) +
                      "); keeping the present ones");
        return;
    }
    nlohmann::json answer;
    try {
        answer = Engine::ParseJson(response.body, "the remote settings answer");
    } catch (const Engine::JsonError& error) {
        log().Warning(std::string(error.what()) + "; keeping the present remote settings");
        return;
    }
    if (!answer.is_object()) {
        log().Warning("the remote settings answer is not a JSON object; keeping the present ones");
        return;
    }
    auto& store = Engine::Services::Settings();
    // The dump must come before the move below, which takes the contents of answer.
    store.SetString(LAST_ANSWER_KEY, answer.dump());
    if (!store.Flush()) log().Warning("the remote settings answer could not be stored for the next run");
    values_->Update(std::move(answer));
}

}  // namespace Tavorin::Tessaro::Shared::Model
