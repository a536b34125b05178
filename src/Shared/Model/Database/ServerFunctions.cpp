/*
 * Holds the process-wide backend for server-function calls and their time-out in one static slot,
 * which the model reset puts back to no backend and the default time-out.
 */
#include "Shared/Model/Database/ServerFunctions.h"

#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

namespace {

struct Slot {
    std::shared_ptr<ServerFunctions> functions;
    std::chrono::milliseconds timeout = ServerFunctions::DEFAULT_CALL_TIMEOUT;
};

Slot& slot() {
    static Slot current;
    static const bool registered = [] {
        // Registered once, on the first use of the slot.
        ModelRegistry::RegisterReset([] {
            // Dropping the functions joins a fake server's worker before the next test begins.
            auto dropped = std::move(current.functions);
            // The slot is emptied before the dropped functions are released at the end of this
            // lambda, so their destructor already finds no backend installed.
            current = Slot{};
        });
        return true;
    }();
    (void)registered;
    return current;
}

}  // namespace

std::shared_ptr<ServerFunctions> ServerFunctions::Install(std::shared_ptr<ServerFunctions> functions) {
    auto previous = std::move(slot().functions);
    // Null is allowed and leaves no backend, which callers see as a null installed().
    slot().functions = std::move(functions);
    return previous;
}

std::shared_ptr<ServerFunctions> ServerFunctions::installed() { return slot().functions; }

std::chrono::milliseconds ServerFunctions::callTimeout() { return slot().timeout; }

void ServerFunctions::SetCallTimeout(std::chrono::milliseconds timeout) { slot().timeout = timeout; }

}  // namespace Tavorin::Tessaro::Shared::Model::Database
