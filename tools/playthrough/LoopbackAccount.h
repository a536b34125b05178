#pragma once
// The online services of a player who has a social-network account, on loopback for one
// session of the playthrough: the fake Graph knows the player and a few friends, the fake
// cloud's identity takes the player's token, the fake cloud database and functions keep what
// the game writes, and the publisher's remote settings name the minimum version. The account has not logged in to this game yet (the desktop SDK's
// "loggedInAtFirstStart" off), so its first login goes through the connect popup as a new
// player's does. Made before the game starts, which reads the settings file it writes; gone
// with the session, which puts the game's online services back to off.
#include <filesystem>
#include <memory>
#include <string>

namespace Tavorin::Tessaro::Tools::Playthrough {

class LoopbackAccount {
public:
    // Starts the fakes on 127.0.0.1 and writes the settings and the throwaway CA into `folder`.
    explicit LoopbackAccount(const std::filesystem::path& folder);
    ~LoopbackAccount();
    LoopbackAccount(const LoopbackAccount&) = delete;
    LoopbackAccount& operator=(const LoopbackAccount&) = delete;

    // The game's online services read these settings from now on (the HTTP service included).
    void StartGameOnline() const;
    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    // The cloud database's listening streams open now: they stay open as long as the game runs.
    std::size_t OpenStreams() const;
    // The publisher's remote settings name the app's own version as the minimum until it
    // raises it to `version`.
    void RaiseMinimumVersion(const std::string& version);
    std::size_t RemoteSettingsAsked() const;

private:
    struct Fakes;
    std::unique_ptr<Fakes> fakes_;
    std::filesystem::path settingsFile_;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
