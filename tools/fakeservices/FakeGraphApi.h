#pragma once
// The social network's Graph as the game reads it: GET /<version>/me, GET
// /<version>/me/apprequests, DELETE /<version>/<id>, and GET /<version>/<uid>/picture, which
// answers 302 to a second loopback host that serves the PNG. Every Graph route wants
// "Authorization: Bearer <user token>" and refuses a token in the address; the picture host
// wants no token at all.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

struct GraphCall {
    std::string method;
    std::string target;         // path with its query
    std::string authorization;  // the header as it came
};

class FakeGraphApi {
public:
    // A 4 x 4 PNG, what the picture host serves for every user with a picture.
    static const std::vector<unsigned char>& PicturePng();

    FakeGraphApi(const TestCertificates& certificates, std::string userToken);

    LoopbackServer& Server() { return graph_; }
    LoopbackServer& PictureHost() { return pictures_; }

    // What /me answers with (first_name, id and friends by default: a user with 3 friends).
    void SetMe(nlohmann::json me);
    // The "data" list of /me/apprequests.
    void SetAppRequests(nlohmann::json entries);
    // Users whose picture exists; others get 404 from the Graph.
    void AddPicture(const std::string& uid);
    // The picture host sends every picture without end while set.
    void SetEndlessPictures(bool endless);
    // DELETE answers 500 while set.
    void SetFailDeletes(bool fail);

    std::vector<GraphCall> Calls() const;
    std::vector<std::string> DeletedIds() const;
    // Builds a /me answer with `count` friends named "Friend<n>" with ids "10<n>".
    static nlohmann::json MeWithFriends(const std::string& firstName, const std::string& id, int count);

private:
    // False (and the answer set) when the call carries no valid token or one in the address.
    bool Authorised(const httplib::Request& request, httplib::Response& response);

    std::string userToken_;
    LoopbackServer graph_;
    LoopbackServer pictures_;
    mutable std::mutex mutex_;
    nlohmann::json me_;
    nlohmann::json appRequests_ = nlohmann::json::array();
    std::set<std::string> pictureUids_;
    bool failDeletes_ = false;
    bool endlessPictures_ = false;
    std::vector<GraphCall> calls_;
    std::vector<std::string> deletedIds_;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
