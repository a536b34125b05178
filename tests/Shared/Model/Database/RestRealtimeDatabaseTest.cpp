// The REST realtime database against the loopback fake database, which enforces the rules
// the game ships: reads and writes at "<path>.json", transactions with ETags, the event
// streams and what the network and the server do wrong. Every test scans its log for tokens.
#include "Shared/Model/Database/RestRealtimeDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "FakeRealtimeDatabase.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Database/DatabaseReference.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

using nlohmann::json;
using Tools::FakeServices::FakeRealtimeDatabase;
using namespace std::chrono_literals;

// Both tokens are distinctive texts sharing the prefix "idtoken-", so TearDown can search the logs
// for each of them and the request headers for the prefix.
constexpr const char* FIRST_TOKEN = "idtoken-first-5f2a9c";
constexpr const char* SECOND_TOKEN = "idtoken-second-81d04e";
constexpr const char* UID = "uidA";

// A braced pair whose first part is a string becomes a JSON object, so Started(4) is
// {"StartedCount":4} and not an array.
json Started(int count) { return json{{"StartedCount", count}}; }

// The identity client's part: hands out the ID token and renews it when asked, answering on a
// later frame as the identity client does.
class TestTokens final : public RestRealtimeDatabase::TokenSource {
public:
    std::string token = FIRST_TOKEN;
    // A forced refresh copies this into `token`. Unless a test changes it, a second refresh hands
    // out the same token again.
    std::string next = SECOND_TOKEN;
    // When false, a forced refresh empties `token` and answers with the empty string. Later
    // unforced calls then get the empty string too.
    bool refreshWorks = true;
    int refreshes = 0;

    // Counts a refresh at the call but changes the token when the posted work runs, so a test that
    // needs the new token has to wait for both. The posted work holds a bare pointer to this
    // object, which must still exist by then.
    void GetIdToken(bool forceRefresh, std::function<void(const std::string&)> done) override {
        if (forceRefresh) ++refreshes;
        Engine::Services::Dispatcher().Post([this, forceRefresh, done = std::move(done)] {
            if (forceRefresh) token = refreshWorks ? next : "";
            done(token);
        });
    }
};

// What a listener heard, as "kind key=value" lines.
struct Heard {
    std::vector<std::string> events;
    int errors = 0;

    // The listener writes into this object through a bare pointer, so the object must stay in
    // place while events can still arrive. `kind` is only a label that tells several listeners
    // apart in the recorded lines.
    RealtimeDatabase::Listener As(const std::string& kind) {
        return [this, kind](const DatabaseEvent& event) {
            if (event.error) {
                // Counted and left at once, because the line below reads the snapshot without
                // asking whether there is one.
                ++errors;
                return;
            }
            // Gives lines such as value 5={"StartedCount":2}. The JSON library sorts object keys
            // when dumping, so expected texts must list SolvedOnFirstGo before StartedCount,
            // whatever the order of writing.
            events.push_back(kind + " " + event.snapshot->key + "=" + event.snapshot->value.dump());
        };
    }
};

// A test first calls Database(), then acts as the game through Write, Read and listeners, and as
// the server or another device through `fake`, whose values it can set and read without a request.
// Replies come in while one of the pump helpers runs. TearDown checks every test for open requests
// and leaked tokens.
class RestRealtimeDatabaseTest : public ::testing::Test {
protected:
    RestRealtimeDatabaseTest() {
        certificates.WriteAuthority(folder.path() / "ca.pem");
        Engine::Services::SetHttp(
            std::make_shared<Engine::CurlHttpService>(Engine::CurlHttpService::Options{folder.path() / "ca.pem"}));
        // Both tokens stand for the same player, so a renewal changes the token without changing
        // what the rules allow.
        fake.AddToken(FIRST_TOKEN, FakeRealtimeDatabase::Claims(UID));
        fake.AddToken(SECOND_TOKEN, FakeRealtimeDatabase::Claims(UID));
        fake.AddToken("idtoken-other-player", FakeRealtimeDatabase::Claims("uidB"));
    }

    void TearDown() override {
        // The database goes first so that the requests and streams it still holds are given up;
        // only then does the count of open requests mean anything.
        database.reset();
        EXPECT_EQ(Engine::Services::Http().OpenRequests(), 0u) << "a request was left open";
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.message.find(FIRST_TOKEN), std::string::npos) << line.message;
            EXPECT_EQ(line.message.find(SECOND_TOKEN), std::string::npos) << line.message;
            // Stricter than the two searches above: not even the name of the parameter may show up
            // in a log line.
            EXPECT_EQ(line.message.find("auth="), std::string::npos) << line.message;
        }
        for (const auto& request : fake.Server().Requests())
            for (const auto& [name, value] : request.headers)
                EXPECT_EQ(value.find("idtoken-"), std::string::npos) << "header " << name << " of " << request.path;
        // Comes last because the check above still asks the test's own HTTP service for its open
        // requests.
        Engine::Services::ResetOnlineToDefaults();
    }

    // Write and Read use the database without checking for null, so this has to run before them. A
    // further call replaces the database and leaves earlier references dangling.
    RestRealtimeDatabase& Database(RestRealtimeDatabase::Options options = Quick()) {
        database = std::make_unique<RestRealtimeDatabase>(fake.BaseUrl(), tokens, options);
        return *database;
    }
    // Short delays for reopening streams keep the tests quick. The test of dropped streams relies
    // on the 50 ms: it looks for that number in the log and for its double.
    static RestRealtimeDatabase::Options Quick() {
        RestRealtimeDatabase::Options options;
        options.firstReopenDelay = 50ms;
        options.longestReopenDelay = 400ms;
        return options;
    }

    // Moves the network and the posted work on, as frames would, until `done` holds.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            // The time is looked at between rounds, so one slow round can overrun the limit. The
            // condition is tested before it, so a success in the last round still counts.
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::Services::Http().Pump();
            Engine::Services::Dispatcher().RunPending();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Pumps for a while, for what must not happen.
    static void PumpFor(std::chrono::milliseconds duration) {
        const auto until = std::chrono::steady_clock::now() + duration;
        // The limit lies a second beyond the duration so that the condition ends the wait:
        // PumpFor(50ms) stops after about 50 ms, with a limit of 1050 ms.
        PumpUntil([&] { return std::chrono::steady_clock::now() > until; }, duration + 1s);
    }

    // Turns the asynchronous call into a blocking one. An empty result means success, hence the
    // EXPECT_FALSE around calls that should work. If no answer comes the result is empty too, but
    // the expectation inside has already failed the test.
    std::optional<DatabaseError> Write(const std::string& path, json value) {
        std::optional<DatabaseError> result;
        bool answered = false;
        database->Set(path, std::move(value), [&](const std::optional<DatabaseError>& error) {
            result = error;
            answered = true;
        });
        EXPECT_TRUE(PumpUntil([&] { return answered; }));
        return result;
    }
    std::pair<std::optional<DatabaseError>, DataSnapshot> Read(const std::string& path) {
        std::optional<std::pair<std::optional<DatabaseError>, DataSnapshot>> result;
        database->Get(path, [&](const std::optional<DatabaseError>& error, const DataSnapshot& snapshot) {
            // The references belong to the callback, so error and snapshot are copied out before
            // it returns.
            result.emplace(error, snapshot);
        });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        // Without an answer the caller gets an error of its own, "no answer", instead of reading
        // an empty optional.
        return result.value_or(std::pair{std::optional<DatabaseError>{DatabaseError{"no answer"}}, DataSnapshot{}});
    }

    CapturedLog log;
    Tools::FakeServices::TestCertificates certificates = Tools::FakeServices::TestCertificates::Make();
    TestSupport::TempDirectory folder;
    // Built from `certificates`, so it must stay declared below them: members are initialised in
    // the order of declaration.
    FakeRealtimeDatabase fake{certificates, FakeRealtimeDatabase::RepositoryRules()};
    std::shared_ptr<TestTokens> tokens = std::make_shared<TestTokens>();
    std::unique_ptr<RestRealtimeDatabase> database;
};

TEST_F(RestRealtimeDatabaseTest, writesReadsAndRemovesAtTheLocationsAddressWithTheServersTime) {
    Database();
    // A fixed server clock makes the number that replaces the timestamp placeholder predictable.
    fake.SetNow(1'766'131'200'000);
    EXPECT_FALSE(Write("consent/uidA", json{{"AcceptedPrivacyPolicyVersion", 2}, {"at", RealtimeDatabase::ServerTimestamp()}}));
    EXPECT_EQ(fake.Value("consent/uidA"), (json{{"AcceptedPrivacyPolicyVersion", 2}, {"at", 1'766'131'200'000}}));

    const auto [error, snapshot] = Read("consent/uidA");
    EXPECT_FALSE(error);
    EXPECT_EQ(snapshot.key, "uidA");
    EXPECT_EQ(snapshot.value, fake.Value("consent/uidA"));

    // Writing null removes the location. The request list below shows that this is an ordinary PUT
    // and not a method of its own.
    EXPECT_FALSE(Write("consent/uidA", nullptr));
    EXPECT_EQ(fake.Value("consent/uidA"), nullptr);
    EXPECT_FALSE(Read("consent/uidA").second.exists());

    // The token went only into the address, marked secret: every log text and remote-log message masks it.
    EXPECT_EQ(Engine::Services::Secrets().Mask(std::string("auth=") + FIRST_TOKEN), "auth=[secret]");
    std::vector<std::string> paths;
    for (const auto& request : fake.Server().Requests()) paths.push_back(request.method + " " + request.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"PUT /consent/uidA.json", "GET /consent/uidA.json", "PUT /consent/uidA.json",
                                                "GET /consent/uidA.json"}));
}

TEST_F(RestRealtimeDatabaseTest, aKeyWithAddressSyntaxStaysOneKey) {
    Database();
    // Allowed in keys, yet each would change the address if it were not encoded.
    const std::string key = "name?auth=x&print=silent %";
    EXPECT_FALSE(Write("levelProgress/uidA/" + key, json{{"StartedCount", 1}}));
    // The whole text, question mark and percent sign included, comes back as the name of a single
    // child.
    EXPECT_EQ(fake.Value("levelProgress/uidA"), (json{{key, {{"StartedCount", 1}}}}));
}

TEST_F(RestRealtimeDatabaseTest, aRefusedLocationSendsNothing) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Database();
    // The empty name in the middle makes the location invalid, although the parts around it are
    // fine.
    const auto location = database->Root().Child("levelProgress").Child("").Child("5");
    int answers = 0;
    // Adds 1 only if there is an error, so reaching 3 below proves that Set, Get and the listener
    // were each told of one.
    location.Set(Started(1), [&](const auto& error) { answers += error.has_value(); });
    location.Get([&](const auto& error, const DataSnapshot&) { answers += error.has_value(); });
    // Even a refused listener gets an id other than 0; the refusal reaches it as an event, not
    // through the return value.
    EXPECT_NE(location.AddListener(ListenerKind::ChildAdded, [&](const DatabaseEvent& event) { answers += event.error.has_value(); }),
              0u);
    ASSERT_TRUE(PumpUntil([&] { return answers == 3; }));
    EXPECT_EQ(Engine::Services::Http().RequestsSent(), 0u);
    EXPECT_EQ(fake.Tree(), json::object());
}

TEST_F(RestRealtimeDatabaseTest, anotherPlayersLocationIsRefusedAndNothingWritten) {
    Database();
    // Puts the value in place from the server's side, past the rules. It does not count as an
    // accepted write, which is why 0 is expected below.
    fake.Write("levelProgress/uidB/3", json{{"StartedCount", 9}});
    const auto error = Write("levelProgress/uidB/3", json{{"StartedCount", 1}});
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("status 401 (Permission denied)"), std::string::npos) << error->message;
    EXPECT_FALSE(error->cancelled) << "a refusal is no cancellation";
    EXPECT_TRUE(Read("levelProgress/uidB").first);
    EXPECT_EQ(fake.Value("levelProgress/uidB/3"), (json{{"StartedCount", 9}}));
    EXPECT_EQ(fake.acceptedWrites(), 0);
    // The refusal is not an expired token: one renewal, one more try, then the answer.
    EXPECT_EQ(tokens->refreshes, 2);
}

TEST_F(RestRealtimeDatabaseTest, anExpiredTokenIsRenewedOnceAndTheRequestSentAgain) {
    Database();
    fake.ExpireToken(FIRST_TOKEN);
    EXPECT_FALSE(Write("consent/uidA", json{{"AcceptedPrivacyPolicyVersion", 3}}));
    EXPECT_EQ(tokens->refreshes, 1);
    EXPECT_EQ(fake.Value("consent/uidA/AcceptedPrivacyPolicyVersion"), 3);
    // The refused request and its repetition with the renewed token.
    EXPECT_EQ(fake.Server().RequestCount(), 2u);

    // A renewal that fails answers with the refusal.
    tokens->refreshWorks = false;
    // The first renewal made this the current token, so it is the one that has to expire now.
    fake.ExpireToken(SECOND_TOKEN);
    const auto [error, snapshot] = Read("consent/uidA");
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("Auth token is expired"), std::string::npos) << error->message;
    // One renewal from the write and the failed one from the read. The read reports the server's
    // refusal, not the failed renewal.
    EXPECT_EQ(tokens->refreshes, 2);
}

struct TransactionCase {
    std::string name;
    json stored;                    // at the location before
    std::vector<json> concurrent;   // written by another client before each conditional write
    std::string handler;            // "add", "abort" or "throw"
    // How often the handler is called: once, and once more for each conflicting write that is
    // followed by another try.
    int runs;
    bool committed;
    bool error;
    json after;
};

// Test output shows the name of the case instead of a dump of the structure. googletest finds the
// function by its parameter's type, so it must stay in the same namespace as the structure.
void PrintTo(const TransactionCase& c, std::ostream* os) { *os << c.name; }

class RestTransactionTest : public RestRealtimeDatabaseTest, public ::testing::WithParamInterface<TransactionCase> {};

// The handler records each value it is given and then adds one, aborts or throws, as the case
// says. The test compares the number of runs, the single answer and what the server holds
// afterwards.
TEST_P(RestTransactionTest, runsItsHandlerOnTheServersValue) {
    const auto& c = GetParam();
    Database();
    const std::string path = "levelProgress/uidA/5";
    if (!c.stored.is_null()) fake.Write(path, c.stored);
    // These writes are queued and used one at a time, each just before a conditional write. The
    // value the handler has worked on is then out of date, and the transaction must start again
    // from the new one.
    for (const auto& value : c.concurrent) fake.InjectConcurrentWrite(path, value);

    std::vector<json> seen;
    std::optional<std::tuple<std::optional<DatabaseError>, bool, DataSnapshot>> answer;
    int answers = 0;
    database->RunTransaction(
        path,
        [&](const json& current) {
            seen.push_back(current);
            if (c.handler == "abort") return TransactionResult::Abort();
            if (c.handler == "throw") throw std::runtime_error("is is type double not long");
            // An empty location arrives as null, and value() would throw on anything but an
            // object, so such a start counts as 0.
            const int started = current.is_object() ? current.value("StartedCount", 0) : 0;
            return TransactionResult::Success(json{{"StartedCount", started + 1}});
        },
        [&](const std::optional<DatabaseError>& error, bool committed, const DataSnapshot& snapshot) {
            ++answers;
            answer.emplace(error, committed, snapshot);
        });
    ASSERT_TRUE(PumpUntil([&] { return answers > 0; }));
    // Pumps on after the first answer so that a second one would be noticed by the count below.
    PumpFor(50ms);

    EXPECT_EQ(answers, 1);
    EXPECT_EQ(static_cast<int>(seen.size()), c.runs);
    EXPECT_EQ(std::get<1>(*answer), c.committed);
    EXPECT_EQ(std::get<0>(*answer).has_value(), c.error) << (std::get<0>(*answer) ? std::get<0>(*answer)->message : "");
    EXPECT_EQ(fake.Value(path), c.after);
    if (c.committed) {
        EXPECT_EQ(std::get<2>(*answer).value, c.after);
    }
    // Every run after the first saw what the other client had written.
    for (std::size_t run = 1; run < seen.size(); ++run) EXPECT_EQ(seen[run], c.concurrent[run - 1]);
}

// The values differ, 100, 101 and so on, so the one left at the end tells which write came last.
std::vector<json> Conflicts(int count) {
    std::vector<json> writes;
    for (int i = 0; i < count; ++i) writes.push_back(Started(100 + i));
    return writes;
}

// With 4 stored and a concurrent 7, the first run's 5 is refused and the second run turns 7 into
// 8. In the last case every permitted run meets a conflict, so nothing is committed and the last
// foreign value, 100 plus the number of runs minus 1, stays. An abort differs from a throw in that
// it reports no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestTransactionTest,
    ::testing::Values(TransactionCase{"empty location", nullptr, {}, "add", 1, true, false, Started(1)},
                      TransactionCase{"stored value", Started(4), {}, "add", 1, true, false, Started(5)},
                      TransactionCase{"abort writes nothing", Started(4), {}, "abort", 1, false, false, Started(4)},
                      TransactionCase{"a throwing handler writes nothing", Started(4), {}, "throw", 1, false, true,
                                      Started(4)},
                      TransactionCase{"one concurrent write runs again", Started(4), {Started(7)}, "add", 2, true, false,
                                      Started(8)},
                      TransactionCase{"two concurrent writes", nullptr, {Started(7), Started(9)}, "add", 3, true, false,
                                      Started(10)},
                      TransactionCase{"endless conflicts give up", Started(4), Conflicts(RealtimeDatabase::MAX_TRANSACTION_RUNS),
                                      "add", RealtimeDatabase::MAX_TRANSACTION_RUNS, false, true,
                                      Started(100 + RealtimeDatabase::MAX_TRANSACTION_RUNS - 1)}),
    TestSupport::NameFrom<&TransactionCase::name>{});

struct FaultCase {
    std::string name;
    std::function<void(FakeRealtimeDatabase&)> misbehave;
    // A part of the message that the read, the write and the transaction must all contain.
    std::string errorText;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RestFaultTest : public RestRealtimeDatabaseTest, public ::testing::WithParamInterface<FaultCase> {};

// Reads, writes and transactions each answer exactly once with an error, and nothing is written.
TEST_P(RestFaultTest, everyOperationAnswersOnceWithAnError) {
    auto options = Quick();
    // Long enough for a refused connection or a busy loopback server under emulation on a loaded
    // machine; the late answer still comes after it.
    options.requestTimeout = 5000ms;
    Database(options);
    fake.Write("consent/uidA", json{{"AcceptedPrivacyPolicyVersion", 1}});
    // Called after the starting value is in place and before any request goes out, so all three
    // operations meet the fault.
    GetParam().misbehave(fake);

    int reads = 0, writes = 0, transactions = 0, handlerRuns = 0;
    std::vector<std::string> errors;
    database->Get("consent/uidA", [&](const auto& error, const DataSnapshot& snapshot) {
        ++reads;
        // An error is collected only if no value came with it. A reply that brings both leaves the
        // list short and fails the count of 3 below.
        if (error && !snapshot.exists()) errors.push_back(error->message);
    });
    database->Set("consent/uidA", json{{"AcceptedPrivacyPolicyVersion", 2}}, [&](const auto& error) {
        ++writes;
        if (error) errors.push_back(error->message);
    });
    database->RunTransaction(
        "consent/uidA",
        [&](const json&) {
            ++handlerRuns;
            return TransactionResult::Success(json{{"AcceptedPrivacyPolicyVersion", 3}});
        },
        [&](const auto& error, bool committed, const DataSnapshot&) {
            ++transactions;
            if (error && !committed) errors.push_back(error->message);
        });
    ASSERT_TRUE(PumpUntil([&] { return reads + writes + transactions == 3; }));
    PumpFor(100ms);

    EXPECT_EQ(reads, 1);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(transactions, 1);
    // A transaction has to read the current value before it can call its handler, and here that
    // read already fails.
    EXPECT_EQ(handlerRuns, 0);
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& error : errors) EXPECT_NE(error.find(GetParam().errorText), std::string::npos) << error;
    fake.SetAnswerDelay(0ms);
    fake.SetOffline(false);
    EXPECT_EQ(fake.Value("consent/uidA"), (json{{"AcceptedPrivacyPolicyVersion", 1}}));
}

// The late answer takes 8 s against a request timeout of 5 s. For "signed out" both tokens expire,
// so the renewal succeeds but yields a token that is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Faults, RestFaultTest,
    ::testing::Values(FaultCase{"offline", [](FakeRealtimeDatabase& f) { f.SetOffline(true); }, "network error"},
                      FaultCase{"server error", [](FakeRealtimeDatabase& f) { f.SetFailureStatus(500); }, "status 500"},
                      FaultCase{"late answer", [](FakeRealtimeDatabase& f) { f.SetAnswerDelay(8s); }, "timed out"},
                      FaultCase{"signed out", [](FakeRealtimeDatabase& f) { f.ExpireToken(FIRST_TOKEN); f.ExpireToken(SECOND_TOKEN); },
                                "Auth token is expired"}),
    TestSupport::NameFrom<&FaultCase::name>{});

// The syncs resend their failed pushes when the database says it is reachable again: once,
// after the first answer that follows a lost connection, never for an answer with an error status.
TEST_F(RestRealtimeDatabaseTest, theFirstAnswerAfterALostConnectionRaisesReconnectedOnce) {
    struct Case {
        const char* name;
        std::function<void(FakeRealtimeDatabase&)> misbehave;
        // How often the event is expected. An error status is still an answer from a server that
        // can be reached, so the 500 case expects none.
        int reconnects;
    };
    const std::vector<Case> cases = {
        {"offline", [](FakeRealtimeDatabase& f) { f.SetOffline(true); }, 1},
        {"server error", [](FakeRealtimeDatabase& f) { f.SetFailureStatus(500); }, 0},
        {"nothing wrong", [](FakeRealtimeDatabase&) {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = Quick();
        options.requestTimeout = 2000ms;
        Database(options);
        int reconnects = 0;
        auto subscription = database->OnReconnected().Subscribe([&] { ++reconnects; });
        c.misbehave(fake);
        // The results of these two writes are ignored, as they differ from case to case. What
        // matters is that neither of them raises the event.
        Write("consent/uidA", json{{"AcceptedPrivacyPolicyVersion", 1}});
        Write("consent/uidA", json{{"AcceptedPrivacyPolicyVersion", 2}});
        EXPECT_EQ(reconnects, 0) << "raised while the server was still away";
        fake.SetOffline(false);
        fake.SetFailureStatus(0);
        EXPECT_FALSE(Write("consent/uidA", json{{"AcceptedPrivacyPolicyVersion", 3}}));
        // A second success must not raise the event again; only the first one after the loss may.
        EXPECT_FALSE(Write("consent/uidA", json{{"AcceptedPrivacyPolicyVersion", 4}}));
        PumpFor(50ms);
        EXPECT_EQ(reconnects, c.reconnects);
        // Ends the subscription before its database goes and before the counter it refers to
        // leaves the loop's scope.
        subscription.Reset();
        database.reset();
    }
}

TEST_F(RestRealtimeDatabaseTest, goingAwayAnswersWhatIsStillOpen) {
    Database();
    // Far longer than the 50 ms pumped below, so all three operations are still waiting when the
    // database is destroyed.
    fake.SetAnswerDelay(3s);
    int answers = 0, errors = 0;
    // Each is answered as cut off, not as refused.
    const auto cutOff = [&](const std::optional<DatabaseError>& error) {
        ++answers;
        // Adds 1 only for an error marked as cancelled, so a plain failure would leave this count
        // behind the number of answers.
        errors += error && error->cancelled;
    };
    database->Get("consent/uidA", [&](const auto& error, const DataSnapshot&) { cutOff(error); });
    database->Set("consent/uidA", json{{"a", 1}}, [&](const auto& error) { cutOff(error); });
    database->RunTransaction(
        "consent/uidA", [](const json&) { return TransactionResult::Abort(); },
        [&](const auto& error, bool, const DataSnapshot&) { cutOff(error); });
    PumpFor(50ms);
    database.reset();
    // Nothing is pumped between the reset and this check, so the destructor itself must have given
    // the answers.
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(errors, 3);
    PumpFor(50ms);
    // Work still posted from before must not answer a second time.
    EXPECT_EQ(answers, 3);
}

TEST_F(RestRealtimeDatabaseTest, listenersHearTheLocationThenEveryChange) {
    Database();
    fake.Write("levelProgress/uidA", json{{"4", Started(1)}, {"5", Started(2)}});
    Heard value, added, changed, removed;
    const auto valueId = database->AddListener("levelProgress/uidA/5", ListenerKind::ValueChanged, value.As("value"));
    database->AddListener("levelProgress/uidA", ListenerKind::ChildAdded, added.As("added"));
    database->AddListener("levelProgress/uidA", ListenerKind::ChildChanged, changed.As("changed"));
    database->AddListener("levelProgress/uidA", ListenerKind::ChildRemoved, removed.As("removed"));
    // A new ChildAdded listener hears the children that already exist one by one, here 4 and 5,
    // while the ValueChanged listener hears its location as a whole.
    ASSERT_TRUE(PumpUntil([&] { return value.events.size() == 1 && added.events.size() == 2; }));
    // Four listeners but two locations: three of them share the stream of the parent.
    EXPECT_EQ(database->streamCount(), 2u) << "one stream per location";
    EXPECT_EQ(value.events, std::vector<std::string>{R"(value 5={"StartedCount":2})"});
    EXPECT_EQ(added.events, (std::vector<std::string>{R"(added 4={"StartedCount":1})", R"(added 5={"StartedCount":2})"}));

    // Another device writes one child (a relative "put"), several at once (a "patch"), removes one.
    fake.Write("levelProgress/uidA/5/SolvedOnFirstGo", true);
    // One write deep inside child 5 reaches two streams. The listener at 5 hears its new value,
    // and the one at the parent hears child 5 as changed, with its whole value.
    ASSERT_TRUE(PumpUntil([&] { return changed.events.size() == 1 && value.events.size() == 2; }));
    fake.Update("levelProgress/uidA", json{{"6", Started(1)}, {"4", Started(3)}});
    // Child 6 is new and counts as added, while 4 existed and counts as changed. Child 5 is not
    // part of the update, so its listener stays at two events.
    ASSERT_TRUE(PumpUntil([&] { return added.events.size() == 3 && changed.events.size() == 2; }));
    fake.Write("levelProgress/uidA/4", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return removed.events.size() == 1; }));
    // This client's own write comes back through the stream too.
    EXPECT_FALSE(Write("levelProgress/uidA/5", nullptr));
    ASSERT_TRUE(PumpUntil([&] { return removed.events.size() == 2 && value.events.size() == 3; }));

    EXPECT_EQ(value.events, (std::vector<std::string>{R"(value 5={"StartedCount":2})",
                                                      R"(value 5={"SolvedOnFirstGo":true,"StartedCount":2})", "value 5=null"}));
    EXPECT_EQ(changed.events, (std::vector<std::string>{R"(changed 5={"SolvedOnFirstGo":true,"StartedCount":2})",
                                                        R"(changed 4={"StartedCount":3})"}));
    EXPECT_EQ(added.events.back(), R"(added 6={"StartedCount":1})");
    // A removal carries the last value the child had, which the client must therefore have kept: 4
    // is reported with the 3 from the update, not with its first value.
    EXPECT_EQ(removed.events, (std::vector<std::string>{R"(removed 4={"StartedCount":3})",
                                                        R"(removed 5={"SolvedOnFirstGo":true,"StartedCount":2})"}));
    EXPECT_EQ(value.errors + added.errors + changed.errors + removed.errors, 0);

    // The last listener of a location closes its stream; a removed listener hears nothing more.
    database->RemoveListener(valueId);
    EXPECT_EQ(database->streamCount(), 1u);
    // The server notices a closed connection a little later than the client drops it, so the test
    // waits for its count before writing on.
    ASSERT_TRUE(fake.WaitForOpenStreams(1));
    fake.Write("levelProgress/uidA/5", Started(1));
    // Child 5 was removed above, so writing it again makes it an added child, the fourth, and not
    // a changed one.
    ASSERT_TRUE(PumpUntil([&] { return added.events.size() == 4; }));
    EXPECT_EQ(value.events.size(), 3u);
}

TEST_F(RestRealtimeDatabaseTest, aLaterListenerOfAnOpenLocationHearsItsCopy) {
    Database();
    fake.Write("consent/uidA", json{{"AcceptedPrivacyPolicyVersion", 2}});
    Heard first, second;
    database->AddListener("consent/uidA", ListenerKind::ValueChanged, first.As("value"));
    ASSERT_TRUE(PumpUntil([&] { return first.events.size() == 1; }));
    database->AddListener("consent/uidA", ListenerKind::ValueChanged, second.As("value"));
    ASSERT_TRUE(PumpUntil([&] { return second.events.size() == 1; }));
    EXPECT_EQ(second.events, first.events);
    PumpFor(50ms);
    EXPECT_EQ(second.events.size(), 1u);
    EXPECT_EQ(fake.OpenStreams(), 1u);
    // The second listener was served from the copy the open stream already keeps, without another
    // request.
    EXPECT_EQ(fake.Server().RequestCount(), 1u);
}

TEST_F(RestRealtimeDatabaseTest, anEmptyLocationIsHeardAsNoValue) {
    Database();
    Heard value, added;
    database->AddListener("consent/uidA", ListenerKind::ValueChanged, value.As("value"));
    database->AddListener("levelProgress/uidA", ListenerKind::ChildAdded, added.As("added"));
    // The ChildAdded listener has nothing to hear, so the number of open streams is the only sign
    // that its location has been opened too.
    ASSERT_TRUE(PumpUntil([&] { return value.events.size() == 1 && fake.OpenStreams() == 2; }));
    PumpFor(100ms);
    EXPECT_EQ(value.events, std::vector<std::string>{"value uidA=null"});
    EXPECT_TRUE(added.events.empty());
}

TEST_F(RestRealtimeDatabaseTest, aDroppedStreamReopensAndTellsOnlyWhatChangedMeanwhile) {
    Database();
    fake.Write("levelProgress/uidA", json{{"4", Started(1)}, {"5", Started(2)}, {"6", Started(3)}});
    Heard added, changed, removed;
    database->AddListener("levelProgress/uidA", ListenerKind::ChildAdded, added.As("added"));
    database->AddListener("levelProgress/uidA", ListenerKind::ChildChanged, changed.As("changed"));
    database->AddListener("levelProgress/uidA", ListenerKind::ChildRemoved, removed.As("removed"));
    ASSERT_TRUE(PumpUntil([&] { return added.events.size() == 3; }));

    fake.SetOffline(true);
    // Two lost attempts are awaited so that the delay has had the chance to grow before the server
    // returns.
    ASSERT_TRUE(PumpUntil([&] { return log.CountContaining("reopening in") >= 2; }));
    fake.Write("levelProgress/uidA/5", Started(9));
    fake.Write("levelProgress/uidA/6", nullptr);
    fake.Write("levelProgress/uidA/7", Started(1));
    fake.SetOffline(false);
    // Compared with the copy kept from before, 5 went from 2 to 9, 6 is gone and 7 is new. Child 4
    // stayed the same and must cause no event, although the reopened stream sends it again.
    ASSERT_TRUE(PumpUntil([&] { return added.events.size() == 4 && changed.events.size() == 1 && removed.events.size() == 1; }));
    PumpFor(100ms);

    EXPECT_EQ(added.events.back(), R"(added 7={"StartedCount":1})");
    EXPECT_EQ(changed.events, std::vector<std::string>{R"(changed 5={"StartedCount":9})"});
    EXPECT_EQ(removed.events, std::vector<std::string>{R"(removed 6={"StartedCount":3})"});
    EXPECT_EQ(added.errors + changed.errors + removed.errors, 0);
    EXPECT_EQ(fake.OpenStreams(), 1u);
    // The back-off grew while the server was away.
    EXPECT_EQ(log.CountContaining("reopening in 50 ms"), 1);
    EXPECT_GE(log.CountContaining("reopening in 100 ms"), 1);
}

TEST_F(RestRealtimeDatabaseTest, aCancelledStreamGivesItsListenersOneErrorAndNothingMore) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Database();
    Heard value, added;
    database->AddListener("levelProgress/uidA", ListenerKind::ValueChanged, value.As("value"));
    database->AddListener("levelProgress/uidA", ListenerKind::ChildAdded, added.As("added"));
    ASSERT_TRUE(PumpUntil([&] { return value.events.size() == 1; }));
    fake.CancelStreams();
    ASSERT_TRUE(PumpUntil([&] { return value.errors == 1 && added.errors == 1; }));
    fake.Write("levelProgress/uidA/3", Started(1));
    // Several times the first reopening delay of 50 ms, so a stream that was wrongly reopened
    // would show up in the request count.
    PumpFor(300ms);
    EXPECT_EQ(value.events.size(), 1u);
    EXPECT_TRUE(added.events.empty());
    EXPECT_EQ(value.errors, 1);
    // Both listeners share one stream, so one request is all there was, yet each of them got its
    // own error.
    EXPECT_EQ(fake.Server().RequestCount(), 1u) << "a cancelled stream is not reopened";
    EXPECT_EQ(log.CountContaining("Listening at levelProgress/uidA cancelled by the server: Permission denied"), 1);
}

TEST_F(RestRealtimeDatabaseTest, aStreamRefusedByTheRulesGivesOneError) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Database();
    Heard other;
    database->AddListener("levelProgress/uidB", ListenerKind::ChildAdded, other.As("added"));
    ASSERT_TRUE(PumpUntil([&] { return other.errors == 1; }));
    PumpFor(200ms);
    EXPECT_EQ(other.errors, 1);
    EXPECT_TRUE(other.events.empty());
    // The client still counts the refused location, while the server has no stream open for it.
    EXPECT_EQ(database->streamCount(), 1u);
    EXPECT_EQ(fake.OpenStreams(), 0u);
}

// The server says "auth_revoked" when the stream's token runs out, or when told to.
TEST_F(RestRealtimeDatabaseTest, aRevokedStreamGetsANewTokenAndReopensWithoutLosingAChange) {
    Database();
    Heard value;
    database->AddListener("consent/uidA", ListenerKind::ValueChanged, value.As("value"));
    // Waiting for the server's count as well makes sure that the expiry below meets a stream the
    // server holds open.
    ASSERT_TRUE(PumpUntil([&] { return value.events.size() == 1 && fake.OpenStreams() == 1; }));

    fake.ExpireToken(FIRST_TOKEN);
    // The counter rises when the renewal is asked for and the token changes when it is answered,
    // so both are awaited.
    ASSERT_TRUE(PumpUntil([&] { return tokens->refreshes == 1 && tokens->token == SECOND_TOKEN; }));
    ASSERT_TRUE(PumpUntil([&] { return fake.Server().RequestCount() == 2 && fake.OpenStreams() == 1; }));
    fake.Write("consent/uidA/AcceptedPrivacyPolicyVersion", 4);
    ASSERT_TRUE(PumpUntil([&] { return value.events.size() == 2; }));
    EXPECT_EQ(value.events.back(), R"(value uidA={"AcceptedPrivacyPolicyVersion":4})");

    fake.RevokeStreams();
    // The renewal hands out the second token again. It has not expired, so the third request is
    // accepted with it.
    ASSERT_TRUE(PumpUntil([&] { return tokens->refreshes == 2 && fake.Server().RequestCount() == 3 && fake.OpenStreams() == 1; }));
    EXPECT_EQ(value.errors, 0);
    // The first event was the empty location and the second the 4. A reopened stream starts by
    // sending the current value, and one equal to the kept copy is not passed on.
    EXPECT_EQ(value.events.size(), 2u) << "the reopened stream's first put changed nothing";
    EXPECT_EQ(log.CountContaining("needs a new ID token"), 2);
}

// A connection can die without either side being told; the missing keep-alives show it.
TEST_F(RestRealtimeDatabaseTest, aSilentStreamIsReopened) {
    auto options = Quick();
    options.streamSilence = 1500ms;
    Database(options);
    Heard value;
    database->AddListener("consent/uidA", ListenerKind::ValueChanged, value.As("value"));
    ASSERT_TRUE(PumpUntil([&] { return value.events.size() == 1; }));
    // Longer than the permitted silence of 1500 ms, with no change to report in that time, so the
    // keep-alives alone have to hold the stream open.
    PumpFor(2s);
    EXPECT_EQ(log.CountContaining("silent for"), 0) << "keep-alives count as heard";

    fake.SetStreamsSilent(true);
    ASSERT_TRUE(PumpUntil([&] { return log.CountContaining("silent for") == 1; }));
    // Written while the stream tells nothing. The listener can learn of it only from the full
    // value that the reopened stream sends first.
    fake.Write("consent/uidA/AcceptedPrivacyPolicyVersion", 5);
    fake.SetStreamsSilent(false);
    ASSERT_TRUE(PumpUntil([&] { return value.events.size() == 2; }));
    EXPECT_EQ(value.events.back(), R"(value uidA={"AcceptedPrivacyPolicyVersion":5})");
    EXPECT_EQ(value.errors, 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Database
