#pragma once
// The in-process fake event server for a test whose map entry should not stop at the events'
// intros: both were seen on an earlier visit, so the map takes taps at once.
#include <initializer_list>
#include <memory>

#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/FakeEventSchedule.h"
#include "Shared/Model/Events/FakeEventServer.h"

namespace Tavorin::Tessaro::Scenes::Testing {

// The intros of the first events of these kinds ("Orb", "Level") count as seen.
inline void MarkEventIntrosSeen(const Shared::Model::Events::FakeEventServer& server,
                                std::initializer_list<const char*> types) {
    using namespace Shared::Model::Events;
    const FakeEventSchedule schedule(server.firstRunAt());
    for (const char* type : types) EventLocal::FindOrInitializeByEventId(schedule.FirstEvent(type).id).introShown = true;
}

// Installed for the test's life, in memory, answering at once.
struct InstalledFakeEventServer {
    explicit InstalledFakeEventServer(std::initializer_list<const char*> introsSeen = {"Orb", "Level"}) {
        auto fake = std::make_shared<Shared::Model::Events::FakeEventServer>(Shared::Model::Events::FakeEventServer::Options{});
        MarkEventIntrosSeen(*fake, introsSeen);
        Shared::Model::Database::ServerFunctions::Install(fake);
    }
    ~InstalledFakeEventServer() { Shared::Model::Database::ServerFunctions::Install(nullptr); }
    InstalledFakeEventServer(const InstalledFakeEventServer&) = delete;
    InstalledFakeEventServer& operator=(const InstalledFakeEventServer&) = delete;
};

}  // namespace Tavorin::Tessaro::Scenes::Testing
