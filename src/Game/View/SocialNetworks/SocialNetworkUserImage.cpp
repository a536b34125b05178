/*
 * Shows a user's picture from the shared cache or, failing that, from the social network. SetUid
 * records the wanted user and Fetch looks for the picture; an answer from the network is decoded,
 * cached and shown. uid_ is the user wanted now, fetchedUid_ the one whose answer is on display,
 * and the two differ while a request is under way.
 */
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"

#include "Engine/Scene/Ref.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Game::View::SocialNetworks {
namespace {

using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::SocialNetworks::SocialNetworkPicture;

void Log(const std::string& message) { Engine::Services::Log().Info("SocialNetworkUserImage: " + message); }

// Null stands for no picture, unreadable bytes and a decoder exception alike; the caller caches it
// as a missing picture.
std::shared_ptr<const Engine::Texture2D> Decode(const std::shared_ptr<const SocialNetworkPicture>& picture) {
    if (!picture) return nullptr;
    try {
        auto texture = Engine::Texture2D::DecodePicture(picture->bytes);
        if (!texture) Log("the picture could not be read");
        return texture;
    } catch (const std::exception& e) {
        Log(e.what());
        return nullptr;
    }
}

}  // namespace

std::map<std::string, std::shared_ptr<const Engine::Texture2D>>& SocialNetworkUserImage::cachedTextures() {
    static std::map<std::string, std::shared_ptr<const Engine::Texture2D>> cache;
    // The static initialiser registers the reset only once, on the first call. Images on screen
    // keep their textures after a reset, as they share ownership.
    static const bool registered = [] {
        Shared::Model::ModelRegistry::RegisterReset([] { cache.clear(); });
        return true;
    }();
    (void)registered;
    return cache;
}

void SocialNetworkUserImage::Awake() {
    RawImage::Awake();
    if (!pixels) SetEnabled(false);
}

void SocialNetworkUserImage::SetUid(std::optional<std::string> uid) {
    if (uid == uid_) return;
    uid_ = std::move(uid);
    if (!uid_) {
        ShowTexture(nullptr);
        // Without this, going from user A to none and back to A would stop at Fetch's first check
        // and show nothing.
        fetchedUid_.reset();
        return;
    }
    Fetch();
}

void SocialNetworkUserImage::Fetch() {
    if (fetchedUid_ == uid_) return;
    const std::string uid = *uid_;
    auto& cache = cachedTextures();
    if (const auto cached = cache.find(uid); cached != cache.end()) {
        ShowTexture(cached->second);
        fetchedUid_ = uid;
        return;
    }
    Log("Fetching image for " + uid);
    // The answer may come after this image is destroyed, so the callback holds a Ref and tests it,
    // not a bare pointer.
    Engine::Ref<SocialNetworkUserImage> self(this);
    SocialNetwork::instance().FetchUserTexture(uid, [self, uid](std::shared_ptr<const SocialNetworkPicture> picture) {
        SocialNetworkUserImage* image = self.Get();
        if (image && image->uid_ != uid) {
            Log("uid changed during fetch: " + uid + " -> " + image->uid_.value_or("none"));
            return;
        }
        auto texture = Decode(picture);
        cachedTextures()[uid] = texture;
        // An image destroyed meanwhile (its inbox row closed) is not touched.
        if (!image) return;
        image->ShowTexture(std::move(texture));
        image->fetchedUid_ = uid;
        Log("Fetched image for " + uid);
    });
}

void SocialNetworkUserImage::ShowTexture(std::shared_ptr<const Engine::Texture2D> texture) {
    if (!texture) Log("texture == null");
    pixels = std::move(texture);
    uvRect = {0, 0, 1, 1};
    SetEnabled(pixels != nullptr);
}

}  // namespace Tavorin::Tessaro::Game::View::SocialNetworks
