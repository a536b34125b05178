#pragma once
// A player's avatar: a copy of the avatar template of its id (the main assets' group
// "Avatars", named by the id in decimal) as its only child. The social picture's template
// (id 1) holds a user image, which is given the player's social id.
#include <optional>
#include <string>

#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
class PublicProfile;
}

namespace Tavorin::Tessaro::Main::View::Shared {

class AvatarView : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    static constexpr const char* AVATARS_GROUP = "Avatars";

    // Replaces the shown avatar; a missing template is logged and leaves the avatar empty.
    void SetAvatarId(int avatarId, const std::optional<std::string>& facebookUid);
    // The profile's avatar; for the social picture the player's social id as the cloud knows
    // it (none while it is being looked up).
    void InitializeFromPublicProfile(const ::Tavorin::Tessaro::Shared::Model::Database::PublicProfile& profile);

    // The id shown, 0 before the first SetAvatarId; the social id given to the picture.
    int shownAvatarId() const { return shownAvatarId_; }
    const std::optional<std::string>& shownFacebookUid() const { return shownFacebookUid_; }

private:
    int shownAvatarId_ = 0;
    std::optional<std::string> shownFacebookUid_;
};

}  // namespace Tavorin::Tessaro::Main::View::Shared
