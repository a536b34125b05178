#include "Scenes/Main/AvatarTemplates.h"

#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Database/PublicProfile.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Shared::Model::Database::PublicProfile;

namespace {

GameObject& AddTemplate(GameObject& group, int id) {
    GameObject& avatar = SceneBuilding::AddStretchedUi(group, std::to_string(id));
    avatar.SetActive(false);
    return avatar;
}

// A picture filling its parent but for `inset` (a share of its size) all round, drawn only,
// never hit.
GameObject& AddPicture(GameObject& parent, const char* name, const std::string& sprite, float inset = 0) {
    GameObject& object = SceneBuilding::AddStretchedUi(parent, name);
    auto& rect = *object.GetComponent<Engine::RectTransform>();
    rect.anchorMin = {inset, inset};
    rect.anchorMax = {1 - inset, 1 - inset};
    auto& image = SceneBuilding::AddImage(object, sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return object;
}

}  // namespace

void AvatarTemplates::Add(GameObject& avatarsGroup) {
    // A player who has chosen none, as the cloud sends most rivals: the silhouette in the ring.
    GameObject& none = AddTemplate(avatarsGroup, PublicProfile::AVATAR_ID_DEFAULT);
    AddPicture(none, "Silhouette", "UI/Social/UserSilhouette", 0.16f);
    AddPicture(none, "Frame", "Avatars/SocialFrame");
    // The grey silhouette shows until the photo has come; the ring hides the photo's corners.
    GameObject& social = AddTemplate(avatarsGroup, PublicProfile::FACEBOOK_AVATAR_ID);
    AddPicture(social, "Silhouette", "UI/Social/UserSilhouette", 0.16f);
    // Inside the ring's opening, 62 of the frame's 80 units of radius.
    GameObject& photo = SceneBuilding::AddStretchedUi(social, "Picture");
    auto& photoRect = *photo.GetComponent<Engine::RectTransform>();
    photoRect.anchorMin = {0.16f, 0.16f};
    photoRect.anchorMax = {0.84f, 0.84f};
    photo.AddComponent<Game::View::SocialNetworks::SocialNetworkUserImage>().raycastTarget = false;
    AddPicture(social, "Frame", "Avatars/SocialFrame");
    for (const int id : PublicProfile::RANDOM_AVATAR_IDS)
        AddPicture(AddTemplate(avatarsGroup, id), "Picture", "Avatars/Avatar" + std::to_string(id));
}

}  // namespace Tavorin::Tessaro::Scenes
