/*
 * Builds a request's URL and headers and takes the URL apart again for logging. Values marked
 * secret are also collected in `secrets`, in the forms in which they can appear in text, so that
 * they can be masked later. Host and Path share one search for the authority and leave out user,
 * password, port, query and fragment.
 */
#include "Engine/Services/HttpRequest.h"

#include <cctype>

namespace Engine {

namespace {
// [scheme://][user[:password]@]host[:port][/path][?query][#fragment] → where host starts and ends.
std::pair<std::size_t, std::size_t> AuthorityRange(std::string_view url) {
    std::size_t start = url.find("://");
    start = start == std::string_view::npos ? 0 : start + 3;
    std::size_t end = url.find_first_of("/?#", start);
    if (end == std::string_view::npos) end = url.size();
    return {start, end};
}
}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Made unsigned first: a negative char would be undefined for isalnum and a bad index into
        // HEX. A space, 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        }
    }
    return out;
}

HttpRequest& HttpRequest::Header(std::string name, std::string value, bool secret) {
    // Copied before the next line moves `value` away.
    if (secret) secrets.push_back(value);
    headers.push_back({std::move(name), std::move(value), secret});
    return *this;
}

HttpRequest& HttpRequest::Query(std::string_view name, std::string_view value, bool secret) {
    const std::string encoded = PercentEncode(value);
    if (secret) {
        secrets.emplace_back(value);
        // A secret "a/b" stands in the URL as "a%2Fb", so both spellings are kept.
        if (encoded != value) secrets.push_back(encoded);
    }
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += PercentEncode(name);
    url += '=';
    url += encoded;
    return *this;
}

std::string HttpRequest::Host() const {
    const auto [start, end] = AuthorityRange(url);
    std::string_view authority = std::string_view(url).substr(start, end - start);
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // An IPv6 host such as "[::1]:8080" has colons of its own, so it is cut after the bracket, not
    // at the first colon.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        return std::string(authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1));
    }
    return std::string(authority.substr(0, authority.find(':')));
}

std::string HttpRequest::Path() const {
    const auto [start, end] = AuthorityRange(url);
    (void)start;
    const std::size_t stop = url.find_first_of("?#", end);
    std::string path = url.substr(end, stop == std::string::npos ? std::string::npos : stop - end);
    // A URL that ends at its host, or goes straight on to "?", has the path "/".
    return path.empty() ? "/" : path;
}

}  // namespace Engine
