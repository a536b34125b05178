/*
 * Checks how records store their fields in the settings, and how the single and keyed instances of
 * such records are kept. A field is written under a key made of type name, optional id and field
 * name, and Save is what flushes the store. Probe opens the accessors of ModelBase to the tests,
 * which then compare them with the raw content of the store. Some tests put in a store of their
 * own to count flushes or make them fail.
 */
#include "Shared/Model/ModelBase.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/RecordCache.h"
#include "Shared/Model/SingletonBase.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

enum class DoorState { OPEN, CLOSED };
}  // namespace

// Stands outside the unnamed namespace because a template can only be specialised in a namespace
// that encloses it. The names follow the order of the enumerators: CLOSED has the value 1 and
// index 1.
template <>
struct EnumNames<DoorState> {
    static constexpr std::array<std::string_view, 2> names = {"OPEN", "CLOSED"};
};

namespace {

// A record that exposes its accessors to the test.
class Probe : public ModelBase {
public:
    explicit Probe(std::optional<std::string> id) : ModelBase(std::move(id)) {}
    using ModelBase::GetPrefBool;
    using ModelBase::GetPrefDateTime;
    using ModelBase::GetPrefEnum;
    using ModelBase::GetPrefInt;
    using ModelBase::SetPrefBool;
    using ModelBase::SetPrefDateTime;
    using ModelBase::SetPrefEnum;
};

// Asks Services on each call instead of keeping a reference, since some tests replace the store.
Engine::ISettingsStore& store() { return Engine::Services::Settings(); }

TEST(ModelBaseTest, keysJoinStorageNameIdAndField) {
    // No id leaves its part out, while an empty id still counts as one and leaves two dots in a
    // row.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "Probe.Finished"},
        {std::string("7"), "Probe.7.Finished"},
        {std::string(""), "Probe..Finished"},
    };
    for (const auto& [id, key] : cases) EXPECT_EQ(Probe(id).GetPrefKey("Finished"), key);
}

TEST(ModelBaseTest, booleanReadsTrueOnlyForOne) {
    Probe probe(std::nullopt);
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        store().SetInt("Probe.Flag", stored);
        // The default is true, so a false can only come from the stored number.
        EXPECT_EQ(probe.GetPrefBool("Flag", true), expected) << stored;
    }
    EXPECT_TRUE(probe.GetPrefBool("Absent", true));
    EXPECT_FALSE(probe.GetPrefBool("Absent", false));
    probe.SetPrefBool("Written", true);
    EXPECT_EQ(store().GetInt("Probe.Written", -5), 1);
}

TEST(ModelBaseTest, dateTimeIsWrittenAsUniversalSortableWithoutConversion) {
    Engine::FakeClock clock;
    // The 750 milliseconds are there to be lost: the stored form ends at whole seconds. The local
    // time keeps its digits and merely gets the Z.
    clock.SetLocal(*Engine::ParseUniversalSortable("2024-03-05 17:04:09Z") + std::chrono::milliseconds(750));
    Probe probe(std::nullopt);
    probe.SetPrefDateTime("When", clock.LocalNow());
    EXPECT_EQ(store().GetString("Probe.When", ""), "2024-03-05 17:04:09Z");
    EXPECT_EQ(Engine::FormatUniversalSortable(probe.GetPrefDateTime("When", Engine::DateTimeMin())),
              "2024-03-05 17:04:09Z");
}

TEST(ModelBaseTest, emptyOrDamagedStoredValuesReadAsDefault) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Probe probe(std::nullopt);
    const auto fallback = *Engine::ParseUniversalSortable("2000-01-01 00:00:00Z");
    // In turn: empty, no date at all, month 13, a T in place of the blank, and a missing Z. The
    // format is matched strictly, and whatever does not fit yields the fallback.
    for (const char* text : {"", "yesterday", "2024-13-05 17:04:09Z", "2024-03-05T17:04:09Z", "2024-03-05 17:04:09"}) {
        store().SetString("Probe.When", text);
        EXPECT_EQ(probe.GetPrefDateTime("When", fallback), fallback) << text;
    }
    store().SetString("Probe.Door", "AJAR");
    EXPECT_EQ(probe.GetPrefEnum("Door", DoorState::CLOSED), DoorState::CLOSED);
}

TEST(ModelBaseTest, enumerationsAreStoredByName) {
    Probe probe(std::string("front"));
    probe.SetPrefEnum("Door", DoorState::CLOSED);
    EXPECT_EQ(store().GetString("Probe.front.Door", ""), "CLOSED");
    EXPECT_EQ(probe.GetPrefEnum("Door", DoorState::OPEN), DoorState::CLOSED);
}

TEST(ModelBaseTest, writingDoesNotFlushButSaveDoes) {
    // A new store starts with a flush count of zero, and the shared pointer lets the test read it
    // afterwards.
    auto memory = std::make_shared<Engine::MemorySettingsStore>();
    Engine::Services::SetSettings(memory);
    Probe probe(std::nullopt);
    probe.SetPrefBool("Flag", true);
    EXPECT_EQ(memory->FlushCount(), 0);
    probe.Save();
    EXPECT_EQ(memory->FlushCount(), 1);
}

// A store whose flushes fail until it is mended, like a file the game cannot write.
class FailingStore final : public Engine::MemorySettingsStore {
public:
    bool failing = true;
    // The base class flushes first, even while failing is set, because && evaluates its left side
    // before the right.
    bool Flush() override { return MemorySettingsStore::Flush() && !failing; }
};

TEST(ModelBaseTest, aSaveTheStoreCannotFlushIsLoggedAsAnError) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto failing = std::make_shared<FailingStore>();
    Engine::Services::SetSettings(failing);
    Probe probe(std::string("3"));
    CapturedLog log;
    probe.Save();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Probe: Probe.3 was not saved; the next save tries again"));
    failing->failing = false;
    probe.Save();
    // Still the one error from the first attempt, so the second save went through without another.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

class Counter : public SingletonBase<Counter> {
public:
    int value = 0;
};

TEST(ModelBaseTest, singletonIsCreatedOnceAndForgottenByTheTestReset) {
    Counter::instance().value = 5;
    EXPECT_EQ(&Counter::instance(), &Counter::instance());
    EXPECT_EQ(Counter::instance().value, 5);
    ModelRegistry::ResetAllForTests();
    // The 5 is gone and value is back at its initialiser. Call instance() again after a reset
    // rather than holding on to an earlier reference.
    EXPECT_EQ(Counter::instance().value, 0);
}

class Tally : public ModelBase {
public:
    explicit Tally(std::string id) : ModelBase(std::move(id)) {}
    // Counts its calls so that the test can tell a cached record from one loaded again.
    void Load() override { count = GetPrefInt("Count", 0); ++loads; }
    int count = 0;
    int loads = 0;
};

TEST(ModelBaseTest, keyedRecordIsLoadedOnceAndCachedPerKey) {
    static RecordCache<Tally> cache;
    // Has to be stored before the first FindOrInitialize, which loads the record; a later change
    // would not reach the cached one.
    store().SetInt("Tally.7.Count", 3);
    auto make = [](const std::string& key) { return std::make_unique<Tally>(key); };
    Tally& first = cache.FindOrInitialize("7", make);
    Tally& again = cache.FindOrInitialize("7", make);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.count, 3);
    EXPECT_EQ(first.loads, 1);
    // Initialize insists on a new key and throws for one already cached, where FindOrInitialize
    // returns the existing record.
    EXPECT_THROW(cache.Initialize("7", make, "Tally 7 already exists"), std::logic_error);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
