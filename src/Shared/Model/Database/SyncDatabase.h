#pragma once
// The game's single entry point to its cloud account. This base class is a working stub: no
// cloud user (`userId` stays null), server calls go to the installed server functions (or fail
// on the next frame when none are installed), and the stored `synced` flag keeps its value
// until a sync trigger or `StopSync` changes it. The cloud implementation derives from it and
// is picked by class name when registered.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Event.h"
#include "Shared/Model/Database/ServerAnswer.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class SyncDatabase : public ModelBase {
public:
    static constexpr const char* FIREBASE_TYPE = "Tavorin::Tessaro::Game::Model::Database::FirebaseSyncDatabase";
    static constexpr const char* SYNCED_PREF = "synced";

    using ResponseCallback = ServerAnswer::ResponseCallback;
    using ErrorCallback = ServerAnswer::ErrorCallback;

    // The implementation registered under FIREBASE_TYPE, else the stub; created and loaded on
    // first use.
    static SyncDatabase& instance();

    bool synced() const { return synced_; }
    // The signed-in cloud user; null with the stub and while nobody is signed in.
    const std::optional<std::string>& userId() const { return userId_; }
    // The social-network user id of the linked account, which keys the progress records; null
    // with the stub and while no social account is linked.
    virtual std::optional<std::string> facebookUid() const { return std::nullopt; }
    // Raised after every synced trigger with whether this sync created the cloud link.
    Engine::Event<bool>& OnDatabaseSynced() { return onDatabaseSynced_; }

    void Save() override;
    void Load() override;

    virtual std::optional<std::string> GetFacebookUid(const std::string& userId) const;
    virtual void InitializeMessaging() {}
    virtual void StartSync() {}
    // Ends the social link locally: a synced player goes back to map level 1 with every
    // booster reset; nothing happens when not synced. Implementations end with this body, or
    // take the two steps themselves (EndSync, then ResetProgress once the account has what was
    // still on its way to it).
    virtual void StopSync();
    // Calls a server function with parameters under their server-side names. Exactly one
    // callback runs, on the main thread: the first answer, or an error after the time-out
    // (ServerFunctions::callTimeout) or, with no server functions installed, on the next frame.
    virtual void Call(const std::string& method, const nlohmann::json& parameters, ResponseCallback responseCallback,
                      ErrorCallback errorCallback);
    // Answers every call still open once with a CallCancelled error, at once: no frame follows
    // shut-down.
    virtual void Dispose();

    // For the implementation and its record syncs, on the main thread: takes the link into
    // account once (the first-link reward, or the starter gifts taken back when the progress
    // came from an existing account), then raises OnDatabaseSynced every time.
    void TriggerDatabaseSynced(bool firstSync);

protected:
    SyncDatabase() : ModelBase(std::nullopt) {}

    // Runs once the instance is made and loaded, so its start-up may already reach code that
    // asks for `instance`.
    virtual void StartUp() {}
    // Sends one call on its way; `answer` delivers its one answer or the time-out. The stub
    // hands it to the installed server functions, or fails it on the next frame.
    virtual void SendCall(const std::string& method, const nlohmann::json& parameters, const ServerAnswer& answer);

    void SetUserId(std::optional<std::string> userId) { userId_ = std::move(userId); }
    // The first step of StopSync: not synced any more, stored; true when it was synced.
    bool EndSync();
    // The second: map level 1 and every booster reset, stored.
    static void ResetProgress();
    void SetSynced(bool synced) { synced_ = synced; }
    void HandleDatabaseSynced(bool firstSync);

private:
    static constexpr int FIRST_SYNC_DIAMONDS = 20;

    std::vector<ServerAnswer> openCalls_;
    bool synced_ = false;
    std::optional<std::string> userId_;
    Engine::Event<bool> onDatabaseSynced_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
