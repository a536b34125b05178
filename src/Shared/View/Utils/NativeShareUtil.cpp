/*
 * Captures the screen, writes it as a PNG to one fixed path and passes that path with the text and
 * prompt to a replaceable share function. ShareScreenshotCo takes the picture and leaves the rest
 * to ShareTextureCo, which calls the share function only after the file is written. That function
 * is shared by the whole process and starts as LogShare.
 */
#include "Shared/View/Utils/NativeShareUtil.h"

#include <fstream>

#include "Engine/Scene/Application.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::View::Utils {
namespace {

void LogShare(const std::string& text, const std::filesystem::path& file, const std::string& prompt) {
    Engine::Services::Log().Info("NativeShareUtil: share \"" + text + "\" with " + file.string() + " (" + prompt + ")");
}

NativeShareUtil::ShareSheet& shareSheet() {
    // Built on the first call and returned by reference, so SetShareSheet replaces the very object
    // that later shares call.
    static NativeShareUtil::ShareSheet sheet = LogShare;
    return sheet;
}

}  // namespace

std::shared_ptr<const Engine::Texture2D> NativeShareUtil::TakeScreenshot() {
    auto* app = Engine::Application::Current();
    if (!app) return nullptr;
    auto frame = app->CaptureScreen();
    if (!frame) return nullptr;
    return std::make_shared<const Engine::Texture2D>(frame->width, frame->height, std::move(frame->rgb));
}

std::filesystem::path NativeShareUtil::ScreenshotPath() {
    return Engine::Services::App().PersistentDataPath() / SCREENSHOT_NAME;
}

Engine::Routine NativeShareUtil::ShareScreenshotCo(std::string text, std::string prompt) {
    co_await Engine::WaitForEndOfFrame{};
    co_await ShareTextureCo(TakeScreenshot(), std::move(text), std::move(prompt));
}

Engine::Routine NativeShareUtil::ShareTextureCo(std::shared_ptr<const Engine::Texture2D> texture, std::string text,
                                                std::string prompt) {
    const std::filesystem::path path = ScreenshotPath();
    std::error_code ignored;
    // The earlier picture goes first, so a share that fails below does not leave it behind as if
    // it were new. The error code overload keeps a failed removal from throwing.
    std::filesystem::remove(path, ignored);
    co_await Engine::WaitForEndOfFrame{};
    if (!texture) {
        Engine::Services::Log().Error("NativeShareUtil: no picture to share");
        co_return;
    }
    try {
        const auto png = texture->EncodeToPng();
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffered bytes, so a late write error shows in the test below and
        // the file is complete before it is shared.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + path.string());
    } catch (const std::exception& e) {
        Engine::Services::Log().Error(std::string("NativeShareUtil: the screenshot was not shared: ") + e.what());
        co_return;
    }
    shareSheet()(text, path, prompt);
}

// An empty function brings LogShare back, since calling an empty std::function would throw.
void NativeShareUtil::SetShareSheet(ShareSheet sheet) { shareSheet() = sheet ? std::move(sheet) : ShareSheet(LogShare); }

}  // namespace Tavorin::Tessaro::Shared::View::Utils
