#pragma once
// The social network over Facebook: the SDK seam (FacebookSdk) for login and the request
// dialog, and the Graph (GraphApi) for the player's profile and friends, the received app
// requests, their deletion and profile pictures.
#include <memory>
#include <optional>
#include <string>

#include "Game/Model/SocialNetworks/FacebookSdk.h"
#include "Game/Model/SocialNetworks/GraphApi.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {

class FacebookSocialNetwork final : public Shared::Model::SocialNetworks::SocialNetwork {
public:
    static constexpr const char* GRAPH_VERSION = "v2.12";
    static constexpr const char* ME_QUERY = "me?fields=first_name,friends.limit(100).fields(first_name,id)";
    static constexpr const char* APPREQUESTS_QUERY = "/me/apprequests?fields=id,from.fields(first_name,id),data,created_time";
    static constexpr const char* PICTURE_QUERY = "/picture?width=256&height=256";

    // Registers the class under FACEBOOK_TYPE when the "facebook" settings give a Graph
    // address ("graphApiUrl", else "graphUrl") and an app id; otherwise the stub serves.
    static void RegisterIfConfigured();

    FacebookSocialNetwork(std::string graphUrl, std::shared_ptr<FacebookSdk> sdk);

    std::optional<std::string> accessToken() const override;
    std::optional<std::string> userId() const override;
    void FetchUserTexture(const std::string& uidToFetch, const PictureCallback& callback) override;
    void Initialize() override;
    void Connect() override;
    void Disconnect() override;
    void SendRequest(const Shared::Model::SocialNetworks::SocialNetworkRequest& request, const RecipientIds& recipientIds,
                     const RecipientIds& blockedRecipientIds, const SendRequestCallback& callback) override;
    void FetchRequests() override;
    void DeleteRequest(const std::string& id, const std::function<void(bool)>& callback) override;

private:
    using WrapperCallback = std::function<void(const std::optional<GraphResult>&)>;

    // Logs the query and its answer and hands the result on, or nothing on a cancel or error.
    void ApiWrapper(const std::string& query, const std::string& method, const WrapperCallback& callback);
    void OnInitComplete();
    void ActivateApp();
    void ReadUser();
    void OnUserRead(const std::optional<GraphResult>& result);
    void OnRequestsFetched(const std::optional<GraphResult>& result);
    // Answered from the main-thread queue: a call refused before it reached the network still
    // answers once, after it returned.
    static void AnswerLater(std::function<void()> answer);

    GraphApi graph_;
    std::shared_ptr<FacebookSdk> sdk_;
    // Answers check it, so one that arrives after the network was replaced touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
