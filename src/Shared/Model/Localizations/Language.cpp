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

// The text between the quotes: trimmed, first and last character dropped. A line too short
// to hold two quotes gives the empty text.
std::string QuotedText(std::string_view rest) {
    const auto trimmed = Trim(rest);
    if (trimmed.size() < 2) return {};
    return std::string(trimmed.substr(1, trimmed.size() - 2));
}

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
    ReadTranslations(*text);
}

void Language::ReadTranslations(std::string_view fileText) {
    std::optional<std::string> key;
    std::optional<std::string> value;
    for (const auto line : Lines(fileText)) {
        if (StartsWith(line, "msgid \"")) {
            if (key) {
                AddEntry(key, value);
                value.reset();
            }
            key = QuotedText(line.substr(5));
        } else if (StartsWith(line, "msgstr \"")) {
            if (value)
                *value += QuotedText(line.substr(6));
            else
                value = QuotedText(line.substr(6));
        } else if (line.empty() || line.front() == '#') {
            continue;
        } else if (value) {
            *value += QuotedText(line);
        } else {
            // A continuation before any msgid has no key to join; it starts one.
            key = key.value_or("") + QuotedText(line);
        }
    }
    AddEntry(key, value);
}

void Language::AddEntry(const std::optional<std::string>& key, const std::optional<std::string>& value) {
    if (!key || !value || value->empty()) return;
    // Each msgid should occur once; if one repeats, the later entry wins.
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
    if (const auto it = translations_.find(std::string(text)); it != translations_.end())
        result = it->second;
    else
        result = std::string(text);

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

}  // namespace Tavorin::Tessaro::Shared::Model::Localizations
