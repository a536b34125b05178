#include "Shared/Model/Localizations/Language.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Services/Services.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Shared::Model::Localizations {
namespace {

// The system language set to `name`, translations read from the fixture folder.
void UseFixtureLanguage(const std::string& name) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->systemLanguage = name;
    Engine::Services::SetApp(app);
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
        std::vector<std::filesystem::path>{std::filesystem::path(TESSARO_TEST_FIXTURES) / "translations"}));
}

struct CapturedLines {
    std::vector<Engine::LogLine> lines;
    Engine::Subscription subscription = Engine::Services::Log().OnLine().Subscribe(
        [this](const Engine::LogLine& line) { lines.push_back(line); });
    int Count(Engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines) n += line.level == level;
        return n;
    }
};

struct LookupCase {
    const char* key;
    const char* expected;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << "\"" << c.key << "\""; }

class FixtureLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FixtureLookupTest, translatesCutsContextAndKeepsUntranslatedKeys) {
    UseFixtureLanguage("Fixture");
    EXPECT_EQ(L10n::GetString(GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, FixtureLookupTest,
    ::testing::Values(LookupCase{"Button|Play", "Spielen"},
                      LookupCase{"Piped", "zuletzt"},                    // cut after the last "|"
                      LookupCase{"Menu|Untranslated", "Untranslated"},  // no entry: the key, context cut
                      LookupCase{"Untranslated", "Untranslated"},       // msgstr "" is not added
                      LookupCase{"No msgstr at all", "No msgstr at all"},
                      LookupCase{"Split key", "Geteilter Wert"},        // both sides joined over lines
                      LookupCase{"Commented", "Kommentiert"},
                      LookupCase{"Quoted \"key\"", "Zitierter Schlüssel"},  // keys are unescaped too
                      LookupCase{"Twice", "zweites"},                   // a repeated msgid: the last wins
                      LookupCase{"Short", "kurz"},                      // one-character lines add nothing
                      LookupCase{"Last", "Letzter"}));                  // the final entry is kept

TEST(LanguageTest, unescapesOnlyTheKnownLetters) {
    UseFixtureLanguage("Fixture");
    // \\ stays two backslashes, and in \\n only the second backslash and the n become a line feed.
    EXPECT_EQ(L10n::GetString("Escapes"), "a\nb \"q\" tab\there back\\\\slash \\\n zero\\0");
    std::string all;
    for (const auto& [letter, character] : Language::UNESCAPES) all += std::string("\\") + letter;
    EXPECT_EQ(Language::Unescape(all), "\"\a\b\f\n\r\t\v");
    EXPECT_EQ(Language::Unescape("ends in \\"), "ends in \\");
}

TEST(LanguageTest, headerIsStoredUnderTheEmptyKey) {
    UseFixtureLanguage("Fixture");
    const auto& table = L10n::language().translations();
    ASSERT_TRUE(table.contains(""));
    EXPECT_EQ(table.at(""), "Language: xx\n");
}

TEST(LanguageTest, formatsWithArgumentsAndBraces) {
    UseFixtureLanguage("Fixture");
    EXPECT_EQ(L10n::GetString("{0} days", 3), "3 Tage");
    EXPECT_EQ(L10n::GetDynamicString("{{{0}}} of {1}", "a", 2), "{a} of 2");
    EXPECT_EQ(L10n::GetString("{{"), "{");
}

TEST(LanguageTest, textThatDoesNotFitItsArgumentsShowsUnformattedWithAWarning) {
    UseFixtureLanguage("Fixture");
    CapturedLines captured;
    EXPECT_EQ(L10n::GetString("Stray brace", 1), "kaputt {0");
    EXPECT_EQ(L10n::GetString("Too many", 1), "{0} und {1}");
    EXPECT_EQ(L10n::GetString("Lone } brace"), "Lone } brace");
    EXPECT_EQ(L10n::GetString("{0} days"), "{0} Tage");
    EXPECT_EQ(captured.Count(Engine::LogLevel::Warning), 4);
    EXPECT_EQ(captured.Count(Engine::LogLevel::Error), 0);
}

TEST(LanguageTest, missingFileShowsEnglishKeysAndSaysSo) {
    UseFixtureLanguage("Klingon");
    CapturedLines captured;
    EXPECT_EQ(L10n::GetString("Play"), "Play");
    EXPECT_EQ(L10n::GetString("Button|Play"), "Play");
    EXPECT_EQ(L10n::GetString("{0} days", 2), "2 days");
    ASSERT_FALSE(captured.lines.empty());
    EXPECT_EQ(captured.lines[0].message,
              "[L10n] Config/Translations/Klingon.po file not found. Loading default language");
    EXPECT_TRUE(L10n::language().translations().empty());
}

TEST(LanguageTest, languageIsChosenOnceAndCachedByName) {
    UseFixtureLanguage("Fixture");
    EXPECT_EQ(L10n::GetString("Button|Play"), "Spielen");
    UseFixtureLanguage("Klingon");  // the language never changes while the process runs
    EXPECT_EQ(L10n::GetString("Button|Play"), "Spielen");
    EXPECT_EQ(&Language::FindOrInitialize(std::string("Fixture")), &L10n::language());
}

TEST(LanguageTest, readerHandlesLineEndsCommentsAndNullName) {
    UseFixtureLanguage("LineEnds");
    EXPECT_EQ(L10n::GetString("Crlf"), "Zeilen");
    EXPECT_EQ(L10n::GetString("Cr"), "Wagen");
    EXPECT_TRUE(Language(std::string("OnlyComments")).translations().empty());
    EXPECT_TRUE(Language(std::nullopt).translations().empty());

    Language parsed(std::nullopt);
    parsed.ReadTranslations("\"\nx\nmsgid \"\nmsgstr \"\n\"\nmsgid \"A\"\nmsgstr \"B\"");
    EXPECT_EQ(parsed.GetString("A", {}), "B");
}

TEST(LanguageTest, shippedGermanFileReadsAndTranslatesTheDayTexts) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->systemLanguage = "German";
    Engine::Services::SetApp(app);
    CapturedLines captured;
    EXPECT_EQ(L10n::GetString("1 day"), "1 Tag");
    EXPECT_EQ(L10n::GetString("{0} days", 4), "4 Tage");
    EXPECT_EQ(captured.Count(Engine::LogLevel::Warning), 0);
    EXPECT_GT(L10n::language().translations().size(), 10u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Localizations
