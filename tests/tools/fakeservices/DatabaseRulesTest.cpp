// The shipped database rules, as the fake server applies them: who may read and write each
// part of the tree.
#include "DatabaseRules.h"

#include <gtest/gtest.h>

#include "FakeRealtimeDatabase.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Tools::FakeServices {
namespace {

using nlohmann::json;

// Puts questions to the database rules directly, without sending a request: may this caller read
// or write this path, given the tree as it stands and, for a write, the tree as it would become.
// The table asks as three callers, anonymous, linked to a social account and signed out, against
// one constant tree. The tests after it bring their own trees or their own small rules, for the
// first link of an account, for rules that cannot be read and for conditions that give no boolean.
// The claims of the callers and the ids stored in the tree must agree, or the rows about an owner
// lose their meaning.
const json ANONYMOUS = FakeRealtimeDatabase::Claims("anonUid");
// Both ids occur in TREE: 4242 is the account whose private uid is linkedUid, and facebookUids
// leads from linkedUid back to 4242. Change one and the owner's rows no longer speak of an owner.
const json LINKED = FakeRealtimeDatabase::Claims("linkedUid", "4242");
// A caller without a sign-in is a JSON null, not an object with empty claims.
const json SIGNED_OUT = nullptr;

// The tree as a linked player and a second one left it.
const json TREE = {
    {"facebookUsers",
     {{"4242", {{"private", {{"uid", "linkedUid"}, {"Booster", {{"Moves", {{"Cards", 3}}}}}}}, {"public", {{"Map", {{"CurrentLevelNumber", 57}}}}}}},
      {"777", {{"private", {{"uid", "otherUid"}}}}}}},
    {"facebookUids", {{"linkedUid", "4242"}}},
    {"levelProgress", {{"linkedUid", {{"5", {{"StartedCount", 4}}}}}}},
    {"eventMembers", {{"anonUid", {{"Level", {{"groupId", "g1"}}}}}}},
};

// A pass adds two letters in three bytes, so fifty passes give 100 letters in 150 bytes, and a
// limit counted in bytes would refuse the name. The literal is split because a hex escape takes in
// as many hex digits as follow, and the "a" would become part of it.
std::string HundredLetters() {
    std::string name;
    for (int i = 0; i < 50; ++i) name += "\xC3\xA9" "a";
    return name;
}

struct AccessCase {
    std::string name;
    bool write;
    // Written without a leading slash, which the test adds for writes. The empty path means the
    // root in a read row; in a write row it would become "/", which points to a member with an
    // empty name instead.
    std::string path;
    json auth;
    // Read rows leave it null and it is not looked at. In a write row null stands for a removal:
    // the member stays in the tree after the write, with null as its value.
    json newValue;  // for writes
    bool allowed;
};

void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.name; }

class RepositoryRulesTest : public ::testing::TestWithParam<AccessCase> {};

// A read is judged on TREE alone. A write is judged on two trees, the one before and a copy with
// the new value put in, so a rule can compare what was there with what would be.
TEST_P(RepositoryRulesTest, allowsOnlyWhatTheOwnerMayDo) {
    // Static, so the rules are loaded once for the whole table; they are const, so one row cannot
    // change them for the next.
    static const DatabaseRules rules = FakeRealtimeDatabase::RepositoryRules();
    const auto& c = GetParam();
    if (!c.write) {
        EXPECT_EQ(rules.CanRead(c.path, c.auth, TREE), c.allowed);
        return;
    }
    // A full copy, because TREE serves the other rows too.
    json after = TREE;
    // Parents that do not exist yet are created on the way, as for publicProfiles/anonUid/name,
    // which TREE lacks. A missing parent becomes an array if the next part of the path is a
    // number; levelProgress/linkedUid/6 works as an object member because TREE already holds
    // linkedUid as an object.
    after[json::json_pointer("/" + c.path)] = c.newValue;
    EXPECT_EQ(rules.CanWrite(c.path, c.auth, TREE, after), c.allowed);
}

// Many rows come in pairs that differ in one thing, so a failure points at the rule concerned.
// Level progress at linkedUid/6 passes for LINKED and fails for ANONYMOUS with the same value; a
// name of 100 letters passes and one of 101 fails; the map level 58 passes as a number and fails
// as a text, and 0 and 182 fail as numbers.
INSTANTIATE_TEST_SUITE_P(
    Access, RepositoryRulesTest,
    ::testing::Values(
        AccessCase{"own boosters read", false, "facebookUsers/4242/private/Booster", LINKED, nullptr, true},
        AccessCase{"own boosters written", true, "facebookUsers/4242/private/Booster/Moves", LINKED, json{{"Cards", 4}}, true},
        AccessCase{"another account's boosters written", true, "facebookUsers/777/private/Booster/Moves", LINKED, json{{"Cards", 4}}, false},
        AccessCase{"boosters by an anonymous user", true, "facebookUsers/4242/private/Booster/Moves", ANONYMOUS, json{{"Cards", 4}}, false},
        AccessCase{"another account's private part read", false, "facebookUsers/777/private", LINKED, nullptr, false},
        AccessCase{"a friend's map level read", false, "facebookUsers/4242/public/Map/CurrentLevelNumber", ANONYMOUS, nullptr, true},
        AccessCase{"a map level read signed out", false, "facebookUsers/4242/public/Map", SIGNED_OUT, nullptr, false},
        AccessCase{"another account's map level written", true, "facebookUsers/777/public/Map/CurrentLevelNumber", LINKED, 180, false},
        AccessCase{"own map level written", true, "facebookUsers/4242/public/Map/CurrentLevelNumber", LINKED, 58, true},
        AccessCase{"own map level as a text", true, "facebookUsers/4242/public/Map/CurrentLevelNumber", LINKED, "58", false},
        AccessCase{"own map level past the map", true, "facebookUsers/4242/public/Map/CurrentLevelNumber", LINKED, 182, false},
        AccessCase{"own map level zero", true, "facebookUsers/4242/public/Map/CurrentLevelNumber", LINKED, 0, false},
        AccessCase{"own map level as an object", true, "facebookUsers/4242/public/Map/CurrentLevelNumber", LINKED,
                   json{{"big", std::string(1000, 'x')}}, false},
        AccessCase{"own map with a member of its own", true, "facebookUsers/4242/public/Map", LINKED,
                   json{{"CurrentLevelNumber", 58}, {"Note", "hello"}}, false},
        AccessCase{"own map removed", true, "facebookUsers/4242/public/Map", LINKED, nullptr, true},
        AccessCase{"a claimed account's uid taken over", true, "facebookUsers/4242/private/uid", LINKED, "linkedUid", false},
        AccessCase{"createdAt written anonymously", true, "facebookUsers/4242/private/createdAt", ANONYMOUS, 1, false},
        AccessCase{"the whole account written at once", true, "facebookUsers/4242", LINKED, json{{"private", {{"uid", "x"}}}}, false},
        AccessCase{"own link record rewritten", true, "facebookUids/linkedUid", LINKED, "4242", false},
        AccessCase{"another user's link record written", true, "facebookUids/anonUid", LINKED, "4242", false},
        AccessCase{"a link record read by another player", false, "facebookUids/linkedUid", ANONYMOUS, nullptr, true},
        AccessCase{"own level progress written", true, "levelProgress/linkedUid/6", LINKED, json{{"StartedCount", 1}}, true},
        AccessCase{"another player's level progress written", true, "levelProgress/linkedUid/6", ANONYMOUS, json{{"StartedCount", 1}}, false},
        AccessCase{"another player's level progress read", false, "levelProgress/linkedUid", ANONYMOUS, nullptr, false},
        AccessCase{"own consent written anonymously", true, "consent/anonUid", ANONYMOUS, json{{"AcceptedPrivacyPolicyVersion", 2}}, true},
        AccessCase{"another player's profile read", false, "publicProfiles/linkedUid", ANONYMOUS, nullptr, true},
        AccessCase{"another player's profile written", true, "publicProfiles/linkedUid", ANONYMOUS, json{{"name", "Eve"}}, false},
        AccessCase{"own profile written", true, "publicProfiles/anonUid", ANONYMOUS,
                   json{{"name", "Zoë"}, {"avatarId", 4}, {"updatedAt", 1766102400000}}, true},
        // Letters, not bytes: fifty of them take two bytes each.
        AccessCase{"own name of a hundred letters", true, "publicProfiles/anonUid/name", ANONYMOUS, HundredLetters(), true},
        AccessCase{"own name past a hundred letters", true, "publicProfiles/anonUid/name", ANONYMOUS, std::string(101, 'n'), false},
        AccessCase{"own name as a number", true, "publicProfiles/anonUid/name", ANONYMOUS, 7, false},
        AccessCase{"own avatar past the range", true, "publicProfiles/anonUid/avatarId", ANONYMOUS, 1000000, false},
        AccessCase{"own avatar negative", true, "publicProfiles/anonUid/avatarId", ANONYMOUS, -1, false},
        AccessCase{"own updatedAt as a text", true, "publicProfiles/anonUid/updatedAt", ANONYMOUS, "soon", false},
        AccessCase{"own profile with a member of its own", true, "publicProfiles/anonUid", ANONYMOUS,
                   json{{"name", "Eve"}, {"payload", std::string(1 << 20, 'x')}}, false},
        AccessCase{"own profile as a bare text", true, "publicProfiles/anonUid", ANONYMOUS, "Eve", false},
        AccessCase{"the profiles table read at once", false, "publicProfiles", ANONYMOUS, nullptr, false},
        AccessCase{"own membership read", false, "eventMembers/anonUid", ANONYMOUS, nullptr, true},
        AccessCase{"own membership written", true, "eventMembers/anonUid/Level/claimed", ANONYMOUS, true, false},
        AccessCase{"a group's scores read", false, "eventGroupScores/g1", ANONYMOUS, nullptr, true},
        AccessCase{"a group score written", true, "eventGroupScores/g1/anonUid/score", ANONYMOUS, 100, false},
        AccessCase{"the root read", false, "", LINKED, nullptr, false}),
    TestSupport::NameFrom<&AccessCase::name>{});

// The same two paths are refused in the table, where TREE already holds the link; here the tree
// before is empty, and that alone turns the answer.
TEST(DatabaseRulesTest, theFirstLinkOfAnAccountIsAllowedOnce) {
    const DatabaseRules rules = FakeRealtimeDatabase::RepositoryRules();
    const json empty = json::object();
    // Holds both halves of the link, the account's uid and the record from the uid to the account,
    // so either path is judged as if the two were written together. The doubled braces matter:
    // {"linkedUid", "4242"} alone would be an array of two texts, not an object.
    const json linked = {{"facebookUsers", {{"4242", {{"private", {{"uid", "linkedUid"}}}}}}}, {"facebookUids", {{"linkedUid", "4242"}}}};
    EXPECT_TRUE(rules.CanWrite("facebookUsers/4242/private/uid", LINKED, empty, linked));
    EXPECT_TRUE(rules.CanWrite("facebookUids/linkedUid", LINKED, empty, linked));
    // Naming another social account for oneself is refused even when nothing is stored yet.
    const json claimed = {{"facebookUids", {{"linkedUid", "777"}}}};
    // The caller's claims name 4242, the new value 777.
    EXPECT_FALSE(rules.CanWrite("facebookUids/linkedUid", LINKED, empty, claimed));
}

// The constructor itself throws, so faulty rules are found at loading and not at the first
// request. A wrong shape gives std::invalid_argument, a condition that cannot be parsed gives
// RulesSyntaxError.
TEST(DatabaseRulesTest, brokenRulesAreRefusedWhenRead) {
    EXPECT_THROW(DatabaseRules(json{{"nothing", true}}), std::invalid_argument);
    EXPECT_THROW(DatabaseRules(json{{"rules", {{".write", 3}}}}), std::invalid_argument);
    // The comparison has no right-hand side.
    EXPECT_THROW(DatabaseRules(json{{"rules", {{".read", "auth.uid == "}}}}), RulesSyntaxError);
    EXPECT_THROW(DatabaseRules(json{{"rules", {{".read", "auth.uid = 'x'"}}}}), RulesSyntaxError);
    // A look into another part of the tree through root is refused on reading, so rules that
    // contain this condition cannot be loaded at all.
    EXPECT_THROW(DatabaseRules(json{{"rules", {{".read", "root.child('x').exists()"}}}}), RulesSyntaxError);
}

// Both conditions parse, so the refusal comes from their value. auth.uid gives the text
// "linkedUid", which a language with truthy values would take as a yes; here it must count as a
// no.
TEST(DatabaseRulesTest, aConditionThatIsNoBooleanRefuses) {
    const DatabaseRules rules(json{{"rules", {{"a", {{".read", "auth.uid"}}}, {"b", {{".read", "data"}}}}}});
    EXPECT_FALSE(rules.CanRead("a", LINKED, TREE));
    EXPECT_FALSE(rules.CanRead("b", LINKED, TREE));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::FakeServices
