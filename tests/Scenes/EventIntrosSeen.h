#pragma once
// The in-process fake event server for a test whose map entry should not stop at the events'
// intros: both were seen on an earlier visit, so the map takes taps at once.
#include <chrono>
#include <initializer_list>
#include <memory>

#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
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

// Installed for the test's life, in memory, answering at once. Its schedule begins now and the
// clock then stands still a minute later, away from the whole days the events last: on a slow
// machine a countdown read by the popup and again by the test could otherwise straddle one.
struct InstalledFakeEventServer {
    explicit InstalledFakeEventServer(std::initializer_list<const char*> introsSeen = {"Orb", "Level"}) {
        auto clock = std::make_shared<Engine::FakeClock>(Engine::Services::Clock().UtcNow());
        Engine::Services::SetClock(clock);
        auto fake = std::make_shared<Shared::Model::Events::FakeEventServer>(Shared::Model::Events::FakeEventServer::Options{});
        clock->Advance(std::chrono::minutes(1));
        MarkEventIntrosSeen(*fake, introsSeen);
        Shared::Model::Database::ServerFunctions::Install(fake);
    }
    ~InstalledFakeEventServer() { Shared::Model::Database::ServerFunctions::Install(nullptr); }
    InstalledFakeEventServer(const InstalledFakeEventServer&) = delete;
    InstalledFakeEventServer& operator=(const InstalledFakeEventServer&) = delete;
};

}  // namespace Tavorin::Tessaro::Scenes::Testing
