#pragma once
// A social user's profile picture in a UI rectangle (inbox rows, the social avatar). Each
// user's picture is asked for once per run: every answer, a missing picture too, is kept for
// the whole run and shared by all images. Without a picture nothing is drawn, so what lies
// below (a grey silhouette in the templates) shows.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Rendering/RawImage.h"

namespace Tavorin::Tessaro::Game::View::SocialNetworks {

class SocialNetworkUserImage final : public Engine::RawImage {
public:
    const std::optional<std::string>& uid() const { return uid_; }
    const std::optional<std::string>& fetchedUid() const { return fetchedUid_; }
    // Shows that user's picture (fetched when not known yet); none clears the picture.
    void SetUid(std::optional<std::string> uid);

    void Awake() override;

    // The run's pictures by uid; an entry without a texture is a known missing picture.
    static std::map<std::string, std::shared_ptr<const Engine::Texture2D>>& cachedTextures();

private:
    void Fetch();
    void ShowTexture(std::shared_ptr<const Engine::Texture2D> texture);

    std::optional<std::string> uid_;
    std::optional<std::string> fetchedUid_;
};

}  // namespace Tavorin::Tessaro::Game::View::SocialNetworks
