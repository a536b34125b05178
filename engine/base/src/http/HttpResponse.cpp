/*
 * Gives outcomes their printable names and looks up response headers without regard to case.
 */
#include "Engine/Services/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace Engine {

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Response: return "response";
        case HttpOutcome::NetworkError: return "network error";
        case HttpOutcome::TimedOut: return "timed out";
        case HttpOutcome::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the four named ones.
    return "network error";
}

// The first matching header wins. A missing header and one with an empty value both give an empty
// string.
std::string HttpResponse::HeaderValue(std::string_view name) const {
    const auto same = [name](const std::string& other) {
        return std::ranges::equal(other, name, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return value;
    return {};
}

}  // namespace Engine
