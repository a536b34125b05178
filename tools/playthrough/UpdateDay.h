#pragma once
// The day after the next day: the publisher has put out a newer version and raised the minimum
// version its remote settings name (LoopbackAccount serves them). The player starts the game and
// meets the update-required popup, whose OK opens the store's page and leaves the popup up: the
// game goes no further, so that ends the run. A start whose version check came before the new
// settings' answer shows the start popup instead and keeps the answer for the next start, so
// the player starts the game once more.
#include <string_view>

namespace Tavorin::Tessaro::Tools::Playthrough {

class UpdateDay {
public:
    // Above the player's app version ("1.0.0").
    static constexpr const char* NEWER_VERSION = "1.0.1";
    static constexpr int MOST_STARTS = 2;
    static constexpr const char* POPUP = "UpdateRequiredPopup";

    // Whether the player starts the game (again) for this day.
    bool StartsAgain() const { return !storeOpened_ && starts_ < MOST_STARTS; }
    void Started() { ++starts_; }
    bool started() const { return starts_ > 0; }
    int starts() const { return starts_; }
    // The OK was tapped: the store's page is open.
    void StoreOpened() { storeOpened_ = true; }
    bool storeOpened() const { return storeOpened_; }

    // The game logs its refusal to start at error level; on this day that is what it should do.
    bool ExpectsError(std::string_view message) const {
        return started() && message.find("Update Required! ") != std::string_view::npos;
    }

private:
    int starts_ = 0;
    bool storeOpened_ = false;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
