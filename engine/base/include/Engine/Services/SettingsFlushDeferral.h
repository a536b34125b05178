#pragma once
// Puts off the settings store's flushes while it lives and makes them as one when it ends.
// The game's start creates dozens of records that save as they come up, and every flush
// waits for the disk; none of those writes is the player's. Writes still reach the store at
// once (every read sees them): only the wait for the disk is put off. End it before the
// player can act; FlushNow makes what was written durable without ending it (for the app
// going to the background, where it may be killed).
//
// It installs itself over Services::Settings() and puts the store back when it ends, unless
// the service was replaced meanwhile: then it leaves that in place and anything that still
// holds it flushes straight through.
#include <memory>

#include "Engine/Services/SettingsStore.h"

namespace Engine {

class SettingsFlushDeferral {
public:
    SettingsFlushDeferral();
    ~SettingsFlushDeferral();
    SettingsFlushDeferral(const SettingsFlushDeferral&) = delete;
    SettingsFlushDeferral& operator=(const SettingsFlushDeferral&) = delete;

    // Flushes once when any flush was put off; false when that flush failed (the store keeps
    // the writes and its next flush tries again). Later calls do nothing and return true.
    bool End();
    // The same flush without ending: true when nothing was put off or the flush worked.
    bool FlushNow();
    bool Ended() const { return ended_; }
    // Flushes asked for and put off since the last flush made here.
    int PutOffFlushes() const;

private:
    class Layer;

    std::shared_ptr<Layer> layer_;
    std::shared_ptr<ISettingsStore> underlying_;
    bool ended_ = false;
};

}  // namespace Engine
