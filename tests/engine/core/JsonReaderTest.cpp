/*
 * Runs a table of JSON texts through ParseJson and compares either the document read with what
 * nlohmann::json::parse makes of the same text, or the whole error message. The table sets texts
 * at a limit beside texts one step past it. Separate tests then cover ParseOrderedJson and the two
 * helpers that shorten texts and values for messages.
 */
#include "Engine/Core/JsonReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "TestSupport/CaseNames.h"

namespace Engine {
namespace {

struct JsonCase {
    std::string name;
    std::string text;
    JsonLimits limits;
    std::optional<std::string> error;  // the whole message, or nothing when the text is read
};

// gtest finds this through argument-dependent lookup and prints the case's name for a failed
// parameter instead of the bytes of the struct.
void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.name; }

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Small enough that one step decides: 62 spaces and two brackets make 64 bytes and are read, 63
// spaces make 65 and are refused.
const JsonLimits kSmall{.maxBytes = 64, .maxDepth = 3};

const JsonCase kCases[] = {
    {"plainObject", R"({"a": [1, {"b": "c"}], "d": null})", {}, std::nullopt},
    {"atTheDepthLimit", Nested(3), kSmall, std::nullopt},
    {"pastTheDepthLimit", Nested(4), kSmall, "f.json: nested deeper than 3 levels at line 1, column 4"},
    {"aHundredThousandDeep", Nested(100000), {}, "f.json: nested deeper than 32 levels at line 1, column 33"},
    {"bracketsInTextsDoNotNest", R"(["[[[[", "\"{{{{"])", kSmall, std::nullopt},
    {"atTheSizeLimit", "[" + std::string(62, ' ') + "]", kSmall, std::nullopt},
    {"pastTheSizeLimit", "[" + std::string(63, ' ') + "]", kSmall, "f.json: 65 bytes, more than the 64 it may hold"},
    {"aMemberTwice", "{\"a\": 1,\n \"b\": 2, \"a\": 3}", {}, "f.json: the member \"a\" appears twice in one object"},
    {"aMemberTwiceInAnInnerObject", R"({"x": {"k": 1, "k": 1}})", {}, "f.json: the member \"k\" appears twice in one object"},
    {"oneNameInTwoObjects", R"({"k": {"k": 1}, "l": [{"k": 1}, {"k": 2}]})", {}, std::nullopt},
    {"aLongNameTwiceIsCut", R"({")" + std::string(60, 'n') + R"(": 1, ")" + std::string(60, 'n') + R"(": 2})", {},
     "f.json: the member \"" + std::string(40, 'n') + "...\" appears twice in one object"},
    {"brokenAfterALongText", "{\"a\":\n \"" + std::string(5000, 'x') + "\" 7}", {},
     "f.json: not valid JSON at line 2, column 5005"},
    {"badUtf8", "[\"\xC3\x28\"]", {}, "f.json: not valid JSON at line 1, column 4"},
    {"cutShort", R"({"a": [1, 2)", {}, "f.json: not valid JSON at line 1, column 12"},
    {"empty", "", {}, "f.json: not valid JSON at line 1, column 1"},
    // Valid JSON whose numbers no double holds: the library's own range error must not pass by
    // callers that catch JsonError.
    {"aNumberPastTheDoubleRange", R"({"PrivacyPolicyVersion": 1e999})", {}, "f.json: holds a number too large to read"},
    {"aNegativeNumberPastTheRange", "[-1e400]", {}, "f.json: holds a number too large to read"},
    {"aFourHundredDigitWholeNumber", "[" + std::string(400, '9') + "]", {}, "f.json: holds a number too large to read"},
};

class JsonReaderTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonReaderTest, readsWithinTheLimitsOrSaysWhereNotWithoutTheValue) {
    const JsonCase& c = GetParam();
    if (!c.error) {
        EXPECT_EQ(ParseJson(c.text, "f.json", c.limits), nlohmann::json::parse(c.text));
        return;
    }
    try {
        ParseJson(c.text, "f.json", c.limits);
        // Reached only when nothing was thrown. An exception other than JsonError passes the catch
        // below and fails the test.
        ADD_FAILURE() << "read without an error";
    } catch (const JsonError& error) {
        EXPECT_EQ(std::string(error.what()), *c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonReaderTest, ::testing::ValuesIn(kCases), TestSupport::NameFrom<&JsonCase::name>{});

TEST(JsonReaderOrderTest, orderedDocumentsKeepTheMembersOrder) {
    const auto document = ParseOrderedJson(R"({"z": 1, "a": 2})", "f.json");
    // A plain nlohmann::json sorts its members by name and would begin with "a".
    EXPECT_EQ(document.begin().key(), "z");
    EXPECT_THROW(ParseOrderedJson(R"({"z": 1, "z": 2})", "f.json"), JsonError);
    EXPECT_THROW(ParseOrderedJson(R"({"z": 1e999})", "f.json"), JsonError);
}

TEST(JsonReaderOrderTest, textsForMessagesAreShortAndPrintable) {
    EXPECT_EQ(ShortForMessage("abc"), "abc");
    EXPECT_EQ(ShortForMessage("a\nb\x01", 10), "a?b?");
    // The limit counts the bytes kept; the three dots come on top of it.
    EXPECT_EQ(ShortForMessage("abcdef", 3), "abc...");
    // "é" is two bytes: a cut through it drops the half.
    EXPECT_EQ(ShortForMessage("ab\xC3\xA9z", 3), "ab...");
}

TEST(JsonReaderOrderTest, valuesInMessagesShowTheirKindNotTheirWhole) {
    EXPECT_EQ(JsonForMessage(nlohmann::json(-3)), "-3");
    EXPECT_EQ(JsonForMessage(nlohmann::json(nullptr)), "null");
    EXPECT_EQ(JsonForMessage(nlohmann::json("ab\ncd")), "\"ab?cd\"");
    EXPECT_EQ(JsonForMessage(nlohmann::json(std::string(100, 'x'))), "\"" + std::string(40, 'x') + "...\"");
    // Only the outermost array is counted, which holds one value; 30 levels stay under the default
    // limit of 32.
    EXPECT_EQ(JsonForMessage(ParseJson(Nested(30), "f.json")), "an array of 1 values");
    EXPECT_EQ(JsonForMessage(nlohmann::json::object({{"a", 1}, {"b", 2}})), "an object of 2 members");
}

}  // namespace
}  // namespace Engine
