#pragma once
// One language's translation table, read from a gettext-style file
// "Config/Translations/<language>.po". A language without a file has an empty table, so every
// text shows its English key.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tavorin::Tessaro::Shared::Model::Localizations {

class Language {
public:
    // Escape letters of the translation files and the characters they stand for.
    static const std::map<char, char> UNESCAPES;

    // The cached language of that name, or a new one (which loads its file at once).
    static Language& FindOrInitialize(const std::optional<std::string>& languageName);

    // A null name keeps the table empty; otherwise the language's file is loaded when present.
    explicit Language(std::optional<std::string> languageName);

    // The translation of `text` (or `text` itself), cut after its last "|" and formatted
    // with the arguments. A text that does not fit its arguments is logged as a warning and
    // returned unformatted.
    std::string GetString(std::string_view text, const std::vector<std::string>& parameters) const;

    const std::optional<std::string>& languageName() const { return languageName_; }
    const std::unordered_map<std::string, std::string>& translations() const { return translations_; }
    // The texts asked for that a language with a file has no entry for, each logged once when
    // first asked: what the translators still owe.
    std::set<std::string> untranslatedTexts() const;

    static std::string PathOf(const std::string& languageName);
    // Fills the table from the text of a translation file. A malformed line, a msgid without a
    // msgstr and a translation that is not valid UTF-8 are logged as a warning with `source`
    // and the line number, and the entry is dropped; a msgid defined twice is logged and the
    // later entry is used. Every well-formed entry is kept.
    void ReadTranslations(std::string_view fileText, const std::string& source = "translations");
    static std::string Unescape(std::string_view text);
    static bool IsValidUtf8(std::string_view text);

private:
    void AddEntry(const std::optional<std::string>& key, const std::optional<std::string>& value);
    void NoteUntranslated(const std::string& text) const;

    std::optional<std::string> languageName_;
    std::unordered_map<std::string, std::string> translations_;
    mutable std::mutex untranslatedMutex_;
    mutable std::set<std::string> untranslated_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Localizations
