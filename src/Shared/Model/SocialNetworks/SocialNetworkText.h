#pragma once
// Texts from the network (the player's, a friend's or a sender's name) end in rich-text labels:
// they are cleaned where they are read, so a name can neither break a line nor change how the
// rest of a label looks.
#include <string>
#include <string_view>

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

class SocialNetworkText {
public:
    // Control characters dropped; "<", ">" and "&" written as "&lt;", "&gt;" and "&amp;", the
    // labels' escapes.
    static std::string SafeName(std::string_view text);
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
