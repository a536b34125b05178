/*
 * Pins down the text helpers with literal inputs and outputs: capitalising, placeholder formatting
 * and indented JSON printing. Each test calls the static functions directly, so no state or order
 * links them.
 */
#include "Shared/Model/StringUtil.h"

#include <gtest/gtest.h>

namespace Tavorin::Tessaro::Shared::Model {
namespace {

TEST(StringUtilTest, upperCaseFirst) {
    EXPECT_EQ(StringUtil::UpperCaseFirst(std::string("level")), "Level");
    EXPECT_EQ(StringUtil::UpperCaseFirst(std::string("")), "");
    EXPECT_EQ(StringUtil::UpperCaseFirst(std::string("Ok")), "Ok");
    // An absent optional stays absent instead of turning into an empty string.
    EXPECT_EQ(StringUtil::UpperCaseFirst(std::optional<std::string>()), std::nullopt);
}

TEST(StringUtilTest, formatReplacesPlaceholdersAndDoubledBraces) {
    const std::vector<std::string> args = {"a", "bc"};
    // Doubled braces are read in pairs from the left: "{{{1}}}" gives "{", then argument 1, then
    // "}", hence "{bc}". In "{1,4}" the width pads "bc" on the left to four characters; a negative
    // width pads on the right.
    const std::pair<const char*, const char*> cases[] = {
        {"{0}-{1}-{0}", "a-bc-a"}, {"{{0}}", "{0}"}, {"{{{1}}}", "{bc}"},
        {"[{1,4}]", "[  bc]"},     {"[{1,-4}]", "[bc  ]"}, {"{0:x}", "a"},
        {"no placeholders", "no placeholders"}, {"", ""},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(StringUtil::Format(format, args), expected) << format;
}

TEST(StringUtilTest, formatRejectsTextsThatDoNotFitTheArguments) {
    const std::vector<std::string> one = {"x"};
    // With one argument only index 0 exists, so "{1}" fails as well as the malformed texts.
    for (const char* format : {"{1}", "{0", "}", "a } b", "{}", "{a}", "{0,}", "{0,3", "{0:{}"})
        EXPECT_THROW(StringUtil::Format(format, one), FormatError) << format;
}

TEST(StringUtilTest, prettyPrintNestsDictionariesOneBlankDeeper) {
    nlohmann::ordered_json o;
    o["a"] = 1;
    o["b"]["c"] = nullptr;
    EXPECT_EQ(StringUtil::PrettyPrint(o), "{\n a: 1\n b: {\n  c: [null]\n }\n}\n");
    EXPECT_EQ(StringUtil::PrettyPrint(nlohmann::json()), "[null]\n");
    EXPECT_EQ(StringUtil::PrettyPrint(nlohmann::json("text")), "text\n");
    EXPECT_EQ(StringUtil::PrettyPrint(nlohmann::json::object()), "{\n}\n");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
