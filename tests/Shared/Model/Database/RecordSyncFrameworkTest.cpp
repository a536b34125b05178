/*
 * Runs the record sync framework against the in-memory database with two small syncs, one for a
 * collection of records and one for a single record. Subscribe attaches remote and local listeners
 * and pushes the local records in transactions that merge attribute by attribute; remote events
 * take the way back into the records, and a local Save starts another push. Each test sets up both
 * sides, subscribes, calls Settle and compares what is left on each side. Write and save counts
 * show that the exchange stops once both sides agree. The last test drives the RecordSyncer on its
 * own.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Database/MemoryRealtimeDatabase.h"
#include "Shared/Model/Database/SyncCollectionBase.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/Database/SyncSingleBase.h"
#include "Shared/Model/ModelBase.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

using nlohmann::json;

// A push can cause remote events, which can save a record and start the next push, so several
// rounds may be needed. Should two sides never agree, the limit of 50 rounds ends the loop and the
// counts in the test reveal it.
void Settle() {
    for (int frame = 0; frame < 50 && Engine::Services::Dispatcher().HasPending(); ++frame) {
        Engine::Services::Dispatcher().RunPending();
    }
}

// What one test record holds; each field has its own merge rule in the syncs below.
struct Values {
    std::int64_t stars = 0;                 // the larger wins
    bool unlocked = false;                  // either wins
    std::optional<std::string> name;        // the remote one wins when there is one

    // Lets whole maps of records be compared in one expectation.
    bool operator==(const Values&) const = default;
};

void PrintTo(const Values& v, std::ostream* os) {
    *os << "{" << v.stars << ", " << v.unlocked << ", " << v.name.value_or("<none>") << "}";
}

// A record that stores nothing: Save counts its calls and tells the subscribers. The count shows
// whether a sync saved without need, and the event is what the syncs listen to for local changes.
class ScoreRecord : public ModelBase {
public:
    explicit ScoreRecord(std::optional<std::string> id) : ModelBase(std::move(id)) {}

    Values values;
    int saves = 0;
    Engine::Event<ScoreRecord&> onSaved;

    void Save() override {
        ++saves;
        onSaved.Invoke(*this);
    }
};

// The local side the syncs work on: records by storage id, and which of them to push.
struct LocalRecords {
    std::map<std::string, std::unique_ptr<ScoreRecord>> records;
    std::vector<std::string> deleted;
    // Keys the syncs may create records for.
    std::vector<std::string> possibleKeys = {"1", "2", "3", "me"};

    // Replaces a record already kept under this id, which ends the life of any reference to the
    // old one. An empty id creates a record without a storage id, filed under the empty key.
    ScoreRecord& Add(const std::string& id, Values values) {
        auto& record = records[id];
        record = std::make_unique<ScoreRecord>(id.empty() ? std::nullopt : std::optional<std::string>(id));
        record->values = std::move(values);
        return *record;
    }
    ScoreRecord* FindOrInitialize(const std::string& id) {
        // Null tells the sync that the key names no possible record. The case with the key "x"
        // relies on this: it is logged and skipped, and nothing is created.
        if (std::find(possibleKeys.begin(), possibleKeys.end(), id) == possibleKeys.end()) return nullptr;
        auto& record = records[id];
        // An existing record is returned as it is, and a missing one is created with default
        // values for the sync to fill.
        if (!record) record = std::make_unique<ScoreRecord>(id);
        return record.get();
    }
    // The pointers remain owned by the map and come in the order of the ids.
    std::vector<ScoreRecord*> All() {
        std::vector<ScoreRecord*> all;
        for (auto& [id, record] : records) all.push_back(record.get());
        return all;
    }
};

// Declares the three attributes together with their merge rules, shared by both syncs. Local {3,
// true, "Ann"} against remote {5, false, "Bo"} gives {5, true, "Bo"}. Each declared attribute
// needs a rule, because Commit throws for one without.
void DeclareScoreAttributes(RecordSyncer& recordSyncer, const ScoreRecord& record) {
    recordSyncer.AddSyncAttribute<std::int64_t>("stars", record.values.stars, 0).TakeLarger();
    recordSyncer.AddSyncAttribute<bool>("unlocked", record.values.unlocked, false).TakeEither();
    auto& name = recordSyncer.AddSyncAttribute<std::string>("name", record.values.name, std::nullopt);
    // The rule depends on the remote side having a name: taking an absent one would lose the local
    // name.
    if (name.remoteValue()) name.TakeRemote();
    else name.TakeLocal();
}

// Keys that are absent fall back to the defaults of Values, and keys it does not know, such as
// "extra", are ignored.
Values ValuesFrom(const json& attributes) {
    Values values;
    values.stars = attributes.value("stars", std::int64_t{0});
    values.unlocked = attributes.value("unlocked", false);
    if (attributes.contains("name")) values.name = attributes["name"].get<std::string>();
    return values;
}

// Syncs the records below scores/<user id>, one child per storage id. The database and the local
// records are held by reference and must outlive the sync.
class ScoresSync : public SyncCollectionBase<ScoreRecord> {
public:
    ScoresSync(RealtimeDatabase& database, LocalRecords& local, std::string userId)
        : SyncCollectionBase(SyncDatabase::instance(), database), local_(local), userId_(std::move(userId)) {}

protected:
    std::vector<ScoreRecord*> FindAllRecordsForRemoteUpdate() override { return local_.All(); }
    ScoreRecord* FindOrInitializeRecord(const std::string& storageId) override {
        return local_.FindOrInitialize(storageId);
    }
    // Only notes the id and leaves the record in the map, so the removal case still expects "2"
    // among the local records.
    void DeleteRecord(const std::string& storageId) override { local_.deleted.push_back(storageId); }
    // An empty user id makes this reference invalid, and the database then refuses the transaction
    // instead of writing beside the user.
    DatabaseReference GetUserRecordReference() override { return database().Root().Child("scores").Child(userId_); }
    void InitializeRecordFromAttributes(ScoreRecord& record, const json& attributes) override {
        record.values = ValuesFrom(attributes);
    }
    void SyncAttributes(RecordSyncer& recordSyncer, const json&, ScoreRecord& record) override {
        DeclareScoreAttributes(recordSyncer, record);
    }
    // Covers the records that exist at this moment. One created later by a remote event gets no
    // subscription here, so saving it starts no push.
    void SubscribeLocal() override {
        for (auto* record : local_.All()) {
            subscriptions_.push_back(record->onSaved.Subscribe([this](ScoreRecord& saved) { UpdateRemote(saved); }));
        }
    }
    // Destroying the subscriptions ends them, after which a local Save no longer reaches
    // UpdateRemote.
    void UnsubscribeLocal() override { subscriptions_.clear(); }

private:
    LocalRecords& local_;
    std::string userId_;
    std::vector<Engine::Subscription> subscriptions_;
};

// The same record kept at one location of its own.
class ProfileSync : public SyncSingleBase<ScoreRecord> {
public:
    ProfileSync(RealtimeDatabase& database, ScoreRecord& record)
        : SyncSingleBase(SyncDatabase::instance(), database), record_(record) {}

protected:
    std::vector<ScoreRecord*> FindAllRecordsForRemoteUpdate() override { return {&record_}; }
    // The id is ignored, as there is just one record and its location is fixed.
    ScoreRecord* FindOrInitializeRecord(const std::string&) override { return &record_; }
    void DeleteRecord(const std::string&) override {}
    DatabaseReference GetUserRecordReference() override { return database().Root().Child("profiles").Child("me"); }
    void InitializeRecordFromAttributes(ScoreRecord& record, const json& attributes) override {
        record.values = ValuesFrom(attributes);
    }
    void SyncAttributes(RecordSyncer& recordSyncer, const json&, ScoreRecord& record) override {
        DeclareScoreAttributes(recordSyncer, record);
    }
    void SubscribeLocal() override {
        subscription_ = record_.onSaved.Subscribe([this](ScoreRecord& saved) { UpdateRemote(saved); });
    }
    // Ends the subscription whose callback holds `this`; later saves of the record stay local.
    void UnsubscribeLocal() override { subscription_.Reset(); }

private:
    ScoreRecord& record_;
    Engine::Subscription subscription_;
};

struct RemoteChange {
    std::string path;
    json value;
};

// Both sides before the sync, an optional remote change after it has settled, and what must be
// left. `expectedWrites` counts the writes of the sync itself; those made through
// WriteByOtherClient are not included.
struct FrameworkCase {
    std::string name;
    json remoteBefore;                      // at "scores/u1"
    std::map<std::string, Values> local;
    std::optional<RemoteChange> changeAfterSubscribe;
    json expectedRemote;
    std::map<std::string, Values> expectedLocal;
    int expectedSaves;
    int expectedWrites;
    // The defaults from here on let a case leave out the trailing fields it does not need.
    std::string expectedLog = "";
    std::vector<std::string> expectedDeleted = {};
    std::string userId = "u1";
};

void PrintTo(const FrameworkCase& c, std::ostream* os) { *os << c.name; }

class RecordSyncFrameworkTest : public ::testing::TestWithParam<FrameworkCase> {};

TEST_P(RecordSyncFrameworkTest, bothSidesSettleOnTheMergedValues) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    MemoryRealtimeDatabase database;
    // Placed before Subscribe, so the sync finds this data at its first contact.
    if (!c.remoteBefore.is_null()) database.WriteByOtherClient("scores/u1", c.remoteBefore);
    LocalRecords local;
    for (const auto& [id, values] : c.local) local.Add(id, values);
    ScoresSync sync(database, local, c.userId);
    CapturedLog log;

    sync.Subscribe();
    Settle();
    // Comes after a full settle, so the change meets a sync at rest and not one still busy with
    // its first push.
    if (c.changeAfterSubscribe) {
        database.WriteByOtherClient(c.changeAfterSubscribe->path, c.changeAfterSubscribe->value);
        Settle();
    }

    EXPECT_EQ(database.ValueAt("scores/u1"), c.expectedRemote);
    // Catches a write that landed next to the user's node. A null value has size 0, which fits the
    // cases where nothing is stored.
    EXPECT_EQ(database.ValueAt("scores").size(), c.expectedRemote.is_null() ? 0u : 1u) << "nothing beside the user";
    EXPECT_EQ(database.writeCount(), c.expectedWrites);
    std::map<std::string, Values> localAfter;
    int saves = 0;
    for (auto& [id, record] : local.records) {
        localAfter[id] = record->values;
        saves += record->saves;
    }
    EXPECT_EQ(localAfter, c.expectedLocal);
    EXPECT_EQ(saves, c.expectedSaves);
    EXPECT_EQ(local.deleted, c.expectedDeleted);
    if (!c.expectedLog.empty()) {
        // At least once, since the same message may be logged on more than one attempt.
        EXPECT_GE(log.CountContaining(c.expectedLog), 1) << c.expectedLog;
    }
    sync.Unsubscribe();
}

// The local and the remote form of the same record. They must stay equal, because several cases
// rely on the merge finding no difference between them.
const Values ann{3, true, "Ann"};
const json annRemote = {{"stars", 3}, {"unlocked", true}, {"name", "Ann"}};

// In the case with the better remote record, stars 3 and 5 give 5, unlocked becomes true and the
// name becomes "Bo". Both sides differ from that result, hence one save and one write. Where a
// remote value has the wrong type, as 2.5 for an integer, the whole record is left alone on both
// sides. The log texts are searched for literally, so they have to match the framework's wording
// letter by letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSyncFrameworkTest,
    ::testing::Values(
        FrameworkCase{"push to an empty location writes every merged attribute", nullptr, {{"1", ann}}, std::nullopt,
                      {{"1", annRemote}}, {{"1", ann}}, 0, 1, "ScoresSync UpdateData result"},
        FrameworkCase{"equal values abort the push", {{"1", annRemote}}, {{"1", ann}}, std::nullopt,
                      {{"1", annRemote}}, {{"1", ann}}, 0, 0},
        FrameworkCase{"extra remote keys are kept",
                      {{"1", {{"stars", 1}, {"extra", "x"}}}},
                      {{"1", ann}},
                      std::nullopt,
                      {{"1", {{"stars", 3}, {"unlocked", true}, {"name", "Ann"}, {"extra", "x"}}}},
                      {{"1", ann}},
                      1,
                      1},
        FrameworkCase{"a better remote record is merged in and pushed back merged",
                      {{"1", {{"stars", 5}, {"unlocked", false}, {"name", "Bo"}}}},
                      {{"1", ann}},
                      std::nullopt,
                      {{"1", {{"stars", 5}, {"unlocked", true}, {"name", "Bo"}}}},
                      {{"1", Values{5, true, "Bo"}}},
                      1,
                      1},
        FrameworkCase{"a remote change equal to the local record is not saved", nullptr, {{"1", ann}},
                      RemoteChange{"scores/u1/1/extra", "x"},
                      {{"1", {{"stars", 3}, {"unlocked", true}, {"name", "Ann"}, {"extra", "x"}}}}, {{"1", ann}}, 0,
                      1},
        FrameworkCase{"a fraction where an integer is declared changes nothing",
                      {{"1", {{"stars", 2.5}}}},
                      {{"1", ann}},
                      std::nullopt,
                      {{"1", {{"stars", 2.5}}}},
                      {{"1", ann}},
                      0,
                      0,
                      "remote value for stars is is type double not int64"},
        FrameworkCase{"a text where a boolean is declared changes nothing",
                      nullptr,
                      {{"1", ann}},
                      RemoteChange{"scores/u1/1/unlocked", "yes"},
                      {{"1", {{"stars", 3}, {"unlocked", "yes"}, {"name", "Ann"}}}},
                      {{"1", ann}},
                      0,
                      1,
                      "remote value for unlocked is is type string not bool"},
        FrameworkCase{"a new remote record is created locally", nullptr, {}, RemoteChange{"scores/u1/2", annRemote},
                      {{"2", annRemote}}, {{"2", ann}}, 1, 0},
        FrameworkCase{"a key naming no record is skipped", {{"x", annRemote}}, {}, std::nullopt, {{"x", annRemote}},
                      {}, 0, 0, "Cannot initialze ScoreRecord record for x"},
        FrameworkCase{"a remote removal deletes the local record", {{"1", annRemote}, {"2", annRemote}},
                      {{"1", ann}, {"2", ann}}, RemoteChange{"scores/u1/2", nullptr}, {{"1", annRemote}},
                      {{"1", ann}, {"2", ann}}, 0, 0, "", {"2"}},
        FrameworkCase{"an empty user id writes nothing", nullptr, {{"1", ann}}, std::nullopt, nullptr, {{"1", ann}},
                      0, 0, "Refused transaction", {}, ""},
        FrameworkCase{"a record without a storage id writes nothing", nullptr, {{"", ann}}, std::nullopt, nullptr,
                      {{"", ann}}, 0, 0, "Refused transaction"}),
    TestSupport::NameFrom<&FrameworkCase::name>{});

// Subscriptions are counted: the first Subscribe attaches, the last Unsubscribe detaches, and the
// calls in between change the count alone.
TEST(RecordSyncSubscriptionTest, onlyTheLastUnsubscribeDetachesAndOneTooManyThrows) {
    MemoryRealtimeDatabase database;
    LocalRecords local;
    ScoreRecord& record = local.Add("1", ann);
    ScoresSync sync(database, local, "u1");

    sync.Subscribe();
    sync.Subscribe();
    EXPECT_EQ(sync.subscriptionCount(), 2);
    EXPECT_EQ(database.listenerCount(), 3u) << "the second Subscribe only counts";
    Settle();
    // One write for two Subscribe calls shows that the second did not push again.
    EXPECT_EQ(database.writeCount(), 1);

    sync.Unsubscribe();
    EXPECT_EQ(database.listenerCount(), 3u);
    // Saved while one subscription is left: the new value has to arrive in the database, unlike
    // the 6 saved after the last Unsubscribe.
    record.values.stars = 4;
    record.Save();
    Settle();
    EXPECT_EQ(database.ValueAt("scores/u1/1/stars"), 4) << "still attached locally";

    sync.Unsubscribe();
    EXPECT_EQ(sync.subscriptionCount(), 0);
    EXPECT_EQ(database.listenerCount(), 0u);
    record.values.stars = 6;
    record.Save();
    Settle();
    EXPECT_EQ(database.ValueAt("scores/u1/1/stars"), 4) << "detached locally";

    try {
        sync.Unsubscribe();
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unsubscibe without Subscribe!");
    }
    // The failed call must not take the count below 0, or the next Subscribe would not be seen as
    // the first.
    EXPECT_EQ(sync.subscriptionCount(), 0);
}

TEST(RecordSyncSubscriptionTest, anUnsubscribedCollectionHearsNoAdditionChangeOrRemoval) {
    MemoryRealtimeDatabase database;
    database.WriteByOtherClient("scores/u1", {{"1", annRemote}});
    LocalRecords local;
    local.Add("1", ann);
    ScoresSync sync(database, local, "u1");
    sync.Subscribe();
    Settle();
    // A change already on its way when the sync detaches is dropped too.
    database.WriteByOtherClient("scores/u1/1/stars", 9);
    // Called without settling first, so the event for 9 stars is still queued when the listeners
    // go. Delivered anyway, it would raise the local stars from 3 to 9.
    sync.Unsubscribe();
    database.WriteByOtherClient("scores/u1/2", annRemote);
    database.WriteByOtherClient("scores/u1/1", nullptr);
    Settle();

    EXPECT_EQ(local.records.size(), 1u);
    EXPECT_EQ(local.records["1"]->values, ann);
    // The record equalled the remote one from the start, so a single save would already mean that
    // an event got through.
    EXPECT_EQ(local.records["1"]->saves, 0);
    EXPECT_TRUE(local.deleted.empty());
}

// The first run of the handler sees an empty location and offers Ann's values. The injected write
// then makes the commit fail, and the second run merges with it: the larger of 3 and 8 stars, true
// from the local side, "Bo" from the remote one.
TEST(RecordSyncSingleTest, aConcurrentWriteDuringAPushIsMergedNotOverwritten) {
    MemoryRealtimeDatabase database;
    ScoreRecord record("me");
    record.values = ann;
    ProfileSync sync(database, record);
    // Another device raises the stars between the push's handler and its commit.
    database.InjectConcurrentWrite("profiles/me", {{"stars", 8}, {"unlocked", false}, {"name", "Bo"}});

    // Subscribe starts the push, so the concurrent write has to be queued before it.
    sync.Subscribe();
    Settle();

    EXPECT_EQ(database.ValueAt("profiles/me"), (json{{"stars", 8}, {"unlocked", true}, {"name", "Bo"}}));
    // The merged result must also reach the local record, not just the database.
    EXPECT_EQ(record.values, (Values{8, true, "Bo"}));
    sync.Unsubscribe();
}

TEST(RecordSyncSingleTest, aSingleFollowsItsLocationUntilUnsubscribed) {
    MemoryRealtimeDatabase database;
    ScoreRecord record("me");
    record.values = ann;
    ProfileSync sync(database, record);
    sync.Subscribe();
    Settle();
    EXPECT_EQ(database.ValueAt("profiles/me"), annRemote);
    // A single watches its location with one listener, where the collection above needs three.
    EXPECT_EQ(database.listenerCount(), 1u);

    // The write goes to a child of the watched location, and the listener on the parent still
    // brings it into the record.
    database.WriteByOtherClient("profiles/me/name", "Cy");
    Settle();
    EXPECT_EQ(record.values.name, "Cy");

    sync.Unsubscribe();
    database.WriteByOtherClient("profiles/me/name", "Di");
    Settle();
    EXPECT_EQ(record.values.name, "Cy");
    EXPECT_EQ(database.listenerCount(), 0u);
}

TEST(RecordSyncerTest, fromRemoteAttributesAlwaysDifferAndCommitLeavesUndeclaredKeys) {
    json attributes = {{"level", 12}, {"kept", "k"}};
    RecordSyncer recordSyncer(attributes);
    // Reads the attribute from the remote side alone, with no local value to compare. It counts as
    // different even though 12 is already there, which is why Commit returns true below.
    auto& level = recordSyncer.SyncAttributeFromRemote<std::int64_t>("level");
    EXPECT_EQ(level.syncedValue(), 12);
    auto& absent = recordSyncer.AddSyncAttribute<std::string>("name", std::nullopt, std::nullopt);
    EXPECT_FALSE(absent.differs()) << "two absent texts are equal";
    // Needed although nothing differs, because Commit demands a rule for each declared attribute.
    absent.TakeLocal();
    EXPECT_TRUE(recordSyncer.Commit());
    // "kept" was never declared and survives the commit, and the absent name does not appear as a
    // null entry.
    EXPECT_EQ(attributes, (json{{"level", 12}, {"kept", "k"}}));

    json other = json::object();
    RecordSyncer unmerged(other);
    // Declared without a call to a Take method, so Commit has no way to decide between the two
    // values and throws.
    unmerged.AddSyncAttribute<bool>("flag", true, false);
    EXPECT_THROW(unmerged.Commit(), std::logic_error) << "a declared attribute without a merge rule is a bug";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Database
