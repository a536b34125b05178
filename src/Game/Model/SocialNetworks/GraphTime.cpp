/*
 * Parses a Graph date-time strictly from left to right and converts it to UTC. Reader walks the
 * text with a single position, and ParseGraphTime asks it for each field and separator in turn.
 * Whatever doesn't fit, including text left over at the end, gives nullopt and not a partly read
 * time.
 */
#include "Game/Model/SocialNetworks/GraphTime.h"

#include <cctype>

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {
namespace {

// A failed read leaves the position where it was, which lets the parser try one form and then
// another. It views the text without owning it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Needs exactly count digits: "08" gives 8, while "8:" fails for a count of 2.
    std::optional<int> Digits(std::size_t count) {
        if (pos_ + count > text_.size()) return std::nullopt;
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text_[pos_ + i];
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            value = value * 10 + (c - '0');
        }
        pos_ += count;
        return value;
    }
    bool Take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<Engine::DateTime> ParseGraphTime(std::string_view text) {
    Reader in(text);
    const auto year = in.Digits(4);
    if (!year || !in.Take('-')) return std::nullopt;
    const auto month = in.Digits(2);
    if (!month || !in.Take('-')) return std::nullopt;
    const auto day = in.Digits(2);
    if (!day || !in.Take('T')) return std::nullopt;
    const auto hour = in.Digits(2);
    if (!hour || !in.Take(':')) return std::nullopt;
    const auto minute = in.Digits(2);
    if (!minute || !in.Take(':')) return std::nullopt;
    const auto second = in.Digits(2);
    // Second 60 is let through for leap seconds and rolls over into the next minute in the sum
    // below.
    if (!second || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
    if (in.Take('.')) {
        if (!in.Digits(1)) return std::nullopt;
        // Fraction digits are read past and dropped, so ".750" doesn't change the result.
        while (in.Digits(1)) {
        }
    }
    int offsetMinutes = 0;
    if (!in.Take('Z')) {
        const bool plus = in.Take('+');
        if (!plus && !in.Take('-')) return std::nullopt;
        const auto offsetHours = in.Digits(2);
        if (!offsetHours) return std::nullopt;
        // The result is ignored on purpose: the colon is optional, so "+0100" and "+01:00" both
        // give 60 minutes.
        in.Take(':');
        const auto offsetRest = in.Digits(2);
        if (!offsetRest || *offsetHours > 23 || *offsetRest > 59) return std::nullopt;
        offsetMinutes = (plus ? 1 : -1) * (*offsetHours * 60 + *offsetRest);
    }
    if (!in.AtEnd()) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Catches month 13 or 30 February, which the digit counts let through.
    if (!date.ok()) return std::nullopt;
    const auto local = std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
                       std::chrono::seconds(*second);
    // The offset is subtracted because local time runs ahead of UTC by it: 08:00 at +01:00 is
    // 07:00 UTC.
    return std::chrono::time_point_cast<std::chrono::milliseconds>(local - std::chrono::minutes(offsetMinutes));
}

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
