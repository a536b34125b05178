/*
 * Turns text with colour, bold and size tags into runs of one style each. The parser scans once
 * from left to right, keeping a stack of styles whose top applies to the next character. Tags push
 * or pop that stack, entities become their literal characters, and whatever is not understood
 * stays as visible text. EscapeRichText does the reverse for text that must show exactly as typed.
 */
#include "Engine/Rendering/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace Engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are matched exactly, so case matters: "Red" finds nothing.
constexpr std::array kNamedColors = {
    NamedColor{"white", {1, 1, 1, 1}},        NamedColor{"black", {0, 0, 0, 1}},
    NamedColor{"red", {1, 0, 0, 1}},          NamedColor{"green", {0, 0.5f, 0, 1}},
    NamedColor{"lime", {0, 1, 0, 1}},         NamedColor{"blue", {0, 0, 1, 1}},
    NamedColor{"yellow", {1, 0.92f, 0.016f, 1}}, NamedColor{"orange", {1, 0.65f, 0, 1}},
    NamedColor{"purple", {0.5f, 0, 0.5f, 1}}, NamedColor{"grey", {0.5f, 0.5f, 0.5f, 1}},
    NamedColor{"gray", {0.5f, 0.5f, 0.5f, 1}}, NamedColor{"cyan", {0, 1, 1, 1}},
    NamedColor{"magenta", {1, 0, 1, 1}},
};

std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "1g".
    if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseSize(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as !(value > 0) so that NaN is refused along with zero and negatives; the upper
    // bound also stops infinity.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) || value > 1000) return std::nullopt;
    return value;
}

enum class TagKind { Color, Bold, Size };

class Parser {
public:
    // The base style sits at the bottom of the stack and is not popped, so styles_.back() is valid
    // throughout.
    Parser(std::string_view text, const TextStyle& base) : text_(text), styles_{base} {}

    std::vector<TextRun> Run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '<') {
                // If the tag is refused, only the '<' is shown and the scan resumes just after it.
                // In "a<c <b>x</b>" the first '<' pairs with the '>' of "<b>", fails as "c <b",
                // and "<b>" is still found later.
                const std::size_t close = text_.find('>', i + 1);
                if (close != std::string_view::npos && ApplyTag(text_.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            } else if (c == '&') {
                if (const auto [literal, length] = Entity(text_.substr(i)); length > 0) {
                    // The literal goes straight to the output and is not scanned again, so
                    // "&amp;lt;" shows as "&lt;" and not as "<".
                    Append(literal);
                    i += length;
                    continue;
                }
            }
            // Goes byte by byte; the bytes of a multi-byte letter share a style, so Append joins
            // them again in one run.
            Append(std::string_view(&text_[i], 1));
            ++i;
        }
        // Hands the runs away, so a parser serves for one call.
        return std::move(runs_);
    }

private:
    static std::pair<std::string_view, std::size_t> Entity(std::string_view at) {
        for (const auto& [entity, literal] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}})
            if (at.substr(0, std::string_view(entity).size()) == entity) return {literal, std::string_view(entity).size()};
        return {"", 0};
    }

    // True when `tag` (without its angle brackets) was understood and applied.
    bool ApplyTag(std::string_view tag) {
        if (!tag.empty() && tag[0] == '/') {
            const std::string_view name = tag.substr(1);
            const std::optional<TagKind> kind = name == "color" ? TagKind::Color
                                                : name == "b"   ? TagKind::Bold
                                                : name == "size" ? std::optional(TagKind::Size)
                                                                 : std::nullopt;
            // Only the innermost open tag can be closed; anything else is shown as text.
            if (!kind || open_.empty() || open_.back() != *kind) return false;
            // Both stacks move together: styles_ stays one longer than open_.
            open_.pop_back();
            styles_.pop_back();
            return true;
        }
        // Starts from the current style, so nested tags add up: "<b><size=20>" is bold and 20. A
        // refused value returns before either push and leaves the state untouched.
        TextStyle next = styles_.back();
        TagKind kind;
        if (tag == "b") {
            next.bold = true;
            kind = TagKind::Bold;
        } else if (tag.substr(0, 6) == "color=") {
            const std::optional<Color> color = ParseColor(tag.substr(6));
            if (!color) return false;
            next.color = *color;
            kind = TagKind::Color;
        } else if (tag.substr(0, 5) == "size=") {
            const std::optional<float> size = ParseSize(tag.substr(5));
            if (!size) return false;
            next.size = *size;
            kind = TagKind::Size;
        } else {
            return false;
        }
        open_.push_back(kind);
        styles_.push_back(next);
        return true;
    }

    void Append(std::string_view piece) {
        const TextStyle& style = styles_.back();
        // Compares styles, not tags, so "a<b></b>c" stays a single run.
        if (!runs_.empty() && runs_.back().style == style)
            runs_.back().text += piece;
        else
            runs_.push_back(TextRun{std::string(piece), style});
    }

    std::string_view text_;
    std::vector<TextStyle> styles_;
    std::vector<TagKind> open_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    // The size check keeps a lone quote, which is both front and back, from making size() - 2 wrap
    // round.
    if (!text.empty() && text.front() == '"' && text.back() == '"' && text.size() >= 2)
        text = text.substr(1, text.size() - 2);
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays 1 when only six digits are given. Each pair is divided by 255, so 80 becomes
        // 128 / 255, about 0.5.
        std::array<float, 4> parts{1, 1, 1, 1};
        for (std::size_t k = 0; k < hex.size() / 2; ++k) {
            const std::optional<int> byte = HexByte(hex.substr(k * 2, 2));
            if (!byte) return std::nullopt;
            parts[k] = *byte / 255.0f;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    for (const NamedColor& named : kNamedColors)
        if (named.name == text) return named.color;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) { return Parser(text, base).Run(); }

std::vector<TextRun> PlainText(std::string_view text, const TextStyle& base) {
    // Gives no runs for empty text, just as the parser does.
    if (text.empty()) return {};
    return {TextRun{std::string(text), base}};
}

std::string EscapeRichText(std::string_view playerText) {
    std::string out;
    out.reserve(playerText.size());
    for (const char c : playerText) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace Engine
