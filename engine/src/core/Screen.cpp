#include "Engine/Rendering/Screen.h"

namespace Engine {
namespace {
ScreenInfo& Current() {
    static ScreenInfo info;
    return info;
}
}  // namespace

int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }
float Screen::Dpi() { return Current().dpi; }
ScreenInfo Screen::Info() { return Current(); }
void Screen::Set(const ScreenInfo& info) { Current() = info; }

}  // namespace Engine
