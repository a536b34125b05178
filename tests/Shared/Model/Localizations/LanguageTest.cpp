/*
 * Checks the way from a translation file to the text shown: reading entries, unescaping, looking
 * up a key, cutting its context and filling in arguments. Tests that go through L10n set the
 * system language and resources first, because the first lookup chooses and loads the language.
 * Tests of the reader build a Language without a name and feed it text directly, which bypasses
 * the files. Most outcomes are judged by the returned text, the stored table and the log lines
 * caught by CapturedLines.
 */
#include "Shared/Model/Localizations/Language.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Shared/Model/Localizations/L10n.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Shared::Model::Localizations {
namespace {

// The system language set to `name`, translations read from the fixture folder.
void UseFixtureLanguage(const std::string& name) {
    // Has to run before the first L10n lookup of a test. That lookup picks the language and keeps
    // it, so a later call no longer changes the texts shown.
    auto app = std::make_shared<Engine::AppInfo>();
    app->systemLanguage = name;
    Engine::Services::SetApp(app);
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(
        std::vector<std::filesystem::path>{std::filesystem::path(TESSARO_TEST_FIXTURES) / "translations"}));
}

// Collects log lines for as long as it lives. The callback holds this, so an instance must not be
// copied or moved. Members are destroyed in reverse order, so lines has to stay declared before
// subscription: the callback then never outlives the vector it writes to.
struct CapturedLines {
    std::vector<Engine::LogLine> lines;
    Engine::Subscription subscription = Engine::Services::Log().OnLine().Subscribe(
        [this](const Engine::LogLine& line) { lines.push_back(line); });
    int Count(Engine::LogLevel level) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& line : lines) n += line.level == level;
        return n;
    }
};

struct LookupCase {
    const char* key;
    const char* expected;
};

// googletest finds this overload by argument-dependent lookup and uses it to show the key when it
// prints a case.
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
                      LookupCase{"Short", "kurz"},
                      LookupCase{"Last", "Letzter"}));                  // the final entry is kept

TEST(LanguageTest, unescapesOnlyTheKnownLetters) {
    UseFixtureLanguage("Fixture");
    // \\ stays two backslashes, and in \\n only the second backslash and the n become a line feed.
    EXPECT_EQ(L10n::GetString("Escapes"), "a\nb \"q\" tab\there back\\\\slash \\\n zero\\0");
    std::string all;
    // Puts a backslash before each letter of the table, in table order. A new or moved entry in
    // UNESCAPES therefore changes the result, and the expected string below has to follow.
    for (const auto& [letter, character] : Language::UNESCAPES) all += std::string("\\") + letter;
    EXPECT_EQ(Language::Unescape(all), "\"\a\b\f\n\r\t\v");
    // A backslash at the very end has no letter to pair with and is kept as it is.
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
    // The lookup uses the key with its placeholder still in it and finds "{0} Tage"; the 3 is
    // filled into the translation afterwards.
    EXPECT_EQ(L10n::GetString("{0} days", 3), "3 Tage");
    // Read from the left, {{ gives one brace, {0} gives a and }} gives the closing brace, hence
    // {a}.
    EXPECT_EQ(L10n::GetDynamicString("{{{0}}} of {1}", "a", 2), "{a} of 2");
    // Double braces shrink to one even when no argument is passed, so a literal brace has to be
    // doubled in texts without arguments too.
    EXPECT_EQ(L10n::GetString("{{"), "{");
}

TEST(LanguageTest, textThatDoesNotFitItsArgumentsShowsUnformattedWithAWarning) {
    UseFixtureLanguage("Fixture");
    // Loads the file first: what its reader reports of it is not this test's.
    EXPECT_EQ(L10n::GetString("Twice"), "zweites");
    CapturedLines captured;
    EXPECT_EQ(L10n::GetString("Stray brace", 1), "kaputt {0");
    EXPECT_EQ(L10n::GetString("Too many", 1), "{0} und {1}");
    EXPECT_EQ(L10n::GetString("Lone } brace"), "Lone } brace");
    EXPECT_EQ(L10n::GetString("{0} days"), "{0} Tage");
    // One warning for each of the four lookups above: a placeholder left open, a second
    // placeholder with only one argument, a lone closing brace, and a placeholder with no argument
    // at all.
    EXPECT_EQ(captured.Count(Engine::LogLevel::Warning), 4);
    EXPECT_EQ(captured.Count(Engine::LogLevel::Error), 0);
}

TEST(LanguageTest, missingFileShowsEnglishKeysAndSaysSo) {
    UseFixtureLanguage("Klingon");
    // Listening starts before the first lookup because that lookup loads the language and logs the
    // missing file.
    CapturedLines captured;
    EXPECT_EQ(L10n::GetString("Play"), "Play");
    EXPECT_EQ(L10n::GetString("Button|Play"), "Play");
    // With no translation the key itself serves as the format text, so arguments are still filled
    // in.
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
    // Compares addresses: the search by name must return the very object L10n uses, not a second
    // one read from the same file.
    EXPECT_EQ(&Language::FindOrInitialize(std::string("Fixture")), &L10n::language());
}

TEST(LanguageTest, readerHandlesLineEndsCommentsAndNullName) {
    UseFixtureLanguage("LineEnds");
    EXPECT_EQ(L10n::GetString("Crlf"), "Zeilen");
    EXPECT_EQ(L10n::GetString("Cr"), "Wagen");
    // Building a Language directly reads its file without the choice L10n has already made, so one
    // test can look at several languages.
    EXPECT_TRUE(Language(std::string("OnlyComments")).translations().empty());
    EXPECT_TRUE(Language(std::nullopt).translations().empty());

    Language parsed(std::nullopt);
    // Starts with a lone quote, a stray x, and a msgid and msgstr whose texts are never closed.
    // The reader has to find its way back at msgid "A", and it has to keep that entry although no
    // line feed follows it.
    parsed.ReadTranslations("\"\nx\nmsgid \"\nmsgstr \"\n\"\nmsgid \"A\"\nmsgstr \"B\"");
    EXPECT_EQ(parsed.GetString("A", {}), "B");
}

// Files msgfmt would reject: each malformed entry is reported with its line and dropped,
// the entries around it survive as written.
struct BrokenPoCase {
    // Becomes part of the test name, where googletest accepts only letters, digits and
    // underscores.
    std::string name;
    std::string text;
    std::map<std::string, std::string> survivors;  // the whole table read
    // The exact messages at warning level, in the order they are logged; an empty list demands
    // silence.
    std::vector<std::string> warnings;
};

void PrintTo(const BrokenPoCase& c, std::ostream* out) { *out << c.name; }

const std::string kBefore = "msgid \"a\"\nmsgstr \"A\"\n";
const std::string kAfter = "msgid \"c\"\nmsgstr \"C\"\n";
const std::map<std::string, std::string> kAroundSurvive = {{"a", "A"}, {"c", "C"}};

std::string Skipped(int line, const std::string& what) {
    return "[L10n] Broken.po:" + std::to_string(line) + ": " + what + "; skipped up to the next msgid";
}

const BrokenPoCase kBrokenPo[] = {
    {"msgidLineLost", kBefore + "msgstr \"B\"\n" + kAfter, kAroundSurvive, {Skipped(3, "a msgstr without its msgid")}},
    {"closingQuoteLost", kBefore + "msgid \"b\"\nmsgstr \"B\n" + kAfter, kAroundSurvive,
     {Skipped(4, "a msgstr that is not one quoted text")}},
    {"escapedClosingQuote", kBefore + "msgid \"b\"\nmsgstr \"B\\\"\n" + kAfter, kAroundSurvive,
     {Skipped(4, "a msgstr that is not one quoted text")}},
    {"bareQuoteInside", kBefore + "msgid \"b\"b\"\nmsgstr \"B\"\n" + kAfter, kAroundSurvive,
     {Skipped(3, "a msgid that is not one quoted text")}},
    {"keywordWithoutItsBlank", kBefore + "msgid\"b\"\nmsgstr \"B\"\n" + kAfter, kAroundSurvive,
     {Skipped(3, "a line this reader does not know")}},
    {"pluralForms", kBefore + "msgid \"b\"\nmsgid_plural \"bs\"\nmsgstr[0] \"B\"\n" + kAfter, kAroundSurvive,
     {Skipped(4, "a line this reader does not know")}},
    {"garbageInAContinuation", kBefore + "msgid \"b\"\nmsgstr \"B\"\nx\n\"more\"\n" + kAfter, kAroundSurvive,
     {Skipped(5, "a line that is not one quoted text")}},
    {"loneQuote", kBefore + "msgid \"b\"\nmsgstr \"B\"\n\"\n" + kAfter, kAroundSurvive,
     {Skipped(5, "a line that is not one quoted text")}},
    {"textBeforeAnyMsgid", "\"stray\"\n" + kBefore + kAfter, kAroundSurvive, {Skipped(1, "a quoted text before any msgid")}},
    {"cutInsideAnEntry", kBefore + "msgid \"b\"\nmsgstr \"B", {{"a", "A"}}, {Skipped(4, "a msgstr that is not one quoted text")}},
    {"blankLinesWithSpaces", kBefore + "   \n\t\n" + kAfter, kAroundSurvive, {}},
    {"msgidWithoutMsgstr", kBefore + "msgid \"b\"\n" + kAfter, kAroundSurvive,
     {"[L10n] Broken.po:3: a msgid without its msgstr; skipped"}},
    {"translationNotUtf8", kBefore + "msgid \"b\"\nmsgstr \"B\xC3\x28\"\n" + kAfter, kAroundSurvive,
     {"[L10n] Broken.po:3: a translation that is not valid UTF-8; skipped"}},
    {"translationOverLong", kBefore + "msgid \"b\"\nmsgstr \"\xC0\xAF\"\n" + kAfter, kAroundSurvive,
     {"[L10n] Broken.po:3: a translation that is not valid UTF-8; skipped"}},
    {"msgidTwice", kBefore + "msgid \"a\"\nmsgstr \"A2\"\n" + kAfter, {{"a", "A2"}, {"c", "C"}},
     {"[L10n] Broken.po:3: the msgid of line 1 again; this one is used"}},
    {"umlautsAreUtf8", kBefore + "msgid \"b\"\nmsgstr \"Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\x81\"\n" + kAfter,
     {{"a", "A"}, {"b", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\x81"}, {"c", "C"}}, {}},
};

class BrokenPoTest : public ::testing::TestWithParam<BrokenPoCase> {};

TEST_P(BrokenPoTest, malformedEntriesAreReportedAndTheRestSurvives) {
    const BrokenPoCase& c = GetParam();
    CapturedLines captured;
    Language language(std::nullopt);
    language.ReadTranslations(c.text, "Broken.po");
    // Copied into the type of survivors so that the whole table is compared: an entry too many
    // fails just like a lost one.
    const std::map<std::string, std::string> table(language.translations().begin(), language.translations().end());
    EXPECT_EQ(table, c.survivors);
    std::vector<std::string> warnings;
    for (const auto& line : captured.lines)
        if (line.level == Engine::LogLevel::Warning) warnings.push_back(line.message);
    EXPECT_EQ(warnings, c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenPoTest, ::testing::ValuesIn(kBrokenPo), TestSupport::NameFrom<&BrokenPoCase::name>{});

// What the translators still owe: a text a language with a file lacks is noted and logged
// once, however often it is asked for; a language without a file shows its keys by design.
TEST(LanguageTest, aTextTheTranslationsLackIsNotedOnceAndOnlyForALanguageWithAFile) {
    CapturedLines captured;
    Language withoutFile(std::nullopt);
    EXPECT_EQ(withoutFile.GetString("Quit", {}), "Quit");
    EXPECT_EQ(withoutFile.untranslatedTexts(), std::set<std::string>{});

    // Also built without a name; having read translations is what makes it count as a language
    // with a file.
    Language german(std::nullopt);
    german.ReadTranslations("msgid \"Play\"\nmsgstr \"Spielen\"\n");
    EXPECT_EQ(german.GetString("Play", {}), "Spielen");
    EXPECT_EQ(german.GetString("Quit", {}), "Quit");
    EXPECT_EQ(german.GetString("Menu|Quit", {}), "Quit");
    EXPECT_EQ(german.GetString("Quit", {}), "Quit");
    // Texts are noted under the full key with its context, so "Menu|Quit" and "Quit" are two
    // entries although both show as Quit.
    EXPECT_EQ(german.untranslatedTexts(), (std::set<std::string>{"Menu|Quit", "Quit"}));
    int told = 0;
    for (const auto& line : captured.lines) told += line.message.find("text for \"") != std::string::npos;
    // Four lookups found no translation, but only two are logged: the second "Quit" was already
    // noted, and the language without a file reports nothing.
    EXPECT_EQ(told, 2);
}

TEST(LanguageTest, shippedGermanFileReadsAndTranslatesTheDayTexts) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->systemLanguage = "German";
    Engine::Services::SetApp(app);
    // No fixture folder is set here, so the file comes from the resources already in place.
    // Listening before the first lookup makes the count of warnings below cover the reading of the
    // whole file.
    CapturedLines captured;
    EXPECT_EQ(L10n::GetString("1 day"), "1 Tag");
    EXPECT_EQ(L10n::GetString("{0} days", 4), "4 Tage");
    EXPECT_EQ(captured.Count(Engine::LogLevel::Warning), 0);
    EXPECT_GT(L10n::language().translations().size(), 10u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Localizations
