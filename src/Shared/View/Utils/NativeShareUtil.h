#pragma once
// Sharing a picture of the game: a screenshot taken at the end of a frame, written as
// "screenshot.png" into the app's data folder and handed with a text to the platform's share
// sheet. The desktop's share sheet logs the text and the file.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Rendering/Texture2D.h"
#include "Engine/Routines/Routine.h"

namespace Tavorin::Tessaro::Shared::View::Utils {

class NativeShareUtil {
public:
    static constexpr const char* SCREENSHOT_NAME = "screenshot.png";
    using ShareSheet = std::function<void(const std::string& text, const std::filesystem::path& file, const std::string& prompt)>;

    // The whole screen as it was last drawn; call it at the end of a frame. Null without a
    // running app.
    static std::shared_ptr<const Engine::Texture2D> TakeScreenshot();
    static Engine::Routine ShareScreenshotCo(std::string text, std::string prompt);
    // Holds its own reference to the picture, so a popup that lets go of it meanwhile (closed
    // by the back key) cannot take it away.
    static Engine::Routine ShareTextureCo(std::shared_ptr<const Engine::Texture2D> texture, std::string text, std::string prompt);

    static std::filesystem::path ScreenshotPath();
    static void SetShareSheet(ShareSheet shareSheet);
};

}  // namespace Tavorin::Tessaro::Shared::View::Utils
