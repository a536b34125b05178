// The cloud sync's cost per frame while the syncs of a linked player at map level 180 settle:
// 180 level records, every booster, the profile and the consent pushed, the map level and the
// friends' levels listened to. Two clouds in the same process, neither with a network:
// `instant_server` answers every request on the next frame from a flat table of records, so
// the figure is the game's own work (merging, saving, logging, listener events); `memory_cloud`
// is the in-memory database of the tests, which also diffs its whole tree for its listeners on
// every write; `rest_loopback` is the game's REST database through the real HTTP service to
// the loopback database fake in this process, so it adds the client's request and stream
// handling (the server's own work runs on its threads). Reports the main-thread time of each
// frame until nothing is left to do (p50, p99, max), the frames it takes and the requests made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "FakeRealtimeDatabase.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Database/ConsentSync.h"
#include "Game/Model/Database/PublicProfileSync.h"
#include "Game/Model/Database/SocialSyncs.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/Database/MemoryRealtimeDatabase.h"
#include "Shared/Model/Database/RestRealtimeDatabase.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "TestCertificates.h"
#include "TestSupport/TempDirectory.h"

namespace {

namespace Db = Tavorin::Tessaro::Shared::Model::Database;
namespace Game = Tavorin::Tessaro::Game::Model;
using Tavorin::Tessaro::Map::Model::MapModel;

class LinkedSyncDatabase : public Db::SyncDatabase {
public:
    LinkedSyncDatabase() { SetUserId(std::string("cloud-1")); }
    std::optional<std::string> facebookUid() const override { return std::string("fb-1"); }
};

class FriendsNetwork : public Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork {
public:
    explicit FriendsNetwork(int count) {
        for (int i = 0; i < count; ++i) {
            const auto id = "fb-friend-" + std::to_string(i);
            mutableFriends().emplace(id, Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetworkFriend(id, id));
            ids.push_back(id);
        }
    }
    std::vector<std::string> ids;
};

// A server that answers each request on the next frame and keeps records in a flat table by
// path: no tree to diff, listeners hear only the location as it is when they are added.
class InstantServer : public Db::RealtimeDatabase {
public:
    void Get(const std::string& path, ReadCallback callback) override {
        Post([this, path, callback = std::move(callback)] { callback(std::nullopt, Snapshot(path)); });
    }
    void Set(const std::string& path, nlohmann::json value, WriteCallback callback) override {
        records_[path] = std::move(value);
        Post([callback = std::move(callback)] { callback(std::nullopt); });
    }
    void RunTransaction(const std::string& path, TransactionHandler handler, TransactionCallback callback) override {
        Post([this, path, handler = std::move(handler), callback = std::move(callback)] {
            const auto result = handler(Snapshot(path).value);
            if (!result.aborted()) records_[path] = result.value();
            callback(std::nullopt, !result.aborted(), Snapshot(path));
        });
    }
    ListenerId AddListener(const std::string& path, Db::ListenerKind kind, Listener listener) override {
        const auto id = ++nextId_;
        Post([this, path, kind, listener = std::move(listener)] {
            if (kind == Db::ListenerKind::ValueChanged) {
                listener(Db::DatabaseEvent{std::nullopt, Snapshot(path)});
            } else if (kind == Db::ListenerKind::ChildAdded) {
                const auto prefix = path + "/";
                for (auto it = records_.lower_bound(prefix); it != records_.end() && it->first.starts_with(prefix); ++it) {
                    const auto key = it->first.substr(prefix.size(), it->first.find('/', prefix.size()) - prefix.size());
                    listener(Db::DatabaseEvent{std::nullopt, Snapshot(prefix + key)});
                }
            }
        });
        return id;
    }
    void RemoveListener(ListenerId /*id*/) override {}

    void Store(const std::string& path, nlohmann::json value) { records_[path] = std::move(value); }

private:
    void Post(std::function<void()> work) { Engine::Services::Dispatcher().Post(std::move(work)); }
    Db::DataSnapshot Snapshot(const std::string& path) const {
        const auto found = records_.find(path);
        return {path.substr(path.rfind('/') + 1), found == records_.end() ? nlohmann::json() : found->second};
    }

    std::map<std::string, nlohmann::json> records_;
    ListenerId nextId_ = 0;
};

// The loopback database fake, made once for the run, and a token it takes for the linked player.
class LoopbackCloud {
public:
    static constexpr const char* TOKEN = "bench-id-token";
    static LoopbackCloud& instance() {
        static LoopbackCloud cloud;
        return cloud;
    }
    // The game's HTTP service, trusting the fake's authority; the services are reset between runs.
    std::string Connect() {
        Engine::Services::SetHttp(
            std::make_shared<Engine::CurlHttpService>(Engine::CurlHttpService::Options{folder.path() / "ca.pem"}));
        for (const char* table : {"levelProgress", "facebookUsers", "consent", "publicProfiles"}) fake.Write(table, nullptr);
        return fake.BaseUrl();
    }

    Tavorin::Tessaro::Tools::FakeServices::TestCertificates certificates =
        Tavorin::Tessaro::Tools::FakeServices::TestCertificates::Make();
    TestSupport::TempDirectory folder;
    Tavorin::Tessaro::Tools::FakeServices::FakeRealtimeDatabase fake{
        certificates, Tavorin::Tessaro::Tools::FakeServices::FakeRealtimeDatabase::RepositoryRules()};

private:
    LoopbackCloud() {
        certificates.WriteAuthority(folder.path() / "ca.pem");
        fake.AddToken(TOKEN, Tavorin::Tessaro::Tools::FakeServices::FakeRealtimeDatabase::Claims("cloud-1", "fb-1"));
    }
};

class FixedToken final : public Db::RestRealtimeDatabase::TokenSource {
public:
    void GetIdToken(bool, std::function<void(const std::string&)> done) override {
        Engine::Services::Dispatcher().Post([done = std::move(done)] { done(LoopbackCloud::TOKEN); });
    }
};

// The REST database, handed through so the requests can be counted like the others'.
class RestLoopback : public Db::RealtimeDatabase {
public:
    void Get(const std::string& path, ReadCallback callback) override { rest_.Get(path, std::move(callback)); }
    void Set(const std::string& path, nlohmann::json value, WriteCallback callback) override {
        rest_.Set(path, std::move(value), std::move(callback));
    }
    void RunTransaction(const std::string& path, TransactionHandler handler, TransactionCallback callback) override {
        rest_.RunTransaction(path, std::move(handler), std::move(callback));
    }
    ListenerId AddListener(const std::string& path, Db::ListenerKind kind, Listener listener) override {
        return rest_.AddListener(path, kind, std::move(listener));
    }
    void RemoveListener(ListenerId id) override { rest_.RemoveListener(id); }
    std::size_t streamCount() const { return rest_.streamCount(); }

private:
    Db::RestRealtimeDatabase rest_{LoopbackCloud::instance().Connect(), std::make_shared<FixedToken>()};
};

// One frame's main-thread work, and whether anything is still on its way. Over the network the
// frames are paced, as the game's are, so that answers can arrive between them.
void RunFrame(Db::RealtimeDatabase&) { Engine::Services::Dispatcher().RunPending(); }
void RunFrame(RestLoopback&) {
    Engine::Services::Http().Pump();
    Engine::Services::Dispatcher().RunPending();
}
void BetweenFrames(Db::RealtimeDatabase&) {}
void BetweenFrames(RestLoopback&) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
bool Busy(Db::RealtimeDatabase&) { return Engine::Services::Dispatcher().HasPending(); }
// Busy while a request other than the listeners' open streams is on its way.
bool Busy(RestLoopback& database) {
    return Engine::Services::Dispatcher().HasPending() || Engine::Services::Http().OpenRequests() > database.streamCount();
}

// Counts what the syncs ask of the database: the requests a server would see.
template <typename Database>
class CountingDatabase : public Database {
public:
    using typename Database::ListenerId;
    using typename Database::Listener;
    using typename Database::ReadCallback;
    using typename Database::TransactionCallback;
    using typename Database::TransactionHandler;
    using typename Database::WriteCallback;
public:
    void Get(const std::string& path, ReadCallback callback) override {
        ++requests;
        Database::Get(path, std::move(callback));
    }
    void Set(const std::string& path, nlohmann::json value, WriteCallback callback) override {
        ++requests;
        Database::Set(path, std::move(value), std::move(callback));
    }
    void RunTransaction(const std::string& path, TransactionHandler handler, TransactionCallback callback) override {
        ++requests;
        Database::RunTransaction(path, std::move(handler), std::move(callback));
    }
    ListenerId AddListener(const std::string& path, Db::ListenerKind kind, Listener listener) override {
        ++requests;
        return Database::AddListener(path, kind, std::move(listener));
    }
    int requests = 0;
};

// A player who won all 180 levels on this device and comes back to a cloud that knows half.
void Store(Db::MemoryRealtimeDatabase& database, const std::string& path, nlohmann::json value) {
    database.WriteByOtherClient(path, std::move(value));
}
void Store(InstantServer& database, const std::string& path, nlohmann::json value) {
    database.Store(path, std::move(value));
}
void Store(RestLoopback&, const std::string& path, nlohmann::json value) {
    LoopbackCloud::instance().fake.Write(path, std::move(value));
}

template <typename Database>
void PlayAllLevels(Database& database) {
    auto& map = MapModel::instance();
    map.SetCurrentLevelNumberUncapped(181);
    map.Save();
    for (int level = 1; level <= MapModel::MAX_LEVEL_NUMBER; ++level) {
        auto& progress = Game::Levels::LevelProgress::FindOrInitializeByLevelNumber(level);
        progress.startedCount = 1 + level % 4;
        progress.solvedOnFirstGo = level % 3 == 0;
        progress.Save();
        if (level % 2 == 0) {
            Store(database, "levelProgress/cloud-1/" + std::to_string(level),
                  {{"StartedCount", 2}, {"SolvedOnFirstGo", true}});
        }
    }
    for (auto* booster : Game::Boosters::Booster::FindAll()) {
        booster->SetCards(7);
        booster->SetLevelNumber(2);
        booster->Save();
    }
    auto& me = Db::PublicProfile::FindOrInitialize("cloud-1");
    Db::PublicProfile::SetMe(&me);
    me.SetName("Player");
    me.SetAvatarId(4);
    me.SaveWithUpdate();
    Tavorin::Tessaro::Shared::Model::Consent::instance().Accept();
    Store(database, "facebookUsers/fb-1/public/Map/CurrentLevelNumber", 120);
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

template <typename Database>
void StartSyncOfALinkedPlayerAtLevel180(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    std::vector<double> frameMicroseconds;
    int frames = 0;
    int requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tavorin::Tessaro::Shared::Model::ModelRegistry::ResetAllForTests();
        Engine::Services::ResetToDefaults();
        CountingDatabase<Database> database;
        LinkedSyncDatabase syncDatabase;
        FriendsNetwork network(20);
        PlayAllLevels(database);
        while (Engine::Services::Dispatcher().HasPending()) Engine::Services::Dispatcher().RunPending();
        database.requests = 0;
        state.ResumeTiming();

        // The frame of the start itself, then every frame until nothing is left to do.
        frames = 0;
        auto start = std::chrono::steady_clock::now();
        Game::Database::SocialSyncs socialSyncs(syncDatabase, database, network, MapModel::instance());
        socialSyncs.Start(network.ids);
        Game::Database::ConsentSync consentSync(syncDatabase, database);
        consentSync.Subscribe();
        auto& profileSync = Game::Database::PublicProfileSync::FindOrInitialize(
            syncDatabase, database, *Db::PublicProfile::me());
        profileSync.Subscribe();
        do {
            if (frames > 0) {
                state.PauseTiming();
                BetweenFrames(database);
                state.ResumeTiming();
                start = std::chrono::steady_clock::now();
                RunFrame(database);
            }
            frameMicroseconds.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        } while (Busy(database));
        requests = database.requests;

        state.PauseTiming();
        socialSyncs.StopWithoutSending();
        consentSync.Unsubscribe();
        while (Busy(database)) RunFrame(database);
        Game::Database::PublicProfileSync::ForgetAll();
        state.ResumeTiming();
    }
    state.counters["p50_frame_us"] = Percentile(frameMicroseconds, 0.50);
    state.counters["p99_frame_us"] = Percentile(frameMicroseconds, 0.99);
    state.counters["max_frame_us"] = Percentile(frameMicroseconds, 1.0);
    state.counters["frames"] = frames;
    state.counters["requests"] = requests;
}
BENCHMARK(StartSyncOfALinkedPlayerAtLevel180<InstantServer>)
    ->Name("StartSyncOfALinkedPlayerAtLevel180/instant_server")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartSyncOfALinkedPlayerAtLevel180<Db::MemoryRealtimeDatabase>)
    ->Name("StartSyncOfALinkedPlayerAtLevel180/memory_cloud")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartSyncOfALinkedPlayerAtLevel180<RestLoopback>)
    ->Name("StartSyncOfALinkedPlayerAtLevel180/rest_loopback")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
