#pragma once
// The name and avatar a player shows to others, keyed by the cloud user id. Only the local
// player's profile (`me`) is stored on this device; other players' profiles live in memory
// and are filled from the cloud.
#include <array>
#include <string>

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Event.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class PublicProfile final : public ModelBase {
public:
    static constexpr int FACEBOOK_AVATAR_ID = 1;
    static constexpr std::array<int, 7> RANDOM_AVATAR_IDS{4, 5, 6, 7, 8, 9, 10};
    static constexpr const char* UPDATED_AT_PREF = "updatedAt";
    static constexpr const char* NAME_PREF = "name";
    static constexpr const char* AVATAR_ID_PREF = "avatarId";
    static constexpr Engine::DateTime UPDATED_AT_DEFAULT = Engine::DateTimeMin();
    static constexpr const char* NAME_DEFAULT = "";
    static constexpr int AVATAR_ID_DEFAULT = 0;

    // The cached profile of that user, or a new one (not loaded). Throws "uid cannot be null!"
    // for an empty id.
    static PublicProfile& FindOrInitialize(const std::string& uid);

    // The local player's profile; null until the cloud database chooses one.
    static PublicProfile* me();
    // A profile older than the current `me` takes over the current one's data (and stores it),
    // so edits made before a sign-in survive it.
    static void SetMe(PublicProfile* profile);
    static Engine::Event<PublicProfile*>& OnMeChanged();

    const std::string& userId() const { return *storageId(); }
    Engine::DateTime updatedAt() const { return updatedAt_; }
    const std::string& name() const { return name_; }
    int avatarId() const { return avatarId_; }
    void SetUpdatedAt(Engine::DateTime value) { updatedAt_ = value; }
    void SetName(std::string value) { name_ = std::move(value); }
    void SetAvatarId(int value) { avatarId_ = value; }

    void Load() override;
    // Stores and raises OnSaved and OnMeChanged, for `me` only; another player's profile is
    // never written to this device.
    void Save() override;
    void SaveWithUpdate();
    // Only while no avatar is chosen: the network picture when connected, else a random one.
    void ChooseInitialAvatarId();

    Engine::Event<>& OnSaved() { return onSaved_; }

protected:
    std::string GetStorageName() const override { return "PublicProfile"; }

private:
    explicit PublicProfile(std::string uid) : ModelBase(std::move(uid)) {}

    Engine::DateTime updatedAt_ = UPDATED_AT_DEFAULT;
    std::string name_ = NAME_DEFAULT;
    int avatarId_ = AVATAR_ID_DEFAULT;
    Engine::Event<> onSaved_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
