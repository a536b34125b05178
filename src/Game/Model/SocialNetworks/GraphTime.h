#pragma once
// The Graph's date-time texts ("2026-12-10T08:00:00+0000", also with "Z", "+01:00" or
// fractions of a second), read as UTC.
#include <optional>
#include <string_view>

#include "Engine/Core/DateTime.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {

std::optional<Engine::DateTime> ParseGraphTime(std::string_view text);

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
