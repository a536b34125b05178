#include "Shared/Model/Localizations/Language.h"

#include <memory>

#include "Engine/Services/Services.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/StringUtil.h"

namespace Tavorin::Tessaro::Shared::Model::Localizations {

const std::map<char, char> Language::UNESCAPES = {
    {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
};

namespace {

std::map<std::string, std::unique_ptr<Language>>& languages() {
    static std::map<std::string, std::unique_ptr<Language>> cache;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { cache.clear(); });
        return true;
    }();
    (void)registered;
    return cache;
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The text between the quotes of a piece such as ` "Spielen"`: trimmed, first and last
// character dropped. Nothing when the piece is not one quoted text: no opening or closing
// quote, a closing quote that is escaped, or a bare quote inside.
std::optional<std::string> QuotedText(std::string_view rest) {
    const auto trimmed = Trim(rest);
    if (trimmed.size() < 2 || trimmed.front() != '"' || trimmed.back() != '"') return std::nullopt;
    const auto inner = trimmed.substr(1, trimmed.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\') {
            ++i;  // the escaped character, a quote included
        } else if (inner[i] == '"') {
            return std::nullopt;
        }
    }
    // A backslash as the last character escapes the closing quote.
    std::size_t backslashes = 0;
    while (backslashes < inner.size() && inner[inner.size() - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 != 0) return std::nullopt;
    return std::string(inner);
}

bool IsBlank(std::string_view line) { return Trim(line).empty(); }

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// Splits at line feed, carriage return, or both together.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

Language& Language::FindOrInitialize(const std::optional<std::string>& languageName) {
    auto& cache = languages();
    const std::string key = languageName.value_or("");
    if (auto it = cache.find(key); it != cache.end()) return *it->second;
    auto language = std::make_unique<Language>(languageName);
    auto& stored = *language;
    cache.emplace(key, std::move(language));
    return stored;
}

std::string Language::PathOf(const std::string& languageName) {
    return "Config/Translations/" + languageName + ".po";
}

Language::Language(std::optional<std::string> languageName) : languageName_(std::move(languageName)) {
    auto& log = Engine::Services::Log();
    if (!languageName_) {
        log.Info("[L10n] loading default language.");
        return;
    }
    const std::string path = PathOf(*languageName_);
    const auto text = Engine::Services::Resources().TryLoadText(path);
    if (!text) {
        log.Info("[L10n] " + path + " file not found. Loading default language");
        return;
    }
    log.Info("[L10n] loading: " + path);
    ReadTranslations(*text, path);
}

void Language::ReadTranslations(std::string_view fileText, const std::string& source) {
    std::optional<std::string> key;
    std::optional<std::string> value;
    std::size_t keyLine = 0;
    // The line of each msgid read, to name both places of one defined twice.
    std::unordered_map<std::string, std::size_t> definedAt;
    const auto warn = [&](std::size_t lineNumber, const std::string& what) {
        Engine::Services::Log().Warning("[L10n] " + source + ":" + std::to_string(lineNumber) + ": " + what);
    };
    // The entry read so far, checked as msgfmt --check does; a broken one is dropped.
    const auto finish = [&] {
        if (!key) return;
        if (!value) {
            warn(keyLine, "a msgid without its msgstr; skipped");
        } else if (!IsValidUtf8(*value)) {
            warn(keyLine, "a translation that is not valid UTF-8; skipped");
        } else {
            const std::string unescaped = Unescape(*key);
            if (const auto [earlier, first] = definedAt.emplace(unescaped, keyLine); !first)
                warn(keyLine, "the msgid of line " + std::to_string(earlier->second) + " again; this one is used");
            AddEntry(key, value);
        }
        key.reset();
        value.reset();
    };
    // After a malformed line the reader skips to the next msgid, so the pieces of a broken
    // entry never join the entries around it.
    bool skipping = false;
    const auto malformed = [&](std::size_t lineNumber, const std::string& what, bool keepEntry) {
        // A complete entry before the broken line is kept; an incomplete one is this warning's.
        if (keepEntry && value) finish();
        key.reset();
        value.reset();
        skipping = true;
        warn(lineNumber, what + "; skipped up to the next msgid");
    };
    const auto lines = Lines(fileText);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = lines[i];
        const std::size_t lineNumber = i + 1;
        if (IsBlank(line) || line.front() == '#') continue;
        if (StartsWith(line, "msgid \"")) {
            finish();
            skipping = false;
            keyLine = lineNumber;
            key = QuotedText(line.substr(5));
            // The entry before is complete: only this one is lost.
            if (!key) malformed(lineNumber, "a msgid that is not one quoted text", false);
        } else if (skipping) {
            continue;
        } else if (StartsWith(line, "msgstr \"")) {
            // A second msgstr most often belongs to an entry whose msgid line was lost.
            if (!key || value) {
                malformed(lineNumber, "a msgstr without its msgid", true);
                continue;
            }
            value = QuotedText(line.substr(6));
            if (!value) malformed(lineNumber, "a msgstr that is not one quoted text", false);
        } else if (StartsWith(line, "msg")) {
            // msgctxt, plural forms or a keyword without its blank: this reader has none of them.
            malformed(lineNumber, "a line this reader does not know", true);
        } else if (const auto piece = QuotedText(line); piece && (key || value)) {
            if (value)
                *value += *piece;
            else
                *key += *piece;
        } else {
            malformed(lineNumber, key ? "a line that is not one quoted text" : "a quoted text before any msgid", false);
        }
    }
    finish();
}

bool Language::IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Over-long forms, surrogates and values past Unicode are no letters.
        static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < SMALLEST[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

void Language::AddEntry(const std::optional<std::string>& key, const std::optional<std::string>& value) {
    if (!key || !value || value->empty()) return;
    translations_[Unescape(*key)] = Unescape(*value);
}

std::string Language::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            if (const auto it = UNESCAPES.find(text[i + 1]); it != UNESCAPES.end()) {
                out += it->second;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string Language::GetString(std::string_view text, const std::vector<std::string>& parameters) const {
    std::string result;
    if (const auto it = translations_.find(std::string(text)); it != translations_.end()) {
        result = it->second;
    } else {
        result = std::string(text);
        if (!translations_.empty()) NoteUntranslated(result);
    }

    if (const auto bar = result.rfind('|'); bar != std::string::npos) result.erase(0, bar + 1);

    try {
        return StringUtil::Format(result, parameters);
    } catch (const FormatError& e) {
        // A translation that does not fit its arguments must not break the screen showing it.
        static const Log log("L10n");
        log.Warning(std::string(e.what()) + " (" + std::to_string(parameters.size()) + " arguments)");
        return result;
    }
}

void Language::NoteUntranslated(const std::string& text) const {
    {
        const std::lock_guard lock(untranslatedMutex_);
        if (!untranslated_.insert(text).second) return;
    }
    static const Log log("L10n");
    log.Debug("No " + languageName_.value_or("") + " text for \"" + text + "\"");
}

std::set<std::string> Language::untranslatedTexts() const {
    const std::lock_guard lock(untranslatedMutex_);
    return untranslated_;
}

}  // namespace Tavorin::Tessaro::Shared::Model::Localizations
