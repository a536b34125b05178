/*
 * Copies a name byte by byte, dropping control characters and escaping label markup.
 */
#include "Shared/Model/SocialNetworks/SocialNetworkText.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

std::string SocialNetworkText::SafeName(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (const char c : text) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // be dropped as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        switch (c) {
            case '<': safe += "&lt;"; break;
            case '>': safe += "&gt;"; break;
            case '&': safe += "&amp;"; break;
            default: safe += c;
        }
    }
    return safe;
}

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
