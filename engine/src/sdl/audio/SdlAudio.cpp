#include "Engine/Audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Services/Services.h"
#include "SdlAudioDevice.h"

namespace Engine::Audio {

namespace {

class OpenSession final : public SdlAudioSession {
public:
    OpenSession(bool audible, bool subsystemUp) : audible_(audible), subsystemUp_(subsystemUp) {}
    ~OpenSession() override {
        if (audible_) {
            SetDevice(nullptr);  // the SDL device must go before the mixer closes
            Mix_CloseAudio();
            Mix_Quit();
        }
        if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool IsAudible() const override { return audible_; }

private:
    bool audible_;
    bool subsystemUp_;
};

}  // namespace

std::unique_ptr<SdlAudioSession> OpenSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Services::Log().Warning(std::string("No sound: ") + SDL_GetError());
        return std::make_unique<OpenSession>(false, false);
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Services::Log().Warning(std::string("No sound: ") + Mix_GetError());
        Mix_Quit();
        // The audio subsystem stays up until the session ends: quitting it waits for SDL's
        // device-watching thread to wake, about a tenth of a second that the start would wait.
        return std::make_unique<OpenSession>(false, true);
    }
    SetDevice(std::make_shared<SdlAudioDevice>());
    return std::make_unique<OpenSession>(true, true);
}

}  // namespace Engine::Audio
