/*
 * Keeps one profile object per user id, created on first request, and a pointer to the one that
 * belongs to the local player. The shared map owns the profiles, so references to them hold until
 * the model registry's reset clears it. Saving stores only the local player's profile and then
 * raises that profile's own event and the shared one.
 */
#include "Shared/Model/Database/PublicProfile.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

const Log& log() { return Log::Of<PublicProfile>(); }

// me points into byUid and owns nothing. The unique_ptr keeps a profile at the same address while
// the map grows.
struct Profiles {
    std::map<std::string, std::unique_ptr<PublicProfile>> byUid;
    PublicProfile* me = nullptr;
    Engine::Event<PublicProfile*> onMeChanged;
};

Profiles& profiles() {
    static Profiles all;
    // A static initialised by a lambda, so the reset is registered once, on first use.
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] {
            // Cleared before the profiles, so the pointer does not outlast what it points to.
            all.me = nullptr;
            all.byUid.clear();
            all.onMeChanged.Clear();
        });
        return true;
    }();
    (void)registered;
    return all;
}

}  // namespace

PublicProfile& PublicProfile::FindOrInitialize(const std::string& uid) {
    if (uid.empty()) throw std::invalid_argument("uid cannot be null!");
    auto& byUid = profiles().byUid;
    if (const auto found = byUid.find(uid); found != byUid.end()) return *found->second;
    auto profile = std::unique_ptr<PublicProfile>(new PublicProfile(uid));
    return *byUid.emplace(uid, std::move(profile)).first->second;
}

PublicProfile* PublicProfile::me() { return profiles().me; }

Engine::Event<PublicProfile*>& PublicProfile::OnMeChanged() { return profiles().onMeChanged; }

void PublicProfile::SetMe(PublicProfile* profile) {
    auto& all = profiles();
    if (profile == all.me) return;
    PublicProfile* current = all.me;
    // Strictly newer: equal times leave the new profile with its own data.
    const bool takesOver = profile && current && current->updatedAt_ > profile->updatedAt_;
    if (takesOver) {
        profile->updatedAt_ = current->updatedAt_;
        profile->name_ = current->name_;
        profile->avatarId_ = current->avatarId_;
    }
    all.me = profile;
    // Save refuses a profile that is not me, so this must follow the assignment. Save raises
    // onMeChanged too, so a takeover raises it twice.
    if (takesOver) profile->Save();
    all.onMeChanged.Invoke(all.me);
}

void PublicProfile::Load() {
    updatedAt_ = GetPrefDateTime(UPDATED_AT_PREF, UPDATED_AT_DEFAULT);
    name_ = GetPrefString(NAME_PREF, NAME_DEFAULT);
    avatarId_ = GetPrefInt(AVATAR_ID_PREF, AVATAR_ID_DEFAULT);
}

void PublicProfile::Save() {
    if (this != me()) {
        log().Debug("Not saving remote profile!");
        return;
    }
    log().Debug("Saving PublicProfile");
    SetPrefDateTime(UPDATED_AT_PREF, updatedAt_);
    SetPrefInt(AVATAR_ID_PREF, avatarId_);
    SetPrefString(NAME_PREF, name_);
    ModelBase::Save();
    onSaved_.Invoke();
    OnMeChanged().Invoke(me());
}

void PublicProfile::SaveWithUpdate() {
    ChooseInitialAvatarId();
    // Save alone leaves the time as it was; SetMe compares it to decide whose data wins.
    updatedAt_ = Engine::Services::Clock().UtcNow();
    Save();
}

void PublicProfile::ChooseInitialAvatarId() {
    if (avatarId_ != 0) return;
    if (SocialNetworks::SocialNetwork::instance().connected()) {
        avatarId_ = FACEBOOK_AVATAR_ID;
        return;
    }
    // Draws a position in the list, not an id: position 0 gives avatar 4, position 6 gives 10.
    const int index = Engine::Services::SharedRandom().Range(0, static_cast<int>(RANDOM_AVATAR_IDS.size()));
    avatarId_ = RANDOM_AVATAR_IDS[static_cast<std::size_t>(index)];
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
