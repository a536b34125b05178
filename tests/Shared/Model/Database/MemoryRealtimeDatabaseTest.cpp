/*
 * Checks the in-memory realtime database and the references that address it: refused keys, delayed
 * answers, offline failures, transactions with conflicts, and listeners. Operations go through a
 * DatabaseReference built with Child, and their answers are queued on the shared dispatcher, so a
 * test starts an operation, calls Settle and then looks at the callbacks' results.
 * WriteByOtherClient and InjectConcurrentWrite play the part of a second device. Expectations
 * placed before Settle show that nothing is answered inside the call itself.
 */
#include "Shared/Model/Database/MemoryRealtimeDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Database/DatabaseReference.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

using nlohmann::json;

// Runs the dispatcher round by round, because a callback may queue further work for the next
// round. The limit of 50 ends the loop when work keeps queuing itself, so such a test fails on its
// expectations instead of hanging.
void Settle() {
    for (int frame = 0; frame < 50 && Engine::Services::Dispatcher().HasPending(); ++frame) {
        Engine::Services::Dispatcher().RunPending();
    }
}

struct BadKeyCase {
    std::string name;
    std::string key;
};

// GoogleTest finds this overload by the parameter's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const BadKeyCase& c, std::ostream* os) { *os << c.name; }

class RefusedKeyTest : public ::testing::TestWithParam<BadKeyCase> {};

// A cleared user id or a key with path syntax must not land a write in the table or elsewhere.
TEST_P(RefusedKeyTest, everyOperationIsLoggedTouchesNothingAndAnswersWithAnError) {
    TestSupport::ExpectedErrorLog expectedErrors;
    MemoryRealtimeDatabase database;
    // Gives the tree a neighbouring record, so that a write straying out of the refused location
    // would show when the whole tree is compared with this copy afterwards.
    database.WriteByOtherClient("boosters/other/Moves", json{{"cards", 4}});
    const json before = database.tree();
    const auto location = database.Root().Child("boosters").Child(GetParam().key).Child("Moves");
    ASSERT_FALSE(location.valid());
    CapturedLog log;

    int writeErrors = 0, transactionErrors = 0, readErrors = 0, listenerErrors = 0, handlerRuns = 0;
    // The boolean adds 1 for an answer that carries an error and 0 for one without, so a wrongly
    // successful answer leaves the counter short.
    location.Set(json{{"cards", 1}}, [&](const auto& error) { writeErrors += error.has_value(); });
    location.RunTransaction(
        [&](const json&) {
            // Must stay at 0: the transaction is refused before its handler is asked for a value.
            ++handlerRuns;
            return TransactionResult::Success(json{{"cards", 1}});
        },
        [&](const auto& error, bool committed, const DataSnapshot&) {
            transactionErrors += error.has_value() && !committed;
        });
    location.Get([&](const auto& error, const DataSnapshot& snapshot) {
        readErrors += error.has_value() && !snapshot.exists();
    });
    EXPECT_NE(location.AddListener(ListenerKind::ValueChanged,
                                   [&](const DatabaseEvent& event) { listenerErrors += event.error.has_value(); }),
              0u) << "an id, which takes the refused listener off";
    EXPECT_EQ(writeErrors + transactionErrors + readErrors + listenerErrors, 0) << "answers wait for the next frame";
    Settle();

    EXPECT_EQ(writeErrors, 1);
    EXPECT_EQ(transactionErrors, 1);
    EXPECT_EQ(readErrors, 1);
    EXPECT_EQ(listenerErrors, 1);
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_EQ(database.tree(), before);
    EXPECT_EQ(database.writeCount(), 0);
    EXPECT_EQ(database.listenerCount(), 0u);
    // One error for each of the four operations: Set, RunTransaction, Get and AddListener. Just
    // one of them is worded as a refused write.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 4);
    EXPECT_EQ(log.CountContaining("Refused write"), 1);
}

// Each key is empty or holds a character that may not appear in a key. Taken as a path,
// "other/Moves" would lead to boosters/other/Moves/Moves, inside the neighbour's record.
INSTANTIATE_TEST_SUITE_P(Keys, RefusedKeyTest,
                         ::testing::Values(BadKeyCase{"empty", ""}, BadKeyCase{"dot", "a.b"},
                                           BadKeyCase{"hash", "a#"}, BadKeyCase{"dollar", "$uid"},
                                           BadKeyCase{"open bracket", "a[0"}, BadKeyCase{"close bracket", "0]"},
                                           BadKeyCase{"slash", "other/Moves"}),
                         TestSupport::NameFrom<&BadKeyCase::name>{});

// A sync stopped in the frame it started (a server group id holding ".#$[]/") takes its
// refused listener off as it goes: the error meant for it must not reach it afterwards.
TEST(DatabaseReferenceTest, aRefusedListenerTakenOffBeforeTheNextFrameIsNeverCalled) {
    TestSupport::ExpectedErrorLog expectedErrors;
    MemoryRealtimeDatabase database;
    // Stands for an object whose listener captures `this`. The callback reads `marker`, so a call
    // after destruction would touch freed memory; the destructor therefore removes the listener
    // while the members still exist.
    struct Owner {
        explicit Owner(const DatabaseReference& at, int& heard) : location(at) {
            id = location.AddListener(ListenerKind::ValueChanged, [this, &heard](const DatabaseEvent&) { heard += marker; });
        }
        ~Owner() { location.RemoveListener(id); }
        DatabaseReference location;
        RealtimeDatabase::ListenerId id = 0;
        int marker = 1;
    };
    int heard = 0;
    const auto refused = database.Root().Child("eventGroups").Child("g.#$[]/1");
    // Held by pointer so that it can be destroyed before the frame runs, while `kept` stays
    // registered at the same refused location. Each delivered error adds 1, so 2 would mean that
    // the removed listener was called as well.
    auto gone = std::make_unique<Owner>(refused, heard);
    const Owner kept(refused, heard);
    gone.reset();
    Settle();
    EXPECT_EQ(heard, 1) << "only the owner still there hears its error";
}

TEST(DatabaseReferenceTest, soundKeysJoinIntoAPath) {
    MemoryRealtimeDatabase database;
    const auto location = database.Root().Child("levelProgress").Child("uid-7_A").Child("12");
    EXPECT_TRUE(location.valid());
    // Segments are joined by single slashes with none in front, because the root's own path is
    // empty. Hyphen, underscore and digits are allowed in keys.
    EXPECT_EQ(location.path(), "levelProgress/uid-7_A/12");
    EXPECT_EQ(location.key(), "12");
    EXPECT_EQ(database.Root().path(), "");
}

TEST(MemoryRealtimeDatabaseTest, writesAnswerOnTheNextFrameAndKeepNoEmptyNodes) {
    // The fixed clock makes the server timestamp predictable: the placeholder written below is
    // stored as 1234567.
    Engine::Services::SetClock(std::make_shared<Engine::FakeClock>(Engine::DateTimeFromUnixMilliseconds(1234567)));
    MemoryRealtimeDatabase database;
    const auto profile = database.Root().Child("publicProfiles").Child("u1");
    int written = 0;
    // Three keys go in and two are stored, since a null child counts as absent.
    profile.Set(json{{"name", "Ann"}, {"updated", RealtimeDatabase::ServerTimestamp()}, {"gone", nullptr}},
                [&](const auto& error) { written += !error; });
    EXPECT_EQ(written, 0);
    Settle();
    EXPECT_EQ(written, 1);
    EXPECT_EQ(database.ValueAt("publicProfiles/u1"), (json{{"name", "Ann"}, {"updated", 1234567}}));

    // Stays empty until the answer arrives, which tells a missing answer from an answer without a
    // value.
    std::optional<DataSnapshot> read;
    profile.Child("name").Get([&](const auto&, const DataSnapshot& snapshot) { read = snapshot; });
    Settle();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->key, "name");
    EXPECT_EQ(read->value, "Ann");

    // The first null is the value and removes the node; the second means that no callback is
    // wanted.
    profile.Set(nullptr, nullptr);
    Settle();
    EXPECT_EQ(database.tree(), json::object()) << "removing the last child removes its parents";
}

TEST(MemoryRealtimeDatabaseTest, offlineOperationsFailAndWriteNothing) {
    MemoryRealtimeDatabase database;
    database.SetOffline(true);
    const auto location = database.Root().Child("consent").Child("u1");
    // Collects one word per answer, so the comparison checks the order of the answers as well as
    // their failure.
    std::vector<std::string> errors;
    location.Set(json{{"given", true}}, [&](const auto& error) { errors.push_back(error ? "write" : "ok"); });
    location.RunTransaction([](const json&) { return TransactionResult::Success(json{{"given", true}}); },
                            [&](const auto& error, bool committed, const DataSnapshot&) {
                                errors.push_back(error && !committed ? "transaction" : "ok");
                            });
    Settle();
    EXPECT_EQ(errors, (std::vector<std::string>{"write", "transaction"}));
    EXPECT_EQ(database.tree(), json::object());
}

// One transaction that adds `increment` to a counter, with the writes that get in its way. Each
// concurrent write spoils one attempt: with 5 stored and 40 injected, the first run offers 6,
// finds the value changed, and the second run commits 41.
struct TransactionCase {
    std::string name;
    json remote;                            // before the transaction
    std::vector<json> concurrentWrites;     // by another client, between handler and commit
    int increment;                          // 0 aborts
    int expectedRuns;
    bool expectedCommitted;
    bool expectedError;
    json expectedRemote;
};

void PrintTo(const TransactionCase& c, std::ostream* os) { *os << c.name; }

class TransactionTest : public ::testing::TestWithParam<TransactionCase> {};

TEST_P(TransactionTest, runsTheHandlerOnTheCurrentValueUntilItCommitsOrGivesUp) {
    const auto& c = GetParam();
    MemoryRealtimeDatabase database;
    // A null `remote` means that the location does not exist at the start, so nothing is written
    // for it.
    if (!c.remote.is_null()) database.WriteByOtherClient("counters/u1", c.remote);
    // Queued before the transaction starts, because each one is to land between a handler run and
    // its commit.
    for (const auto& write : c.concurrentWrites) database.InjectConcurrentWrite("counters/u1", write);
    int runs = 0;
    int answers = 0;
    bool committed = false;
    bool failed = false;
    database.Root().Child("counters").Child("u1").RunTransaction(
        [&](const json& current) {
            ++runs;
            if (c.increment == 0) return TransactionResult::Abort();
            // An empty location hands the handler null, and json::value throws on anything but an
            // object, hence the check before reading the count.
            const auto count = current.is_object() ? current.value("count", 0) : 0;
            return TransactionResult::Success(json{{"count", count + c.increment}});
        },
        [&](const auto& error, bool didCommit, const DataSnapshot& snapshot) {
            ++answers;
            committed = didCommit;
            failed = error.has_value();
            // Holds for every outcome: after a commit, an abort or giving up, the snapshot shows
            // what the database really contains.
            EXPECT_EQ(snapshot.value, database.ValueAt("counters/u1"));
        });
    Settle();
    // However often the handler runs, the caller is answered once.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(runs, c.expectedRuns);
    EXPECT_EQ(committed, c.expectedCommitted);
    EXPECT_EQ(failed, c.expectedError);
    EXPECT_EQ(database.ValueAt("counters/u1"), c.expectedRemote);
}

// Builds the values 100, 200, 300 and so on. Each differs from the one before, so each attempt of
// the transaction meets a changed value.
std::vector<json> ManyWrites(int count) {
    std::vector<json> writes;
    for (int i = 1; i <= count; ++i) writes.push_back(json{{"count", i * 100}});
    return writes;
}

// In the last case there are as many conflicting writes as allowed runs, so no attempt commits.
// The value left behind is the final injected one, MAX_TRANSACTION_RUNS * 100, without the
// increment.
INSTANTIATE_TEST_SUITE_P(
    Transactions, TransactionTest,
    ::testing::Values(
        TransactionCase{"empty location", nullptr, {}, 1, 1, true, false, json{{"count", 1}}},
        TransactionCase{"existing value", json{{"count", 5}}, {}, 2, 1, true, false, json{{"count", 7}}},
        TransactionCase{"abort writes nothing", json{{"count", 5}}, {}, 0, 1, false, false, json{{"count", 5}}},
        TransactionCase{"conflict runs again on the new value", json{{"count", 5}}, {json{{"count", 40}}}, 1, 2,
                        true, false, json{{"count", 41}}},
        TransactionCase{"endless conflicts give up", nullptr, ManyWrites(RealtimeDatabase::MAX_TRANSACTION_RUNS), 1,
                        RealtimeDatabase::MAX_TRANSACTION_RUNS, false, true,
                        json{{"count", RealtimeDatabase::MAX_TRANSACTION_RUNS * 100}}}),
    TestSupport::NameFrom<&TransactionCase::name>{});

TEST(MemoryRealtimeDatabaseTest, aThrowingHandlerFailsTheTransactionAndWritesNothing) {
    MemoryRealtimeDatabase database;
    std::optional<DatabaseError> failure;
    // The return type has to be spelled out, since a lambda that only throws would be deduced to
    // return void. The exception ends up in the answer's error and does not escape through the
    // dispatcher.
    database.Root().Child("a").RunTransaction([](const json&) -> TransactionResult { throw std::runtime_error("bad"); },
                                              [&](const auto& error, bool, const DataSnapshot&) { failure = error; });
    Settle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "Transaction handler failed: bad");
    EXPECT_EQ(database.writeCount(), 0);
}

// Collects the events of several listeners in one list, so their order across kinds can be
// compared too. The listeners keep a pointer to this object, which must outlive their
// registration.
struct Heard {
    std::vector<std::string> events;
    RealtimeDatabase::Listener For(const std::string& kind) {
        return [this, kind](const DatabaseEvent& event) {
            events.push_back(kind + " " + event.snapshot->key + "=" + event.snapshot->value.dump());
        };
    }
};

TEST(MemoryRealtimeDatabaseTest, listenersHearTheCurrentStateThenEveryChangeUntilRemoved) {
    MemoryRealtimeDatabase database;
    database.WriteByOtherClient("levels/u1", json{{"1", {{"stars", 2}}}, {"2", {{"stars", 1}}}});
    const auto levels = database.Root().Child("levels").Child("u1");
    Heard heard;
    const auto value = levels.Child("1").AddListener(ListenerKind::ValueChanged, heard.For("value"));
    const auto added = levels.AddListener(ListenerKind::ChildAdded, heard.For("added"));
    const auto changed = levels.AddListener(ListenerKind::ChildChanged, heard.For("changed"));
    const auto removed = levels.AddListener(ListenerKind::ChildRemoved, heard.For("removed"));
    Settle();
    // On registration, the value listener gets the current value and the child-added listener gets
    // one event for each existing child. The changed and removed listeners have nothing to report
    // yet.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"value 1={\"stars\":2}", "added 1={\"stars\":2}",
                                                      "added 2={\"stars\":1}"}));

    heard.events.clear();
    // A write below a child reaches both the value listener on that child and the changed listener
    // on its parent, each with the whole child as snapshot. The removal of "2" further down
    // reports the value it had last.
    database.WriteByOtherClient("levels/u1/1/stars", 3);
    database.WriteByOtherClient("levels/u1/3", json{{"stars", 1}});
    database.WriteByOtherClient("levels/u1/2", nullptr);
    database.WriteByOtherClient("levels/u2/1", json{{"stars", 3}});  // elsewhere: nobody hears it
    Settle();
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"value 1={\"stars\":3}", "changed 1={\"stars\":3}", "added 3={\"stars\":1}",
                                        "removed 2={\"stars\":1}"}));

    // A change heard but not yet delivered is dropped with its listener.
    heard.events.clear();
    database.WriteByOtherClient("levels/u1/1/stars", 1);
    // The id alone identifies a listener: `value` was added at the child "1" and is removed here
    // through its parent.
    for (const auto id : {value, added, changed, removed}) levels.RemoveListener(id);
    Settle();
    EXPECT_TRUE(heard.events.empty());
    EXPECT_EQ(database.listenerCount(), 0u);
}

TEST(MemoryRealtimeDatabaseTest, answersOfADatabaseThatIsGoneAreDropped) {
    auto database = std::make_unique<MemoryRealtimeDatabase>();
    int answers = 0;
    database->Root().Child("a").Set(1, [&](const auto&) { ++answers; });
    // The answer to Set is still queued here, and the dispatcher outlives the database. Running it
    // later must not reach into the destroyed object or call the caller back.
    database.reset();
    Settle();
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Database
