#pragma once
// A random id made once per install and stored, so the analytics services can count an
// install without knowing who plays. It names no person and no device.
#include <string>

namespace Tavorin::Tessaro::Game::Model::Trackings {

class AnonymousInstallId {
public:
    static constexpr const char* KEY = "Tracking.anonymousInstallId";
    // 32 lower-case hex digits, made and flushed on the first call of an install.
    static std::string Get();
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
