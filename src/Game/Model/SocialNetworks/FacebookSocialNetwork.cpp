/*
 * Connects the game's social network model to Facebook, with the SDK for login and dialogs and the
 * Graph API for data. Control runs from Initialize through OnInitComplete to Connect, then
 * ReadUser, and ends in OnUserRead, which fills in the name and friends and announces the
 * connection. Graph calls go through ApiWrapper, which turns a cancelled or failed call into an
 * empty result, so the receivers test for one case only. Handlers that touch the object hold a
 * weak copy of alive_ and return when it has expired. The request inbox is filled by FetchRequests
 * and shrinks through DeleteRequest and Disconnect.
 */
#include "Game/Model/SocialNetworks/FacebookSocialNetwork.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Model/SocialNetworks/GraphTime.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/StringUtil.h"
#include "Shared/Model/SocialNetworks/SocialNetworkRequestTemplate.h"
#include "Shared/Model/SocialNetworks/SocialNetworkText.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {
namespace {

using Shared::Model::Log;
using Shared::Model::StringUtil;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::SocialNetworks::SocialNetworkFriend;
using Shared::Model::SocialNetworks::SocialNetworkRequest;
using Shared::Model::SocialNetworks::SocialNetworkRequestTemplate;
using Shared::Model::SocialNetworks::SocialNetworkText;

const Log& log() { return Log::Of<FacebookSocialNetwork>(); }

std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += (text.empty() ? "" : ", ") + id;
    return text;
}

// Empty parts are dropped, spaces are kept: "12,,34," gives "12" and "34". After the last comma
// start equals the size, 7 here, which substr still accepts; it yields an empty part and the loop
// ends.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) parts.push_back(std::move(part));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

// A missing member, one that is not text and a value that is not an object all read as "", so
// callers need a single emptiness or format check. An id sent as a number therefore counts as no
// id.
std::string TextMember(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return "";
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

// graphApiUrl wins over graphUrl. Without a URL or an app id the type is unregistered, so a
// registration made under earlier settings does not stay behind.
void FacebookSocialNetwork::RegisterIfConfigured() {
    using Factory = Shared::Model::TypeFactory<SocialNetwork>;
    const auto& settings = Engine::Services::Online();
    std::string graphUrl = settings.String("facebook", "graphApiUrl");
    if (graphUrl.empty()) graphUrl = settings.String("facebook", "graphUrl");
    if (graphUrl.empty() || settings.String("facebook", "appId").empty()) {
        Factory::Unregister(FACEBOOK_TYPE);
        return;
    }
    // FacebookSdk::Current() is asked when a network is created, not here, so an SDK installed
    // between the two is the one used. The URL is copied and stays as it was at registration.
    Factory::Register(FACEBOOK_TYPE, [graphUrl] { return std::make_unique<FacebookSocialNetwork>(graphUrl, FacebookSdk::Current()); });
}

// The network shares ownership of its SDK; a later FacebookSdk::Set does not change the one held
// here.
FacebookSocialNetwork::FacebookSocialNetwork(std::string graphUrl, std::shared_ptr<FacebookSdk> sdk)
    : graph_(std::move(graphUrl), GRAPH_VERSION), sdk_(std::move(sdk)) {}

std::optional<std::string> FacebookSocialNetwork::accessToken() const {
    const auto token = sdk_->CurrentAccessToken();
    return token ? std::optional(token->tokenString) : std::nullopt;
}

// Unlike accessToken(), this answers only once connected: between a login and the end of the user
// read the SDK already has a token, yet there is no user id to give.
std::optional<std::string> FacebookSocialNetwork::userId() const {
    if (!connected()) return std::nullopt;
    const auto token = sdk_->CurrentAccessToken();
    return token ? std::optional(token->userId) : std::nullopt;
}

void FacebookSocialNetwork::AnswerLater(std::function<void()> answer) { Engine::Services::Dispatcher().Post(std::move(answer)); }

// The callback gets a result on success and nullopt when the call was cancelled or failed. A
// standard exception thrown by the callback is logged here and goes no further, so it does not
// reach the code that delivers the answer. The callback is copied into the handler, because the
// answer may come after this method has returned.
void FacebookSocialNetwork::ApiWrapper(const std::string& query, const std::string& method, const WrapperCallback& callback) {
    const auto token = sdk_->CurrentAccessToken();
    auto handle = [query, callback](GraphResult result) {
        log().Debug(query + " raw result: " + result.rawResult);
        try {
            if (result.cancelled) {
                log().Warning(query + " cancelled.");
                callback(std::nullopt);
            } else if (!result.error.empty()) {
                log().Error(query + " error: " + result.error);
                callback(std::nullopt);
            } else {
                callback(result);
            }
        } catch (const std::exception& e) {
            log().Exception(e);
        }
    };
    // A call without a token ends as an ordinary error through the same handler, posted for later
    // so that the caller is not called back before this method returns.
    if (!token || token->tokenString.empty()) {
        GraphResult refused;
        refused.error = "no access token";
        AnswerLater([handle, refused] { handle(refused); });
        return;
    }
    // A picture query needs its own fetch because its receiver reads the result's texture, not the
    // JSON dictionary.
    const bool picture = query.find(PICTURE_QUERY) != std::string::npos;
    if (picture)
        graph_.FetchPicture(query, token->tokenString, handle);
    else
        graph_.Call(query, method, token->tokenString, handle);
}

void FacebookSocialNetwork::Initialize() {
    log().Debug(std::string("Facebook initializing? ") + StringUtil::ToText(initializing()));
    if (initializing() || initialized()) return;
    log().Debug(std::string("Initializing with Graph API ") + graph_.version());
    if (sdk_->IsInitialized()) {
        // Initialised by an earlier start of this process: the same end as a completed
        // initialisation, so the connect button shows and a logged-in player connects.
        OnInitComplete();
        return;
    }
    // Marked before the SDK is called; OnInitComplete sets it back to -1 whether the SDK came up
    // or not.
    SetInitializeStartedAt(AppTime());
    // The lambda captures a bare this, so it may be used only while this handle has not expired.
    std::weak_ptr<bool> alive = alive_;
    sdk_->Init(
        [this, alive] {
            if (!alive.expired()) OnInitComplete();
        },
        [](bool isGameShown) {
            // Game time stands still while the SDK's screen covers the game. This handler touches
            // no member, so it needs no alive check.
            Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
            log().Debug(isGameShown ? "Facebook show game" : "Facebook hide game");
        });
}

// The SDK's handler carries no outcome, so success is read from IsInitialized(). A user who is
// still logged in is connected at once, without a login dialog.
void FacebookSocialNetwork::OnInitComplete() {
    SetInitializeStartedAt(-1);
    if (!sdk_->IsInitialized()) {
        SetInitialized(false);
        log().Error("Failed to initialize the Facebook SDK");
        return;
    }
    ActivateApp();
    log().Debug("Facebook initialized");
    SetInitialized(true);
    if (sdk_->IsLoggedIn()) {
        log().Debug("Facebook logged in on init - connect directly");
        Connect();
    }
}

void FacebookSocialNetwork::ActivateApp() {
    sdk_->ActivateApp();
    sdk_->FetchDeferredAppLinkData([](const std::string& url) { log().Debug("ActivateApp FetchDeferredAppLinkData: url=" + url); });
}

// Does nothing while an attempt is running or after one succeeded. A user the SDK already knows
// skips the login and goes straight to ReadUser; otherwise the login's answer decides. The
// connection itself is not made here but in OnUserRead, once the user's data has arrived.
void FacebookSocialNetwork::Connect() {
    if (connecting() || connected()) return;
    SetConnectStartedAt(AppTime());
    if (sdk_->IsLoggedIn()) {
        log().Debug("Already logged in to Facebook");
        ReadUser();
        return;
    }
    log().Debug("LogInWithReadPermissions calling");
    std::weak_ptr<bool> alive = alive_;
    // OnUserRead's friends list depends on user_friends; without that permission the player still
    // connects, but with no friends.
    sdk_->LogInWithReadPermissions({"user_friends", "email"}, [this, alive](const FacebookLoginResult& result) {
        if (alive.expired()) return;
        log().Debug("LogInWithReadPermissions callback");
        // An error is looked at before the cancelled flag, and both end the attempt, so that
        // Connect can be called again.
        if (!result.error.empty()) {
            SetConnectStartedAt(-1);
            log().Debug("Error on login: " + Engine::Services::Secrets().Mask(result.error));
        } else if (result.cancelled) {
            SetConnectStartedAt(-1);
            log().Debug("User cancelled login");
        } else if (sdk_->IsLoggedIn()) {
            ReadUser();
        } else {
            log().Warning("Login succeeded but no user is logged in");
        }
    });
}

void FacebookSocialNetwork::ReadUser() {
    if (const auto token = sdk_->CurrentAccessToken())
        for (const auto& permission : token->permissions) log().Debug("Granted permission: " + permission);
    std::weak_ptr<bool> alive = alive_;
    ApiWrapper(ME_QUERY, "GET", [this, alive](const std::optional<GraphResult>& result) {
        if (!alive.expired()) OnUserRead(result);
    });
}

// Replaces the name and the friends with those of the answer. The attempt's start is reset before
// the result is tested, so a failed read ends the attempt too, leaving name, friends and
// connection state as they were.
void FacebookSocialNetwork::OnUserRead(const std::optional<GraphResult>& result) {
    SetConnectStartedAt(-1);
    if (!result) return;
    const nlohmann::json& me = result->resultDictionary;
    auto& friends = mutableFriends();
    friends.clear();
    SetFirstName(SocialNetworkText::SafeName(TextMember(me, "first_name")));
    const auto friendsMember = me.find("friends");
    if (friendsMember != me.end() && friendsMember->is_object()) {
        // Data that is not an array is treated as an empty list, so the loop is skipped and the
        // connection still goes through.
        const auto data = friendsMember->value("data", nlohmann::json::array());
        for (const auto& entry : data.is_array() ? data : nlohmann::json::array()) {
            const std::string id = TextMember(entry, "id");
            if (!GraphApi::IsGraphId(id)) {
                log().Warning("friend without a usable id - ignoring it");
                continue;
            }
            const std::string name = SocialNetworkText::SafeName(TextMember(entry, "first_name"));
            log().Debug("friend " + id + ": " + name);
            // If an id comes twice, the later entry replaces the earlier one.
            friends.insert_or_assign(id, SocialNetworkFriend(id, name));
        }
    } else {
        Engine::Services::Log().Warning("FacebookSocialNetwork: revoked friends permission");
    }
    log().Debug("Facebook connected: " + *firstName());
    // Read before SetConnected, so that listeners hear only of a real change; reading the user
    // again while connected refreshes the data without an announcement.
    const bool wasConnected = connected();
    SetConnected(true);
    if (!wasConnected) TriggerConnectionChanged(true);
}

// Must be called only while connected, otherwise it throws std::logic_error before changing
// anything. Listeners are told last, when the name, friends and requests of the old account are
// already gone.
void FacebookSocialNetwork::Disconnect() {
    if (!connected()) throw std::logic_error("Not connected!");
    sdk_->LogOut();
    SetConnected(false);
    SetFirstName(std::nullopt);
    mutableFriends().clear();
    // The requests were the old account's; the inbox must not show them under the next one.
    mutableRequests().clear();
    TriggerConnectionChanged(false);
}

void FacebookSocialNetwork::FetchUserTexture(const std::string& uidToFetch, const PictureCallback& callback) {
    // The id becomes part of the query text, so it is checked before the two are joined. A refused
    // id and a failed fetch look the same to the caller: a null texture, delivered later.
    if (!GraphApi::IsGraphId(uidToFetch)) {
        log().Warning("no picture for a user id that is not a Graph id");
        if (callback) AnswerLater([callback] { callback(nullptr); });
        return;
    }
    ApiWrapper(uidToFetch + PICTURE_QUERY, "GET", [callback](const std::optional<GraphResult>& result) {
        if (callback) callback(result ? result->texture : nullptr);
    });
}

// The callback gets the request id and the recipients on success, and nullopt for both when the
// dialog was cancelled, failed or returned no request id. An empty callback is allowed.
void FacebookSocialNetwork::SendRequest(const SocialNetworkRequest& request, const RecipientIds& recipientIds,
                                        const RecipientIds& blockedRecipientIds, const SendRequestCallback& callback) {
    FacebookAppRequestDialog dialog;
    dialog.message = request.message;
    dialog.to = recipientIds;
    dialog.excludeIds = blockedRecipientIds;
    // The type travels as JSON text, for example {"type":"x"} for type x; OnRequestsFetched parses
    // the same member on the receiving side.
    dialog.data = nlohmann::json{{"type", request.type}}.dump();
    dialog.title = "";
    sdk_->AppRequest(dialog, [callback](const FacebookDialogResult& result) {
        log().Debug("Send apprequest result: " + result.rawResult);
        // Holding the callback by reference is enough, as this helper is used only inside the
        // handler that owns the copy.
        auto answer = [&callback](std::optional<std::string> id, std::optional<std::vector<std::string>> ids) {
            if (callback) callback(std::move(id), std::move(ids));
        };
        if (result.cancelled) {
            log().Debug("Send apprequest cancelled");
            return answer(std::nullopt, std::nullopt);
        }
        if (!result.error.empty()) {
            log().Error("Send apprequest error: " + result.error);
            return answer(std::nullopt, std::nullopt);
        }
        std::vector<std::string> ids;
        // The recipients may come as an array of ids or as one text with commas. With neither, the
        // list stays empty and the request still counts as sent.
        const auto to = result.resultDictionary.find("to");
        if (to != result.resultDictionary.end() && to->is_array()) {
            for (const auto& id : *to)
                if (id.is_string()) ids.push_back(id.get<std::string>());
        } else if (to != result.resultDictionary.end() && to->is_string()) {
            ids = SplitAtCommas(to->get<std::string>());
        }
        const std::string requestId = TextMember(result.resultDictionary, "request");
        if (requestId.empty()) {
            log().Error("Send apprequest answer without a request id");
            return answer(std::nullopt, std::nullopt);
        }
        log().Debug("apprequest " + requestId + " was successfully sent to " + Joined(ids));
        answer(requestId, ids);
    });
}

void FacebookSocialNetwork::FetchRequests() {
    std::weak_ptr<bool> alive = alive_;
    ApiWrapper(APPREQUESTS_QUERY, "GET", [this, alive](const std::optional<GraphResult>& result) {
        if (!alive.expired()) OnRequestsFetched(result);
    });
}

// A failed fetch keeps the current inbox; a successful one replaces it, even with an empty list.
// Entries are judged one by one, and an unusable one is skipped without stopping the rest.
void FacebookSocialNetwork::OnRequestsFetched(const std::optional<GraphResult>& result) {
    if (!result) return;
    const auto dataMember = result->resultDictionary.find("data");
    const nlohmann::json data =
        dataMember != result->resultDictionary.end() && dataMember->is_array() ? *dataMember : nlohmann::json::array();
    log().Debug("apprequests data: " + Engine::Services::Secrets().Mask(data.dump()));
    auto& requests = mutableRequests();
    requests.clear();
    // Deletion waits until the loop is over, because DeleteRequest works on the same request list
    // that is being filled.
    std::vector<std::string> expired;
    for (const auto& entry : data) {
        SocialNetworkRequest request;
        request.id = TextMember(entry, "id");
        std::string type;
        try {
            const std::string dataText = TextMember(entry, "data");
            // The entry's data is itself JSON inside a text, parsed with a limit of 4096 bytes.
            // Empty data is not a parse error: it leaves the type empty for the check below.
            if (!dataText.empty()) type = TextMember(Engine::ParseJson(dataText, "apprequest data", {.maxBytes = 4096}), "type");
        } catch (const Engine::JsonError&) {
            log().Warning(std::string("apprequest data is not JSON - ignoring request ") + request.id);
            continue;
        }
        if (!SocialNetworkRequestTemplate::IsKnownType(type)) {
            log().Warning("Unknown type " + Engine::ShortForMessage(type) + " - ignoring request " + request.id);
            continue;
        }
        if (!GraphApi::IsGraphId(request.id)) {
            log().Warning("apprequest without a usable id - ignoring it");
            continue;
        }
        const auto from = entry.find("from");
        const std::string fromId = from != entry.end() ? TextMember(*from, "id") : "";
        const auto createdAt = ParseGraphTime(TextMember(entry, "created_time"));
        // A non-empty fromId also proves that the entry has a "from" member, which the later read
        // of *from relies on.
        if (fromId.empty() || !createdAt) {
            // One damaged entry must not hide the requests after it.
            log().Warning("apprequest without a sender or a readable time - ignoring request " + request.id);
            continue;
        }
        request.type = type;
        // The message comes from the template of the known type; the text carried by the entry is
        // not used.
        request.message = SocialNetworkRequestTemplate::CreateRequest(type).message;
        request.fromId = SocialNetworkText::SafeName(fromId);
        request.fromName = SocialNetworkText::SafeName(TextMember(*from, "first_name"));
        request.createdAt = *createdAt;
        log().Debug("Fetched apprequest: " + request.ToString());
        if (request.expired()) {
            log().Debug("Deleting expired request: " + request.ToString());
            expired.push_back(request.id);
        } else {
            requests.push_back(std::move(request));
        }
    }
    for (const auto& id : expired) DeleteRequest(id, nullptr);
}

// The request leaves the local list first, whatever Graph answers later. If the deletion fails
// there, the next FetchRequests brings the request back as long as Graph still lists it. The
// callback, which may be empty, is told true only when the call ended without error or
// cancellation.
void FacebookSocialNetwork::DeleteRequest(const std::string& id, const std::function<void(bool)>& callback) {
    auto& requests = mutableRequests();
    const auto held = std::find_if(requests.begin(), requests.end(), [&](const SocialNetworkRequest& r) { return r.id == id; });
    if (held != requests.end()) requests.erase(held);
    if (!GraphApi::IsGraphId(id)) {
        log().Warning("not deleting a request whose id is not a Graph id");
        // The refusal is posted, so the caller gets its answer after this method has returned, as
        // it does when a token is missing.
        if (callback) AnswerLater([callback] { callback(false); });
        return;
    }
    ApiWrapper(id, "DELETE", [id, callback](const std::optional<GraphResult>& result) {
        if (result) log().Debug("Deleted apprequest " + id);
        if (callback) callback(result.has_value());
    });
}

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
