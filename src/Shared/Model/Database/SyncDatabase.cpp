/*
 * Owns the process-wide sync database, tracks its open server calls and remembers in a preference
 * whether this device is synced. A call gets a ServerAnswer with a running time-out, is listed as
 * open and then goes to the installed ServerFunctions, or fails when there are none. The synced
 * flag guards the currency changes at sync and the progress reset when the sync stops, so each
 * happens once per change of the flag.
 */
#include "Shared/Model/Database/SyncDatabase.h"

#include <memory>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Database/CallCancelled.h"
#include "Shared/Model/Database/ServerAnswer.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

SyncDatabase& SyncDatabase::instance() {
    static std::unique_ptr<SyncDatabase> current;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { current.reset(); });
        return true;
    }();
    (void)registered;
    if (!current) {
        // The factory returns null when it cannot create the Firebase type; this class itself then
        // serves as the stub.
        current = TypeFactory<SyncDatabase>::Create(FIREBASE_TYPE);
        if (current) {
            Engine::Services::Log().Info("SyncDatabase: Using Firebase");
        } else {
            current.reset(new SyncDatabase());
            Engine::Services::Log().Info("SyncDatabase: Using stub");
        }
        // The instance is already stored here, so code reached from Load or StartUp that asks for
        // instance() gets this object instead of building a second one. Load comes first, so
        // StartUp can rely on the stored synced flag.
        current->Load();
        current->StartUp();
    }
    return *current;
}

void SyncDatabase::Save() {
    SetPrefBool(SYNCED_PREF, synced_);
    ModelBase::Save();
}

void SyncDatabase::Load() {
    ModelBase::Load();
    synced_ = GetPrefBool(SYNCED_PREF, false);
}

std::optional<std::string> SyncDatabase::GetFacebookUid(const std::string& /*userId*/) const { return std::nullopt; }

void SyncDatabase::Call(const std::string& method, const nlohmann::json& parameters, ResponseCallback responseCallback,
                        ErrorCallback errorCallback) {
    const auto answer = ServerAnswer::Start(method, std::move(responseCallback), std::move(errorCallback),
                                            ServerFunctions::callTimeout());
    // Answered calls are swept out only when a new one starts, so the list may hold finished
    // answers in between.
    std::erase_if(openCalls_, [](const ServerAnswer& open) { return open.answered(); });
    // Listed before it is sent, so Dispose can also reach a call whose backend has not answered
    // yet.
    openCalls_.push_back(answer);
    SendCall(method, parameters, answer);
}

void SyncDatabase::SendCall(const std::string& method, const nlohmann::json& parameters, const ServerAnswer& answer) {
    // The local shared pointer keeps the functions alive through the call even if others are
    // installed meanwhile.
    if (const auto functions = ServerFunctions::installed()) {
        functions->Call(method, parameters, answer);
        return;
    }
    // Offline: the callers wait for an answer (the map entry for both event queries), so the
    // stub fails the call on the next frame instead of leaving it open.
    Engine::Services::Log().Info("Stub for calling " + method);
    answer.Fail(std::make_exception_ptr(std::runtime_error("No server functions for calling " + method)));
}

void SyncDatabase::Dispose() {
    // Moved out first, because an error callback may start a new call and so change openCalls_
    // during the loop. Answers already delivered are skipped by FailNow.
    auto open = std::move(openCalls_);
    openCalls_.clear();
    for (const auto& answer : open) {
        answer.FailNow(
            std::make_exception_ptr(CallCancelled("SyncDatabase disposed before " + answer.method() + " answered")));
    }
}

void SyncDatabase::TriggerDatabaseSynced(bool firstSync) {
    // The flag and the currencies are settled before the listeners hear of it. The event fires on
    // every trigger, even when the flag was already set.
    HandleDatabaseSynced(firstSync);
    onDatabaseSynced_.Invoke(firstSync);
}

void SyncDatabase::HandleDatabaseSynced(bool firstSync) {
    if (synced_) return;
    // Set and saved before the currencies change, so a repeated trigger returns above: two first
    // syncs in a row give the diamonds once.
    synced_ = true;
    Save();
    if (firstSync) {
        Engine::Services::Log().Info("SyncDatabase first sync - giving 20 diamonds");
        Currencies::Currency::diamonds().Increase(FIRST_SYNC_DIAMONDS, Currencies::Currency::IncreaseReason::Sync);
        // The new account's progress began with this device's starter gifts: connecting to it
        // again after a disconnect must not take them away as if they came on top.
        Currencies::Currency::diamonds().KeepInitialValue();
        Currencies::Currency::coins().KeepInitialValue();
    } else {
        // The progress came from an account that already had its starter gifts.
        Currencies::Currency::diamonds().TakeInitialValue();
        Currencies::Currency::coins().TakeInitialValue();
    }
}

void SyncDatabase::StopSync() {
    // A device that was not synced keeps its progress, since EndSync then returns false.
    if (EndSync()) ResetProgress();
}

bool SyncDatabase::EndSync() {
    if (!synced_) return false;
    synced_ = false;
    Save();
    return true;
}

// Puts the map back to level 1 and resets every booster, saving each model; the currencies are not
// touched here.
void SyncDatabase::ResetProgress() {
    auto& map = ::Tavorin::Tessaro::Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(1);
    map.Save();
    for (auto* booster : ::Tavorin::Tessaro::Game::Model::Boosters::Booster::FindAll()) {
        booster->Reset();
        booster->Save();
    }
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
