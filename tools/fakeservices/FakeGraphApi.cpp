/*
 * Serves a scripted user, app requests and profile pictures from two loopback servers. A Graph
 * call first passes Authorised, which logs it and checks its token, and then reads or changes the
 * scripted state under one mutex. A picture request on the Graph only redirects; the client
 * fetches the image itself from the second server. Tests set the answers through the setters at
 * any time and read back what the game called and deleted.
 */
#include "FakeGraphApi.h"

#include <algorithm>

namespace Tavorin::Tessaro::Tools::FakeServices {
namespace {

// The error type and code in the body stay the same for every refusal; only the HTTP status and
// the message differ.
void Refuse(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", {{"message", message}, {"type", "OAuthException"}, {"code", 190}}}}.dump(),
                         "application/json");
}

}  // namespace

// Built once on the first call, and the same vector is handed out by reference from then on.
const std::vector<unsigned char>& FakeGraphApi::PicturePng() {
    static const std::vector<unsigned char> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x02, 0x00, 0x00, 0x00, 0x26, 0x93, 0x09, 0x29, 0x00, 0x00, 0x00, 0x10, 0x49,
        0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xb0, 0x8e, 0x9c, 0x01, 0x47, 0x0c, 0xc4, 0x71, 0x00, 0xe1, 0xf3, 0x12, 0xc1,
        0x53, 0x64, 0x61, 0xe1, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return png;
}

nlohmann::json FakeGraphApi::MeWithFriends(const std::string& firstName, const std::string& id, int count) {
    nlohmann::json data = nlohmann::json::array();
    // A count of 3 yields Friend1 to Friend3 with ids "101", "102" and "103"; the tenth friend
    // gets "1010".
    for (int i = 1; i <= count; ++i) data.push_back({{"first_name", "Friend" + std::to_string(i)}, {"id", "10" + std::to_string(i)}});
    return {{"first_name", firstName}, {"id", id}, {"friends", {{"data", data}, {"summary", {{"total_count", count}}}}}};
}

// The picture host starts before the Graph server, so its base URL is ready by the time the first
// redirect needs it.
FakeGraphApi::FakeGraphApi(const TestCertificates& certificates, std::string userToken)
    : userToken_(std::move(userToken)), graph_(certificates), pictures_(certificates), me_(MeWithFriends("Tess", "4242", 3)) {
    pictures_.Route("GET", R"(/pictures/([A-Za-z0-9_]+)\.png)", [this](const httplib::Request&, httplib::Response& response) {
        const auto& png = PicturePng();
        bool endless = false;
        {
            std::lock_guard lock(mutex_);
            // Only the flag is read under the lock. Sending happens after it is released, so a
            // long transfer cannot hold up the setters or the Graph routes.
            endless = endlessPictures_;
        }
        if (!endless) return response.set_content(std::string(png.begin(), png.end()), "image/png");
        // The picture's start, then bytes without end, until the client goes.
        response.set_chunked_content_provider("image/png", [png](std::size_t offset, httplib::DataSink& sink) {
            // The provider is called again and again with the number of bytes sent so far. Offset
            // 0 sends the real image, later calls send 64 KiB of filler each, and a failed write
            // returns false, which ends the transfer.
            if (offset == 0) return sink.write(reinterpret_cast<const char*>(png.data()), png.size());
            static const std::string more(64 * 1024, '\x7f');
            return sink.write(more.data(), more.size());
        });
    });
    pictures_.Start();

    graph_.Route("GET", R"(/(v[0-9]+\.[0-9]+)/me)", [this](const httplib::Request& request, httplib::Response& response) {
        // On false the refusal is already in the response, so the handler must return without
        // touching it. The call comes before the lock because Authorised takes the same
        // non-recursive mutex.
        if (!Authorised(request, response)) return;
        std::lock_guard lock(mutex_);
        response.set_content(me_.dump(), "application/json");
    });
    graph_.Route("GET", R"(/(v[0-9]+\.[0-9]+)/me/apprequests)", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request, response)) return;
        std::lock_guard lock(mutex_);
        response.set_content(nlohmann::json{{"data", appRequests_}}.dump(), "application/json");
    });
    graph_.Route("GET", R"(/(v[0-9]+\.[0-9]+)/([A-Za-z0-9_]+)/picture)", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request, response)) return;
        // Group 1 of the pattern is the version, so the user id is group 2.
        const std::string uid = request.matches[2];
        std::lock_guard lock(mutex_);
        if (!pictureUids_.contains(uid)) return Refuse(response, 404, "Unsupported get request.");
        response.status = 302;
        response.set_header("Location", pictures_.BaseUrl() + "/pictures/" + uid + ".png");
    });
    graph_.Route("DELETE", R"(/(v[0-9]+\.[0-9]+)/([A-Za-z0-9_]+))", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request, response)) return;
        std::lock_guard lock(mutex_);
        // Checked before anything is recorded, so a failed delete leaves both the request list and
        // DeletedIds() unchanged.
        if (failDeletes_) return Refuse(response, 500, "An unexpected error has occurred.");
        const std::string id = request.matches[2];
        // The id is recorded and success answered even when no listed request carries it.
        deletedIds_.push_back(id);
        // A deleted request is no longer listed, as on the real Graph.
        auto& entries = appRequests_;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const nlohmann::json& entry) { return entry.is_object() && entry.value("id", "") == id; }),
                      entries.end());
        response.set_content(R"({"success":true})", "application/json");
    });
    graph_.Start();
}

bool FakeGraphApi::Authorised(const httplib::Request& request, httplib::Response& response) {
    const std::string authorization = request.get_header_value("Authorization");
    {
        std::lock_guard lock(mutex_);
        // Logged before the checks, so Calls() also shows the refused requests, with the header
        // they came with.
        calls_.push_back({request.method, request.target, authorization});
    }
    // The address is checked first: a token there is refused with 400 even if the header is
    // correct as well.
    if (request.has_param("access_token") || request.target.find(userToken_) != std::string::npos) {
        Refuse(response, 400, "Tokens are not taken in the address.");
        return false;
    }
    if (authorization != "Bearer " + userToken_) {
        Refuse(response, 401, "Invalid OAuth access token.");
        return false;
    }
    return true;
}

void FakeGraphApi::SetMe(nlohmann::json me) {
    std::lock_guard lock(mutex_);
    me_ = std::move(me);
}

void FakeGraphApi::SetAppRequests(nlohmann::json entries) {
    std::lock_guard lock(mutex_);
    appRequests_ = std::move(entries);
}

void FakeGraphApi::SetEndlessPictures(bool endless) {
    std::lock_guard lock(mutex_);
    endlessPictures_ = endless;
}

void FakeGraphApi::AddPicture(const std::string& uid) {
    std::lock_guard lock(mutex_);
    pictureUids_.insert(uid);
}

void FakeGraphApi::SetFailDeletes(bool fail) {
    std::lock_guard lock(mutex_);
    failDeletes_ = fail;
}

std::vector<GraphCall> FakeGraphApi::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> FakeGraphApi::DeletedIds() const {
    std::lock_guard lock(mutex_);
    return deletedIds_;
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
