#include "Shared/Model/Database/SyncDatabase.h"

#include <memory>
#include <stdexcept>

#include "Engine/Services/Services.h"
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
        current = TypeFactory<SyncDatabase>::Create(FIREBASE_TYPE);
        if (current) {
            Engine::Services::Log().Info("SyncDatabase: Using Firebase");
        } else {
            current.reset(new SyncDatabase());
            Engine::Services::Log().Info("SyncDatabase: Using stub");
        }
        current->Load();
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
    if (const auto functions = ServerFunctions::installed()) {
        functions->Call(method, parameters, answer);
        return;
    }
    // Offline: the callers wait for an answer (the map entry for both event queries), so the
    // stub fails the call on the next frame instead of leaving it open.
    Engine::Services::Log().Info("Stub for calling " + method);
    answer.Fail(std::make_exception_ptr(std::runtime_error("No server functions for calling " + method)));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
