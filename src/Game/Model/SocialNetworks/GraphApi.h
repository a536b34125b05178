#pragma once
// Graph calls over the HTTP seam: "<graph address>/<version>/<path and query>", the user's
// token in the Authorization header only (marked secret, so no text of the HTTP service shows
// it). A picture answer is a redirect to the picture host, which is asked without the token.
// Every call is answered exactly once, on the main thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Services/HttpRequest.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {

struct GraphResult {
    std::string rawResult;  // the answer's text; for a picture its size, never its bytes
    std::string error;      // empty when the call succeeded
    bool cancelled = false;
    nlohmann::json resultDictionary = nlohmann::json::object();
    std::shared_ptr<const Shared::Model::SocialNetworks::SocialNetworkPicture> texture;
};

class GraphApi {
public:
    using ResultCallback = std::function<void(GraphResult)>;
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{30'000};
    static constexpr std::size_t MAX_PICTURE_BYTES = 4 * 1024 * 1024;

    GraphApi(std::string graphUrl, std::string version);

    // `path` is the Graph path with its query ("me?fields=first_name"), with or without a
    // leading "/". A JSON answer is decoded into the result dictionary.
    void Call(std::string_view path, const std::string& method, const std::string& accessToken, ResultCallback onResult);
    // The same for a picture path: the image bytes arrive as the result's texture.
    void FetchPicture(std::string_view path, const std::string& accessToken, ResultCallback onResult);

    const std::string& version() const { return version_; }
    // Ids from outside become part of a Graph path: only letters, digits and "_" may, so an id
    // can never step to another path or add a query.
    static bool IsGraphId(std::string_view id);

    // Tests shorten the wait for a server that never answers.
    static void SetTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds Timeout();

private:
    Engine::HttpRequest MakeRequest(std::string_view path, const std::string& method, const std::string& accessToken) const;

    std::string graphUrl_;
    std::string version_;
};

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
