/*
 * Parses dotted version texts into numbers and compares them from the left, the first differing
 * part deciding.
 */
#include "Shared/Model/DottedVersion.h"

#include <cctype>

namespace Tavorin::Tessaro::Shared::Model {

namespace {
constexpr std::size_t MAX_PARTS = 4;
// Nine digits always fit a long long, so std::stoll can't overflow.
constexpr std::size_t MAX_DIGITS = 9;
}  // namespace

std::optional<DottedVersion> DottedVersion::Parse(const std::string& text) {
    DottedVersion version;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // An empty part rejects "", "1.", ".1" and "1..2".
        if (part.empty() || part.size() > MAX_DIGITS) return std::nullopt;
        for (const char c : part)
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        version.parts_.push_back(std::stoll(part));
        if (version.parts_.size() > MAX_PARTS) return std::nullopt;
        if (dot == std::string::npos) return version;
        start = dot + 1;
    }
}

// Parts compare as numbers, not text: "1.10" is newer than "1.9" because 10 > 9. Leading zeros
// don't count, so "1.02" equals "1.2".
int DottedVersion::CompareTo(const DottedVersion& other) const {
    for (std::size_t i = 0; i < MAX_PARTS; ++i) {
        const bool mine = i < parts_.size();
        const bool theirs = i < other.parts_.size();
        if (!mine && !theirs) return 0;
        // A missing part is lower than any present one.
        if (mine != theirs) return mine ? 1 : -1;
        if (parts_[i] != other.parts_[i]) return parts_[i] < other.parts_[i] ? -1 : 1;
    }
    // Reached when both versions have four equal parts.
    return 0;
}

}  // namespace Tavorin::Tessaro::Shared::Model
