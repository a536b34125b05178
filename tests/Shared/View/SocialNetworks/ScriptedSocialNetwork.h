#pragma once
// A social network for view tests: its state set by hand, its requests recorded, and its
// answers (a sent request, a picture) given when the test says so.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

class ScriptedSocialNetwork final : public SocialNetwork {
public:
    struct SentRequest {
        SocialNetworkRequest request;
        RecipientIds recipientIds;
        SendRequestCallback callback;
    };

    std::vector<SentRequest> sent;
    std::vector<std::pair<std::string, PictureCallback>> pictureFetches;

    void Set(bool initialized, bool connected) {
        SetInitialized(initialized);
        SetConnected(connected);
    }
    void StartConnecting() { SetConnectStartedAt(AppTime()); }
    void StopConnecting() { SetConnectStartedAt(-1); }
    void SetRequestsCount(int count) { mutableRequests().resize(static_cast<std::size_t>(count)); }

    void SendRequest(const SocialNetworkRequest& request, const RecipientIds& recipientIds, const RecipientIds&,
                     const SendRequestCallback& callback) override {
        sent.push_back({request, recipientIds, callback});
    }
    void FetchUserTexture(const std::string& uid, const PictureCallback& callback) override {
        pictureFetches.emplace_back(uid, callback);
    }
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
