/*
 * Checks that a locale code is turned into an English language name by its language part, whatever
 * region or encoding follows, with "C" giving English.
 */
#include <gtest/gtest.h>

#include "Engine/Services/AppInfo.h"

namespace Engine {
namespace {

TEST(LanguageTest, localeCodesMapToEnglishLanguageNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"}, {"en_GB", "English"}, {"fr", "French"}, {"C", "English"}, {"", "English"},
        {"pt-BR", "Portuguese"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(LanguageNameFromLocale(locale), name) << locale;
}

}  // namespace
}  // namespace Engine
